#include "line_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

#include "statement.h"

namespace rt::line_append {

namespace {

// The offset a file is marked with, or -1.
std::int64_t marked_offset(int fd) {
  char text[24];
  const ssize_t n = fgetxattr(fd, mark, text, sizeof text);
  std::int64_t offset = -1;
  if (n > 0) std::from_chars(text, text + n, offset);
  return offset;
}

}  // namespace

void write_at(int fd, std::int64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<std::int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw statement::Refused{error_of_errno(errno)};
    done += static_cast<std::size_t>(n);
  }
}

void append(int fd, std::int64_t offset, std::string_view bytes) {
  // Waits only while another process holds the lock alone, to undo an append (a moment).
  while (flock(fd, LOCK_SH) != 0 && errno == EINTR) {
  }
  // Where the file system keeps no extended attributes the append goes unmarked.
  const std::string offset_text = std::to_string(offset);
  const bool marked = fsetxattr(fd, mark, offset_text.data(), offset_text.size(), 0) == 0;
  std::optional<statement::Refused> failure;
  try {
    write_at(fd, offset, bytes);
  } catch (const statement::Refused& refused) {
    (void)ftruncate(fd, offset);
    failure = refused;
  }
  if (marked) fremovexattr(fd, mark);
  flock(fd, LOCK_UN);
  if (failure) throw *failure;
}

void undo_unfinished(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  // A writer still at work holds its shared lock; the mark is read again once the lock is ours.
  if (marked_offset(fd) >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    const std::int64_t offset = marked_offset(fd);
    struct stat info {};
    if (offset >= 0 && fstat(fd, &info) == 0 && offset <= info.st_size) (void)ftruncate(fd, offset);
    fremovexattr(fd, mark);
  }
  ::close(fd);
}

}  // namespace rt::line_append
