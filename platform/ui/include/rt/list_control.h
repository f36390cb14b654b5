// The list control: rows from a source (a queue, or the control's From
// text) shown through its format. These functions give what a display draws
// and what the robot reads: cell texts through the column pictures, icons,
// colours, tree levels, headers, and where an edit-in-place entry goes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/queue.h"

#include "rt/list_format.h"
#include "rt/use_variable.h"
#include "rt/window.h"

namespace rt {

// Rows and fields, both numbered from 1.
class ListSource {
 public:
  virtual ~ListSource() = default;
  virtual int rows() const = 0;
  virtual std::string field(int row, int field) const = 0;
};

// The items of a From text "a|b|c": one field a row.
class FromList : public ListSource {
 public:
  explicit FromList(std::string_view from);
  int rows() const override { return static_cast<int>(items_.size()); }
  std::string field(int row, int field) const override;

 private:
  std::vector<std::string> items_;
};

// The rows of a queue; the members name the row's fields 1, 2, 3 ... in order.
//   QueueSource rows(queue, &Row::name, &Row::icon, &Row::size);
template <class Row>
class QueueSource : public ListSource {
 public:
  template <class... Members>
  explicit QueueSource(const Queue<Row>& queue, Members... members) : queue_(queue) {
    (readers_.push_back([members](const Row& r) { return as_text(r.*members); }), ...);
  }
  int rows() const override { return static_cast<int>(queue_.RECORDS()); }
  std::string field(int row, int field) const override {
    if (row < 1 || row > rows() || field < 1 || field > static_cast<int>(readers_.size())) return {};
    return readers_[field - 1](queue_.rows()[row - 1]);
  }

 private:
  const Queue<Row>& queue_;
  std::vector<std::function<std::string(const Row&)>> readers_;
};

struct CellColours {
  long foreground = -1;  // -1 = the list's own
  long background = -1;
  long selected_foreground = -1;
  long selected_background = -1;
};

struct CellRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Height of a row and of the header line, in the list's units.
inline constexpr int list_row_height = 10;
// The deepest tree level a row shows; deeper levels show as this one.
inline constexpr int list_deepest_level = 255;

class ListView {
 public:
  // Reads the list's Format (a list without one shows field 1 in one column)
  // and its source (the bound queue, else its From text).
  explicit ListView(const Control& list);

  const ListFormat& format() const { return format_; }
  int rows() const;
  int columns() const { return static_cast<int>(format_.columns.size()); }

  std::string header(int column) const;
  std::string picture(int column) const;
  std::string cell(int row, int column) const;  // the field through the column's picture
  std::string raw(int row, int column) const;   // the field as the source holds it
  std::string icon(int row, int column) const;  // the icon's file name, empty for none
  CellColours colours(int row, int column) const;
  int level(int row, int column) const;  // tree level; negative = contracted
  // Where an entry placed over the cell goes, for edit in place.
  CellRect cell_rect(int row, int column) const;

 private:
  const ListColumn& col(int column) const;
  std::string field(int row, int f) const;

  const Control& list_;
  ListFormat format_;
  FromList from_;
  const ListSource* source_;
};


}  // namespace rt
