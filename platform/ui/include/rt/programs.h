// The runtime's calls that reach outside the program: RUN, DIRECTORY,
// COMMAND, HELP and opening a document or link with the desktop's opener.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Starts a program without waiting for it. The command line is split into
// words by split_command_line (rt/command_words.h): at blanks, a double-quoted
// part staying in its word, two double quotes in it standing for one. The first
// word is the program, looked up in PATH unless it names a folder (then found
// as rt::native_path finds files). The ANSI words reach the program as UTF-8.
// No shell sees the line. Returns 0, or
// -4 when the program cannot start, with ERRORCODE()/ERROR() telling why.
int RUN(std::string_view command_line);

// A directory entry as DIRECTORY gives it.
struct DirectoryEntry {
  std::string name;        // the long name (up to 256 bytes)
  std::string short_name;  // the same: there are no 8.3 names here
  long date = 0;           // day number of the last change
  long time = 0;           // time of day of the last change (hundredths plus one)
  long long size = 0;
  int attributes = 0;      // DirectoryAttribute bits
};

namespace DirectoryAttribute {
inline constexpr int Normal = 0;
inline constexpr int ReadOnly = 0x1;
inline constexpr int Hidden = 0x2;
inline constexpr int Directory = 0x10;
}  // namespace DirectoryAttribute

// The entries of a folder whose names match the mask ('*' and '?', letter
// case ignored), given as "folder/mask" or a mask alone for the current
// directory. Plain files always; folders and hidden (dot) files only when
// `attributes` asks for them. Sorted by name. A missing folder gives no
// entries and sets ERRORCODE() to 3. An entry whose name holds a character
// the ANSI code page does not hold is not listed: no name reaches it.
std::vector<DirectoryEntry> DIRECTORY(std::string_view path_and_mask, int attributes = DirectoryAttribute::Normal);
// Whether an ANSI name matches a mask as DIRECTORY matches it: '*' and '?', letters of the ANSI
// code page whatever their case, and "*.*" for every name, with or without a dot.
bool matches_mask(std::string_view mask, std::string_view name);

// Keeps the program's arguments for COMMAND, as ANSI texts (call once from main). An argument
// holding a character the ANSI code page does not hold is refused: std::invalid_argument, whose
// text names the argument and the character, and no arguments are kept.
void set_command_line(int argc, const char* const* argv);
// COMMAND(""): the command line after the program's name, rebuilt from the
// arguments by join_command_line, so that it splits back into the same
// arguments. COMMAND("n"): the n-th argument (from 1), blank when there is none.
std::string COMMAND(std::string_view which = {});

// Opens a file or link with the desktop's opener when one is installed;
// false when there is none or it cannot start.
bool shell_open(std::string_view file_or_link);
// HELP(file or topic): a file that exists becomes the help file
// (SYSTEM{PROP::HelpFile}); the help file is opened with the desktop's
// opener. Nothing happens without a help file or an opener.
void HELP(std::string_view file_or_topic = {});

}  // namespace rt
