/*
 * Turns a file-name value into a path, adding a default extension when the last part of the name
 * has none, and checks whether a path's folder exists.
 */
#include "file_name.h"

#include <filesystem>
#include <system_error>

#include "rt/native_path.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace rt::file_name {

std::string with_extension(std::string_view ansi_name, std::string_view default_extension) {
  std::string name(clip_view(ansi_name));
  const std::size_t separator = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  // A dot before the last separator belongs to a folder: "data.v1/cust" with ".tps" gives
  // "data.v1/cust.tps". An empty default adds nothing.
  if (!default_extension.empty() && (dot == std::string::npos || (separator != std::string::npos && dot < separator))) {
    name += default_extension;
  }
  return name;
}

std::string resolve(std::string_view ansi_name, std::string_view default_extension) {
  return native_path(with_extension(ansi_name, default_extension));
}

bool directory_of_exists(const std::string& path) {
  const fs::path p(path);
  std::error_code ec;
  // A bare name has no folder to check and counts as existing; an error from is_directory counts
  // as a missing folder.
  return !p.has_parent_path() || fs::is_directory(p.parent_path(), ec);
}

}  // namespace rt::file_name
