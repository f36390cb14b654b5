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

// Appends bytes at offset, the end of the file. While it writes, the file is marked with the
// offset (an extended attribute) and the writer holds a shared lock on it. A write that fails is
// cut back to offset; refused with the errno's error code.
void append(int fd, std::int64_t offset, std::string_view bytes);

// Undoes an append whose writer was killed before it ended: a file marked and locked by nobody
// is cut back to the marked offset. Files that cannot be written or carry no mark are left as
// they are.
void undo_unfinished(const std::string& path);

}  // namespace rt::line_append
