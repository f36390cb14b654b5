#include "file_name.h"

#include <filesystem>
#include <system_error>

#include "names.h"
#include "rt/codepage.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace rt::file_name {

namespace {

std::string with_extension(std::string path, std::string_view extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (!extension.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash))) {
    path += extension;
  }
  return path;
}

std::string found_whatever_case(const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  const fs::path wanted(path);
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string leaf = wanted.filename().string();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (names::same(entry.path().filename().string(), leaf)) {
      return wanted.has_parent_path() ? (folder / entry.path().filename()).string()
                                      : entry.path().filename().string();
    }
  }
  return path;
}

}  // namespace

std::string resolve(std::string_view ansi_name, std::string_view default_extension) {
  std::string path = to_utf8(clip_view(ansi_name));
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  while (path.starts_with("./")) path.erase(0, 2);
  return found_whatever_case(with_extension(std::move(path), default_extension));
}

bool directory_of_exists(const std::string& path) {
  const fs::path p(path);
  std::error_code ec;
  return !p.has_parent_path() || fs::is_directory(p.parent_path(), ec);
}

}  // namespace rt::file_name
