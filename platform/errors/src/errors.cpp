/*
 * Keeps each thread's last error code and file name and turns codes into texts. set_error and
 * clear_error write the calling thread's ErrorState through errors(); ERRORCODE, ERRORFILE and
 * ERROR read it back. ERROR asks the program's text source first and falls back to the fixed
 * table, and error_of_errno maps errno values onto the runtime's codes.
 */
#include "rt/errors.h"

#include <cerrno>
#include <utility>

#include "rt/thread.h"

namespace rt {

namespace {

struct ErrorState {
  int code = 0;
  std::string file;
};

PerThread<ErrorState>& errors() {
  // A function-local static, constructed on the first call from any thread; C++ makes that
  // construction happen once.
  static PerThread<ErrorState> state;
  return state;
}

// Searched entry by entry; a code absent here, such as 0, yields an empty text.
constexpr std::pair<int, std::string_view> texts[] = {
    {2, "File not found."},
    {3, "Path not found."},
    {4, "Too many files open."},
    {5, "Access denied."},
    {7, "Memory corrupted."},
    {8, "Insufficient memory."},
    {15, "Invalid drive."},
    {30, "Entry not found."},
    {32, "File is already locked."},
    {33, "Record not available."},
    {35, "Record not found."},
    {36, "Bad file error."},
    {37, "File not open."},
    {38, "Invalid Key File"},
    {40, "Creates duplicate key."},
    {43, "Record is already held."},
    {45, "Invalid filename."},
    {46, "Key files must be rebuilt."},
    {47, "Invalid file declaration."},
    {48, "Unable to log transaction."},
    {52, "File already open."},
    {54, "No create attribute."},
    {55, "File must be shared."},
    {57, "invalid memo file."},
    {63, "Exclusive access required."},
    {64, "Sharing violation."},
    {65, "Unable to rollback transaction."},
    {73, "Memo file is missing."},
    {75, "Invalid field type description."},
    {76, "Invalid index string."},
    {77, "Unable to access index."},
    {78, "Invalid number of parameters."},
    {80, "Function not supported."},
    {89, "Record Changed by Another Station."},
    {90, "File System Error"},
    {91, "No Logout Active"},
};

// Set once at program start, before any thread reads it.
ErrorTextSource text_source = nullptr;

}  // namespace

int ERRORCODE() { return errors().get().code; }

std::string ERROR() {
  const int code = ERRORCODE();
  if (text_source)
    if (std::optional<std::string> own = text_source(code)) return *own;
  return std::string(error_text(code));
}

std::string ERRORFILE() { return errors().get().file; }

void set_error(int code, std::string_view file_name) {
  ErrorState& state = errors().get();
  state.code = code;
  // file_name defaults to empty, so clear_error blanks the file name as well as the code.
  state.file = file_name;
}

void clear_error() { set_error(0); }

void set_error_text_source(ErrorTextSource source) { text_source = source; }

std::string_view error_text(int code) {
  for (const auto& [number, text] : texts) {
    if (number == code) return text;
  }
  return {};
}

int error_of_errno(int errno_value) {
  switch (errno_value) {
    case ENOENT: return err::NoFile;
    case ENOTDIR: return err::NoPath;
    // EMFILE is the process's limit and ENFILE the system's; both report too many files open.
    case EMFILE:
    case ENFILE: return err::TooMany;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return err::NoAccess;
    // Any other errno, EIO or ENOSPC among them, becomes 90.
    default: return err::FileSystem;
  }
}

}  // namespace rt
