#include "rt/rename_over.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace rt {

namespace {

// fsync of the file or folder at path; 0 or the errno.
int sync_path(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace

int rename_over(const std::string& from, const std::string& to) {
  struct stat earlier {};
  if (::stat(to.c_str(), &earlier) == 0 && ::chmod(from.c_str(), earlier.st_mode & 07777) != 0) return errno;
  if (const int e = sync_path(from, O_RDONLY); e != 0) return e;
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  // The rename is done; a folder that cannot be synced only loses its durability.
  const std::filesystem::path folder = std::filesystem::path(to).parent_path();
  (void)sync_path(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
  return 0;
}

}  // namespace rt
