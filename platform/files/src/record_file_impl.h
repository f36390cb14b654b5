// The state behind a RecordFile: its schema, the threads' record buffers and open handles.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database.h"
#include "held_files.h"
#include "record_buffer.h"
#include "record_schema.h"
#include "statement.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace rt {

namespace records {

// Where NEXT and PREVIOUS continue: the order, and a bound relative to key values and a record.
struct Sequence {
  bool active = false;
  int order = record_order;
  Bound bound = Bound::None;
  std::vector<Value> values;
  std::int64_t id = 0;
};

// Rows a scan took from one snapshot of the file, served one by one by NEXT or PREVIOUS. The
// query is ended as soon as the rows are taken, so that a scan never keeps other connections
// from writing; the batch serves its rows as long as the snapshot may (a number of rows and a
// time, or to its end with QUICKSCAN), and is dropped before any other statement of the handle
// and at a change of direction. The sequence then goes on after the last row served.
struct Batch {
  // One column of a row: an integer, or bytes in `bytes`.
  struct Cell {
    bool integer = false;
    std::int64_t number = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
  };

  bool held = false;
  bool backwards = false;
  bool last = false;  // the query ended in this batch: no rows follow its last one
  int columns = 0;    // of each row: id, the record columns, the order's key columns
  std::size_t rows = 0;
  std::size_t next = 0;   // the row served next
  std::size_t limit = 1;  // rows the next batch takes: grows while batches are read to the end
  std::vector<Cell> cells;
  std::string bytes;
  std::chrono::steady_clock::time_point taken;

  const Cell& cell(std::size_t row, int column) const {
    return cells[row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
  std::string_view text(const Cell& cell) const { return std::string_view(bytes).substr(cell.offset, cell.size); }
};

// One thread's use of the file.
class Handle {
 public:
  int mode = 0;
  std::string path;             // the file as OPEN found it
  bool compact = false;         // the file stores records in the compact form
  std::string owner_hash;       // the file's stored owner password
  bool reusable = false;        // its connection may serve the thread's next OPEN of the file
  bool in_transaction = false;  // STREAM or LOCK holds the write lock
  bool quick_scan = false;
  bool full_build = false;
  Sequence sequence;
  Batch batch;
  std::int64_t current = 0;         // record number of the current record, 0 when none
  std::int64_t counted_state = -1;  // the file's state whose counts agreed, -1 for none
  std::int64_t counted_records = 0;  // the records counted then

  bool open() const { return connection_ != nullptr; }
  // The connection for any statement: the scan's batch is dropped first, so the statement sees
  // the file as it is now and the scan, going on, sees what the statement changed.
  db::Connection& db() {
    end_scan();
    return *connection_;
  }
  void end_scan() {
    if (batch.held && batch.next < batch.rows) batch.limit = 1;  // read in steps: small batches
    batch.held = false;
  }
  const held_files::Mark& mark() const { return mark_; }
  void attach(std::unique_ptr<db::Connection> connection, held_files::Mark mark) {
    connection_ = std::move(connection);
    mark_ = std::move(mark);
  }
  // A connection given up by its handle, and the file's mark, given up after it.
  struct Detached {
    held_files::Mark mark;
    std::unique_ptr<db::Connection> connection;
  };
  // Gives the connection up (CLOSE). The handle's state goes with it, driver settings too:
  // the next OPEN starts afresh.
  Detached detach() {
    end_scan();
    mode = 0;
    path.clear();
    compact = false;
    owner_hash.clear();
    reusable = false;
    in_transaction = false;
    quick_scan = false;
    full_build = false;
    sequence = {};
    batch.limit = 1;
    current = 0;
    counted_state = -1;
    return {std::move(mark_), std::move(connection_)};
  }

  // A thread that ends with the file open closes it, committing its STREAM as CLOSE does.
  ~Handle() {
    if (!connection_ || !in_transaction) return;
    try {
      connection_->exec("COMMIT");
    } catch (const db::Failure&) {
      // the connection's close rolls the transaction back
    }
  }

 private:
  held_files::Mark mark_;
  std::unique_ptr<db::Connection> connection_;  // null while closed; closed before the mark goes
};

}  // namespace records

struct RecordFile::Impl {
  Impl(Layout layout_in, NameSource name_in, RecordFileOptions options_in, RecordType type_in)
      : layout(std::move(layout_in)), name(std::move(name_in)), options(std::move(options_in)),
        schema(layout), buffers(type_in, options.buffer) {}

  Layout layout;
  NameSource name;
  RecordFileOptions options;
  records::Schema schema;
  records::SchemaObjects expected_objects;  // what CREATE makes, found when first needed
  RecordBuffers buffers;
  PerThread<records::Handle> handles;
};

namespace records {

using statement::Status;
using statement::done;

// Binds key values to a statement's parameters from `index` on; gives the next index.
int bind_values(db::Statement& statement, int index, const std::vector<Value>& values);
// Steps a query of "id, " and Schema::record_columns once and ends it: false when it gives no
// row, else the row's record is rebuilt into `record` (refused with 36 when it does not fit the
// layout, `record` left as it was) and its number put in `id`.
bool read_row(RecordFile& file, const Handle& handle, db::Statement& statement, char* record, std::int64_t& id);
// The record with that number, read into `record` as read_row does.
bool read_record(RecordFile& file, Handle& handle, std::int64_t id, char* record);
// The record number of a position as POSITION gives it (its decimal digits, blanks after them
// ignored); 0 for anything else.
std::int64_t parse_position(std::string_view position);
// Rebuilds a stored record (its stored form and the key columns that hold its texts) into
// `record`; refused with 36, `record` left as it was, when it does not fit the layout.
void decode(RecordFile& file, const Handle& handle, std::string_view stored,
            const std::vector<std::string_view>& columns, char* record);
// decode of the row a query of "id, " and Schema::record_columns stands on.
void decode_row(RecordFile& file, const Handle& handle, const db::Statement& statement, char* record);
// Maps a failed SQLite call to the runtime's error code.
int error_for(const db::Failure& failure);
// Checks that the file's table and indexes agree on how many records it holds, once for each
// state of the file: a damaged page that hides records from a scan shows as counts that differ
// (refused with 36). Gives the number of records.
std::int64_t checked_count(RecordFile& file, Handle& handle);

// statement::run and run_for for record files and views: a failed SQLite call is refused with
// its code.
template <class Body>
void run(RecordFile& file, Body&& body) {
  statement::run(file, [&]() -> Status {
    try {
      return body();
    } catch (const db::Failure& failure) {
      throw statement::Refused{error_for(failure)};
    }
  });
}

template <class T, class Body>
T run_for(RecordFile& file, Body&& body) {
  return statement::run_for<T>(file, [&](T& value) -> Status {
    try {
      return body(value);
    } catch (const db::Failure& failure) {
      throw statement::Refused{error_for(failure)};
    }
  });
}

}  // namespace records

}  // namespace rt
