// A text file read and written line by line, each line known by the byte position where it
// starts: lines are read in order or at a position, rewritten in place, and appended.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class LineFile {
 public:
  struct Line {
    std::uint32_t position;
    std::string text;  // without its line ending
  };

  LineFile() = default;
  ~LineFile() { close(); }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens an existing file for reading and writing; false when it cannot be opened.
  bool open(std::string_view name);
  // Creates an empty file (replacing none that exists) and opens it.
  bool create(std::string_view name);
  void close();
  bool is_open() const { return file_ != nullptr; }

  // The next line from the start of the file (the first after open), nullopt at the end.
  std::optional<Line> next();
  std::optional<std::string> read_at(std::uint32_t position);
  // Overwrites the line at position with text, never beyond the line's own length.
  bool rewrite(std::uint32_t position, std::string_view text);
  // Adds a line at the end, with the file's own line ending (CR LF when its first line has
  // one, else LF); an unterminated last line is ended first.
  bool append(std::string_view text);

 private:
  std::optional<Line> line_from(std::uint32_t position);
  std::string line_ending();

  std::FILE* file_ = nullptr;
  std::uint32_t next_position_ = 0;
};

}  // namespace kq
