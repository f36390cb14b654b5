// Record files and text files as text, for golden folders: a listing holds a header line naming the layout's
// fields, then one line per record in record order, the fields clipped and separated by tabs.
// A tab, a backslash, a line end and every byte outside printable ASCII are written as \t, \\,
// \n and \xHH, so ANSI texts stay readable and exact.
#pragma once

#include <string>
#include <string_view>

#include "rt/record_file.h"

namespace lx::test {

// The listing of a record file's records; a file that cannot be read gives its error.
std::string listing_of(rt::RecordFile& file);
// Creates the file anew with the records of a listing; throws when the listing does not fit
// the file's layout or a record cannot be added.
void make_from_listing(rt::RecordFile& file, std::string_view listing);

// A text file's bytes as a listing: its lines as they are, each escaped as a field is (a CR
// before a line's end shows as \x0D), and the bytes back from such a listing.
std::string text_listing(std::string_view bytes);
std::string text_from_listing(std::string_view listing);

}  // namespace lx::test
