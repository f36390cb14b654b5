#include "src/list_widget.h"

#include "rt/accept.h"
#include "src/pictures.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {

// The text of a highlighted row, on the desktop's selection colour.
constexpr Fl_Color selected_text = FL_WHITE;

// A header's text stands this far in from either edge of its box.
int header_inset() { return scaled(4); }

}  // namespace

ListWidget::ListWidget(int x, int y, int w, int h) : Fl_Table_Row(x, y, w, h) {
  type(SELECT_SINGLE);
  box(FL_DOWN_FRAME);
  color(FL_WHITE);
  selection_color(FL_SELECTION_COLOR);
  col_header(1);
  col_resize(1);
  row_header(0);
  end();
}

void ListWidget::show_list(Control& list, const FontSpec& font, const DialogUnits& units) {
  view_ = std::make_unique<ListView>(list);
  const ListView& view = *view_;
  font_ = font;
  face_ = fl_face(font);
  size_ = pixel_size(font.size);
  text_colour_ = font.colour >= 0 ? fl_colour(font.colour) : FL_FOREGROUND_COLOR;
  headers_.clear();
  aligns_.clear();
  groups_.clear();
  group_headers_.clear();
  for (const ListGroup& group : view.format().groups)
    group_headers_.push_back(shown_text(group.header.present ? group.header.text : std::string(), font));
  const int columns = view.columns();
  std::vector<int> widths, least;  // as the format asks; at least (the header's text)
  bool any_header = false;
  fl_font(face_, size_);
  for (int c = 1; c <= columns; ++c) {
    const ListColumn& column = view.format().columns[c - 1];
    headers_.push_back(shown_text(view.header(c), font));
    any_header = any_header || column.header.present;
    aligns_.push_back(column.align);
    groups_.push_back(column.group);
    // A column is as wide as its header's text in the font's real metrics, which may be wider
    // than the dialog units of its width allow for.
    const int header_w = column.header.present ? static_cast<int>(fl_width(headers_.back().c_str())) : 0;
    least.push_back(std::max(scaled(8), header_w + 2 * header_inset()));
    widths.push_back(std::max(least.back(), units.px_x(column.width)));
  }
  cells_.clear();
  cols(columns);
  rows(view.rows());
  // Column groups put their own header above their columns' headers.
  col_header(any_header || !group_headers_.empty() ? 1 : 0);
  col_header_height((size_ + scaled(8)) * (group_headers_.empty() ? 1 : 2));
  row_height_all(std::max(size_ + scaled(6), scaled(18)));
  // The last column takes what is left of the list's width, and more only as its texts need: a
  // list whose rows all show measures them; a longer one, not read beyond the rows it shows,
  // keeps its format's width.
  int used = 0;
  for (int c = 0; c + 1 < columns; ++c) {
    col_width(c, widths[c]);
    used += widths[c];
  }
  if (columns > 0) {
    const bool all_rows_show = rows() * row_height(0) <= wih - (col_header() ? col_header_height() : 0);
    const int last = columns - 1, room = (all_rows_show ? wiw : tiw) - used;
    const int wanted = all_rows_show ? std::max(least[last], texts_width(last)) : widths[last];
    col_width(last, std::max(wanted, room));
  }
  highlight(static_cast<int>(list.get_number(PROP::Selected)));
  redraw();
}

bool ListWidget::cell_box(int row, int column, int& x, int& y, int& w, int& h) {
  if (row < 1 || row > rows() || column < 1 || column > cols()) return false;
  if (find_cell(CONTEXT_CELL, row - 1, column - 1, x, y, w, h) != 0) return false;
  const int right = std::min(x + w, tix + tiw), bottom = std::min(y + h, tiy + tih);
  x = std::max(x, tix);
  y = std::max(y, tiy);
  w = right - x;
  h = bottom - y;
  return w > 0 && h > 0;
}

void ListWidget::highlight(int row) {
  highlighted_ = row;
  select_all_rows(0);
  if (highlighted_ >= 1 && highlighted_ <= rows()) {
    select_row(highlighted_ - 1, 1);
    row_position(std::max(0, std::min(row_position(), highlighted_ - 1)));
    if (highlighted_ - 1 > botrow) row_position(highlighted_ - 1 - (botrow - toprow));
  }
}

// The row a navigation key moves the highlight to; 0 for any other key.
int ListWidget::row_for_key(int key) {
  const int page = std::max(1, botrow - toprow);
  int row = 0;
  switch (key) {
    case FL_Up: row = highlighted_ - 1; break;
    case FL_Down: row = highlighted_ + 1; break;
    case FL_Page_Up: row = highlighted_ - page; break;
    case FL_Page_Down: row = highlighted_ + page; break;
    case FL_Home: row = 1; break;
    case FL_End: row = rows(); break;
    default: return 0;
  }
  return std::clamp(row, 1, rows());
}

void ListWidget::draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) {
  switch (context) {
    case CONTEXT_STARTPAGE:
      fl_font(face_, size_);
      return;
    case CONTEXT_COL_HEADER:
      draw_header(column, x, y, w, h);
      return;
    case CONTEXT_CELL: {
      const std::vector<Cell>& cells = row_cells(row);
      if (column < static_cast<int>(cells.size())) draw_data_cell(cells[column], row, column, x, y, w, h);
      return;
    }
    default:
      return;
  }
}

void ListWidget::draw_header(int column, int x, int y, int w, int h) {
  fl_push_clip(x, y, w, h);
  fl_font(face_, size_);
  int top = y, height = h;
  if (!group_headers_.empty()) {
    height = h / 2;
    top = y + height;
    const int group = column < static_cast<int>(groups_.size()) ? groups_[column] : -1;
    // The group's header box spans all its columns; each column draws its own part of it.
    int left = x, width = w;
    if (group >= 0) {
      for (int c = column - 1; c >= 0 && groups_[c] == group; --c) left -= col_width(c);
      width = 0;
      for (int c = 0; c < cols(); ++c)
        if (groups_[c] == group) width += col_width(c);
    }
    fl_draw_box(FL_THIN_UP_BOX, left, y, width, height, FL_BACKGROUND_COLOR);
    if (group >= 0) {
      fl_color(FL_FOREGROUND_COLOR);
      fl_draw(group_headers_[group].c_str(), left + header_inset(), y, width - 2 * header_inset(), height,
              FL_ALIGN_CENTER | FL_ALIGN_CLIP);
    }
  }
  fl_draw_box(FL_THIN_UP_BOX, x, top, w, height, FL_BACKGROUND_COLOR);
  fl_color(FL_FOREGROUND_COLOR);
  if (column < static_cast<int>(headers_.size()))
    fl_draw(headers_[column].c_str(), x + header_inset(), top, w - 2 * header_inset(), height,
            FL_ALIGN_LEFT | FL_ALIGN_CLIP);
  fl_pop_clip();
}

const std::vector<ListWidget::Cell>& ListWidget::row_cells(int row) {
  auto it = cells_.find(row);
  if (it != cells_.end()) return it->second;
  std::vector<Cell> cells;
  try {
    for (int c = 1; view_ && c <= view_->columns(); ++c) {
      const int level = view_->level(row + 1, c);
      // A branch: contracted, or followed by a row one level deeper; any other tree row is a leaf.
      const bool branch =
          level < 0 || (level > 0 && row + 2 <= view_->rows() && std::abs(view_->level(row + 2, c)) > level);
      cells.push_back({shown_text(view_->cell(row + 1, c), font_), view_->icon(row + 1, c), view_->colours(row + 1, c),
                       level, branch});
    }
  } catch (const std::out_of_range&) {
    cells.clear();  // the rows changed since the list was shown: drawn empty until shown again
  }
  return cells_.emplace(row, std::move(cells)).first->second;
}

// The room a column's texts take as draw_data_cell draws them (the font is set).
int ListWidget::texts_width(int column) {
  int widest = 0;
  for (int row = 0; row < rows(); ++row) {
    const std::vector<Cell>& cells = row_cells(row);
    if (column >= static_cast<int>(cells.size())) continue;
    const Cell& cell = cells[column];
    int width = 2 * scaled(3) + static_cast<int>(fl_width(cell.text.c_str()));
    if (cell.level != 0) width += (std::abs(cell.level) - 1) * scaled(12) + scaled(13);
    if (!cell.icon.empty()) width += icon_size() + icon_gap();
    widest = std::max(widest, width);
  }
  return widest;
}

void ListWidget::draw_data_cell(const Cell& cell, int row, int column, int x, int y, int w, int h) {
  const bool selected = row_selected(row);
  Fl_Color background = cell.colours.background >= 0 ? fl_colour(cell.colours.background) : color();
  Fl_Color foreground = cell.colours.foreground >= 0 ? fl_colour(cell.colours.foreground) : text_colour_;
  if (selected) {
    background = cell.colours.selected_background >= 0 ? fl_colour(cell.colours.selected_background) : selection_color();
    foreground = cell.colours.selected_foreground >= 0 ? fl_colour(cell.colours.selected_foreground) : selected_text;
  }
  fl_push_clip(x, y, w, h);
  fl_color(background);
  fl_rectf(x, y, w, h);
  int left = x + scaled(3);
  if (cell.level != 0) {
    // Tree rows: indented by level; a branch shows a minus, a plus when contracted.
    left += (std::abs(cell.level) - 1) * scaled(12);
    fl_color(foreground);
    if (cell.branch) {
      const int box = scaled(9) | 1, half = box / 2, mark = box / 2 - scaled(2);
      fl_rect(left, y + h / 2 - half, box, box);
      fl_line(left + half - mark, y + h / 2, left + half + mark, y + h / 2);
      if (cell.level < 0) fl_line(left + half, y + h / 2 - mark, left + half, y + h / 2 + mark);
    }
    left += scaled(13);
  }
  if (!cell.icon.empty()) {
    if (Fl_Image* image = icon(cell.icon, icon_size())) image->draw(left, y + (h - image->h()) / 2);
    left += icon_size() + icon_gap();
  }
  fl_color(foreground);
  fl_font(face_, size_);
  const char align = column < static_cast<int>(aligns_.size()) ? aligns_[column] : 'L';
  const Fl_Align where = align == 'R' || align == 'D' ? FL_ALIGN_RIGHT : align == 'C' ? FL_ALIGN_CENTER : FL_ALIGN_LEFT;
  fl_draw(cell.text.c_str(), left, y, x + w - left - scaled(3), h, where | FL_ALIGN_CLIP, nullptr, 0);
  fl_pop_clip();
}

// The focused list shows it: a dotted frame round its highlighted row, else round its rows.
void ListWidget::draw() {
  Fl_Table_Row::draw();
  if (Fl::focus() != this || !Fl::visible_focus()) return;
  int x = tix, y = tiy, w = tiw, h = tih, row_x = 0, row_w = 0;
  const bool on_row = highlighted_ >= 1 && highlighted_ <= rows() &&
                      find_cell(CONTEXT_CELL, highlighted_ - 1, 0, row_x, y, row_w, h) == 0;
  if (!on_row) y = tiy, h = tih;
  fl_push_clip(tix, tiy, tiw, tih);
  fl_color(on_row ? selected_text : FL_FOREGROUND_COLOR);
  fl_line_style(FL_DOT);
  fl_rect(x, y, std::min(w, table_w - (x - tix)), h);
  fl_line_style(0);
  fl_pop_clip();
}

int ListWidget::handle(int event) {
  // The list itself takes the keyboard focus, not one of its scroll bars.
  if (event == FL_FOCUS || event == FL_UNFOCUS) {
    redraw();
    return 1;
  }
  // The arrow and page keys, Home and End move the highlight, as a click on the row does.
  if (event == FL_KEYBOARD && rows() > 0 && !(Fl::event_state() & (FL_ALT | FL_CTRL | FL_META))) {
    if (const int row = row_for_key(Fl::event_key())) {
      if (row != highlighted_) {
        highlight(row);
        redraw();
        if (on_select) on_select(row);
      }
      return 1;
    }
  }
  if (event == FL_KEYBOARD && on_key && highlighted_ > 0) {
    const int key = Fl::event_key();
    if (key == FL_Enter || key == FL_KP_Enter) {
      on_key(KEY::Enter, highlighted_, 1);
      return 1;
    }
    if (key == ' ') {
      on_key(KEY::Space, highlighted_, 1);
      return 1;
    }
  }
  // A plain letter or digit belongs to the list (an alert key of it, else nothing), as a list box
  // keeps typed characters: it never presses the button whose hot key it is.
  if (event == FL_KEYBOARD && !(Fl::event_state() & (FL_ALT | FL_CTRL | FL_META))) {
    const int key = Fl::event_key();
    const bool letter = key >= 'a' && key <= 'z', digit = key >= '0' && key <= '9';
    if (letter || digit) {
      const int shift = Fl::event_state() & FL_SHIFT ? 0x100 : 0;
      if (on_key && highlighted_ > 0) on_key((letter ? key - 'a' + 'A' : key) + shift, highlighted_, 1);
      return 1;
    }
  }
  int row = -1, column = -1;
  ResizeFlag resize = RESIZE_NONE;
  const bool on_cell = (event == FL_PUSH) &&
                       cursor2rowcol(row, column, resize) == CONTEXT_CELL;
  const bool double_click = event == FL_PUSH && Fl::event_clicks() > 0;
  if (event == FL_PUSH && Fl::focus() != this) take_focus();  // what had focus is left first
  const int used = Fl_Table_Row::handle(event);
  int now_selected = 0;
  for (int r = 0; r < rows(); ++r)
    if (row_selected(r)) now_selected = r + 1;
  if (now_selected != 0 && now_selected != highlighted_) {
    highlighted_ = now_selected;
    if (on_select) on_select(now_selected);
  }
  if (on_cell && on_key) {
    const bool right = Fl::event_button() == FL_RIGHT_MOUSE;
    const int key = right ? (double_click ? KEY::MouseRight2 : KEY::MouseRight)
                          : (double_click ? KEY::MouseLeft2 : KEY::MouseLeft);
    on_key(key, row + 1, column + 1);
  }
  return used;
}

}  // namespace rt
