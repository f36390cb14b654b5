// Writing a text file whole: its lines go into a new file beside the target (lx/file_beside.h),
// which takes the target's place only when every line is written.
#pragma once

#include <string>
#include <string_view>

#include "lx/file_beside.h"
#include "lx/translation_entry.h"
#include "rt/errors.h"
#include "rt/text_file.h"

namespace lx {

// Writes lines of the record layout R for the declared file `target` (whose name is read when the
// writer is made). Used on the thread that made it.
template <class R>
class LineFileWriter {
 public:
  LineFileWriter(rt::TextFile<R>& target, rt::LineEnd line_end)
      : target_(target), beside_(rt::fixed_name(rt::name_beside(target)), rt::TextFileOptions{.line_end = line_end}) {
    if (rt::clip_view(target.name()).empty()) {
      failure_ = {rt::err::BadName, std::string(rt::error_text(rt::err::BadName))};
      return;
    }
    // The lines are held until the commit writes them in one append.
    if (!beside_.start(rt::ReadWrite | rt::DenyWrite)) fail();
  }
  LineFileWriter(const LineFileWriter&) = delete;
  LineFileWriter& operator=(const LineFileWriter&) = delete;

  // The buffer of the next line.
  R& record() { return beside_.file().record(); }
  // Adds the buffer as one line (without its trailing blanks). False once the write has failed.
  bool add() {
    if (!beside_.open()) return false;
    rt::ADD(beside_.file());
    if (rt::ERRORCODE() != 0) fail();
    return beside_.open();
  }
  // Puts the new file in the target's place; true when the target now holds every line added.
  bool commit() {
    if (!beside_.open()) return false;
    if (beside_.put_over(target_)) return true;
    fail();
    return false;
  }
  // Why the file could not be written.
  const FileFailure& failure() const { return failure_; }

 private:
  void fail() {
    failure_ = {rt::ERRORCODE(), rt::ERROR()};
    beside_.discard();
  }

  rt::TextFile<R>& target_;
  FileBeside<rt::TextFile<R>> beside_;
  FileFailure failure_;
};

}  // namespace lx
