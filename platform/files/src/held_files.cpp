#include "held_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace rt::held_files {

namespace {

struct Held {
  int connections = 0;
  std::vector<int> descriptors;  // each holds the shared lock
};

// The process's marks. Fibers share one system thread, so no lock guards it. Never destroyed:
// handles of files declared at namespace scope give their marks back while the process exits.
std::map<FileId, Held>& marks() {
  static auto* held = new std::map<FileId, Held>;
  return *held;
}

// The mark is a lock on one byte far beyond SQLite's lock bytes (which begin at 1 GiB), owned by
// the open file description (so a process's own marks count too, and file systems that pass
// byte-range locks between machines pass it on).
constexpr off_t mark_byte = off_t{3} << 30;

struct flock mark_lock(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = mark_byte;
  lock.l_len = 1;
  return lock;
}

// Whether an open file description other than the descriptor's holds the mark of its file.
bool marked_elsewhere(int fd) {
  struct flock probe = mark_lock(F_WRLCK);
  return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

std::optional<FileId> id_of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

}  // namespace

// A file the process holds already needs no new descriptor. Otherwise the descriptor's own
// identity counts: the name may have been given to another file since it was looked up, and a
// descriptor of a file already held is kept with the others rather than closed.
Mark::Mark(const std::string& path) {
  if (const std::optional<FileId> known = id_of(path); known && marks().contains(*known)) {
    id_ = *known;
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) return;
    if (::fstat(fd, &info) != 0) {
      ::close(fd);
      return;
    }
    id_ = {info.st_dev, info.st_ino};
    struct flock lock = mark_lock(F_RDLCK);
    (void)::fcntl(fd, F_OFD_SETLK, &lock);  // nobody takes the byte for writing
    marks()[id_].descriptors.push_back(fd);
  }
  ++marks()[id_].connections;
  held_ = true;
}

Mark::Mark(Mark&& other) noexcept : id_(other.id_), held_(std::exchange(other.held_, false)) {}

Mark& Mark::operator=(Mark&& other) noexcept {
  if (this != &other) {
    release();
    id_ = other.id_;
    held_ = std::exchange(other.held_, false);
  }
  return *this;
}

void Mark::release() {
  if (!std::exchange(held_, false)) return;
  const auto it = marks().find(id_);
  if (--it->second.connections > 0) return;
  for (int fd : it->second.descriptors) ::close(fd);
  marks().erase(it);
}

// A descriptor opened for a file that turns out to be held (the name was given to it since it was
// looked up) is kept with the others rather than closed.
bool with_descriptor(const std::string& path, const std::function<void(int)>& use) {
  if (const std::optional<FileId> known = id_of(path); known && marks().contains(*known)) {
    use(marks()[*known].descriptors.front());
    return true;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const auto held = ::fstat(fd, &info) == 0 ? marks().find({info.st_dev, info.st_ino}) : marks().end();
  use(fd);
  if (held != marks().end()) {
    held->second.descriptors.push_back(fd);
  } else {
    ::close(fd);
  }
  return true;
}

bool in_use(const std::string& path) {
  const std::optional<FileId> id = id_of(path);
  if (!id) return false;
  if (marks().contains(*id)) return true;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = marked_elsewhere(fd);
  ::close(fd);
  return held;
}

// A probe through the descriptor of the mark sees the marks of every other open file
// description; one mark held through several descriptors counts as in use.
bool in_use_beside(const Mark& own) {
  const auto it = marks().find(own.id());
  if (it == marks().end()) return false;
  const Held& held = it->second;
  return held.connections > 1 || held.descriptors.size() != 1 || marked_elsewhere(held.descriptors.front());
}

}  // namespace rt::held_files
