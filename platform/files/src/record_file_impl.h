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
#include "record_buffer.h"
#include "record_schema.h"
#include "statement.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace rt {

namespace records {

struct Row {
  std::int64_t id = 0;
  std::string rec;
};

// Where NEXT and PREVIOUS continue: the order, and a bound relative to key values and a record.
struct Sequence {
  bool active = false;
  int order = record_order;
  Bound bound = Bound::None;
  std::vector<Value> values;
  std::int64_t id = 0;
};

// The statement NEXT and PREVIOUS step while it stays open. It reads one snapshot of the file,
// so it is ended after a batch of rows (or a time), before any other statement of the handle,
// and at a change of direction; the sequence then starts again after the last record read.
struct Scan {
  db::Statement* statement = nullptr;  // null while no scan is open
  bool backwards = false;
  int rows = 0;  // rows read from this snapshot
  std::chrono::steady_clock::time_point started;
};

// One thread's use of the file.
class Handle {
 public:
  int mode = 0;
  bool in_transaction = false;  // STREAM or LOCK holds the write lock
  bool quick_scan = false;
  bool full_build = false;
  Sequence sequence;
  Scan scan;
  std::int64_t current = 0;  // record number of the current record, 0 when none

  bool open() const { return connection_ != nullptr; }
  // The connection for any statement but the scan: an open scan is ended first, so the
  // statement sees the file as it is now and a write is not refused for an old snapshot.
  db::Connection& db() {
    end_scan();
    return *connection_;
  }
  // The connection the scan steps on.
  db::Connection& scan_db() { return *connection_; }
  void end_scan() {
    if (scan.statement) std::exchange(scan.statement, nullptr)->reset();
  }
  void attach(std::unique_ptr<db::Connection> connection) { connection_ = std::move(connection); }
  // Gives the connection up (CLOSE). The handle's state goes with it, driver settings too:
  // the next OPEN starts afresh.
  std::unique_ptr<db::Connection> detach() {
    end_scan();
    mode = 0;
    in_transaction = false;
    quick_scan = false;
    full_build = false;
    sequence = {};
    current = 0;
    return std::move(connection_);
  }

  // A thread that ends with the file open closes it, committing its STREAM as CLOSE does.
  ~Handle() {
    if (!connection_ || !in_transaction) return;
    end_scan();
    try {
      connection_->exec("COMMIT");
    } catch (const db::Failure&) {
      // the connection's close rolls the transaction back
    }
  }

 private:
  std::unique_ptr<db::Connection> connection_;  // null while closed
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

std::optional<Row> row_by_id(Handle& handle, std::int64_t id);
// A position as POSITION gives it (the record number in decimal digits, blanks after it
// ignored); anything else is refused with 35.
std::int64_t parse_position(std::string_view position);
// Record bytes read from the file into the record buffer, making the record current: the size
// is checked, so a damaged row is an error, not a read beyond the record.
void load_record(RecordFile& file, Handle& handle, std::int64_t id, std::string_view rec);
// Maps a failed SQLite call to the runtime's error code.
int error_for(const db::Failure& failure);

// statement::run for record files and views: a failed SQLite call is refused with its code.
template <class Body>
auto run(RecordFile& file, Body&& body) -> decltype(body()) {
  return statement::run(file, [&] {
    try {
      return body();
    } catch (const db::Failure& failure) {
      throw statement::Refused{error_for(failure)};
    }
  });
}

}  // namespace records

}  // namespace rt
