#include "line_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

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

// The file's lock, held alone while an append writes: appends of other handles and processes,
// and an undo, wait meanwhile (a moment).
class AppendLock {
 public:
  explicit AppendLock(int fd) : fd_(fd) {
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~AppendLock() { flock(fd_, LOCK_UN); }
  AppendLock(const AppendLock&) = delete;
  AppendLock& operator=(const AppendLock&) = delete;

 private:
  int fd_;
};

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

std::int64_t file_size(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) throw statement::Refused{error_of_errno(errno)};
  return info.st_size;
}

bool last_line_open(int fd, std::int64_t size) {
  char last = '\n';
  return size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

std::int64_t append(int fd, std::string_view bytes, std::string_view line_end) {
  const AppendLock lock(fd);
  const std::int64_t size = file_size(fd);
  const std::string_view lead = last_line_open(fd, size) ? line_end : std::string_view();
  const std::int64_t begin = size + static_cast<std::int64_t>(lead.size());
  // Where the file system keeps no extended attributes the append goes unmarked.
  const std::string size_text = std::to_string(size);
  const bool marked = fsetxattr(fd, mark, size_text.data(), size_text.size(), 0) == 0;
  try {
    write_at(fd, size, lead);
    write_at(fd, begin, bytes);
  } catch (const statement::Refused&) {
    (void)ftruncate(fd, size);
    if (marked) fremovexattr(fd, mark);
    throw;
  }
  if (marked) fremovexattr(fd, mark);
  return begin;
}

void undo_unfinished(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  // A writer still at work holds the lock; the mark is read again once the lock is ours.
  if (marked_offset(fd) >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    const std::int64_t offset = marked_offset(fd);
    struct stat info {};
    if (offset >= 0 && fstat(fd, &info) == 0 && offset <= info.st_size) (void)ftruncate(fd, offset);
    fremovexattr(fd, mark);
  }
  ::close(fd);
}

}  // namespace rt::line_append
