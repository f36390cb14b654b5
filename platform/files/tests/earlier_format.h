// Record files changed with SQL from outside the driver: as the driver wrote them before it
// stored records compactly and kept a rollback journal (each record whole, the write-ahead
// journal, format "lorvane records 1"), and as a writer killed halfway leaves them.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rt/record_file.h"

namespace earlier {

// A connection of its own to the database file at path, as a program other than the driver
// opens it; its collation of case-insensitive keys compares bytes (enough to write test rows).
inline sqlite3* open_raw(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  sqlite3_create_collation(raw, "ANSI_NOCASE", SQLITE_UTF8, nullptr,
                           [](void*, int a_size, const void* a, int b_size, const void* b) {
                             const int c = std::memcmp(a, b, static_cast<std::size_t>(std::min(a_size, b_size)));
                             return c != 0 ? c : a_size - b_size;
                           });
  return raw;
}

// Runs SQL on the database file at path with a connection of its own; SQLite's result.
inline int run_sql(const std::string& path, const std::string& sql) {
  sqlite3* raw = open_raw(path);
  const int result = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  return result;
}

// Half of what a writer killed in the middle of a transaction did to the word file at path:
// from a connection of its own, it adds many records in a transaction it does not commit, with
// a page cache of one page, so that pages reach the file and the journal beside it holds what
// they replaced. For a child process that exits right after it; SQLite's result.
inline int write_halfway(const std::string& path) {
  return sqlite3_exec(open_raw(path),
                      "PRAGMA cache_size = 1; BEGIN;"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                      "INSERT INTO records(rec, k1_0, k1_1) SELECT zeroblob(40), 'fra', 'lost ' || i FROM n",
                      nullptr, nullptr, nullptr);
}

// Makes the file at `path`, which `file` names, hold the records in the earlier format.
template <class R>
void make_file(rt::File<R>& file, const std::string& path, const std::vector<R>& records) {
  rt::CREATE(file);
  rt::OPEN(file);
  std::vector<R> stored;
  for (const R& record : records) {
    file.record() = record;
    rt::ADD(file);
    ASSERT_EQ(rt::ERRORCODE(), 0) << rt::ERROR();
    stored.push_back(file.record());  // as numbered
  }
  rt::CLOSE(file);
  sqlite3* raw = open_raw(path);
  ASSERT_EQ(sqlite3_exec(raw,
                         "PRAGMA journal_mode = WAL;"
                         "UPDATE lorvane_meta SET value = 'lorvane records 1' WHERE name = 'format'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* update = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "UPDATE records SET rec = ? WHERE id = ?", -1, &update, nullptr), SQLITE_OK);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    sqlite3_bind_blob(update, 1, &stored[i], sizeof(R), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, static_cast<sqlite3_int64>(i + 1));
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_reset(update);
  }
  sqlite3_finalize(update);
  sqlite3_close(raw);
}

}  // namespace earlier
