// Whether a record file is in use. Every connection of the driver to a record file holds a mark
// on it: a shared lock that other processes see, through descriptors the process opens
// once for each file, and a count of its own connections. A descriptor is closed only when the
// process has no connection to the file left: closing any descriptor of a file drops every lock
// the process holds on it, SQLite's included.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace rt::held_files {

// A file's identity: device and inode.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  auto operator<=>(const FileId&) const = default;
};

class Mark {
 public:
  Mark() = default;
  explicit Mark(const std::string& path);  // marks the file at path, when there is one
  ~Mark() { release(); }
  Mark(Mark&& other) noexcept;
  Mark& operator=(Mark&& other) noexcept;
  Mark(const Mark&) = delete;
  Mark& operator=(const Mark&) = delete;

  void release();
  FileId id() const { return id_; }  // the file marked

 private:
  FileId id_;
  bool held_ = false;
};

// Whether a connection of this or another process holds a mark on the file at path.
bool in_use(const std::string& path);
// Whether a connection other than the one holding `own` holds a mark on its file, in this process
// or another.
bool in_use_beside(const Mark& own);

// Calls `use` with a descriptor of the file at path, for reading: one of the process's own when it
// holds the file (a descriptor opened and closed here would drop every lock the process holds
// on it, SQLite's included), else one opened for the call. False when there is no such file.
bool with_descriptor(const std::string& path, const std::function<void(int)>& use);

}  // namespace rt::held_files
