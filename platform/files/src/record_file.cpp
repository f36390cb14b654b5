#include "rt/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "driver_option.h"
#include "owner_password.h"
#include "record_file_impl.h"
#include "rt/rename_over.h"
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
// Without QUICKSCAN a scan reads at most this many rows, for at most this long, from one
// snapshot of the file before it starts again from a new one.
constexpr int scan_batch = 256;
constexpr std::chrono::milliseconds scan_time{100};

// One write: inside a STREAM (or LOCK) it joins the open transaction, where a failed statement
// undoes only itself; otherwise it is a transaction of its own, all or nothing.
template <class Body>
void write(Handle& handle, Body&& body) {
  if (handle.in_transaction) return body();
  db::in_transaction(handle.db(), body);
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

// The record at a position, its size checked before anything reads its fields.
Row existing_row(RecordFile& file, Handle& handle, std::string_view position) {
  std::optional<Row> row = row_by_id(handle, parse_position(position));
  if (!row) throw Refused{err::NoRecord};
  if (row->rec.size() != file.layout().record_size) throw Refused{err::BadFile};
  return std::move(*row);
}

// The open scan serves the next read in the same direction: with QUICKSCAN to the end of the
// sequence, else for a batch of rows and a short time, so that NEXT sees what other handles
// commit meanwhile at the latest one batch later.
bool scan_serves(const Handle& handle, bool backwards) {
  const records::Scan& scan = handle.scan;
  if (!scan.statement || scan.backwards != backwards) return false;
  return handle.quick_scan ||
         (scan.rows < scan_batch && std::chrono::steady_clock::now() - scan.started < scan_time);
}

// Starts the sequence's statement from where the sequence stands.
void start_scan(RecordFile& file, Handle& handle, bool backwards) {
  handle.end_scan();
  const records::Sequence& sequence = handle.sequence;
  auto& statement = handle.scan_db().cached(
      FileState::of(file).schema.sequence_sql(sequence.order, sequence.bound, backwards));
  int index = 1;
  if (sequence.bound != Bound::None) {
    index = bind_values(statement, index, sequence.values);
    if (sequence.bound != Bound::AtValue) statement.bind(index, sequence.id);
  }
  handle.scan = {&statement, backwards, 0, std::chrono::steady_clock::now()};
}

// The sequence continues after the row the scan stands on: its record number and its stored
// key values (columns 2 on), copied into the values kept so that no row allocates.
void advance_sequence(Handle& handle) {
  const db::Statement& statement = *handle.scan.statement;
  records::Sequence& sequence = handle.sequence;
  sequence.bound = Bound::AfterRecord;
  sequence.id = statement.integer(0);
  sequence.values.resize(static_cast<std::size_t>(statement.columns() - 2));
  for (std::size_t c = 0; c < sequence.values.size(); ++c) {
    Value& value = sequence.values[c];
    const int column = static_cast<int>(c) + 2;
    if (statement.is_integer(column)) {
      value = statement.integer(column);
    } else if (auto* text = std::get_if<std::string>(&value)) {
      text->assign(statement.bytes(column));
    } else {
      value = std::string(statement.bytes(column));
    }
  }
}

void read_sequence(RecordFile& file, bool backwards) {
  Handle& handle = open_handle(file);
  if (!handle.sequence.active) throw Refused{err::RecordNotAvailable};
  if (!scan_serves(handle, backwards)) start_scan(file, handle, backwards);
  records::Scan& scan = handle.scan;
  if (!scan.statement->step()) {
    handle.end_scan();
    throw Refused{err::RecordNotAvailable};
  }
  ++scan.rows;
  advance_sequence(handle);  // a damaged row is passed over by the next read
  records::load_record(file, handle, handle.sequence.id, scan.statement->bytes(1));
}

void start_sequence(RecordFile& file, int order, Bound bound, std::vector<Value> values, std::int64_t id) {
  Handle& handle = open_handle(file);
  handle.end_scan();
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
  const NameSource& owner = FileState::of(file).options.owner;
  return owner ? owner() : std::string();
}

std::map<std::string, std::string> stored_meta(db::Connection& connection) {
  std::map<std::string, std::string> meta;
  db::Statement statement(connection, "SELECT name, value FROM lorvane_meta");
  while (statement.step()) meta[std::string(statement.bytes(0))] = statement.bytes(1);
  return meta;
}

// Every object of a database's schema by name: its type, table and SQL.
records::SchemaObjects schema_objects(db::Connection& connection) {
  records::SchemaObjects objects;
  db::Statement statement(connection, "SELECT name, type, tbl_name, sql FROM sqlite_schema");
  while (statement.step()) {
    std::string& object = objects[std::string(statement.bytes(0))];
    for (int column = 1; column <= 3; ++column) (object += statement.bytes(column)) += '\x1f';
  }
  return objects;
}

// The schema CREATE gives a file of this declaration, made once in memory.
const records::SchemaObjects& expected_objects(RecordFile& file) {
  records::SchemaObjects& objects = FileState::of(file).expected_objects;
  if (objects.empty()) {
    db::Connection memory(":memory:", false, true);
    memory.exec(FileState::of(file).schema.create_sql());
    objects = schema_objects(memory);
  }
  return objects;
}

// The file must be a record file of this declaration, its schema exactly what CREATE makes: a
// file from elsewhere may hold views, triggers or other tables and indexes, which are refused
// before anything is read from it. Gives the file's stored facts.
std::map<std::string, std::string> checked_declaration(RecordFile& file, db::Connection& connection) {
  try {
    const records::SchemaObjects& expected = expected_objects(file);
    const records::SchemaObjects found = schema_objects(connection);
    const auto meta_table = found.find("lorvane_meta");
    if (meta_table == found.end() || meta_table->second != expected.at("lorvane_meta")) {
      throw Refused{err::BadFile};
    }
    std::map<std::string, std::string> meta = stored_meta(connection);
    if (meta["format"] != format_tag) throw Refused{err::BadFile};
    if (meta["layout"] != file.layout().signature()) throw Refused{err::InvalidFile};
    if (found != expected) throw Refused{err::BadFile};
    return meta;
  } catch (const db::Failure& failure) {
    throw Refused{(failure.code & 0xff) == SQLITE_ERROR ? err::BadFile : records::error_for(failure)};
  }
}

// Whether CREATE may rebuild the file in place: a record file of this declaration.
bool holds_records(RecordFile& file, const std::string& path) {
  try {
    db::Connection connection(path, true, false);
    checked_declaration(file, connection);
    return true;
  } catch (const db::Failure&) {
    return false;
  } catch (const Refused&) {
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

// Whether a connection of another process holds the shared-memory file beside `path` (every
// connection keeps a lock on it while it is open).
bool shared_memory_in_use(const std::string& path) {
  const int fd = ::open((path + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool in_use = fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
  ::close(fd);
  return in_use;
}

// A journal beside a file that no handle uses goes when a connection reads the file, folds the
// journal in and closes; one that stays belongs to a handle that has the file open, and a file
// renamed into its place would take it over. Folding in can fail for want of space. The
// journals a read-only handle leaves beside a file that is gone (removed or moved away by hand)
// have nothing to fold into: they are removed, unless a connection still uses them.
void settle_journals(const std::string& path) {
  if (!has_journal(path)) return;
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) {
    if (shared_memory_in_use(path)) throw Refused{err::IsLocked};
    remove_journals(path);
    if (has_journal(path)) throw Refused{err::IsLocked};
    return;
  }
  try {
    db::Connection connection(path, false, false);
    connection.exec("SELECT count(*) FROM sqlite_master; PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const db::Failure& failure) {
    // a file that is no database has no journals of its own: they are checked below all the same
    if ((failure.code & 0xff) != SQLITE_NOTADB) throw Refused{records::error_for(failure)};
  }
  if (has_journal(path)) throw Refused{err::IsLocked};
}

void write_schema(RecordFile& file, db::Connection& connection) {
  records::Schema& schema = FileState::of(file).schema;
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

// Gives each auto-numbered key field that is zero the highest number in the file plus one.
// Runs inside the ADD's transaction; notes each field it numbers in `numbered`.
void number_new_record(RecordFile& file, Handle& handle, char* record, std::vector<int>& numbered) {
  records::Schema& schema = FileState::of(file).schema;
  for (std::size_t k = 0; k < file.layout().keys.size(); ++k) {
    const KeyDecl& key = file.layout().keys[k];
    const int field = key.components.front();
    if (!key.options.autonumber || schema.number_at(record, field) != 0) continue;
    auto& highest = handle.db().cached(schema.highest_sql(static_cast<int>(k)));
    const std::int64_t next = (highest.step() ? highest.integer(0) : 0) + 1;
    highest.reset();
    schema.set_number(record, field, next);
    numbered.push_back(field);
  }
}

}  // namespace

// ---- RecordFile ----

namespace records {

std::optional<Row> row_by_id(Handle& handle, std::int64_t id) {
  auto& statement = handle.db().cached("SELECT id, rec FROM records WHERE id = ?");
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

void load_record(RecordFile& file, Handle& handle, std::int64_t id, std::string_view rec) {
  if (rec.size() != file.layout().record_size) throw Refused{err::BadFile};
  std::memcpy(file.record_bytes(), rec.data(), rec.size());
  handle.current = id;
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

RecordFile::Impl& FileState::of(RecordFile& file) { return *file.impl_; }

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
    const std::string owner_hash = checked_declaration(file, *connection)["owner"];
    if (!owner_password::matches(owner_hash, owner_of(file))) throw Refused{err::NoAccess};
    records::register_field_function(connection->raw());
    connection->exec(
        "PRAGMA synchronous = NORMAL; PRAGMA cache_size = -65536; PRAGMA mmap_size = 268435456");
    handle.attach(std::move(connection));
    handle.mode = mode;
  });
}

void CREATE(RecordFile& file) {
  run(file, [&] {
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_create(file.name(), default_extension);
    std::error_code ec;
    if (fs::exists(path, ec) && !holds_records(file, path)) remove_with_journals(path);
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
    const std::unique_ptr<db::Connection> connection = handle.detach();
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
                   FileState::of(file).schema.key_values(file.record_bytes(), key.index), 0);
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
    records::Schema& schema = FileState::of(file).schema;
    const std::vector<Value> values = schema.key_values(file.record_bytes(), key.index);
    if (file.layout().keys[key.index].options.opt && schema.all_blank(values)) {
      throw Refused{err::NoRecord};
    }
    auto& statement = handle.db().cached(schema.get_sql(key.index));
    bind_values(statement, 1, values);
    std::vector<Row> rows = take_rows(statement, 1);
    if (rows.empty()) throw Refused{err::NoRecord};
    records::load_record(file, handle, rows.front().id, rows.front().rec);
  });
}

void GET(RecordFile& file, std::int64_t pointer) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    std::optional<Row> row = row_by_id(handle, pointer);
    if (!row) throw Refused{err::NoRecord};
    records::load_record(file, handle, row->id, row->rec);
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
    const Row row = existing_row(file, handle, position);
    records::load_record(file, handle, row.id, row.rec);
  });
}

void RESET(RecordFile& file, std::string_view position) {
  run(file, [&] {
    const Row row = existing_row(file, open_handle(file), position);
    start_sequence(file, records::record_order, Bound::OnRecord, {}, row.id);
  });
}

void RESET(const Key& key, std::string_view position) {
  RecordFile& file = *checked(key).file;
  run(file, [&] {
    const Row row = existing_row(file, open_handle(file), position);
    start_sequence(file, key.index, Bound::OnRecord,
                   FileState::of(file).schema.key_values(row.rec.data(), key.index), row.id);
  });
}

std::int64_t POINTER(RecordFile& file) {
  return run(file, [&] { return open_handle(file).current; });
}

void ADD(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    records::Schema& schema = FileState::of(file).schema;
    char* record = file.record_bytes();
    std::vector<int> numbered;  // fields this ADD numbered: given back when it fails
    try {
      write(handle, [&] {
        number_new_record(file, handle, record, numbered);
        auto& insert = handle.db().cached(schema.insert_sql());
        insert.bind_blob(1, {record, file.layout().record_size});
        bind_values(insert, 2, schema.all_key_values(record));
        insert.step();
        handle.current = handle.db().last_insert_id();
      });
    } catch (...) {
      for (int field : numbered) schema.set_number(record, field, 0);
      throw;
    }
  });
}

void APPEND(RecordFile& file) { ADD(file); }

void PUT(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (!handle.current) throw Refused{err::RecordNotAvailable};
    records::Schema& schema = FileState::of(file).schema;
    const char* record = file.record_bytes();
    write(handle, [&] {
      auto& update = handle.db().cached(schema.update_sql());
      update.bind_blob(1, {record, file.layout().record_size});
      const int index = bind_values(update, 2, schema.all_key_values(record));
      update.bind(index, handle.current);
      update.step();
      if (handle.db().changes() == 0) throw Refused{err::RecordNotAvailable};
    });
  });
}

void DELETE(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (!handle.current) throw Refused{err::RecordNotAvailable};
    write(handle, [&] {
      auto& remove = handle.db().cached("DELETE FROM records WHERE id = ?");
      remove.bind(1, handle.current);
      remove.step();
      if (handle.db().changes() == 0) throw Refused{err::RecordNotAvailable};
    });
    handle.current = 0;
  });
}

std::int64_t RECORDS(RecordFile& file) {
  return run(file, [&] {
    auto& count = open_handle(file).db().cached("SELECT count(*) FROM records");
    count.step();
    const std::int64_t records = count.integer(0);
    count.reset();
    return records;
  });
}

void EMPTY(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    write(handle, [&] { handle.db().exec("DELETE FROM records"); });
    handle.current = 0;
  });
}

void STREAM(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (handle.in_transaction) return;
    handle.db().exec("BEGIN IMMEDIATE");
    handle.in_transaction = true;
  });
}

void FLUSH(RecordFile& file) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    if (!handle.in_transaction) return;
    handle.in_transaction = false;
    try {
      handle.db().exec("COMMIT");
    } catch (const db::Failure&) {
      if (!sqlite3_get_autocommit(handle.db().raw())) handle.db().exec("ROLLBACK");
      throw;
    }
  });
}

void BUILD(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    const std::string sql = FileState::of(file).schema.reindex_sql();
    if (!sql.empty()) write(handle, [&] { handle.db().exec(sql); });
  });
}

std::string SEND(RecordFile& file, std::string_view option) {
  return run(file, [&] {
    Handle& handle = open_handle(file);
    const DriverOption parsed = parse_driver_option(option);
    bool* setting = nullptr;
    if (parsed.name == "QUICKSCAN") setting = &handle.quick_scan;
    if (parsed.name == "FULLBUILD") setting = &handle.full_build;
    if (!setting || !parsed.valid) throw Refused{err::NotSupported};
    if (parsed.value) {
      *setting = *parsed.value;
      handle.end_scan();
    }
    return std::string(*setting ? "on" : "off");
  });
}

void LOCK(RecordFile& file, int seconds) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (handle.in_transaction) return;
    handle.db().set_busy_limit(std::chrono::seconds(std::max(seconds, 0)));
    try {
      handle.db().exec("BEGIN IMMEDIATE");
    } catch (const db::Failure&) {
      handle.db().set_busy_limit(db::default_busy_limit);
      throw Refused{err::IsLocked};
    }
    handle.db().set_busy_limit(db::default_busy_limit);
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
    if (ec) throw Refused{error_of_errno(ec.value())};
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
    if (const int e = rename_over(from, to); e != 0) throw Refused{error_of_errno(e)};
  });
}

}  // namespace rt
