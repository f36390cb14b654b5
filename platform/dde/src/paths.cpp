/*
 * Turns a service name into the socket path that client and server both compute, checks and
 * prepares the folder holding the sockets, and escapes fields so that each one fits on one wire
 * line.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "rt/dde.h"
#include "service_folder.h"

namespace rt::dde {

std::filesystem::path service_dir() {
  // An empty variable counts as unset; the last fallback is named by the real user id.
  if (const char* dir = std::getenv("LORVANE_DDE_DIR"); dir && *dir) return dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / "lorvane-dde";
  return "/tmp/lorvane-dde-" + std::to_string(::getuid());
}

std::filesystem::path socket_path(std::string_view service) {
  // An empty result marks a name that would leave the folder or name the folder itself: empty, "."
  // or "..", any '/', or an embedded NUL.
  if (service.empty() || service == "." || service == ".." ||
      service.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return {};
  std::string name(service);
  // Only ASCII capitals are folded, so "ClarionWin" and "CLARIONWIN" both reach "clarionwin";
  // other bytes pass unchanged.
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return service_dir() / name;
}

std::string untrusted_folder(const std::filesystem::path& folder) {
  struct stat st {};
  // The checks run in order: the folder exists, is a folder, belongs to the effective user, and
  // has no group or other permission bits.
  if (::stat(folder.c_str(), &st) != 0)
    return "DDE service folder " + folder.string() + ": " + std::generic_category().message(errno);
  if (!S_ISDIR(st.st_mode)) return "DDE service folder " + folder.string() + " is not a folder";
  if (st.st_uid != ::geteuid()) return "DDE service folder " + folder.string() + " belongs to another user";
  if (st.st_mode & (S_IRWXG | S_IRWXO)) return "DDE service folder " + folder.string() + " is open to others";
  return {};
}

std::string prepare_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  ::mkdir(folder.c_str(), S_IRWXU);  // an existing folder is checked below
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
    ::chmod(folder.c_str(), S_IRWXU);
  return untrusted_folder(folder);
}

// Only backslash and line feed are escaped, so an escaped field never holds a line feed.
std::string escape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::string unescape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // After a backslash, 'n' gives a line feed and any other byte stands for itself; a lone
    // trailing backslash is kept as it is.
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char next = field[++i];
      out += next == 'n' ? '\n' : next;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace rt::dde
