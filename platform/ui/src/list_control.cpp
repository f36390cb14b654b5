/*
 * Presents a list control's contents as text by row and column. ListView parses the control's
 * PROP::Format, using "100L" when unset. It reads rows from the control's own source or, without
 * one, from a FromList that splits PROP::From on '|' into one-field rows. Column methods turn a
 * 1-based column into its ListColumn and read the fields the format assigned to it. col and field
 * throw std::out_of_range for a column or row out of range.
 */
#include "rt/list_control.h"

#include <algorithm>
#include <stdexcept>

#include "rt/format.h"
#include "rt/number_text.h"
#include "rt/text.h"
#include "rt/use_variable.h"
#include "src/split.h"

namespace rt {

FromList::FromList(std::string_view from) {
  // An empty From gives no items, so the list has no rows.
  if (!from.empty()) items_ = split(from, '|');
}

std::string FromList::field(int row, int field) const {
  // Each row has only field 1; other fields and out-of-range rows read as empty.
  if (row < 1 || row > rows() || field != 1) return {};
  return items_[row - 1];
}

ListView::ListView(const Control& list)
    : list_(list),
      format_(parse_list_format(list.get(PROP::Format).empty() ? "100L" : list.get(PROP::Format))),
      from_(list.get(PROP::From)),
      source_(list.source() ? list.source() : &from_) {}

int ListView::rows() const { return source_->rows(); }

const ListColumn& ListView::col(int column) const {
  if (column < 1 || column > columns()) throw std::out_of_range("no list column " + std::to_string(column));
  return format_.columns[column - 1];
}

std::string ListView::field(int row, int f) const {
  if (row < 1 || row > rows()) throw std::out_of_range("no list row " + std::to_string(row));
  return source_->field(row, f);
}

std::string ListView::header(int column) const { return col(column).header.text; }

std::string ListView::picture(int column) const { return col(column).picture; }

std::string ListView::raw(int row, int column) const { return field(row, col(column).field); }

std::string ListView::cell(int row, int column) const {
  const ListColumn& c = col(column);
  const std::string value = field(row, c.field);
  // Trailing blanks of a picture's width are not part of what a cell shows.
  return std::string(clip_view(c.picture.empty() ? value : FORMAT(value, c.picture)));
}

std::string ListView::icon(int row, int column) const {
  const ListColumn& c = col(column);
  if (!c.icon) return {};
  const double number = number_from_text(field(row, c.icon_field));
  // The icon field is a 1-based index into PROP::IconList; a value below 1 or beyond int shows no
  // icon.
  if (number < 1 || !fits<int>(number)) return {};
  return list_.get(PROP::IconList, static_cast<int>(number));
}

CellColours ListView::colours(int row, int column) const {
  const ListColumn& c = col(column);
  if (!c.colours) return {};
  auto colour = [&](int offset) {
    // Reads four consecutive fields starting at colour_field; one that does not fit a long becomes
    // -1.
    const double number = number_from_text(field(row, c.colour_field + offset));
    return fits<long>(number) ? static_cast<long>(number) : -1L;
  };
  return {colour(0), colour(1), colour(2), colour(3)};
}

int ListView::level(int row, int column) const {
  const ListColumn& c = col(column);
  if (!c.tree) return 0;
  return std::clamp(integer_from_text<int>(field(row, c.tree_field)), -list_deepest_level, list_deepest_level);
}

CellRect ListView::cell_rect(int row, int column) const {
  const ListColumn& c = col(column);
  // Only row < 1 is refused; rows past the end still get a rectangle.
  if (row < 1) throw std::out_of_range("no list row " + std::to_string(row));
  // Columns after a '/' sit below the one before it, at the same x. Summed in double, which
  // holds every sum of these ints exactly, and held to int's range at the end.
  double x = static_cast<double>(list_.get_number(PROP::Xpos));
  int line = 0;
  for (int i = 0; i < column - 1; ++i) {
    if (format_.columns[i].new_line) {
      ++line;
    } else {
      x += format_.columns[i].width;
    }
  }
  int lines_per_row = 1;
  for (const auto& each : format_.columns)
    if (each.new_line) ++lines_per_row;
  const bool has_header = std::any_of(format_.columns.begin(), format_.columns.end(),
                                      [](const ListColumn& each) { return each.header.present; });
  // With a header, row 2 of column 3 in that example lies at Ypos + header + (1 * 2 + 1) lines,
  // that is 4 list_row_height down.
  const double y = static_cast<double>(list_.get_number(PROP::Ypos)) + (has_header ? list_row_height : 0) +
                   ((row - 1.0) * lines_per_row + line) * list_row_height;
  return {clamped<int>(x), clamped<int>(y), c.width, list_row_height};
}

}  // namespace rt
