/*
 * Gives a file's device, inode, size and modification time in nanoseconds, or nothing when stat
 * fails, after clipping the name. A name whose last path part holds no dot gets ".tps" first, so
 * "dir.v/dict" becomes "dir.v/dict.tps".
 */
#include "lxta/disk_state.h"

#include <sys/stat.h>

#include <string>

#include "rt/native_path.h"
#include "rt/text.h"

namespace lxta {

std::optional<DiskState> disk_state(std::string_view name) {
  std::string path(rt::clip_view(name));
  const std::size_t last_part = path.find_last_of("/\\");
  if (path.find('.', last_part == std::string::npos ? 0 : last_part) == std::string::npos) path += ".tps";
  struct stat about {};
  if (stat(rt::native_path(path).c_str(), &about) != 0) return std::nullopt;
  return DiskState{static_cast<std::uint64_t>(about.st_dev), static_cast<std::uint64_t>(about.st_ino),
                   static_cast<std::int64_t>(about.st_size),
                   static_cast<std::int64_t>(about.st_mtim.tv_sec) * 1'000'000'000 + about.st_mtim.tv_nsec};
}

}  // namespace lxta
