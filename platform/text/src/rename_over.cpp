/*
 * Replaces a file by renaming a finished file over it, and removes temporaries left beside a
 * target by processes that have ended. name_beside builds a temporary name from the target, a
 * mark, the process id and a per-process counter; writer_of_name_beside reads the process id back
 * out of such a name; remove_left_beside deletes those whose process no longer exists. rename_over
 * copies the old file's permission bits to the new file, syncs it, renames it and then syncs the
 * folder.
 */
#include "rt/rename_over.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

#include "rt/letter_case.h"

namespace rt {

namespace {

// fsync of the file or folder at path; 0 or the errno.
int sync_path(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

constexpr std::string_view beside_mark = ".~";

// Digits at the start of `text` as a positive number; what follows them in `rest`.
bool take_number(std::string_view text, long& number, std::string_view& rest) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Rejects a missing number, overflow, and zero or negative values.
  if (ec != std::errc() || end == text.data() || number <= 0) return false;
  rest = text.substr(static_cast<std::size_t>(end - text.data()));
  return true;
}

}  // namespace

std::string name_beside(std::string_view target) {
  static unsigned made = 0;
  // For target "a.dat" in process 4242, the second name made is "a.dat.~4242-2"; the counter keeps
  // names from one process distinct.
  return std::string(target) + std::string(beside_mark) + std::to_string(::getpid()) + "-" + std::to_string(++made);
}

pid_t writer_of_name_beside(std::string_view name, std::string_view target_name, std::string_view suffix) {
  // The name must be longer than target plus mark, start with the target (ASCII letter case
  // ignored) and then the mark; otherwise 0.
  if (name.size() <= target_name.size() + beside_mark.size() ||
      !equal_ignoring_ascii_case(name.substr(0, target_name.size()), target_name) ||
      name.substr(target_name.size(), beside_mark.size()) != beside_mark) {
    return 0;
  }
  long pid = 0;
  long number = 0;
  std::string_view rest;
  // Next must come a positive pid, '-', a positive counter and exactly suffix: with an empty
  // suffix, "a.dat.~4242-2" yields 4242.
  if (!take_number(name.substr(target_name.size() + beside_mark.size()), pid, rest) || rest.empty() ||
      rest.front() != '-' || !take_number(rest.substr(1), number, rest) || rest != suffix) {
    return 0;
  }
  return static_cast<pid_t>(pid);
}

// Signal 0 only checks the process: ESRCH means none exists, while EPERM means it exists and
// counts as alive; our own pid never counts as gone.
bool writer_gone(pid_t writer) { return writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH; }

void remove_left_beside(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string target_name = target.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = writer_of_name_beside(it->path().filename().string(), target_name);
    // Removal errors are ignored and the file is left in place.
    if (writer != 0 && writer_gone(writer)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

int rename_over(const std::string& from, const std::string& to) {
  struct stat earlier {};
  // An existing target lends its permission bits to the new file, so the replacement keeps them.
  if (::stat(to.c_str(), &earlier) == 0 && ::chmod(from.c_str(), earlier.st_mode & 07777) != 0) return errno;
  // Syncs the data before the rename, so after a crash the target name does not point at contents
  // never written to disk.
  if (const int e = sync_path(from, O_RDONLY); e != 0) return e;
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  // The rename is done; a folder that cannot be synced only loses its durability.
  const std::filesystem::path folder = std::filesystem::path(to).parent_path();
  (void)sync_path(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
  return 0;
}

}  // namespace rt
