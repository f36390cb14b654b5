/*
 * Turns a statement's file name into a path and refuses before any file is touched. A name that is
 * blank once clipped is refused as BadName, and a missing folder as NoPath; path_to_open also
 * checks the file itself.
 */
#include "statement.h"

#include <filesystem>
#include <system_error>

#include "file_name.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace rt::statement {

std::string path_to_create(const std::string& name, std::string_view default_extension) {
  if (clip_view(name).empty()) throw Refused{err::BadName};
  std::string path = file_name::resolve(name, default_extension);
  if (!file_name::directory_of_exists(path)) throw Refused{err::NoPath};
  return path;
}

std::string path_to_open(const std::string& name, std::string_view default_extension) {
  if (clip_view(name).empty()) throw Refused{err::BadName};
  std::string path = file_name::resolve(name, default_extension);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A missing file is NoFile only when its folder exists; otherwise the missing folder is the
    // reason.
    throw Refused{file_name::directory_of_exists(path) ? err::NoFile : err::NoPath};
  }
  if (!fs::is_regular_file(path, ec)) throw Refused{err::NoAccess};
  return path;
}

}  // namespace rt::statement
