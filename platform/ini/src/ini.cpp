#include "rt/ini.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "rt/paths.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// Bytes are taken as they are (ANSI), sections and keys without regard to letter case.
struct IniFile {
  CSimpleIniA ini{false, false, false};
  IniFile() { ini.SetSpaces(false); }
  bool load(const std::string& text) { return ini.LoadData(text) >= 0; }
};

std::optional<std::string> read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool is_comment(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && (line[first] == ';' || line[first] == '#');
}

// The comment lines after the last entry of a file. The parser keeps a comment only with the
// entry that follows it (or, at the very start, as the file's own), so these would be dropped.
std::string trailing_comments(const std::string& text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  std::size_t file_comment_end = 0;  // comment lines from the first column of the first line on
  while (file_comment_end < lines.size() && !lines[file_comment_end].empty() &&
         (lines[file_comment_end][0] == ';' || lines[file_comment_end][0] == '#'))
    ++file_comment_end;
  std::size_t tail = lines.size();
  while (tail > file_comment_end && (is_blank(lines[tail - 1]) || is_comment(lines[tail - 1])))
    --tail;
  while (tail < lines.size() && is_blank(lines[tail])) ++tail;
  std::string kept;
  for (; tail < lines.size(); ++tail) kept.append(lines[tail]).append("\n");
  return kept;
}

// A line break would end the entry early and make the rest lines of their own.
bool fits_one_line(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

// Saves next to the target and renames, so a failed write never leaves half a file.
bool save_whole(const std::string& text, const std::string& path) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) std::remove(temporary.c_str());
  return !ec;
}

}  // namespace

std::string GETINI(std::string_view section, std::string_view key, std::string_view def,
                   std::string_view file) {
  const auto text = read_whole(ini_path(file));
  IniFile f;
  if (!text || !f.load(*text)) return std::string(def);
  const char* value = f.ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
  return value ? std::string(value) : std::string(def);
}

bool PUTINI(std::string_view section, std::string_view key, std::string_view value,
            std::string_view file) {
  if (!fits_one_line(section) || !fits_one_line(key) || !fits_one_line(value)) return false;
  const std::string path = ini_path(file);
  std::error_code ec;
  std::string old_text;
  if (fs::exists(path, ec)) {
    const auto text = read_whole(path);
    if (!text) return false;
    old_text = *text;
  }
  IniFile f;
  if (!f.load(old_text)) return false;
  const std::string s(section), k(key), v(value);
  if (f.ini.SetValue(s.c_str(), k.c_str(), v.c_str()) < 0) return false;
  std::string new_text;
  if (f.ini.Save(new_text, false) < 0) return false;
  return save_whole(new_text + trailing_comments(old_text), path);
}

}  // namespace rt
