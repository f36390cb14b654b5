// What a writer killed while it wrote a file beside its target leaves there: that file, named
// as rt::name_beside names it, and for a record file its journals. They are removed when the
// target is opened or written, once the writing process is gone and no one holds the file.
#pragma once

#include <string>

namespace rt::leftovers {

// The journals SQLite may keep beside a record file.
inline constexpr const char* journal_suffixes[] = {"-journal", "-wal", "-shm"};

// Removes the journals beside the record file at `path`.
void remove_journals(const std::string& path);

// Removes the leftovers beside the file at `path`. A folder is read again only when it has
// changed since it was last read (its modification time), so opening many files of one folder
// reads it once.
void remove_beside(const std::string& path);

}  // namespace rt::leftovers
