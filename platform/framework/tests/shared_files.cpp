/*
 * Defines the sample files as function-local statics, so each one is built on first use and shared
 * by every test in the program. Also gives helpers to delete the files and to write the line file.
 */
#include "shared_files.h"

#include <filesystem>
#include <fstream>

#include "rt/text_file.h"
#include "sample_files.h"

namespace fw::test {

namespace {
struct Line {
  rt::text<40> TEXT;
};
}  // namespace

rt::RecordFile& languages_file() {
  static Languages file;
  return file;
}

rt::RecordFile& notes_file() {
  static Notes file;
  return file;
}

rt::LineFile& lines_file() {
  static rt::TextFile<Line> file(rt::name_of(lines_file_name));
  return file;
}

void remove_sample_files() {
  for (const char* name : {"languages.tps", "notes.tps"}) std::filesystem::remove(name);
  std::filesystem::remove(lines_file_name);
}

void write_lines(const std::vector<std::string>& lines) {
  std::ofstream out(lines_file_name, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace fw::test
