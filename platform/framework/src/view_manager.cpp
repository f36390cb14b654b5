/*
 * Reads a FileManager's records through sort orders, ranges and filters. Each sort order holds a
 * key or a field plus its ranges; build_view turns the current order into an rt::RecordView held
 * in view_, and Reset, Next, Previous, Records and Position work through that view. When the file
 * manager gives a line file, the view is bypassed: lines are read in sequence, filtered here and
 * counted in bytes_read_. Named filters take effect only after ApplyFilter, which Reset and
 * Records call.
 */
#include "fw/view_manager.h"

#include <stdexcept>

#include "fw/constants.h"
#include "fw/file_manager.h"
#include "rt/errors.h"
#include "rt/record_file.h"
#include "rt/text_file.h"
#include "rt/view.h"

namespace fw {

struct ViewManager::ViewHandle {
  explicit ViewHandle(rt::RecordFile& file) : view(file) {}
  rt::RecordView view;
};

// These are defined here, where ViewHandle is a complete type, because std::unique_ptr must see
// the full type to destroy it.
ViewManager::ViewManager() = default;
ViewManager::~ViewManager() = default;

void ViewManager::Init(FileManager& file) {
  file_ = &file;
  orders_.clear();
  filters_.clear();
  order_ = 0;
  view_.reset();
}

void ViewManager::Kill() { view_.reset(); }

bool ViewManager::IsLineFile() const { return file_ && file_->Lines() != nullptr; }

int ViewManager::AddSortOrder(std::string_view key) {
  orders_.push_back({std::string(key), {}, {}, false});
  // The first order added becomes current; orders are numbered from 1.
  if (order_ == 0) order_ = 1;
  return static_cast<int>(orders_.size());
}

ViewManager::SortOrder& ViewManager::current() {
  // A manager with no orders gets one, so current always has an order to return.
  if (orders_.empty()) AddSortOrder();
  return orders_.at(order_ - 1);
}

void ViewManager::SetOrder(int order) {
  if (order >= 1 && order <= SortOrders()) order_ = order;
}

void ViewManager::SetOrderByField(std::string_view field, bool descending) {
  current().field = std::string(field);
  current().descending = descending;
}

// Ranges go onto the most recently added order, which need not be the current one.
ViewManager::SortOrder& ViewManager::latest_order() {
  if (orders_.empty()) AddSortOrder();
  return orders_.back();
}

void ViewManager::AddRange(std::string_view field, std::function<RangeValue()> equal) {
  latest_order().ranges.push_back({std::string(field), equal, equal});
}

void ViewManager::AddRange(std::string_view field, std::function<RangeValue()> low,
                           std::function<RangeValue()> high) {
  latest_order().ranges.push_back({std::string(field), std::move(low), std::move(high)});
}

void ViewManager::AddRange(RelationManager& parent, RelationManager& child) {
  // Only the relation pair is stored; its matching fields are added when the view is built.
  latest_order().ranges.push_back({{}, {}, {}, &parent, &child});
}

void ViewManager::SetFilter(RecordFilter filter, const std::string& name) {
  // A filter with the same name is replaced, and an empty filter only removes it.
  std::erase_if(filters_, [&name](const Filter& f) { return f.name == name; });
  if (filter) filters_.push_back({name, std::move(filter)});
}

void ViewManager::ApplyFilter() {
  std::vector<RecordFilter> tests;
  for (const Filter& f : filters_) tests.push_back(f.test);
  // The copied tests are combined with AND; with none, applied_ stays empty and Passes accepts
  // every record.
  applied_ = tests.empty() ? RecordFilter() : RecordFilter([tests](const char* record) {
    for (const RecordFilter& test : tests)
      if (!test(record)) return false;
    return true;
  });
}

bool ViewManager::Passes(const char* record) const { return !applied_ || applied_(record); }

void ViewManager::build_view() {
  rt::RecordFile& file = *file_->File();
  view_ = std::make_unique<ViewHandle>(file);
  rt::RecordView& view = view_->view;
  SortOrder& order = current();
  // A field order wins over a key when both are set.
  if (!order.field.empty())
    view.order_by({rt::OrderTerm{order.field, order.descending, true}});
  else if (!order.key.empty())
    view.order_by(file.key(order.key));
  for (const Range& range : order.ranges) {
    if (range.parent)
      range.parent->RangeChild(*range.child, view);
    else
      view.add_range(range.field, range.low, range.high);
  }
  if (applied_) view.set_filter(applied_);
}

int ViewManager::Reset() {
  ApplyFilter();
  // A line file is read in sequence without a view; its byte total and count restart here.
  if (IsLineFile()) {
    rt::SET(*file_->Lines());
    bytes_total_ = rt::BYTES(*file_->Lines());
    bytes_read_ = 0;
    return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
  }
  build_view();
  rt::SET(view_->view);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

int ViewManager::ResetAt(std::string_view position) {
  if (const int level = Reset(); level != Level::Benign) return level;
  if (IsLineFile())
    rt::RESET(*file_->Lines(), position);
  else
    rt::RESET(view_->view, position);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

int ViewManager::Next() {
  if (IsLineFile()) {
    rt::LineFile& lines = *file_->Lines();
    // Lines rejected by the filter are skipped, but their bytes still count toward bytes_read_.
    for (rt::NEXT(lines); rt::ERRORCODE() == 0; rt::NEXT(lines)) {
      bytes_read_ += rt::BYTES(lines);
      if (Passes(lines.record_bytes())) return Level::Benign;
    }
    return Level::Notify;
  }
  // Calling Next or Previous with no view builds one through Reset, whose level is not checked.
  if (!view_) Reset();
  rt::NEXT(view_->view);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

int ViewManager::Previous() {
  // Line files are read forward only.
  if (IsLineFile()) return Level::Notify;
  if (!view_) Reset();
  rt::PREVIOUS(view_->view);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

std::int64_t ViewManager::Records() {
  // A return of -1 means a line file has no record count.
  if (IsLineFile()) return -1;
  if (!view_) {
    ApplyFilter();
    build_view();
  }
  return rt::RECORDS(view_->view);
}

std::string ViewManager::Position() {
  if (IsLineFile()) return rt::POSITION(*file_->Lines());
  return view_ ? rt::POSITION(view_->view) : std::string();
}

int ViewManager::Reget(std::string_view position) {
  if (IsLineFile())
    rt::REGET(*file_->Lines(), position);
  else
    rt::REGET(*file_->File(), position);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

std::string ViewManager::FilePosition() {
  if (IsLineFile()) return rt::POSITION(*file_->Lines());
  const std::string position = rt::POSITION(*file_->File());
  return rt::ERRORCODE() == 0 ? position : std::string();
}

int ViewManager::DeleteCurrent() {
  if (IsLineFile() || !view_) return Level::Notify;
  rt::DELETE(view_->view);
  return rt::ERRORCODE() == 0 ? Level::Benign : Level::Notify;
}

}  // namespace fw
