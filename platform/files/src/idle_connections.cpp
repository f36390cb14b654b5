#include "idle_connections.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <list>

#include "rt/thread.h"

namespace rt::idle_connections {

namespace {

// Enough for the files a window opens while the one before it has closed its own.
constexpr std::size_t most_kept = 8;

// What any write, replacement or remaking of a file changes.
struct FileStatus {
  held_files::FileId id;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStatus& other) const {
    return id == other.id && size == other.size && same(modified, other.modified) && same(changed, other.changed);
  }
  static bool same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
};

std::optional<FileStatus> status_of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStatus{{info.st_dev, info.st_ino}, info.st_size, info.st_mtim, info.st_ctim};
}

// The database header (its first 100 bytes), read through the connection's own descriptor of
// its file: every commit changes its change counter, every change of the schema its schema
// version, also when they fall within one tick of the file system's clock.
using Header = std::array<char, 100>;

std::optional<Header> header_of(sqlite3* connection) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods) {
    return std::nullopt;
  }
  Header header{};
  if (file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 0) != SQLITE_OK) return std::nullopt;
  return header;
}

struct Entry {
  std::string path;
  std::string signature;
  FileStatus status;
  Header header;
  std::int64_t memory_map = 0;  // the connection's memory map limit while it is in use
  Kept kept;
};

// The calling thread's kept connections, the latest kept first. Never destroyed, as the marks
// are not: handles may be closed while the process exits.
std::list<Entry>& entries() {
  static auto* const kept = new PerThread<std::list<Entry>>;
  return kept->get();
}

// Sets the limit of the connection's memory map of its file (0: none, the map is given up) and
// gives the one it had.
std::int64_t set_memory_map(sqlite3* connection, std::int64_t limit) {
  sqlite3_file_control(connection, "main", SQLITE_FCNTL_MMAP_SIZE, &limit);
  return limit;
}

}  // namespace

void keep(const std::string& path, const std::string& signature, held_files::FileId file, Kept kept) {
  sqlite3* connection = kept.connection->raw();
  if (!sqlite3_get_autocommit(connection)) return;
  const std::optional<FileStatus> status = status_of(path);
  const std::optional<Header> header = header_of(connection);
  if (!status || status->id != file || !header) return;
  // A statement not reset would keep its read lock.
  for (sqlite3_stmt* statement = sqlite3_next_stmt(connection, nullptr); statement;
       statement = sqlite3_next_stmt(connection, statement)) {
    sqlite3_reset(statement);
  }
  const std::int64_t memory_map = set_memory_map(connection, 0);
  sqlite3_db_release_memory(connection);
  std::list<Entry>& list = entries();
  std::erase_if(list, [&](const Entry& entry) { return entry.path == path && entry.signature == signature; });
  list.push_front({path, signature, *status, *header, memory_map, std::move(kept)});
  if (list.size() > most_kept) list.pop_back();
}

std::optional<Kept> take(const std::string& path, const std::string& signature) {
  std::list<Entry>& list = entries();
  const auto found = std::find_if(list.begin(), list.end(), [&](const Entry& entry) {
    return entry.path == path && entry.signature == signature;
  });
  if (found == list.end()) return std::nullopt;
  Entry entry = std::move(*found);
  list.erase(found);
  if (status_of(path) != entry.status || header_of(entry.kept.connection->raw()) != entry.header) return std::nullopt;
  set_memory_map(entry.kept.connection->raw(), entry.memory_map);
  return std::move(entry.kept);
}

void forget(const std::string& path) {
  std::erase_if(entries(), [&](const Entry& entry) { return entry.path == path; });
}

}  // namespace rt::idle_connections
