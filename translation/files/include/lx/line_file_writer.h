// Writing a text file whole: its lines go into a new file beside the target, which takes the
// target's place only when every line is written, so a failed write leaves the earlier file as it
// was and a file that could not be made leaves nothing behind.
#pragma once

#include <string>
#include <string_view>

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
      : target_(target), beside_(rt::fixed_name(rt::name_beside(target)), {.line_end = line_end}) {
    if (rt::clip_view(target.name()).empty()) {
      failure_ = {rt::err::BadName, std::string(rt::error_text(rt::err::BadName))};
      return;
    }
    made_ = true;  // a CREATE that fails may still leave a file
    rt::CREATE(beside_);
    if (rt::ERRORCODE() == 0) rt::OPEN(beside_, rt::ReadWrite | rt::DenyWrite);
    writing_ = rt::ERRORCODE() == 0;
    // The lines are held until the commit writes them in one append.
    if (writing_) rt::STREAM(beside_);
    if (!writing_ || rt::ERRORCODE() != 0) fail();
  }
  ~LineFileWriter() { discard(); }
  LineFileWriter(const LineFileWriter&) = delete;
  LineFileWriter& operator=(const LineFileWriter&) = delete;

  // The buffer of the next line.
  R& record() { return beside_.record(); }
  // Adds the buffer as one line (without its trailing blanks). False once the write has failed.
  bool add() {
    if (!writing_) return false;
    rt::ADD(beside_);
    if (rt::ERRORCODE() != 0) fail();
    return writing_;
  }
  // Puts the new file in the target's place; true when the target now holds every line added.
  bool commit() {
    if (!writing_) return false;
    rt::FLUSH(beside_);
    if (rt::ERRORCODE() != 0) {
      fail();
      return false;
    }
    writing_ = false;
    rt::CLOSE(beside_);
    if (rt::ERRORCODE() == 0) rt::replace_file(target_, beside_);
    if (rt::ERRORCODE() != 0) {
      fail();
      return false;
    }
    made_ = false;
    return true;
  }
  // Why the file could not be written.
  const FileFailure& failure() const { return failure_; }

 private:
  void fail() {
    failure_ = {rt::ERRORCODE(), rt::ERROR()};
    discard();
  }
  void discard() {
    if (writing_) rt::CLOSE(beside_);
    writing_ = false;
    if (made_) rt::REMOVE(beside_);
    made_ = false;
  }

  rt::TextFile<R>& target_;
  rt::TextFile<R> beside_;
  bool made_ = false;     // the new file exists and is not yet the target
  bool writing_ = false;  // the new file is open for adds
  FileFailure failure_;
};

}  // namespace lx
