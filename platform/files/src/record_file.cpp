#include "rt/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>

#include "driver_option.h"
#include "file_name.h"
#include "idle_connections.h"
#include "leftovers.h"
#include "owner_password.h"
#include "record_file_impl.h"
#include "record_scan.h"
#include "rt/rename_over.h"
#include "statement.h"

namespace fs = std::filesystem;

namespace rt {

using records::Bound;
using records::Handle;
using records::Value;
using records::bind_values;
using statement::Status;
using statement::done;

namespace {

using records::run;
using records::run_for;
using statement::Refused;
using statement::handle_of;
using statement::open_handle;
using statement::writable_handle;

// Files of the first format store each record whole; CREATE makes files of the compact one.
constexpr std::string_view full_format = "lorvane records 1";
constexpr std::string_view compact_format = "lorvane records 2";
constexpr std::string_view default_extension = ".tps";

// A write outside a STREAM or LOCK is not synced to the disk (it is all or nothing still when
// the process is killed: the journal is written before the file), so that a run of single
// writes costs no more than before; the commit of a STREAM or LOCK is.
void sync_commits(db::Connection& connection, bool on) {
  connection.exec(on ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
}

bool new_file_beside(RecordFile& file) { return FileState::of(file).options.new_file_beside; }

void begin_stream(RecordFile& file, db::Connection& connection) {
  sync_commits(connection, !new_file_beside(file));
  connection.begin_write();
}

// A new file beside its target keeps its rollback journal in memory: nothing is written beside
// it, and a statement refused inside a STREAM is still undone.
void journal_in_memory(db::Connection& connection) { connection.exec("PRAGMA journal_mode = MEMORY"); }

// One write: inside a STREAM (or LOCK) it joins the open transaction, where a failed statement
// undoes only itself; otherwise it is a transaction of its own, all or nothing. Either way the
// file's counts are checked again before the next scan ends.
template <class Body>
void write(Handle& handle, Body&& body) {
  handle.counted_state = -1;
  if (handle.in_transaction) return body();
  db::in_transaction(handle.db(), body);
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
    if (meta["format"] != full_format && meta["format"] != compact_format) throw Refused{err::BadFile};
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
    held_files::Mark mark(path);
    db::Connection connection(path, true, false);
    checked_declaration(file, connection);
    return true;
  } catch (const db::Failure&) {
    return false;
  } catch (const Refused&) {
    return false;
  }
}

bool has_journal(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : leftovers::journal_suffixes) {
    if (fs::exists(path + suffix, ec)) return true;
  }
  return false;
}

// Runs body with the connection refused at once where another connection holds the lock it needs.
template <class Body>
void without_waiting(db::Connection& connection, Body&& body) {
  connection.set_busy_limit(std::chrono::milliseconds(0));
  try {
    body();
  } catch (const db::Failure&) {
    connection.set_busy_limit(db::default_busy_limit);
    throw;
  }
  connection.set_busy_limit(db::default_busy_limit);
}

// The rollback journal beside a file whose write lock is free belongs to a writer that is gone
// (a writer at work holds the lock from its first write to its commit). Taking the lock rolls a
// hot journal back; one whose header was never written (its writer died before its first sync,
// the file untouched) SQLite leaves for good, and it is removed while the lock is held. Where
// the lock is taken, or the connection cannot write, the journal stays: a reader does not need
// it gone.
void settle_journal(db::Connection& connection, const std::string& path) {
  const std::string journal = path + "-journal";
  std::error_code ec;
  if (connection.read_only() || connection.unchanging() || !fs::exists(journal, ec)) return;
  try {
    without_waiting(connection, [&] { connection.exec("BEGIN IMMEDIATE"); });
  } catch (const db::Failure&) {
    return;  // a writer at work
  }
  fs::remove(journal, ec);
  connection.exec("ROLLBACK");
}

// A connection that has read the file's schema (which rolls back what a killed writer left
// half done). Read and write where the system allows it, else read only. A file of the earlier
// write-ahead format needs its side files beside it even to be read: where the folder (or the
// mount) refuses them and there are none, it is read as a file nothing changes meanwhile.
std::unique_ptr<db::Connection> connect(const std::string& path) {
  auto connection = std::make_unique<db::Connection>(path, false, false);
  try {
    connection->exec("SELECT count(*) FROM sqlite_schema");
    return connection;
  } catch (const db::Failure& failure) {
    const int code = failure.code & 0xff;
    if ((code != SQLITE_READONLY && code != SQLITE_CANTOPEN) || has_journal(path)) throw;
  }
  connection = std::make_unique<db::Connection>(path, db::Connection::Unchanging{});
  connection->exec("SELECT count(*) FROM sqlite_schema");
  return connection;
}

std::string journal_mode(db::Connection& connection) {
  db::Statement mode(connection, "PRAGMA journal_mode");
  return mode.step() ? std::string(mode.bytes(0)) : std::string();
}

// A file of the earlier write-ahead format that no one else has open goes over to the rollback
// journal, which leaves nothing beside the file once it is closed, and none for a reader. Gives
// the journal mode the connection is left with.
std::string leave_write_ahead_log(db::Connection& connection) {
  const std::string mode = journal_mode(connection);
  if (connection.read_only() || mode != "wal") return mode;
  try {
    without_waiting(connection, [&] { connection.exec("PRAGMA journal_mode = DELETE"); });
  } catch (const db::Failure&) {
    // in use elsewhere: it stays as it is, and the last one to close it removes its side files
  }
  return journal_mode(connection);
}

// Whether a connection of another process holds the shared-memory file of the write-ahead
// format beside `path` (every such connection keeps a lock on it while it is open).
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

// Before a rename, the journals beside a file no handle uses: a killed writer's is rolled back
// or removed (settle_journal; of the write-ahead format, folded in) by a connection that reads
// the file, which can fail for want of space; one that stays belongs to a writer at work, and a
// file renamed into its place would take it over. Journals beside a file that is gone (moved
// away by hand) have nothing to go back into: they are removed, unless a connection still uses
// them.
void settle_journals(const std::string& path) {
  if (!has_journal(path)) return;
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) {
    if (shared_memory_in_use(path)) throw Refused{err::IsLocked};
    leftovers::remove_journals(path);
    if (has_journal(path)) throw Refused{err::IsLocked};
    return;
  }
  try {
    held_files::Mark mark(path);
    db::Connection connection(path, false, false);
    connection.exec("SELECT count(*) FROM sqlite_master; PRAGMA wal_checkpoint(TRUNCATE)");
    settle_journal(connection, path);
  } catch (const db::Failure& failure) {
    // a file that is no database has no journals of its own: they are checked below all the same
    if ((failure.code & 0xff) != SQLITE_NOTADB) throw Refused{records::error_for(failure)};
  }
  if (has_journal(path)) throw Refused{err::IsLocked};
}

// A target the caller holds (its handle's write lock, taken by LOCK or STREAM) is replaced under
// that lock, so that nobody commits into it meanwhile. It must still be the file at its path,
// with no other handle on it and no write of the holder's own (whose journal the holder's
// connection would later remove by name, beside the new file). A journal beside it is a gone
// writer's, since the lock is held: removed; a write-ahead log is another connection's.
void check_held_target(Handle& held) {
  sqlite3_file* journal = nullptr;
  sqlite3_file_control(held.db().raw(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
  if (journal && journal->pMethods) throw Refused{err::IsOpen};
  if (held.db().file_moved() || held_files::in_use_beside(held.mark())) throw Refused{err::IsLocked};
  std::error_code ec;
  fs::remove(held.path + "-journal", ec);
  if (has_journal(held.path)) throw Refused{err::IsLocked};
}

// The holder's lock goes only once the new file has taken the target's place: a writer that
// waited for it then finds its file replaced, and is refused.
void release_replaced(Handle& held) {
  Handle::Detached detached = held.detach();
  try {
    detached.connection->exec("ROLLBACK");
  } catch (const db::Failure&) {
    // closing the connection ends its transaction
  }
}

void check_owner(RecordFile& file, const std::string& owner_hash) {
  if (!owner_password::matches(owner_hash, owner_of(file))) throw Refused{err::NoAccess};
}

// The connection OPEN gives the handle: the one the thread kept for the file when the file is
// unchanged since, else a new one, whose file is checked against the declaration. Both are
// checked against the owner password. `reusable`: the connection may be kept again at CLOSE.
idle_connections::Kept connection_for(RecordFile& file, const std::string& path, int mode, bool& reusable) {
  if (std::optional<idle_connections::Kept> kept = idle_connections::take(path, file.layout().signature())) {
    check_owner(file, kept->owner_hash);
    reusable = true;
    return std::move(*kept);
  }
  std::unique_ptr<db::Connection> connection = connect(path);
  std::map<std::string, std::string> meta = checked_declaration(file, *connection);
  check_owner(file, meta["owner"]);
  const std::string journal = (mode & 0x0f) != ReadOnly ? leave_write_ahead_log(*connection) : journal_mode(*connection);
  reusable = !connection->unchanging() && journal == "delete" && !new_file_beside(file);
  if (new_file_beside(file)) journal_in_memory(*connection);
  connection->exec("PRAGMA cache_size = -65536; PRAGMA mmap_size = 268435456");
  return {std::move(connection), meta["format"] == compact_format, meta["owner"]};
}

void write_schema(RecordFile& file, db::Connection& connection) {
  records::Schema& schema = FileState::of(file).schema;
  const std::string owner_hash = owner_password::hash(owner_of(file));
  db::in_transaction(connection, [&] {
    connection.exec("DROP TABLE IF EXISTS records; DROP TABLE IF EXISTS lorvane_meta;" +
                    schema.create_sql());
    db::Statement insert(connection, "INSERT INTO lorvane_meta(name, value) VALUES(?, ?)");
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"format", std::string(compact_format)},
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

// The stored form of the record buffer, in the file's format.
std::string_view stored_form(RecordFile& file, const Handle& handle, const char* record) {
  if (!handle.compact) return {record, file.layout().record_size};
  static std::string stored;
  FileState::of(file).schema.codec().encode(record, stored);
  return stored;
}

// Binds the stored form of the record buffer and the values of every key's components, in
// column order, from `index` on; gives the next index.
int bind_record(RecordFile& file, const Handle& handle, db::Statement& statement, int index, const char* record) {
  statement.bind_blob(index++, stored_form(file, handle, record));
  const Layout& layout = file.layout();
  for (const KeyDecl& key : layout.keys) {
    for (int field : key.components) {
      const records::ValueView value = records::field_view(record, layout.fields[field]);
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        statement.bind(index++, *number);
      } else {
        statement.bind(index++, std::get<std::string_view>(value));
      }
    }
  }
  return index;
}

// The record at a position, read into `record`: 35 when there is none.
Status read_position(RecordFile& file, Handle& handle, std::string_view position, char* record, std::int64_t& id) {
  id = records::parse_position(position);
  return id && records::read_record(file, handle, id, record) ? done : err::NoRecord;
}

// A record read aside, where the record buffer is left as it is.
char* scratch_record(RecordFile& file) {
  static std::string scratch;
  scratch.resize(file.layout().record_size);
  return scratch.data();
}

}  // namespace

// ---- RecordFile ----

namespace records {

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

bool read_row(RecordFile& file, const Handle& handle, db::Statement& statement, char* record, std::int64_t& id) {
  struct Ending {
    db::Statement& statement;
    ~Ending() { statement.reset(); }
  } ending{statement};
  if (!statement.step()) return false;
  decode_row(file, handle, statement, record);
  id = statement.integer(0);
  return true;
}

bool read_record(RecordFile& file, Handle& handle, std::int64_t id, char* record) {
  auto& statement = handle.db().cached("SELECT id, " + FileState::of(file).schema.record_columns() +
                                       " FROM records WHERE id = ?");
  statement.bind(1, id);
  return read_row(file, handle, statement, record, id);
}

std::int64_t parse_position(std::string_view position) {
  position = clip_view(position);
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(position.data(), position.data() + position.size(), id);
  if (ec != std::errc() || end != position.data() + position.size() || id <= 0) return 0;
  return id;
}

// Rebuilt beside the buffer first: a damaged record leaves the buffer as it was.
void decode(RecordFile& file, const Handle& handle, std::string_view stored,
            const std::vector<std::string_view>& columns, char* record) {
  const std::size_t size = file.layout().record_size;
  if (!handle.compact) {
    if (stored.size() != size) throw statement::Refused{err::BadFile};
    std::memcpy(record, stored.data(), size);
    return;
  }
  static std::string rebuilt;
  rebuilt.resize(size);
  if (!FileState::of(file).schema.codec().decode(stored, columns, rebuilt.data())) {
    throw statement::Refused{err::BadFile};
  }
  std::memcpy(record, rebuilt.data(), size);
}

void decode_row(RecordFile& file, const Handle& handle, const db::Statement& statement, char* record) {
  static std::vector<std::string_view> columns;
  columns.clear();
  for (int c = 2; c <= FileState::of(file).schema.record_column_count(); ++c) columns.push_back(statement.bytes(c));
  decode(file, handle, statement.bytes(1), columns, record);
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

// The state is the connection's data version (which changes when another connection commits)
// while no write of the handle's own came between.
std::int64_t checked_count(RecordFile& file, Handle& handle) {
  db::Connection& connection = handle.db();
  auto& version = connection.cached("PRAGMA data_version");
  version.step();
  const std::int64_t state = version.integer(0);
  version.reset();
  if (handle.counted_state == state) return handle.counted_records;
  const Layout& layout = file.layout();
  auto& counts = connection.cached(FileState::of(file).schema.count_sql());
  counts.step();
  const std::int64_t records = counts.integer(0);
  bool agree = true;
  int column = 1;
  for (const KeyDecl& key : layout.keys) {
    const std::int64_t indexed = counts.integer(column++);
    agree = agree && indexed == (key.options.opt ? counts.integer(column++) : records);
  }
  counts.reset();
  if (!agree) throw statement::Refused{err::BadFile};
  handle.counted_state = state;
  handle.counted_records = records;
  return records;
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

std::string name_beside(const RecordFile& target) {
  return name_beside(std::string_view(file_name::with_extension(target.name(), default_extension)));
}

// The header is read through the descriptor whose status is taken: both are of one file, even
// when another is renamed into its place meanwhile. A file shorter than the header has the rest
// of it blank.
std::optional<FileVersion> version_on_disk(std::string_view name) {
  struct stat about {};
  FileVersion version;
  bool known = false;
  held_files::with_descriptor(file_name::resolve(name, default_extension), [&](int fd) {
    known = ::fstat(fd, &about) == 0 && ::pread(fd, version.header.data(), version.header.size(), 0) >= 0;
  });
  if (!known) return std::nullopt;
  version.device = about.st_dev;
  version.inode = about.st_ino;
  version.size = about.st_size;
  version.modified_ns = static_cast<std::int64_t>(about.st_mtim.tv_sec) * 1'000'000'000 + about.st_mtim.tv_nsec;
  return version;
}

// ---- Statements ----

void OPEN(RecordFile& file, int mode) {
  run(file, [&] {
    Handle& handle = handle_of(file);
    if (handle.open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_open(file.name(), default_extension);
    leftovers::remove_beside(path);
    held_files::Mark mark(path);
    bool reusable = false;
    idle_connections::Kept opened = connection_for(file, path, mode, reusable);
    settle_journal(*opened.connection, path);
    const records::Schema& schema = FileState::of(file).schema;
    records::register_field_function(opened.connection->raw(), opened.compact ? &schema.codec() : nullptr);
    sync_commits(*opened.connection, false);
    handle.attach(std::move(opened.connection), std::move(mark));
    handle.mode = mode;
    handle.path = path;
    handle.compact = opened.compact;
    handle.owner_hash = std::move(opened.owner_hash);
    handle.reusable = reusable;
    return done;
  });
}

void CREATE(RecordFile& file) {
  run(file, [&] {
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_create(file.name(), default_extension);
    idle_connections::forget(path);
    leftovers::remove_beside(path);
    std::error_code ec;
    if (fs::exists(path, ec) && !holds_records(file, path)) {
      fs::remove(path, ec);
      leftovers::remove_journals(path);
    }
    held_files::Mark mark;
    db::Connection connection(path, false, true);
    mark = held_files::Mark(path);
    leave_write_ahead_log(connection);
    if (new_file_beside(file)) {
      journal_in_memory(connection);
      sync_commits(connection, false);
    }
    write_schema(file, connection);
    return done;
  });
}

bool nothing_to_open(const RecordFile& file, int open_error) {
  if (open_error == err::NoFile) return true;
  if (open_error != err::BadFile) return false;
  const std::string path = file_name::resolve(file.name(), default_extension);
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec && !held_files::in_use(path);
}

void CLOSE(RecordFile& file) {
  run(file, [&] {
    Handle& handle = handle_of(file);
    if (!handle.open()) return done;
    const bool commit = handle.in_transaction;
    const bool reusable = handle.reusable;
    const std::string path = handle.path;
    idle_connections::Kept kept{nullptr, handle.compact, handle.owner_hash};
    Handle::Detached detached = handle.detach();
    if (commit) detached.connection->exec("COMMIT");
    if (reusable) {
      kept.connection = std::move(detached.connection);
      idle_connections::keep(path, file.layout().signature(), detached.mark.id(), std::move(kept));
    }
    return done;
  });
}

void SET(RecordFile& file) {
  run(file, [&] {
    records::start_sequence(file, records::record_order, Bound::None, {}, 0);
    return done;
  });
}

void SET(const Key& key) {
  RecordFile& file = *checked(key).file;
  run(file, [&] {
    records::start_sequence(file, key.index, Bound::None, {}, 0);
    return done;
  });
}

void SET(const Key& key, const Key& values) {
  RecordFile& file = *checked(key).file;
  checked(values, &file);
  run(file, [&] {
    records::start_sequence(file, key.index, Bound::AtValue,
                            FileState::of(file).schema.key_values(file.record_bytes(), key.index), 0);
    return done;
  });
}

void NEXT(RecordFile& file) {
  run(file, [&] { return records::read_sequence(file, false); });
}

void PREVIOUS(RecordFile& file) {
  run(file, [&] { return records::read_sequence(file, true); });
}

void GET(RecordFile& file, const Key& key) {
  checked(key, &file);
  run(file, [&]() -> Status {
    Handle& handle = open_handle(file);
    records::Schema& schema = FileState::of(file).schema;
    const std::vector<Value> values = schema.key_values(file.record_bytes(), key.index);
    if (file.layout().keys[key.index].options.opt && schema.all_blank(values)) return err::NoRecord;
    auto& statement = handle.db().cached(schema.get_sql(key.index));
    bind_values(statement, 1, values);
    if (!records::read_row(file, handle, statement, file.record_bytes(), handle.current)) return err::NoRecord;
    return done;
  });
}

void GET(RecordFile& file, std::int64_t pointer) {
  run(file, [&]() -> Status {
    Handle& handle = open_handle(file);
    if (pointer <= 0 || !records::read_record(file, handle, pointer, file.record_bytes())) return err::NoRecord;
    handle.current = pointer;
    return done;
  });
}

std::string POSITION(RecordFile& file) {
  return run_for<std::string>(file, [&](std::string& position) -> Status {
    Handle& handle = open_handle(file);
    if (!handle.current) return err::RecordNotAvailable;
    position = std::to_string(handle.current);
    return done;
  });
}

void REGET(RecordFile& file, std::string_view position) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    std::int64_t id = 0;
    const Status status = read_position(file, handle, position, file.record_bytes(), id);
    if (status == done) handle.current = id;
    return status;
  });
}

void RESET(RecordFile& file, std::string_view position) {
  run(file, [&] {
    std::int64_t id = 0;
    const Status status = read_position(file, open_handle(file), position, scratch_record(file), id);
    if (status == done) records::start_sequence(file, records::record_order, Bound::OnRecord, {}, id);
    return status;
  });
}

void RESET(const Key& key, std::string_view position) {
  RecordFile& file = *checked(key).file;
  run(file, [&] {
    std::int64_t id = 0;
    char* record = scratch_record(file);
    const Status status = read_position(file, open_handle(file), position, record, id);
    if (status == done) {
      records::start_sequence(file, key.index, Bound::OnRecord,
                              FileState::of(file).schema.key_values(record, key.index), id);
    }
    return status;
  });
}

std::int64_t POINTER(RecordFile& file) {
  return run_for<std::int64_t>(file, [&](std::int64_t& pointer) {
    pointer = open_handle(file).current;
    return done;
  });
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
        bind_record(file, handle, insert, 1, record);
        insert.step();
        handle.current = handle.db().last_insert_id();
      });
    } catch (...) {
      for (int field : numbered) schema.set_number(record, field, 0);
      throw;
    }
    return done;
  });
}

void APPEND(RecordFile& file) { ADD(file); }

void PUT(RecordFile& file) {
  run(file, [&]() -> Status {
    Handle& handle = writable_handle(file);
    if (!handle.current) return err::RecordNotAvailable;
    Status status = done;
    write(handle, [&] {
      auto& update = handle.db().cached(FileState::of(file).schema.update_sql());
      const int index = bind_record(file, handle, update, 1, file.record_bytes());
      update.bind(index, handle.current);
      update.step();
      if (handle.db().changes() == 0) status = err::RecordNotAvailable;
    });
    return status;
  });
}

void DELETE(RecordFile& file) {
  run(file, [&]() -> Status {
    Handle& handle = writable_handle(file);
    if (!handle.current) return err::RecordNotAvailable;
    Status status = done;
    write(handle, [&] {
      auto& remove = handle.db().cached("DELETE FROM records WHERE id = ?");
      remove.bind(1, handle.current);
      remove.step();
      if (handle.db().changes() == 0) status = err::RecordNotAvailable;
    });
    if (status == done) handle.current = 0;
    return status;
  });
}

std::int64_t RECORDS(RecordFile& file) {
  return run_for<std::int64_t>(file, [&](std::int64_t& records) {
    records = records::checked_count(file, open_handle(file));
    return done;
  });
}

void EMPTY(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    write(handle, [&] { handle.db().exec("DELETE FROM records"); });
    handle.current = 0;
    return done;
  });
}

void STREAM(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (handle.in_transaction) return done;
    begin_stream(file, handle.db());
    handle.in_transaction = true;
    return done;
  });
}

void FLUSH(RecordFile& file) {
  run(file, [&] {
    Handle& handle = open_handle(file);
    if (!handle.in_transaction) return done;
    handle.in_transaction = false;
    try {
      handle.db().exec("COMMIT");
    } catch (const db::Failure&) {
      if (!sqlite3_get_autocommit(handle.db().raw())) handle.db().exec("ROLLBACK");
      sync_commits(handle.db(), false);
      throw;
    }
    sync_commits(handle.db(), false);
    return done;
  });
}

void BUILD(RecordFile& file) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    const std::string sql = FileState::of(file).schema.reindex_sql();
    if (!sql.empty()) write(handle, [&] { handle.db().exec(sql); });
    return done;
  });
}

std::string SEND(RecordFile& file, std::string_view option) {
  return run_for<std::string>(file, [&](std::string& value) {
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
    value = *setting ? "on" : "off";
    return done;
  });
}

void LOCK(RecordFile& file, int seconds) {
  run(file, [&] {
    Handle& handle = writable_handle(file);
    if (handle.in_transaction) return done;
    db::Connection& connection = handle.db();
    connection.set_busy_limit(std::chrono::seconds(std::max(seconds, 0)));
    try {
      begin_stream(file, connection);
    } catch (const db::Failure&) {
      connection.set_busy_limit(db::default_busy_limit);
      sync_commits(connection, false);
      throw Refused{err::IsLocked};
    }
    connection.set_busy_limit(db::default_busy_limit);
    handle.in_transaction = true;
    return done;
  });
}

void UNLOCK(RecordFile& file) { FLUSH(file); }

void REMOVE(RecordFile& file) {
  run(file, [&] {
    if (handle_of(file).open()) throw Refused{err::IsOpen};
    const std::string path = statement::path_to_open(file.name(), default_extension);
    idle_connections::forget(path);
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw Refused{error_of_errno(ec.value())};
    leftovers::remove_journals(path);
    return done;
  });
}

void replace_file(RecordFile& target, RecordFile& written) {
  run(target, [&] {
    Handle& held = handle_of(target);
    if (handle_of(written).open() || (held.open() && !held.in_transaction)) throw Refused{err::IsOpen};
    const std::string from = statement::path_to_open(written.name(), default_extension);
    const std::string to = held.open() ? held.path : statement::path_to_create(target.name(), default_extension);
    std::error_code ec;
    if (fs::is_directory(to, ec)) throw Refused{err::NoAccess};
    idle_connections::forget(from);
    idle_connections::forget(to);
    leftovers::remove_beside(to);
    if (held_files::in_use(from)) throw Refused{err::IsLocked};
    if (held.open()) {
      check_held_target(held);
    } else if (held_files::in_use(to)) {
      throw Refused{err::IsLocked};
    }
    settle_journals(from);
    if (!held.open()) settle_journals(to);
    if (const int e = rename_over(from, to); e != 0) throw Refused{error_of_errno(e)};
    if (held.open()) release_replaced(held);
    return done;
  });
}

}  // namespace rt
