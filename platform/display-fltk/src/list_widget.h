// The list control on the desktop: rows of a ListView drawn in columns with
// headers, icons, cell colours and tree levels.
#pragma once

#include <FL/Fl_Table_Row.H>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/list_control.h"
#include "src/look.h"

namespace rt {

class ListWidget : public Fl_Table_Row {
 public:
  ListWidget(int x, int y, int w, int h);

  // Takes the rows, columns and highlighted row from the model.
  void show_list(Control& list, const FontSpec& font, const DialogUnits& units);

  // Where a cell (1-based) is drawn, cut to the rows area; false when it is out of sight.
  bool cell_box(int row, int column, int& x, int& y, int& w, int& h);

  // The user highlighted a row (1-based).
  std::function<void(int row)> on_select;
  // A mouse button or key on a row: the runtime's key code, with the row
  // and column (1-based) under the mouse.
  std::function<void(int keycode, int row, int column)> on_key;

 protected:
  void draw() override;
  void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override;
  int handle(int event) override;

 private:
  struct Cell {
    std::string text;  // UTF-8
    std::string icon;
    CellColours colours;
    int level = 0;
    bool branch = false;  // a tree row with rows below it
  };
  void draw_data_cell(const Cell& cell, int row, int column, int x, int y, int w, int h);
  int texts_width(int column);
  // The cells of a row (0-based), read from the model when first drawn.
  const std::vector<Cell>& row_cells(int row);

  void draw_header(int column, int x, int y, int w, int h);
  // Highlights a row (1-based) and scrolls it into view.
  void highlight(int row);
  int row_for_key(int key);

  std::vector<std::string> headers_;
  std::vector<char> aligns_;
  std::vector<int> groups_;                 // each column's group, -1 for none
  std::vector<std::string> group_headers_;  // by group
  std::unique_ptr<ListView> view_;
  FontSpec font_;
  std::map<int, std::vector<Cell>> cells_;  // rows drawn since the list was last shown
  Fl_Font face_ = FL_HELVETICA;
  int size_ = 11;
  Fl_Color text_colour_ = FL_FOREGROUND_COLOR;
  int highlighted_ = 0;
};

}  // namespace rt
