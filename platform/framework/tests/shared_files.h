// The sample files declared once for window tests, which cannot include the
// file statements' headers beside the window headers.
#pragma once

#include <string>
#include <vector>

namespace rt {
class RecordFile;
class LineFile;
}  // namespace rt

namespace fw::test {

rt::RecordFile& languages_file();  // "languages.tps" in the current folder
rt::RecordFile& notes_file();      // "notes.tps"
rt::LineFile& lines_file();        // the line file named by `lines_file_name`
inline std::string lines_file_name = "lines.txt";
// Removes the sample files so a test starts without them.
void remove_sample_files();
void write_lines(const std::vector<std::string>& lines);

}  // namespace fw::test
