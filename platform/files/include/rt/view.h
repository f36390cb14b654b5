// Views: the records of one file in record order, key order or the order of any fields, within
// ranges and through a filter predicate, read one by one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rt/record_file.h"

namespace rt {

using FieldValue = std::variant<std::int64_t, std::string>;

struct OrderTerm {
  std::string field;
  bool descending = false;
  bool nocase = false;
};

class RecordView {
 public:
  explicit RecordView(RecordFile& file);
  ~RecordView();
  RecordView(const RecordView&) = delete;
  RecordView& operator=(const RecordView&) = delete;

  // Orders; a change of order keeps the ranges and the filter and takes effect at the next SET.
  void order_by(const Key& key);
  void order_by(std::vector<OrderTerm> terms);  // record number last
  // Only records whose field lies from low to high, both included; the values are read at SET.
  // A field of a case-insensitive key compares without regard to case.
  void add_range(std::string_view field, std::function<FieldValue()> low,
                 std::function<FieldValue()> high);
  void add_range(std::string_view field, std::function<FieldValue()> equal);
  void set_filter(std::function<bool(const char* record)> filter);

  RecordFile& file() { return file_; }

 private:
  struct State;
  friend struct FileState;  // the driver's own way to the view's state
  RecordFile& file_;
  std::unique_ptr<State> state_;
};

template <class R>
class View : public RecordView {
 public:
  explicit View(File<R>& file) : RecordView(file) {}
  void set_filter(std::function<bool(const R&)> filter) {
    RecordView::set_filter([filter = std::move(filter)](const char* record) {
      return filter(*std::launder(reinterpret_cast<const R*>(record)));
    });
  }
};

// ---- Statements; each sets the calling thread's ERRORCODE(). The file must be open. ----

void SET(RecordView& view);  // takes the records in order, before the first
void NEXT(RecordView& view);
void PREVIOUS(RecordView& view);
// How many records the view holds (its order, ranges and filter applied).
std::int64_t RECORDS(RecordView& view);
std::string POSITION(RecordView& view);
void RESET(RecordView& view, std::string_view position);  // NEXT or PREVIOUS reads it next
void REGET(RecordView& view, std::string_view position);
void DELETE(RecordView& view);  // the view's current record

}  // namespace rt
