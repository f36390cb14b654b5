// A thin owner of one SQLite connection and its prepared statements.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rt::db {

inline constexpr std::chrono::milliseconds default_busy_limit{10000};

// A failed SQLite call: its result code and message.
struct Failure {
  int code;
  std::string message;
};

class Connection;

class Statement {
 public:
  // Prepares sql, waiting as step() does while the schema cannot be read; throws Failure.
  Statement(Connection& connection, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void reset();
  void bind(int index, std::int64_t value);
  void bind(int index, std::string_view bytes);  // as TEXT, bytes unchanged
  void bind_blob(int index, std::string_view bytes);
  // true for a row, false when done; waits while another connection holds the lock it needs;
  // any other result throws Failure.
  bool step();
  int columns() const;
  bool is_integer(int column) const;
  std::int64_t integer(int column) const;
  std::string_view bytes(int column) const;

 private:
  Connection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
 public:
  // Opens an existing database file (or creates it when `create`); throws Failure. Opened for
  // reading and writing, it is opened for reading only where the system refuses writing.
  Connection(const std::string& path, bool read_only, bool create);
  // Opens a database file for reading as one that nothing changes while it is open: no locks,
  // no journal read (for a file whose folder refuses the journal's side files).
  struct Unchanging {};
  Connection(const std::string& path, Unchanging);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs SQL, waiting while another connection holds the lock it needs.
  void exec(const std::string& sql);
  // Starts a write transaction (BEGIN IMMEDIATE), waiting as exec does while another connection
  // writes. Refused with SQLITE_BUSY, nothing begun, when the file is no longer the one at its
  // path (replaced or removed since it was opened): a commit would go into a file nobody finds.
  void begin_write();
  // Whether the file is no longer the one at its path.
  bool file_moved();
  // A statement prepared once per connection and reused, reset before it is handed out.
  Statement& cached(const std::string& sql);
  std::int64_t changes() const;
  bool read_only() const;
  bool unchanging() const { return unchanging_; }  // opened as a file nothing changes
  std::int64_t last_insert_id() const;
  sqlite3* raw() { return connection_; }
  // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
  void set_busy_limit(std::chrono::milliseconds limit) { busy_limit_ = limit; }

  // While another connection holds a lock: pauses for a hundredth of a second, letting the
  // other threads run (one of them may hold it). False once the busy limit has passed.
  bool wait_for_lock(std::chrono::steady_clock::time_point since) const;
  [[noreturn]] void fail(int code) const;

 private:
  void open(const std::string& name, int flags);

  sqlite3* connection_ = nullptr;
  bool unchanging_ = false;
  std::chrono::milliseconds busy_limit_ = default_busy_limit;
  std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

// Runs body in a write transaction of its own: committed when body returns, rolled back when it
// throws, so the file is left as it was.
template <class Body>
void in_transaction(Connection& connection, Body&& body) {
  connection.begin_write();
  try {
    body();
    connection.exec("COMMIT");
  } catch (...) {
    try {
      connection.exec("ROLLBACK");
    } catch (const Failure&) {
      // the transaction is already gone: nothing was written
    }
    throw;
  }
}

// Upper-cases ANSI bytes as CharUpperA does and compares them; trailing blanks do not count.
int compare_nocase(std::string_view a, std::string_view b);

}  // namespace rt::db
