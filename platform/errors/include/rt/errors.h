// The runtime's error state: ERRORCODE(), ERROR() and ERRORFILE() of the calling thread,
// with the runtime's codes and texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

namespace err {
inline constexpr int NoFile = 2;
inline constexpr int NoPath = 3;
inline constexpr int TooMany = 4;
inline constexpr int NoAccess = 5;
inline constexpr int IsLocked = 32;
inline constexpr int RecordNotAvailable = 33;
inline constexpr int NoRecord = 35;
inline constexpr int BadFile = 36;
inline constexpr int NotOpen = 37;
inline constexpr int DupKey = 40;
inline constexpr int BadName = 45;
inline constexpr int InvalidFile = 47;
inline constexpr int IsOpen = 52;
inline constexpr int NotSupported = 80;
inline constexpr int FileSystem = 90;
}  // namespace err

// The calling thread's last error: 0 and blank texts after a statement that succeeded.
int ERRORCODE();
std::string ERROR();
std::string ERRORFILE();

void set_error(int code, std::string_view file_name = {});
void clear_error();

// The runtime's text for an error code; blank for a code it has no text for.
std::string_view error_text(int code);

// The runtime's code for an operating-system error number (errno): 2 no such file, 3 no such
// folder, 4 too many files open, 5 access denied, 90 anything else.
int error_of_errno(int errno_value);

// Where ERROR() looks first for a code's text: a program connects the run-time messages its
// environment file sets (CLAMSGn). A code the source has no text for (nullopt) keeps the
// runtime's text. nullptr disconnects it.
using ErrorTextSource = std::optional<std::string> (*)(int code);
void set_error_text_source(ErrorTextSource source);

}  // namespace rt
