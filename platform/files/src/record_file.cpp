#include "rt/record_file.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "driver_option.h"
#include "owner_password.h"
#include "record_file_impl.h"
#include "statement.h"

namespace fs = std::filesystem;

namespace rt {

using records::Bound;
using records::Handle;
using records::Row;
using records::row_by_id;
using records::parse_position;
using records::Value;

namespace {

using records::run;
using statement::Refused;
using statement::handle_of;
using statement::open_handle;
using statement::writable_handle;

constexpr std::string_view format_tag = "lorvane records 1";
constexpr std::string_view default_extension = ".tps";
constexpr int quick_scan_batch = 64;
constexpr int read_batch = 16;

// One write: inside a STREAM (or LOCK) it joins the open transaction, where a failed statement
// undoes only itself; otherwise it is a transaction of its own, all or nothing.
template <class Body>
void write(Handle& handle, Body&& body) {
  if (handle.in_transaction) return body();
  db::in_transaction(*handle.connection, body);
}

int bind_values(db::Statement& statement, int index, const std::vector<Value>& values) {
  for (const Value& value : values) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      statement.bind(index++, *number);
    } else {
      statement.bind(index++, std::string_view(std::get<std::string>(value)));
    }
  }
  return index;
}

std::vector<Row> take_rows(db::Statement& statement, std::size_t limit) {
  std::vector<Row> rows;
  while (rows.size() < limit && statement.step()) {
    rows.push_back({statement.integer(0), std::string(statement.bytes(1))});
  }
  statement.reset();
  return rows;
}

std::vector<Row> fetch_sequence(RecordFile& file, Handle& handle, bool backwards, int limit) {
  const records::Sequence& sequence = handle.sequence;
  auto& statement = handle.connection->cached(
      file.impl().schema.sequence_sql(sequence.order, sequence.bound, backwards));
  int index = 1;
  if (sequence.bound != Bound::None) {
    index = bind_values(statement, index, sequence.values);
    if (sequence.bound != Bound::AtValue) statement.bind(index++, sequence.id);
  }
  statement.bind(index, std::int64_t{limit});
  return take_rows(statement, static_cast<std::size_t>(limit));
}

Row existing_row(Handle& handle, std::string_view position) {
  std::optional<Row> row = row_by_id(handle, parse_position(position));
  if (!row) throw Refused{err::NoRecord};
  return std::move(*row);
}

// A number that changes whenever another connection commits to the file.
std::int64_t data_version(Handle& handle) {
  auto& version = handle.connection->cached("PRAGMA data_version");
  version.step();
  const std::int64_t value = version.integer(0);
  version.reset();
  return value;
}

// Rows read ahead serve the next reads in the same direction while no other connection has
// written; with QUICKSCAN on they serve whatever happens elsewhere.
bool read_ahead_fits(Handle& handle, bool backwards) {
  return !handle.read_ahead.empty() && handle.read_ahead_backwards == backwards &&
         (handle.quick_scan || data_version(handle) == handle.read_ahead_version);
}

void read_sequence(RecordFile& file, bool backwards) {
  Handle& handle = open_handle(file);
  if (!handle.sequence.active) throw Refused{err::RecordNotAvailable};
  Row row;
  if (read_ahead_fits(handle, backwards)) {
    row = std::move(handle.read_ahead.front());
    handle.read_ahead.pop_front();
  } else {
    handle.read_ahead.clear();
    // The version is taken first: a commit between it and the rows only causes a new read.
    handle.read_ahead_version = handle.quick_scan ? 0 : data_version(handle);
    std::vector<Row> rows =
        fetch_sequence(file, handle, backwards, handle.quick_scan ? quick_scan_batch : read_batch);
    if (rows.empty()) throw Refused{err::RecordNotAvailable};
    row = std::move(rows.front());
    handle.read_ahead.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    handle.read_ahead_backwards = backwards;
  }
  records::load_row(file, handle, row);
  records::Sequence& sequence = handle.sequence;
  sequence.bound = Bound::AfterRecord;
  sequence.id = row.id;
  if (sequence.order != records::record_order) {
    sequence.values = file.impl().schema.key_values(row.rec.data(), sequence.order);
  }
}

void start_sequence(RecordFile& file, int order, Bound bound, std::vector<Value> values, std::int64_t id) {
  Handle& handle = open_handle(file);
  handle.read_ahead.clear();
  handle.sequence = {true, order, bound, std::move(values), id};
}

const Key& checked(const Key& key, const RecordFile* file = nullptr) {
  if (!key.file || (file && key.file != file)) {
    throw std::invalid_argument("a key used with a file it does not belong to");
  }
  return key;
}

// ---- OPEN and CREATE ----

std::string owner_of(RecordFile& file) {
  const NameSource& owner = file.impl().options.owner;
  return owner ? owner() : std::string();
}

std::map<std::string, std::string> stored_meta(db::Connection& connection) {
  std::map<std::string, std::string> meta;
  db::Statement statement(connection, "SELECT name, value FROM lorvane_meta");
  while (statement.step()) meta[std::string(statement.bytes(0))] = statement.bytes(1);
  return meta;
}

// The file must be a record file of this declaration, opened with its owner password.
void check_declaration(RecordFile& file, db::Connection& connection) {
  std::map<std::string, std::string> meta;
  try {
    meta = stored_meta(connection);
  } catch (const db::Failure& failure) {
    throw Refused{(failure.code & 0xff) == SQLITE_ERROR ? err::BadFile : records::error_for(failure)};
  }
  if (meta["format"] != format_tag) throw Refused{err::BadFile};
  if (meta["layout"] != file.layout().signature()) throw Refused{err::InvalidFile};
  if (!owner_password::matches(meta["owner"], owner_of(file))) throw Refused{err::NoAccess};
}

bool holds_records(const std::string& path) {
  try {
    db::Connection connection(path, true, false);
    return stored_meta(connection)["format"] == format_tag;
  } catch (const db::Failure&) {
    return false;
  }
}

constexpr const char* journal_suffixes[] = {"-wal", "-shm", "-journal"};

void remove_journals(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : journal_suffixes) fs::remove(path + suffix, ec);
}

void remove_with_journals(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  remove_journals(path);
}

bool has_journal(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : journal_suffixes) {
    if (fs::exists(path + suffix, ec)) return true;
  }
  return false;
}

// A journal beside a file that no handle uses goes when a connection opens and closes the file
// (SQLite folds it in, or drops it); one that stays belongs to a handle that has the file open,
// and a file renamed into its place would take it over.
void settle_journals(const std::string& path) {
  if (!has_journal(path)) return;
  try {
    db::Connection connection(path, false, false);
    connection.exec("SELECT count(*) FROM sqlite_master");
  } catch (const db::Failure&) {
    // not a database: its journals are checked below all the same
  }
  if (has_journal(path)) throw Refused{err::IsLocked};
}

int error_of(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
             ? err::NoAccess
             : err::FileSystem;
}

void write_schema(RecordFile& file, db::Connection& connection) {
  records::Schema& schema = file.impl().schema;
  const std::string owner_hash = owner_password::hash(owner_of(file));
  db::in_transaction(connection, [&] {
    connection.exec("DROP TABLE IF EXISTS records; DROP TABLE IF EXISTS lorvane_meta;" +
                    schema.create_sql());
    db::Statement insert(connection, "INSERT INTO lorvane_meta(name, value) VALUES(?, ?)");
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"format", std::string(format_tag)},
                                      {"layout", file.layout().signature()},
                                      {"owner", owner_hash}}) {
      insert.reset();
      insert.bind(1, std::string_view(name));
      insert.bind(2, std::string_view(value));
      insert.step();
    }
  });
}

void reset_state(Handle& handle) {
  handle.in_transaction = false;
  handle.sequence = {};
  handle.read_ahead.clear();
  handle.current = 0;
}

// Gives each auto-numbered key field that is zero the highest number in the file plus one.
// Runs inside the ADD's transaction; notes each field it numbers in `numbered`.
void number_new_record(RecordFile& file, Handle& handle, char* record, std::vector<int>& numbered) {
  records::Schema& schema = file.impl().schema;
  for (std::size_t k = 0; k < file.layout().keys.size(); ++k) {
    const KeyDecl& key = file.layout().keys[k];
    const int field = key.components.front();
    if (!key.options.autonumber || schema.number_at(record, field) != 0) continue;
    auto& highest = handle.connection->cached(schema.max_sql(static_cast<int>(k)));
    highest.step();
    const std::int64_t next = highest.integer(0) + 1;
    highest.reset();
    schema.set_number(record, field, next);
    numbered.push_back(field);
  }
}

}  // namespace

// ---- RecordFile ----

namespace records {

std::optional<Row> row_by_id(Handle& handle, std::int64_t id) {
  auto& statement = handle.connection->cached("SELECT id, rec FROM records WHERE id = ?");
  statement.bind(1, id);
  std::vector<Row> rows = take_rows(statement, 1);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::int64_t parse_position(std::string_view position) {
  position = clip_view(position);
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(position.data(), position.data() + position.size(), id);
  if (ec != std::errc() || end != position.data() + position.size() || id <= 0) {
    throw Refused{err::NoRecord};
  }
  return id;
}

void load_row(RecordFile& file, Handle& handle, const Row& row) {
  if (row.rec.size() != file.layout().record_size) throw Refused{err::BadFile};
  std::memcpy(file.record_bytes(), row.rec.data(), row.rec.size());
  handle.current = row.id;
}

int error_for(const db::Failure& failure) {
  switch (failure.code & 0xff) {
    case SQLITE_CONSTRAINT:
      return failure.code == SQLITE_CONSTRAINT_UNIQUE ? err::DupKey : err::FileSystem;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return err::IsLocked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return err::NoAccess;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return err::BadFile;
    case SQLITE_CANTOPEN: return err::NoAccess;
    default: return err::FileSystem;
  }
}

}  // namespace records

RecordFile::RecordFile(Layout layout, NameSource name, RecordFileOptions options, RecordType type)
    : impl_(std::make_unique<Impl>(std::move(layout), std::move(name), std::move(options), type)) {
  if (impl_->layout.record_size != type.size) {
    throw LayoutError("the layout does not describe this record type");
  }
}

RecordFile::~RecordFile() = default;

const Layout& RecordFile::layout() const { return impl_->layout; }

std::string RecordFile::name() const { return impl_->name ? impl_->name() : std::string(); }

char* RecordFile::record_bytes() { return impl_->buffers.get(); }

Key RecordFile::key(std::string_view name) {
  const int index = impl_->layout.key_index(name);
  if (index < 0) throw LayoutError("no key " + std::string(name));
  return {this, index};
}

// ---- Statements ----

void OPEN(RecordFile& file, int mode) {
  run(file, [&] {
    Handle& handle = handle_of(file);
    if (handle.open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_open(file.name(), default_extension);
    auto connection = std::make_unique<db::Connection>(path, (mode & 0x0f) == ReadOnly, false);
    check_declaration(file, *connection);
    records::register_field_function(connection->raw());
    connection->exec("PRAGMA synchronous = NORMAL; PRAGMA cache_size = -65536");
    reset_state(handle);
    handle.connection = std::move(connection);
    handle.mode = mode;
  });
}

void CREATE(RecordFile& file) {
  run(file, [&] {
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_create(file.name(), default_extension);
    std::error_code ec;
    if (fs::exists(path, ec) && !holds_records(path)) remove_with_journals(path);
    db::Connection connection(path, false, true);
    connection.exec("PRAGMA journal_mode = WAL");
    write_schema(file, connection);
  });
}

void CLOSE(RecordFile& file) {
  run(file, [&] {
    Handle& handle = handle_of(file);
    if (!handle.open()) return;
    const bool commit = handle.in_transaction;
    const std::unique_ptr<db::Connection> connection = std::move(handle.connection);
    reset_state(handle);
    if (commit) connection->exec("COMMIT");
  });
}

void SET(RecordFile& file) {
  run(file, [&] { start_sequence(file, records::record_order, Bound::None, {}, 0); });
}

void SET(const Key& key) {
  RecordFile& file = *checked(key).file;
  run(file, [&] { start_sequence(file, key.index, Bound::None, {}, 0); });
}

void SET(const Key& key, const Key& values) {
  RecordFile& file = *checked(key).file;
  checked(values, &file);
  run(file, [&] {
    start_sequence(file, key.index, Bound::AtValue,
                   file.impl().schema.key_values(file.record_bytes(), key.index), 0);
  });
}

void NEXT(RecordFile& file) {
  run(file, [&] { read_sequence(file, false); });
}

void PREVIOUS(RecordFile& file) {
  run(file, [&] { read_sequence(file, true); });
}

void GET(RecordFile& file, const Key& key) {
  checked(key, &file);
  run(file, [&] {
    Handle& handle = open_handle(file);
    records::Schema& schema = file.impl().schema;
    const std::vector<Value> values = schema.key_values(file.record_bytes(), key.index);
    if (file.layout().keys[key.index].options.opt && schema.all_blank(values)) {
      throw Refused{err::NoRecord};
    }
    auto& statement = handle.connection->cached(schema.get_sql(key.index));
    bind_values(statement, 1, values);
    std::vector<Row> rows = take_rows(statement, 1);
    if (rows.empty()) throw Refused{err::NoRecord};
    records::load_row(file, handle, rows.front());
  });
}

void GET(RecordFile& file, std::int64_t pointer) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    std::optional<Row> row = row_by_id(handle, pointer);
    if (!row) throw Refused{err::NoRecord};
    records::load_row(file, handle, *row);
  });
}

std::string POSITION(RecordFile& file) {
  return run(file, [&] {
    Handle& handle = open_handle(file);
    if (!handle.current) throw Refused{err::RecordNotAvailable};
    return std::to_string(handle.current);
  });
}

void REGET(RecordFile& file, std::string_view position) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    records::load_row(file, handle, existing_row(handle, position));
  });
}

void RESET(RecordFile& file, std::string_view position) {
  run(file, [&] {
    const Row row = existing_row(open_handle(file), position);
    start_sequence(file, records::record_order, Bound::OnRecord, {}, row.id);
  });
}

void RESET(const Key& key, std::string_view position) {
  RecordFile& file = *checked(key).file;
  run(file, [&] {
    const Row row = existing_row(open_handle(file), position);
    start_sequence(file, key.index, Bound::OnRecord,
                   file.impl().schema.key_values(row.rec.data(), key.index), row.id);
  });
}

std::int64_t POINTER(RecordFile& file) {
  return run(file, [&] { return open_handle(file).current; });
}

void ADD(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    records::Schema& schema = file.impl().schema;
    char* record = file.record_bytes();
    std::vector<int> numbered;  // fields this ADD numbered: given back when it fails
    try {
      write(handle, [&] {
        number_new_record(file, handle, record, numbered);
        auto& insert = handle.connection->cached(schema.insert_sql());
        insert.bind_blob(1, {record, file.layout().record_size});
        bind_values(insert, 2, schema.all_key_values(record));
        insert.step();
        handle.current = handle.connection->last_insert_id();
      });
    } catch (...) {
      for (int field : numbered) schema.set_number(record, field, 0);
      throw;
    }
    handle.read_ahead.clear();
  });
}

void APPEND(RecordFile& file) { ADD(file); }

void PUT(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (!handle.current) throw Refused{err::RecordNotAvailable};
    records::Schema& schema = file.impl().schema;
    const char* record = file.record_bytes();
    write(handle, [&] {
      auto& update = handle.connection->cached(schema.update_sql());
      update.bind_blob(1, {record, file.layout().record_size});
      const int index = bind_values(update, 2, schema.all_key_values(record));
      update.bind(index, handle.current);
      update.step();
      if (handle.connection->changes() == 0) throw Refused{err::RecordNotAvailable};
    });
    handle.read_ahead.clear();
  });
}

void DELETE(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (!handle.current) throw Refused{err::RecordNotAvailable};
    write(handle, [&] {
      auto& remove = handle.connection->cached("DELETE FROM records WHERE id = ?");
      remove.bind(1, handle.current);
      remove.step();
      if (handle.connection->changes() == 0) throw Refused{err::RecordNotAvailable};
    });
    handle.current = 0;
    handle.read_ahead.clear();
  });
}

std::int64_t RECORDS(RecordFile& file) {
  return run(file, [&] {
    auto& count = open_handle(file).connection->cached("SELECT count(*) FROM records");
    count.step();
    const std::int64_t records = count.integer(0);
    count.reset();
    return records;
  });
}

void EMPTY(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    write(handle, [&] { handle.connection->exec("DELETE FROM records"); });
    handle.current = 0;
    handle.read_ahead.clear();
  });
}

void STREAM(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (handle.in_transaction) return;
    handle.connection->exec("BEGIN IMMEDIATE");
    handle.in_transaction = true;
  });
}

void FLUSH(RecordFile& file) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    if (!handle.in_transaction) return;
    handle.in_transaction = false;
    try {
      handle.connection->exec("COMMIT");
    } catch (const db::Failure&) {
      if (!sqlite3_get_autocommit(handle.connection->raw())) handle.connection->exec("ROLLBACK");
      throw;
    }
  });
}

void BUILD(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    const std::string sql = file.impl().schema.reindex_sql();
    if (!sql.empty()) write(handle, [&] { handle.connection->exec(sql); });
  });
}

std::string SEND(RecordFile& file, std::string_view option) {
  return run(file, [&] {
    Handle& handle = handle_of(file);
    const DriverOption parsed = parse_driver_option(option);
    bool* setting = nullptr;
    if (parsed.name == "QUICKSCAN") setting = &handle.quick_scan;
    if (parsed.name == "FULLBUILD") setting = &handle.full_build;
    if (!setting || !parsed.valid) throw Refused{err::NotSupported};
    if (parsed.value) {
      *setting = *parsed.value;
      handle.read_ahead.clear();
    }
    return std::string(*setting ? "on" : "off");
  });
}

void LOCK(RecordFile& file, int seconds) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (handle.in_transaction) return;
    handle.connection->set_busy_limit(std::chrono::seconds(std::max(seconds, 0)));
    try {
      handle.connection->exec("BEGIN IMMEDIATE");
    } catch (const db::Failure&) {
      handle.connection->set_busy_limit(db::default_busy_limit);
      throw Refused{err::IsLocked};
    }
    handle.connection->set_busy_limit(db::default_busy_limit);
    handle.in_transaction = true;
  });
}

void UNLOCK(RecordFile& file) { FLUSH(file); }

void REMOVE(RecordFile& file) {
  run(file, [&] {
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_open(file.name(), default_extension);
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw Refused{error_of(ec)};
    remove_journals(path);
  });
}

void replace_file(RecordFile& target, RecordFile& written) {
  run(target, [&] {
    if (handle_of(target).open() || handle_of(written).open()) throw Refused{err::IsOpen};
    const std::string from = statement::path_to_open(written.name(), default_extension);
    const std::string to = statement::path_to_create(target.name(), default_extension);
    std::error_code ec;
    if (fs::is_directory(to, ec)) throw Refused{err::NoAccess};
    settle_journals(from);
    settle_journals(to);
    fs::rename(from, to, ec);
    if (ec) throw Refused{error_of(ec)};
  });
}

}  // namespace rt
