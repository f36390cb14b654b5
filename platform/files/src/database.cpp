#include "database.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "rt/letter_case.h"
#include "rt/text.h"
#include "rt/thread.h"

namespace rt::db {

namespace {

int collate_nocase(void*, int a_size, const void* a, int b_size, const void* b) {
  return compare_nocase({static_cast<const char*>(a), static_cast<std::size_t>(a_size)},
                        {static_cast<const char*>(b), static_cast<std::size_t>(b_size)});
}

bool busy(int code) { return (code & 0xff) == SQLITE_BUSY; }

// On a thread of a running program the pause lets the other threads (one of which may hold the
// lock) and the display run; with no program running it is a plain pause.
void give_way() {
  if (on_thread())
    sleep_for_hundredths(1);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

int compare_nocase(std::string_view a, std::string_view b) {
  return compare_ignoring_ansi_case(clip_view(a), clip_view(b));
}

// Preparing reads the schema first when the connection has not read it yet (or another connection
// changed it), which finds the database busy while another process takes or holds its lock.
Statement::Statement(Connection& connection, const std::string& sql) : connection_(connection) {
  const auto since = std::chrono::steady_clock::now();
  for (;;) {
    if (sqlite3_prepare_v2(connection.raw(), sql.c_str(), -1, &stmt_, nullptr) == SQLITE_OK) return;
    const int code = sqlite3_extended_errcode(connection.raw());
    if (!busy(code) || !connection.wait_for_lock(since)) connection.fail(code);
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void Statement::bind(int index, std::string_view bytes) {
  sqlite3_bind_text(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void Statement::bind_blob(int index, std::string_view bytes) {
  sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// A statement that finds the database busy has done nothing yet and is simply stepped again.
bool Statement::step() {
  const auto since = std::chrono::steady_clock::now();
  for (;;) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const int code = sqlite3_extended_errcode(connection_.raw());
    sqlite3_reset(stmt_);
    if (!busy(code) || !connection_.wait_for_lock(since)) connection_.fail(code);
  }
}

int Statement::columns() const { return sqlite3_column_count(stmt_); }

bool Statement::is_integer(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string_view Statement::bytes(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

Connection::Connection(const std::string& path, bool read_only, bool create) {
  open(path, (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (create ? SQLITE_OPEN_CREATE : 0));
}

// The path as a URI: every byte but letters, digits and "/._-~" written as %XX.
Connection::Connection(const std::string& path, Unchanging) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::string_view("/._-~").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += {'%', hex[byte >> 4], hex[byte & 0x0f]};
    }
  }
  if (uri.starts_with("file://")) uri.replace(6, 1, "%2F");  // no authority part
  open(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  unchanging_ = true;
}

void Connection::open(const std::string& name, int flags) {
  // A connection is only ever used by the thread of the runtime that opened it, so SQLite's
  // own locking of each call is left out.
  const int rc = sqlite3_open_v2(name.c_str(), &connection_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const int code = connection_ ? sqlite3_extended_errcode(connection_) : rc;
    std::string message = connection_ ? sqlite3_errmsg(connection_) : sqlite3_errstr(rc);
    sqlite3_close(connection_);
    connection_ = nullptr;
    throw Failure{code, std::move(message)};
  }
  sqlite3_extended_result_codes(connection_, 1);
  // The file may come from elsewhere: its schema is given no power to call functions that are
  // not harmless, and SQL cannot be used to damage it.
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_create_collation(connection_, "ANSI_NOCASE", SQLITE_UTF8, nullptr, collate_nocase);
}

Connection::~Connection() {
  statements_.clear();
  sqlite3_close(connection_);
}

void Connection::exec(const std::string& sql) {
  const auto since = std::chrono::steady_clock::now();
  for (;;) {
    char* message = nullptr;
    const int rc = sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return;
    std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    const int code = sqlite3_extended_errcode(connection_);
    if (!busy(code) || !wait_for_lock(since)) throw Failure{code, std::move(text)};
  }
}

void Connection::begin_write() {
  exec("BEGIN IMMEDIATE");
  if (!file_moved()) return;
  exec("ROLLBACK");
  throw Failure{SQLITE_BUSY, "the file was replaced since it was opened"};
}

bool Connection::file_moved() {
  int moved = 0;
  return sqlite3_file_control(connection_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

bool Connection::wait_for_lock(std::chrono::steady_clock::time_point since) const {
  if (std::chrono::steady_clock::now() - since >= busy_limit_) return false;
  give_way();
  return true;
}

void Connection::fail(int code) const { throw Failure{code, sqlite3_errmsg(connection_)}; }

Statement& Connection::cached(const std::string& sql) {
  auto& slot = statements_[sql];
  if (!slot) {
    slot = std::make_unique<Statement>(*this, sql);
  } else {
    slot->reset();
  }
  return *slot;
}

std::int64_t Connection::changes() const { return sqlite3_changes64(connection_); }

bool Connection::read_only() const { return sqlite3_db_readonly(connection_, "main") == 1; }

std::int64_t Connection::last_insert_id() const { return sqlite3_last_insert_rowid(connection_); }

}  // namespace rt::db
