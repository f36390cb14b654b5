// Splitting a file specification into its directory and its name.
// Separators are `/` and `\`, so names written on Windows still split.
#pragma once

#include <string>
#include <string_view>

namespace lx {

// The current directory with a trailing `/` ("/" for the root).
std::string CURRENTPATH();

// The directory part, separator included; a bare file name gives CURRENTPATH().
// A specification that ends in a separator, "." and ".." come back whole.
std::string EXTRACTPATH(std::string_view spec);

// The name after the last separator; blank for a specification that ends in a separator,
// for "." and for "..". A bare file name is its own name.
std::string EXTRACTNAME(std::string_view spec);

// EXTRACTNAME of a zero-terminated text; the text is not changed.
std::string EXTRACTNAMECSTR(const char* spec);

}  // namespace lx
