// The state behind a RecordFile: its schema, the threads' record buffers and open handles.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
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

// One thread's use of the file.
struct Handle {
  std::unique_ptr<db::Connection> connection;  // null while closed
  int mode = 0;
  bool in_transaction = false;  // STREAM or LOCK holds the write lock
  bool quick_scan = false;
  bool full_build = false;
  Sequence sequence;
  std::deque<Row> read_ahead;  // rows after the last one read
  bool read_ahead_backwards = false;
  std::int64_t read_ahead_version = 0;  // the file's data version when they were read
  std::int64_t current = 0;  // record number of the current record, 0 when none

  bool open() const { return connection != nullptr; }
  // A thread that ends with the file open closes it, committing its STREAM as CLOSE does.
  ~Handle() {
    if (connection && in_transaction) {
      try {
        connection->exec("COMMIT");
      } catch (const db::Failure&) {
        // the connection's close rolls the transaction back
      }
    }
  }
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
  RecordBuffers buffers;
  PerThread<records::Handle> handles;
};

namespace records {

std::optional<Row> row_by_id(Handle& handle, std::int64_t id);
// A position as POSITION gives it (the record number in decimal digits, blanks after it
// ignored); anything else is refused with 35.
std::int64_t parse_position(std::string_view position);
// Record bytes read from the file: the size is checked, so a damaged row is an error, not
// a read beyond the record.
void load_row(RecordFile& file, Handle& handle, const Row& row);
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
