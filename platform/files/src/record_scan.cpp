#include "record_scan.h"

#include "rt/thread.h"

namespace rt::records {

namespace {

using statement::Refused;
using statement::open_handle;

// Without QUICKSCAN a snapshot serves at most this many rows, for at most this long; with it,
// batches grow to the larger size and serve to their end.
constexpr std::size_t scan_batch = 256;
constexpr std::size_t quick_scan_batch = 4096;
constexpr std::chrono::milliseconds scan_time{100};

bool batch_serves(const Handle& handle, bool backwards) {
  const Batch& batch = handle.batch;
  if (!batch.held || batch.backwards != backwards) return false;
  if (batch.next == batch.rows && !batch.last) return false;
  return handle.quick_scan || rt::now() - batch.taken < scan_time;
}

// Takes the next rows of the sequence from a new snapshot; a batch read to its end lets the
// next one be larger.
void take_batch(RecordFile& file, Handle& handle, bool backwards) {
  Batch& batch = handle.batch;
  if (batch.held && batch.next == batch.rows) {
    batch.limit = std::min(batch.limit * 2, handle.quick_scan ? quick_scan_batch : scan_batch);
  }
  const Sequence& sequence = handle.sequence;
  auto& statement =
      handle.db().cached(FileState::of(file).schema.sequence_sql(sequence.order, sequence.bound, backwards));
  if (sequence.bound != Bound::None) {
    const int index = bind_values(statement, 1, sequence.values);
    if (sequence.bound != Bound::AtValue) statement.bind(index, sequence.id);
  }
  batch.cells.clear();
  batch.bytes.clear();
  batch.rows = 0;
  batch.next = 0;
  batch.backwards = backwards;
  batch.columns = statement.columns();
  bool more = true;
  while (batch.rows < batch.limit && (more = statement.step())) {
    for (int c = 0; c < batch.columns; ++c) {
      Batch::Cell cell;
      cell.integer = statement.is_integer(c);
      if (cell.integer) {
        cell.number = statement.integer(c);
      } else {
        const std::string_view bytes = statement.bytes(c);
        cell.offset = batch.bytes.size();
        cell.size = bytes.size();
        batch.bytes += bytes;
      }
      batch.cells.push_back(cell);
    }
    ++batch.rows;
  }
  statement.reset();
  batch.last = !more;
  batch.taken = rt::now();
  batch.held = true;
}

// The sequence goes on after the row served: its record number and its key values (the
// columns after the record's), copied into the values kept so that no row allocates.
void advance_sequence(Handle& handle, std::size_t row, int first_key_column) {
  const Batch& batch = handle.batch;
  Sequence& sequence = handle.sequence;
  sequence.bound = Bound::AfterRecord;
  sequence.id = batch.cell(row, 0).number;
  sequence.values.resize(static_cast<std::size_t>(batch.columns - first_key_column));
  for (std::size_t c = 0; c < sequence.values.size(); ++c) {
    const Batch::Cell& cell = batch.cell(row, first_key_column + static_cast<int>(c));
    Value& value = sequence.values[c];
    if (cell.integer) {
      value = cell.number;
    } else if (auto* text = std::get_if<std::string>(&value)) {
      text->assign(batch.text(cell));
    } else {
      value = std::string(batch.text(cell));
    }
  }
}

}  // namespace

void start_sequence(RecordFile& file, int order, Bound bound, std::vector<Value> values, std::int64_t id) {
  Handle& handle = open_handle(file);
  handle.end_scan();
  handle.batch.limit = 1;
  handle.sequence = {true, order, bound, std::move(values), id};
}

// A damaged row is reported and passed over: the sequence has moved past it first.
Status read_sequence(RecordFile& file, bool backwards) {
  Handle& handle = open_handle(file);
  if (!handle.sequence.active) return err::RecordNotAvailable;
  if (!batch_serves(handle, backwards)) take_batch(file, handle, backwards);
  Batch& batch = handle.batch;
  if (batch.next == batch.rows) {
    handle.end_scan();
    checked_count(file, handle);
    return err::RecordNotAvailable;
  }
  const std::size_t row = batch.next++;
  const int record_columns = FileState::of(file).schema.record_column_count();
  advance_sequence(handle, row, 1 + record_columns);
  thread_local std::vector<std::string_view> columns;
  columns.clear();
  for (int c = 2; c <= record_columns; ++c) columns.push_back(batch.text(batch.cell(row, c)));
  decode(file, handle, batch.text(batch.cell(row, 1)), columns, file.record_bytes());
  handle.current = handle.sequence.id;
  return done;
}

}  // namespace rt::records
