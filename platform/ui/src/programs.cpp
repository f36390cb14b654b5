/*
 * Starts external programs, lists folders and keeps the program's command-line arguments. RUN
 * splits a command line into words and converts them to the operating system's form. It then hands
 * them to spawn, which starts the program without waiting and records its process id so later
 * calls can reap it. DIRECTORY reads one folder, keeps the names the code page can hold that match
 * a mask and an attribute set, and returns them sorted. set_command_line fills the shared argument
 * list that COMMAND reads. HELP and shell_open pass a file to an opener program found on PATH.
 */
#include "rt/programs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "rt/codepage.h"
#include "rt/command_words.h"
#include "rt/date_time.h"
#include "rt/errors.h"
#include "rt/letter_case.h"
#include "rt/native_path.h"
#include "rt/system_target.h"
#include "rt/ui_equates.h"

extern char** environ;

namespace rt {

namespace {

namespace fs = std::filesystem;

// Programs started here that may not have ended yet. Only these are
// collected, so that no other module's child is taken from it.
std::vector<pid_t>& started() {
  static std::vector<pid_t> pids;
  return pids;
}

// Starts words[0] without waiting for it; those started before that have
// ended meanwhile are collected. Returns 0, or the errno of the failure.
int spawn(const std::vector<std::string>& words) {
  // With WNOHANG, waitpid returns 0 while a child still runs, so that child stays listed. An ended
  // child (its pid returned) or an error (-1) removes the entry.
  std::erase_if(started(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  std::vector<char*> argv;
  // argv points into words, so words must outlive the posix_spawnp call below.
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH only when argv[0] has no slash. It returns an error number rather
  // than setting errno.
  const int e = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (e == 0) started().push_back(pid);
  return e;
}

// '*' tries every split of the rest of name, '?' takes any one character, and other characters
// compare ignoring ANSI case. For example, mask "A*.TXT" against "abc.txt": 'a' matches 'A', then
// '*' tries "bc.txt", "c.txt" and ".txt" until ".TXT" matches.
bool matches(std::string_view mask, std::string_view name) {
  if (mask.empty()) return name.empty();
  if (mask.front() == '*') {
    for (std::size_t i = 0; i <= name.size(); ++i)
      if (matches(mask.substr(1), name.substr(i))) return true;
    return false;
  }
  if (name.empty()) return false;
  const bool same = mask.front() == '?' || equal_ignoring_ansi_case(mask.substr(0, 1), name.substr(0, 1));
  return same && matches(mask.substr(1), name.substr(1));
}

void set_change_time(DirectoryEntry& entry, const fs::directory_entry& item) {
  std::error_code ec;
  const auto changed = item.last_write_time(ec);
  // An entry whose time cannot be read keeps its default date and time.
  if (ec) return;
  const auto system = std::chrono::file_clock::to_sys(changed);
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and the +1900.
  entry.date = DATE(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  entry.time = time_of_day(local.tm_hour, local.tm_min, local.tm_sec);
}

std::vector<std::string>& arguments() {
  static std::vector<std::string> args;
  return args;
}

std::string opener() {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view dirs(path);
  // The <= lets a trailing colon yield a final empty entry. An empty entry forms the relative path
  // "xdg-open", checked against the current folder.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t colon = dirs.find(':', start);
    if (colon == std::string_view::npos) colon = dirs.size();
    const fs::path candidate = fs::path(std::string(dirs.substr(start, colon - start))) / "xdg-open";
    std::error_code ec;
    if (fs::exists(candidate, ec)) return candidate.string();
    start = colon + 1;
  }
  return {};
}

// RUN's words as the operating system takes them: UTF-8, and a program named with a folder found
// as files are. It keeps a folder, so that it is not looked for on the search path instead.
std::vector<std::string> native_words(std::vector<std::string> ansi_words) {
  for (std::size_t i = 0; i < ansi_words.size(); ++i) {
    std::string& word = ansi_words[i];
    // Only a first word containing '/' or '\' is converted as a path. A bare program name and
    // every later word are only converted to UTF-8, so a bare name is looked up on PATH.
    if (i > 0 || word.find_first_of("/\\") == std::string::npos) {
      word = to_utf8(word);
    } else {
      word = native_path(word);
      if (word.find('/') == std::string::npos) word = "./" + word;
    }
  }
  return ansi_words;
}

}  // namespace

int RUN(std::string_view command_line) {
  clear_error();
  std::vector<std::string> words;
  for (CommandWord& word : split_command_line(command_line)) words.push_back(std::move(word.text));
  // A blank command line sets NoFile. Both failures return -4 and leave the error set for the
  // caller to read.
  if (words.empty()) {
    set_error(err::NoFile);
    return -4;
  }
  if (const int e = spawn(native_words(words)); e != 0) {
    // The error is tagged with the program word as written, before any conversion.
    set_error(error_of_errno(e), words.front());
    return -4;
  }
  return 0;
}

bool matches_mask(std::string_view mask, std::string_view name) {
  // "*.*" matches every name, including names with no dot, which matches() alone would reject.
  return mask == "*.*" || matches(mask, name);
}

std::vector<DirectoryEntry> DIRECTORY(std::string_view path_and_mask, int attributes) {
  clear_error();
  // The mask is the text after the last '/' or '\'. For example, "data\*.txt" gives the folder
  // "data\" and the mask "*.txt", while "*.txt" alone lists the current folder.
  const std::size_t separator = path_and_mask.find_last_of("/\\");
  const std::string_view folder_name = separator == std::string_view::npos ? "" : path_and_mask.substr(0, separator + 1);
  const std::string_view mask = path_and_mask.substr(folder_name.size());
  const fs::path folder = folder_name.empty() ? fs::path(".") : fs::path(native_path(folder_name));
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    set_error(err::NoPath, folder_name);
    return {};
  }
  std::vector<DirectoryEntry> entries;
  for (const auto& item : it) {
    // A name the code page cannot hold cannot be named by the program: it is not listed.
    const CodePageText name = from_utf8_checked(item.path().filename().string());
    if (!name.held()) continue;
    DirectoryEntry e;
    e.name = e.short_name = name.bytes;
    if (!matches_mask(mask, e.name)) continue;
    const bool folder_entry = item.is_directory(ec);
    if (folder_entry) e.attributes |= DirectoryAttribute::Directory;
    if (e.name.front() == '.') e.attributes |= DirectoryAttribute::Hidden;
    const auto perms = item.status(ec).permissions();
    if ((perms & fs::perms::owner_write) == fs::perms::none) e.attributes |= DirectoryAttribute::ReadOnly;
    // An entry is kept only if each attribute it has, other than ReadOnly, was asked for. Plain
    // files always pass, while folders and dot-names need their bits set in attributes.
    if ((e.attributes & ~DirectoryAttribute::ReadOnly & ~attributes) != 0) continue;
    // Only files get a size; folders keep the default.
    if (!folder_entry) e.size = static_cast<long long>(item.file_size(ec));
    set_change_time(e, item);
    entries.push_back(std::move(e));
  }
  // Sorted by the byte values of the code-page names, so upper-case names come before lower-case
  // ones.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

void set_command_line(int argc, const char* const* argv) {
  arguments().clear();
  for (int i = 1; i < argc; ++i) {
    const CodePageText ansi = from_utf8_checked(argv[i]);  // texts of the suite are ANSI
    if (!ansi.held()) {
      // The list is emptied before throwing, so no partial argument list is left behind.
      arguments().clear();
      throw std::invalid_argument("the argument \"" + std::string(argv[i]) + "\": " + unheld_character_text(ansi.unheld));
    }
    arguments().push_back(ansi.bytes);
  }
}

std::string COMMAND(std::string_view which) {
  const auto& args = arguments();
  if (which.empty()) return join_command_line(args);
  const std::string n(which);
  // Accepts only 1 to 6 digits, which keeps stoul in range. For example, "2" gives the second
  // argument. "0", a number past the count, or any non-digit text gives an empty result, and an
  // empty which gives the whole joined line.
  if (n.find_first_not_of("0123456789") != std::string::npos || n.size() > 6) return {};
  const std::size_t index = std::stoul(n);
  return index >= 1 && index <= args.size() ? args[index - 1] : std::string();
}

bool shell_open(std::string_view file_or_link) {
  const std::string program = opener();
  if (program.empty() || file_or_link.empty()) return false;
  return spawn({program, std::string(file_or_link)}) == 0;
}

void HELP(std::string_view file_or_topic) {
  std::error_code ec;
  // A file that exists becomes the stored help file. A topic name, or a missing file, keeps the
  // stored one.
  if (!file_or_topic.empty() && fs::is_regular_file(native_path(file_or_topic), ec))
    SYSTEM.set(PROP::HelpFile, file_or_topic);
  // The desktop's opener shows a help file as a whole: a topic cannot be chosen.
  const std::string file = native_path(SYSTEM.get(PROP::HelpFile));
  if (file.empty() || !fs::is_regular_file(file, ec)) return;
  shell_open(file);
}

}  // namespace rt
