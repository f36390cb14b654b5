/*
 * Views a record file. A view keeps an order (a key, field terms, or record order), field ranges
 * and a filter. SET runs one SQL query over the records table, rebuilds each row to apply the
 * filter and keeps the record numbers that pass. NEXT and PREVIOUS walk that list, reading each
 * record afresh by number into the file's buffer and skipping any that have gone. Positions are
 * record numbers as decimal text, and errors carry the viewed file's name.
 */
#include "rt/view.h"

#include <optional>

#include "record_buffer.h"
#include "record_file_impl.h"
#include "statement.h"

namespace rt {

namespace {

using statement::Status;
using statement::done;
using statement::open_handle;

// Both ends are functions called at each SET or RECORDS, so they follow values changed in between;
// the range includes both ends, since it is applied with BETWEEN.
struct Range {
  int field;
  std::function<FieldValue()> low;
  std::function<FieldValue()> high;
};

}  // namespace

struct RecordView::State {
  int key = records::record_order;  // key order, or record order when terms is empty too
  std::vector<OrderTerm> terms;     // an order by fields, when not empty
  std::vector<Range> ranges;
  std::function<bool(const char*)> filter;
  RecordBuffer scratch;  // the record a filter is asked about

  // False until SET, or a RESET or REGET that needs the list, takes the ids; NEXT and PREVIOUS
  // before then give RecordNotAvailable.
  bool set = false;
  std::vector<std::int64_t> ids;  // the records in order, taken at SET
  std::int64_t next = 0;          // index NEXT reads
  std::int64_t previous = -1;     // index PREVIOUS reads
  std::int64_t current = 0;       // record number of the record last read, 0 when none
};

namespace {

template <class Body>
void run(RecordView& view, Body&& body) {
  records::run(view.file(), std::forward<Body>(body));
}

// An unknown name throws LayoutError, which the statement runners do not catch, so order_by and
// add_range reject it when the view is declared.
int field_index(RecordFile& file, std::string_view name) {
  const int index = file.layout().field_index(name);
  if (index < 0) throw LayoutError("no field " + std::string(name));
  return index;
}

// Without terms, the key's column order with id. With terms, each field's SQL, optionally nocase
// and DESC, then id to break ties: NAME nocase, AGE descending give "<name> COLLATE ANSI_NOCASE,
// <age> DESC, id".
std::string order_sql(RecordView& view) {
  RecordFile& file = view.file();
  const auto& state = FileState::of(view);
  records::Schema& schema = FileState::of(file).schema;
  if (state.terms.empty()) return schema.order_columns(state.key, true, false);
  std::string sql;
  for (const OrderTerm& term : state.terms) {
    sql += schema.field_sql(field_index(file, term.field)) + (term.nocase ? " COLLATE ANSI_NOCASE" : "") +
           (term.descending ? " DESC, " : ", ");
  }
  return sql + "id";
}

std::string query_sql(RecordView& view) {
  const auto& state = FileState::of(view);
  records::Schema& schema = FileState::of(view.file()).schema;
  std::string sql = "SELECT id, " + schema.record_columns() + " FROM records WHERE ";
  // The OPT condition applies only in key order, so such a view sees the records that key's index
  // holds; field and record order take every record.
  sql += state.terms.empty() && state.key != records::record_order ? schema.opt_condition(state.key) : "1";
  for (const Range& range : state.ranges) {
    // Two placeholders per range, bound in this same order in select_ids.
    sql += " AND " + schema.field_sql(range.field) + " BETWEEN ? AND ?";
  }
  return sql + " ORDER BY " + order_sql(view);
}

// Texts are bound clipped, as field values compare.
void bind_value(db::Statement& statement, int index, const FieldValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    statement.bind(index, *number);
  } else {
    statement.bind(index, std::string_view(clip_view(std::get<std::string>(value))));
  }
}

// The record numbers of the view, in order, that pass the filter. Each record is rebuilt, so a
// damaged one is found here, and the file's counts are checked as at the end of a scan.
std::vector<std::int64_t> select_ids(RecordView& view) {
  RecordFile& file = view.file();
  auto& state = FileState::of(view);
  records::Handle& handle = open_handle(file);
  records::checked_count(file, handle);
  // A statement of its own: the filter may itself read the file while this one is stepping.
  db::Statement statement(handle.db(), query_sql(view));
  int index = 1;
  for (const Range& range : state.ranges) {
    bind_value(statement, index++, range.low());
    bind_value(statement, index++, range.high());
  }
  char* scratch = state.scratch.get(FileState::of(file).buffers.type());
  std::vector<std::int64_t> ids;
  while (statement.step()) {
    records::decode_row(file, handle, statement, scratch);
    // The filter sees the rebuilt scratch record, not the file's buffer, so filtering leaves the
    // current record alone.
    if (state.filter && !state.filter(scratch)) continue;
    ids.push_back(statement.integer(0));
  }
  return ids;
}

// Starts a fresh pass: NEXT from the first id, PREVIOUS from the last, and no current record.
void take(RecordView& view) {
  auto& state = FileState::of(view);
  state.ids = select_ids(view);
  state.set = true;
  state.next = 0;
  state.previous = static_cast<std::int64_t>(state.ids.size()) - 1;
  state.current = 0;
}

// Reads the record at ids[index] into the file's buffer; false when it has gone since SET.
bool load(RecordView& view, std::int64_t index) {
  RecordFile& file = view.file();
  records::Handle& handle = open_handle(file);
  const std::int64_t id = FileState::of(view).ids[static_cast<std::size_t>(index)];
  if (!records::read_record(file, handle, id, file.record_bytes())) return false;
  // The file's handle becomes current on this record too, so statements on the file act on it.
  handle.current = id;
  FileState::of(view).current = id;
  // Both move relative to the index loaded: after reading index 5 backwards, NEXT reads 6 and
  // PREVIOUS reads 4.
  FileState::of(view).next = index + 1;
  FileState::of(view).previous = index - 1;
  return true;
}

Status read(RecordView& view, bool backwards) {
  auto& state = FileState::of(view);
  if (!state.set) return err::RecordNotAvailable;
  const auto size = static_cast<std::int64_t>(state.ids.size());
  // Gone records are skipped; running off either end gives RecordNotAvailable and leaves next and
  // previous unchanged.
  for (std::int64_t index = backwards ? state.previous : state.next; index >= 0 && index < size;
       index += backwards ? -1 : 1) {
    if (load(view, index)) return done;
  }
  return err::RecordNotAvailable;
}

// Where a position stands among the view's records, if it does.
std::optional<std::int64_t> index_of(RecordView& view, std::string_view position) {
  // A position that parses to 0 matches nothing; a view not yet set takes its ids first, so RESET
  // or REGET can start a pass.
  const std::int64_t id = records::parse_position(position);
  auto& state = FileState::of(view);
  if (!state.set) take(view);
  for (std::size_t i = 0; id && i < state.ids.size(); ++i) {
    if (state.ids[i] == id) return static_cast<std::int64_t>(i);
  }
  return std::nullopt;
}

}  // namespace

RecordView::State& FileState::of(RecordView& view) { return *view.state_; }

RecordView::RecordView(RecordFile& file) : file_(file), state_(std::make_unique<State>()) {}

RecordView::~RecordView() = default;

void RecordView::order_by(const Key& key) {
  // Choosing a key drops any field terms.
  if (key.file != &file_) throw std::invalid_argument("a key of another file");
  state_->key = key.index;
  state_->terms.clear();
}

void RecordView::order_by(std::vector<OrderTerm> terms) {
  // Each field is checked here, so a bad name throws now rather than at SET; the key is kept but
  // is ignored while terms are set.
  for (const OrderTerm& term : terms) field_index(file_, term.field);
  state_->terms = std::move(terms);
}

void RecordView::add_range(std::string_view field, std::function<FieldValue()> low,
                           std::function<FieldValue()> high) {
  state_->ranges.push_back({field_index(file_, field), std::move(low), std::move(high)});
}

void RecordView::add_range(std::string_view field, std::function<FieldValue()> equal) {
  // The same function serves as both ends and is called twice.
  add_range(field, equal, equal);
}

void RecordView::set_filter(std::function<bool(const char* record)> filter) {
  state_->filter = std::move(filter);
}

void SET(RecordView& view) {
  run(view, [&] {
    take(view);
    return done;
  });
}

void NEXT(RecordView& view) {
  run(view, [&] { return read(view, false); });
}

void PREVIOUS(RecordView& view) {
  run(view, [&] { return read(view, true); });
}

std::int64_t RECORDS(RecordView& view) {
  return records::run_for<std::int64_t>(view.file(), [&](std::int64_t& records) {
    // Runs the query and filter anew without touching the pass SET took.
    records = static_cast<std::int64_t>(select_ids(view).size());
    return done;
  });
}

std::string POSITION(RecordView& view) {
  return records::run_for<std::string>(view.file(), [&](std::string& position) -> Status {
    if (!FileState::of(view).current) return err::RecordNotAvailable;
    position = std::to_string(FileState::of(view).current);
    return done;
  });
}

void RESET(RecordView& view, std::string_view position) {
  run(view, [&]() -> Status {
    const std::optional<std::int64_t> index = index_of(view, position);
    if (!index) return err::NoRecord;
    FileState::of(view).next = *index;
    // Both point at the position's index, so its record is read next in either direction.
    FileState::of(view).previous = *index;
    return done;
  });
}

void REGET(RecordView& view, std::string_view position) {
  run(view, [&]() -> Status {
    const std::optional<std::int64_t> index = index_of(view, position);
    // NoRecord when the position is not among the view's ids or its record has gone.
    return index && load(view, *index) ? done : err::NoRecord;
  });
}

void DELETE(RecordView& view) {
  run(view, [&]() -> Status {
    if (!FileState::of(view).current) return err::RecordNotAvailable;
    // The view's current record becomes the file's, for the file's DELETE below.
    open_handle(view.file()).current = FileState::of(view).current;
    return done;
  });
  // The file's DELETE runs outside run, so its own error stands; the view forgets its current
  // record only when that succeeds.
  if (ERRORCODE() == 0) {
    DELETE(view.file());
    if (ERRORCODE() == 0) FileState::of(view).current = 0;
  }
}

}  // namespace rt
