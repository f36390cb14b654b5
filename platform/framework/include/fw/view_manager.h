// The view manager: the records of one file read through a view, in the order
// of the sort order chosen, within that order's ranges, through the named
// filters (C++ predicates over the record). A line file is read in file order
// with the same filters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

class FileManager;
class RelationManager;

using RangeValue = std::variant<std::int64_t, std::string>;
using RecordFilter = std::function<bool(const char* record)>;

class ViewManager {
 public:
  ViewManager();
  virtual ~ViewManager();
  ViewManager(const ViewManager&) = delete;
  ViewManager& operator=(const ViewManager&) = delete;

  void Init(FileManager& file);
  virtual void Kill();
  FileManager& Primary() { return *file_; }

  // Sort orders, numbered from 1; an empty key is file order. Ranges and
  // locators added after a sort order belong to it.
  int AddSortOrder(std::string_view key = {});
  void SetOrder(int order);
  int CurrentOrder() const { return order_; }
  int SortOrders() const { return static_cast<int>(orders_.size()); }
  // The current order sorted by one field instead of its key; its ranges stay.
  void SetOrderByField(std::string_view field, bool descending = false);

  void AddRange(std::string_view field, std::function<RangeValue()> equal);
  void AddRange(std::string_view field, std::function<RangeValue()> low, std::function<RangeValue()> high);
  // Only the children of the parent's current record.
  void AddRange(RelationManager& parent, RelationManager& child);

  // A named filter; an empty function removes it. All filters must pass.
  void SetFilter(RecordFilter filter, const std::string& name = "default");
  template <class R>
  void SetFilter(std::function<bool(const R&)> filter, const std::string& name = "default") {
    if (!filter) return SetFilter(RecordFilter(), name);
    SetFilter([filter](const char* record) { return filter(*reinterpret_cast<const R*>(record)); }, name);
  }
  // Puts the filters in force for the next Reset; programs override it to set theirs first.
  virtual void ApplyFilter();

  // Starts reading (order, ranges and filters in force); Next and Previous
  // read the next record into the buffer: benign, or notify at the end.
  virtual int Reset();
  // Reset, with the record at `position` the next one Next or Previous reads.
  int ResetAt(std::string_view position);
  virtual int Next();
  virtual int Previous();
  // How many records the view holds now; -1 for a line file (it cannot count ahead).
  std::int64_t Records();
  // Position of the record last read, and reading one back by it.
  std::string Position();
  int Reget(std::string_view position);
  // The position of the file's current record (after an insert through a form).
  std::string FilePosition();
  // Deletes the record last read.
  int DeleteCurrent();
  // For a line file: bytes of the file, and bytes read so far.
  std::int64_t BytesTotal() const { return bytes_total_; }
  std::int64_t BytesRead() const { return bytes_read_; }

  bool IsLineFile() const;
  bool Passes(const char* record) const;

 private:
  struct Range {
    std::string field;
    std::function<RangeValue()> low;
    std::function<RangeValue()> high;
    RelationManager* parent = nullptr;
    RelationManager* child = nullptr;
  };
  struct SortOrder {
    std::string key;
    std::vector<Range> ranges;
    std::string field;  // set when sorted by one field
    bool descending = false;
  };
  struct Filter {
    std::string name;
    RecordFilter test;
  };
  struct ViewHandle;

  SortOrder& current();
  // The sort order added last (file order when none was added): the one ranges join.
  SortOrder& latest_order();
  void build_view();

  FileManager* file_ = nullptr;
  std::vector<SortOrder> orders_;
  int order_ = 0;
  std::vector<Filter> filters_;
  RecordFilter applied_;
  std::unique_ptr<ViewHandle> view_;
  std::int64_t bytes_total_ = 0;
  std::int64_t bytes_read_ = 0;
};

}  // namespace fw
