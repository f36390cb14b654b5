#include "rt/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "rt/codepage.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (CharUpperA(a[i]) != CharUpperA(b[i])) return false;
  return true;
}

std::string home_directory() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

}  // namespace

std::string PATH() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::string(".") : cwd.string();
}

bool SETPATH(std::string_view directory) {
  std::error_code ec;
  fs::current_path(native_path(directory), ec);
  return !ec;
}

std::string SHORTPATH(std::string_view path) { return std::string(path); }

bool EXISTS(std::string_view name) {
  if (name.empty()) return false;
  std::error_code ec;
  return fs::exists(native_path(name), ec);
}

std::string find_in_folder(std::string_view folder, std::string_view name) {
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(std::string(folder));
  const fs::path exact = dir / std::string(name);
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact.string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (same_ignoring_case(entry, name)) return (dir / entry).string();
  }
  return exact.string();
}

std::string native_path(std::string_view name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.rfind("./", 0) == 0) path.erase(0, 2);
  if (path.empty()) return path;
  // Walk the components so that each existing one is found whatever its letter case.
  const bool absolute = path.front() == '/';
  std::string built = absolute ? "/" : "";
  std::size_t start = absolute ? 1 : 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      const bool first = built.empty();
      built = part == "." || part == ".." ? (fs::path(built) / part).string() : find_in_folder(built, part);
      if (first && built.rfind("./", 0) == 0) built.erase(0, 2);  // find_in_folder's "." for no folder
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return built;
}

std::string win_ini_path() {
  if (const char* explicit_path = std::getenv("LORVANE_WININI"); explicit_path && *explicit_path)
    return explicit_path;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path base = config && *config ? fs::path(config) : fs::path(home_directory()) / ".config";
  return (base / "lorvane" / "win.ini").string();
}

std::string windows_directory() { return fs::path(win_ini_path()).parent_path().string(); }

std::string ini_path(std::string_view name) {
  if (name.empty()) return win_ini_path();
  const bool has_directory = name.find_first_of("/\\") != std::string_view::npos;
  if (has_directory) return native_path(name);
  return find_in_folder(windows_directory(), name);
}

}  // namespace rt
