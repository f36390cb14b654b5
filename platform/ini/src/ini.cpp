#include "rt/ini.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "rt/paths.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// Bytes are taken as they are (ANSI), sections and keys without regard to letter case.
struct IniFile {
  CSimpleIniA ini{false, false, false};
  IniFile() { ini.SetSpaces(false); }
  bool load(const std::string& path) { return ini.LoadFile(path.c_str()) >= 0; }
};

// Saves next to the target and renames, so a failed write never leaves half a file.
bool save_whole(CSimpleIniA& ini, const std::string& path) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  if (ini.SaveFile(temporary.c_str(), false) < 0) {
    std::remove(temporary.c_str());
    return false;
  }
  fs::rename(temporary, target, ec);
  if (ec) std::remove(temporary.c_str());
  return !ec;
}

}  // namespace

std::string GETINI(std::string_view section, std::string_view key, std::string_view def,
                   std::string_view file) {
  IniFile f;
  if (!f.load(ini_path(file))) return std::string(def);
  const char* value = f.ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
  return value ? std::string(value) : std::string(def);
}

bool PUTINI(std::string_view section, std::string_view key, std::string_view value,
            std::string_view file) {
  const std::string path = ini_path(file);
  IniFile f;
  std::error_code ec;
  if (fs::exists(path, ec) && !f.load(path)) return false;
  const std::string s(section), k(key), v(value);
  if (f.ini.SetValue(s.c_str(), k.c_str(), v.c_str()) < 0) return false;
  return save_whole(f.ini, path);
}

}  // namespace rt
