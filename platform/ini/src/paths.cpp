/*
 * Maps ANSI names to paths of this system for the current directory, existence checks and INI
 * files, and replaces a file by writing a new one beside it and renaming it over the old.
 * WIN.INI's place comes from the environment, and bare INI names resolve into its folder.
 */
#include "rt/paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "rt/codepage.h"
#include "rt/rename_over.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string home_directory() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the root, so the default WIN.INI becomes
  // /.config/lorvane/win.ini.
  return home && *home ? home : "/";
}

}  // namespace

std::string PATH() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  // A failing current_path gives "." rather than an empty name.
  return ec ? std::string(".") : from_utf8(cwd.string());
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
  // Either slash counts as a directory, so ".\x.ini" and "./x.ini" are relative to the current
  // directory while "x.ini" goes beside WIN.INI.
  const bool has_directory = name.find_first_of("/\\") != std::string_view::npos;
  if (has_directory) return native_path(name);
  return native_path_in(windows_directory(), name);
}

bool write_beside_and_rename(const std::string& path, std::string_view bytes) {
  remove_left_beside(path);
  const std::string temporary = name_beside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failed open, write or close leaves out failed; the partial temporary is removed so the
    // earlier file stays whole.
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  // rename_over gives 0 on success; on failure the temporary is removed as well.
  if (rename_over(temporary, path) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace rt
