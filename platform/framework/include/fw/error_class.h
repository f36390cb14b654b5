// The framework's error object: a table of error texts by id, filled at Init
// from the framework's default error block (through AddErrors, so that a
// derived class sees every text once), and the reports that show them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/thread.h"

namespace fw {

// One error of the table. The texts may hold the placeholders %File,
// %ErrorCode, %ErrorText, %Message and %Procedure, filled in when it is shown.
struct ErrorEntry {
  int id = 0;
  int category = 0;  // a Level
  std::string title;
  std::string text;
};

// The packed block of errors: ushort count, then per entry ushort id, byte
// category, byte length + title, byte length + text; little-endian, no gaps.
// Texts longer than 255 bytes are cut to 255.
std::string pack_error_block(const std::vector<ErrorEntry>& entries);
// Reads a packed block; a block cut short gives the entries read before the cut.
std::vector<ErrorEntry> unpack_error_block(std::string_view block);
// The framework's own errors, English.
const std::vector<ErrorEntry>& default_errors();

// The last error reported on one thread, and its history.
class ErrorStatusClass {
 public:
  struct Report {
    int id = 0;
    int level = 0;
    std::string title;
    std::string text;  // as shown, placeholders filled in
    std::string file;
    std::string procedure;
  };
  const std::vector<Report>& history() const { return history_; }
  const Report* last() const { return history_.empty() ? nullptr : &history_.back(); }
  void add(Report report) { history_.push_back(std::move(report)); }
  void clear() { history_.clear(); }

 private:
  std::vector<Report> history_;
};

class ErrorClass {
 public:
  ErrorClass() = default;
  virtual ~ErrorClass() = default;
  ErrorClass(const ErrorClass&) = delete;
  ErrorClass& operator=(const ErrorClass&) = delete;

  // Empties the table and adds the default block through AddErrors.
  virtual void Init(ErrorStatusClass* status = nullptr);
  virtual void Kill();

  virtual void AddError(int id, int category, std::string_view title, std::string_view text);
  // Reads a packed block (see pack_error_block) and adds each entry through AddError.
  virtual void AddErrors(std::string_view block);

  // Shows a message box through the runtime's MESSAGE and returns the button pressed.
  virtual int Message(std::string_view text, std::string_view caption, std::string_view icon, int buttons,
                      int default_button, int style);

  // Reports an error: fills in its placeholders, records it in the status,
  // shows it as its category asks, and returns the level that results.
  virtual int Throw(int id);
  virtual int ThrowFile(int id, std::string_view file);
  virtual int ThrowMessage(int id, std::string_view message);
  virtual int ThrowFileMessage(int id, std::string_view file, std::string_view message);
  // A file error: ThrowFile with ERRORCODE()/ERROR() of the calling thread filled in.
  virtual int FileError(int id, std::string_view file);

  // The procedure named in reports, per thread; empty removes it.
  virtual void SetProcedureName(std::string_view name = {});
  virtual std::string GetProcedureName();

  virtual std::optional<ErrorEntry> GetError(int id);
  ErrorStatusClass* Status() { return status_; }

 protected:
  virtual int TakeError(const ErrorEntry& entry, const std::string& shown_text, const std::string& file);
  std::string fill_in(std::string_view text, std::string_view file, std::string_view message);

 private:
  struct Context {
    std::string procedure;
    int code = 0;
    std::string error_text;
  };

  rt::CriticalSection section_{"error object"};
  std::map<int, ErrorEntry> table_;
  ErrorStatusClass* status_ = nullptr;
  rt::PerThread<Context> context_;
};

}  // namespace fw
