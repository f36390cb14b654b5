// Appending lines to a line file all or nothing, even when the writing process is killed
// halfway: the system writes a file page by page, and a process killed meanwhile keeps the pages
// already written, which can end in the middle of a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::line_append {

// The extended attribute that marks a file while an append writes it.
inline constexpr const char* mark = "user.lorvane.append";

// Writes all of bytes at offset (a line rewritten in place); refused with the errno's error code.
void write_at(int fd, std::int64_t offset, std::string_view bytes);

// The size of the file; refused with the errno's error code.
std::int64_t file_size(int fd);

// Whether the file's last line has no line end yet (a file written by hand often lacks one).
bool last_line_open(int fd, std::int64_t size);

// Appends bytes at the end of the file, after line_end when the file's last line is open, and
// returns the offset where bytes begin. The writer holds the file's lock meanwhile, so appends of
// other handles and processes wait, and each finds the end the one before it left. While it
// writes, the file is marked with its earlier size (an extended attribute). A write that fails is
// cut back to that size; refused with the errno's error code.
std::int64_t append(int fd, std::string_view bytes, std::string_view line_end);

// Undoes an append whose writer was killed before it ended: a file marked and locked by nobody
// is cut back to the marked size. Files that cannot be written or carry no mark are left as
// they are.
void undo_unfinished(const std::string& path);

}  // namespace rt::line_append
