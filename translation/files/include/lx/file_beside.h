// A whole new file written beside its target in one transaction, which takes the target's place
// only when it is committed: a failed write leaves the earlier file as it was, and a file that
// could not be made leaves nothing behind. F is a record file or a line file.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "rt/errors.h"
#include "rt/record_file.h"
#include "rt/text_file.h"

namespace lx {

template <class F>
class FileBeside {
 public:
  template <class... Args>
  explicit FileBeside(Args&&... declaration) : file_(std::forward<Args>(declaration)...) {}
  ~FileBeside() { discard(); }
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  F& file() { return file_; }
  // Open for adds: started and neither committed nor discarded.
  bool open() const { return open_; }
  // What a record file put over its target is on disk: the target's version after the rename.
  const std::optional<rt::FileVersion>& version_put_over() const { return version_; }

  // Makes the file, opens it in `mode` and holds what is added until the commit. False with the
  // thread's error when a step fails.
  bool start(int mode) {
    made_ = true;  // a CREATE that fails may still leave a file
    rt::CREATE(file_);
    if (rt::ERRORCODE() == 0) rt::OPEN(file_, mode);
    open_ = rt::ERRORCODE() == 0;
    if (open_) rt::STREAM(file_);
    return open_ && rt::ERRORCODE() == 0;
  }
  // Commits what was added, closes the file and puts it in the target's place. False with the
  // thread's error when a step fails; the file is then still to be discarded.
  bool put_over(F& target) {
    rt::FLUSH(file_);
    if (rt::ERRORCODE() != 0) return false;
    open_ = false;
    rt::CLOSE(file_);
    if constexpr (std::is_base_of_v<rt::RecordFile, F>) version_ = rt::version_on_disk(file_.name());
    if (rt::ERRORCODE() == 0) rt::replace_file(target, file_);
    if (rt::ERRORCODE() != 0) return false;
    made_ = false;
    return true;
  }
  // Closes and removes the file unless it took the target's place.
  void discard() {
    if (open_) rt::CLOSE(file_);
    open_ = false;
    if (made_) rt::REMOVE(file_);
    made_ = false;
  }

 private:
  F file_;
  bool made_ = false;  // the file exists and is not yet the target
  bool open_ = false;
  std::optional<rt::FileVersion> version_;
};

}  // namespace lx
