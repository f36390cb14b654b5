#include "rt/native_path.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "rt/codepage.h"
#include "rt/letter_case.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

// The entry of folder named wanted (ANSI) whatever its letter case: the exact name when it
// exists, else the least, in byte order, of those that differ from it only in letter case. An
// entry holding characters the code page lacks cannot be named in ANSI and never matches.
std::optional<std::string> entry_named(const fs::path& folder, std::string_view wanted) {
  std::string exact = to_utf8(wanted);
  std::error_code ec;
  if (fs::exists(folder / exact, ec)) return exact;
  std::optional<std::string> found;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    const std::string entry_ansi = from_utf8(entry);
    if (!equal_ignoring_ansi_case(entry_ansi, wanted) || to_utf8(entry_ansi) != entry) continue;
    if (!found || entry < *found) found = std::move(entry);
  }
  return found;
}

}  // namespace

std::string native_path_in(std::string_view folder, std::string_view ansi_name) {
  std::string name(ansi_name);
  std::ranges::replace(name, '\\', '/');
  while (name.starts_with("./")) name.erase(0, 2);
  fs::path path = name.starts_with("/") ? fs::path("/") : fs::path(std::string(folder));
  bool looking = true;  // until a part is missing: nothing below it can exist
  for (std::size_t start = 0; start < name.size();) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view part = std::string_view(name).substr(start, slash - start);
    start = slash + 1;
    if (part.empty()) continue;
    if (looking && part != "." && part != "..") {
      if (auto entry = entry_named(path, part)) {
        path /= *entry;
        continue;
      }
      looking = false;
    }
    path /= to_utf8(part);
  }
  return path.string();
}

std::string native_path(std::string_view ansi_name) { return native_path_in({}, ansi_name); }

}  // namespace rt
