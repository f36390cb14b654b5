#include "src/control_views.h"

#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/number_text.h"
#include "src/default_button.h"
#include "src/list_widget.h"
#include "src/pictures.h"
#include "src/scaled_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numeric>

namespace rt {

namespace {

std::string right_trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The width in pixels of the control's text as shown.
int label_width(const Control& c, const FontSpec& font) {
  const std::string utf8 = shown_text(c.get(PROP::Text), font);
  fl_font(fl_face(font), pixel_size(font.size));
  int w = 0, h = 0;
  fl_measure(utf8.c_str(), w, h, 0);
  return w;
}

void show_label(Fl_Widget& widget, const std::string& label, const FontSpec& font) {
  if (!widget.label() || label != widget.label()) widget.copy_label(label.c_str());
  widget.labelfont(fl_face(font));
  widget.labelsize(pixel_size(font.size));
  if (font.colour >= 0) widget.labelcolor(fl_colour(font.colour));
}

void show_text_label(Fl_Widget& widget, const Control& c, const FontSpec& font) {
  show_label(widget, shown_text(c.get(PROP::Text), font), font);
}

void show_input_font(Fl_Input_& input, const FontSpec& font) {
  input.textfont(fl_face(font));
  input.textsize(pixel_size(font.size));
  if (font.colour >= 0) input.textcolor(fl_colour(font.colour));
}

void show_value(Fl_Input_& input, const std::string& utf8) {
  if (utf8 != input.value()) input.value(utf8.c_str());
}

// A drop list's or combo's rows: each row's cells as shown, and the widths its format gives them.
struct Rows {
  std::vector<std::vector<std::string>> cells;
  std::vector<int> widths;
  bool operator==(const Rows&) const = default;
};

// Room between the columns of a drop list's row.
int column_gap() { return scaled(6); }

int text_width(const std::string& utf8) { return static_cast<int>(fl_width(utf8.c_str())); }

// The widths the format gives, each widened to hold its column's widest text in the font's real
// metrics (the font's texts are wider or narrower than its average letter says).
Rows rows_of(Control& c, const FontSpec& font, const DialogUnits& units) {
  const ListView view(c);
  Rows rows;
  for (int column = 1; column <= view.columns(); ++column)
    rows.widths.push_back(units.px_x(view.format().columns[column - 1].width));
  for (int r = 1; r <= view.rows(); ++r) {
    std::vector<std::string> cells;
    for (int column = 1; column <= std::max(1, view.columns()); ++column)
      cells.push_back(shown_text(view.cell(r, column), font));
    rows.cells.push_back(std::move(cells));
  }
  fl_font(fl_face(font), pixel_size(font.size));
  for (const auto& cells : rows.cells)
    for (std::size_t i = 0; i < cells.size() && i < rows.widths.size(); ++i)
      rows.widths[i] = std::max(rows.widths[i], text_width(cells[i]) + column_gap());
  return rows;
}

// An item's text: its cells apart by tabs, each "&" doubled so that FLTK shows it as written.
std::string item_text(const std::vector<std::string>& cells) {
  std::string out;
  for (const std::string& cell : cells) {
    if (&cell != &cells.front()) out += '\t';
    for (char ch : cell) out += ch == '&' ? std::string("&&") : std::string(1, ch);
  }
  return out;
}

// The widths of the columns of the items that show several, by the address of their text.
std::map<const char*, const std::vector<int>*>& column_widths() {
  static std::map<const char*, const std::vector<int>*> widths;
  return widths;
}

// The room of each cell before the one that takes the rest of `width`: its column's width. When
// the cell taking the rest would not show whole (in a closed drop list), the cells before it give
// up the room their texts leave, first to last. Measured in the font set.
std::vector<int> cell_room(const std::vector<std::string>& cells, const std::vector<int>* widths, int width) {
  std::vector<int> room;
  for (std::size_t i = 0; widths && i + 1 < cells.size() && i + 1 < widths->size(); ++i) room.push_back((*widths)[i]);
  int short_by = std::accumulate(room.begin(), room.end(), 0) + text_width(cells[room.size()]) - width;
  for (std::size_t i = 0; i < room.size() && short_by > 0; ++i) {
    const int spare = std::clamp(room[i] - text_width(cells[i]) - column_gap(), 0, short_by);
    room[i] -= spare;
    short_by -= spare;
  }
  return room;
}

const std::vector<int>* widths_of(const Fl_Label* label) {
  const auto found = column_widths().find(label->value);
  return found == column_widths().end() ? nullptr : found->second;
}

void draw_columns(const Fl_Label* label, int x, int y, int w, int h, Fl_Align) {
  fl_font(label->font, label->size);
  fl_color(static_cast<Fl_Color>(label->color));
  const std::vector<std::string> cells = item_cells(label->value);
  const std::vector<int> room = cell_room(cells, widths_of(label), w);
  const char underlines = fl_draw_shortcut;  // menus draw their items' hot keys: a cell has none
  fl_draw_shortcut = 0;
  int left = x;
  for (std::size_t i = 0; i <= room.size(); ++i) {
    const int width = i < room.size() ? room[i] - column_gap() : x + w - left;
    if (width > 0) fl_draw(cells[i].c_str(), left, y, width, h, FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr, 0);
    if (i < room.size()) left += room[i];
  }
  fl_draw_shortcut = underlines;
}

void measure_columns(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  const std::vector<std::string> cells = item_cells(label->value);
  const std::vector<int> room = cell_room(cells, widths_of(label), std::numeric_limits<int>::max());
  w = std::accumulate(room.begin(), room.end(), 0) + text_width(cells[room.size()]);
  h = fl_height();
}

Fl_Labeltype columns_label_type() {
  static const Fl_Labeltype type = [] {
    Fl::set_labeltype(column_label, draw_columns, measure_columns);
    return column_label;
  }();
  return type;
}

// A picture before a text, icon_gap() apart (FLTK's own label puts them side by side): to the left
// of the label's room when its alignment says so, else in its middle.
void draw_picture_and_text(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  const char* text = label->value ? label->value : "";
  fl_font(label->font, label->size);
  int text_w = 0, text_h = 0;
  fl_measure(text, text_w, text_h);
  const int picture_w = !label->image ? 0 : label->image->w() + (*text ? icon_gap() : 0);
  int left = x;
  if (!(align & FL_ALIGN_LEFT)) left += std::max(0, (w - picture_w - text_w) / 2);
  if (label->image) label->image->draw(left, y + (h - label->image->h()) / 2);
  fl_color(static_cast<Fl_Color>(label->color));
  fl_draw(text, left + picture_w, y, x + w - left - picture_w, h, FL_ALIGN_LEFT | (align & FL_ALIGN_CLIP));
}

void measure_picture_and_text(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  w = h = 0;
  fl_measure(label->value ? label->value : "", w, h);
  if (label->image) {
    w += label->image->w() + (w > 0 ? icon_gap() : 0);
    h = std::max(h, label->image->h());
  }
}

Fl_Labeltype picture_label_type() {
  static const Fl_Labeltype type = [] {
    Fl::set_labeltype(picture_label, draw_picture_and_text, measure_picture_and_text);
    return picture_label;
  }();
  return type;
}

// A control's icon, shown before its text by the label type that keeps them apart.
void show_icon(Fl_Widget& widget, const Control& c) {
  Fl_Image* shown = control_icon(c);
  widget.image(shown);
  widget.labeltype(shown ? picture_label_type() : FL_NORMAL_LABEL);
}

// A drop list's or combo's rows as its menu: one item each, in order, with the row's text as it
// stands ("&" is no hot key). The menu's own add() reads a text as a path ("/" opens a submenu)
// and merges items of the same text, after which a row's number is no longer its item's. A row of
// several columns shows them side by side at the widths its format gives.
class MenuRows {
 public:
  ~MenuRows() { forget(); }
  void show(Fl_Menu_& menu, const Rows& rows) {
    if (menu.menu() && rows == rows_) return;
    forget();
    rows_ = rows;
    texts_.clear();
    for (const auto& cells : rows_.cells) texts_.push_back(item_text(cells));
    const bool columns = rows_.widths.size() > 1;
    std::vector<Fl_Menu_Item> items(texts_.size() + 1, Fl_Menu_Item{});
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      items[i].text = texts_[i].c_str();
      if (columns) items[i].labeltype_ = columns_label_type();
    }
    menu.copy(items.data());
    // The menu keeps copies of the items, pointing at these texts.
    if (columns)
      for (const std::string& text : texts_) column_widths()[text.c_str()] = &rows_.widths;
  }
  // Each row's first cell: what the control's value is compared with.
  std::vector<std::string> first_cells() const {
    std::vector<std::string> out;
    for (const auto& cells : rows_.cells) out.push_back(cells.front());
    return out;
  }

 private:
  void forget() {
    for (const std::string& text : texts_) column_widths().erase(text.c_str());
  }
  Rows rows_;
  std::vector<std::string> texts_;  // the items' texts point into them
};

int selected_item(Control& c, const std::vector<std::string>& items, const FontSpec& font) {
  const long selected = c.get_number(PROP::Selected);
  if (selected >= 1 && selected <= static_cast<long>(items.size())) return static_cast<int>(selected) - 1;
  const std::string value = shown_text(right_trimmed(c.window().value(c.feq())), font);
  const auto it = std::find(items.begin(), items.end(), value);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

int decimals_of(std::string_view picture) {
  const auto dot = picture.find_first_of(".`,");
  if (dot == std::string_view::npos || dot + 1 >= picture.size()) return 0;
  return std::isdigit(static_cast<unsigned char>(picture[dot + 1])) ? picture[dot + 1] - '0' : 0;
}

// The control widget made of an FLTK widget class.
template <class Widget>
class ControlOf : public Widget, public ControlWidget {
 public:
  ControlOf(const Control& c, ControlActions& actions) : Widget(0, 0, 1, 1), ControlWidget(c.feq(), actions) {}
  Fl_Widget& widget() override { return *this; }
};

// Strings and prompts: their text, the hot key underlined as on buttons ("&&" shows "&"). The whole
// text is shown: a control one line high that is too narrow for its text is widened to it; a
// higher one wraps its text at words.
class Label : public ControlOf<Fl_Box> {
 public:
  using ControlOf::ControlOf;

 protected:
  void draw() override {
    const char saved = fl_draw_shortcut;
    fl_draw_shortcut = 1;
    Fl_Box::draw();
    fl_draw_shortcut = saved;
  }
  std::pair<int, int> natural_size(const Control& c, const FontSpec& font, const DialogUnits& u) const override {
    return {label_width(c, font) + 2 * label_inset + scaled(4), u.px_y(9)};
  }
  void show_colour(Fl_Color colour) override {
    box(FL_FLAT_BOX);
    color(colour);
  }
  void show_own_colour(Fl_Color own) override {
    box(FL_NO_BOX);
    color(own);
  }
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_text_label(*this, c, font);
    show_whole_text();
  }
  void show_whole_text() {
    fl_font(labelfont(), labelsize());
    const bool one_line = h() < 2 * fl_height();
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP | (one_line ? 0 : FL_ALIGN_WRAP));
    if (!one_line) return;
    int text_w = 0, text_h = 0;
    measure_label(text_w, text_h);
    if (text_w + 2 * label_inset > w()) size(text_w + 2 * label_inset, h());
  }
};

// A prompt: its hot key gives the keyboard focus to the first control after it (in field order)
// that takes it, as a prompt's hot key does in a dialog.
class Prompt : public Label {
 public:
  using Label::Label;

 protected:
  int handle(int event) override {
    if (event != FL_SHORTCUT || !window_ || !test_shortcut(label())) return Label::handle(event);
    for (int feq = window_->next_field(this->feq()); feq != 0; feq = window_->next_field(feq))
      if (Fl_Widget* w = widget_of_(feq); w && w->visible_r() && w->active_r() && w->take_focus()) return 1;
    return 0;
  }
  void show_content(Control& c, const FontSpec& font, const Placement& place) override {
    Label::show_content(c, font, place);
    window_ = &c.window();
    widget_of_ = place.widget_of;
  }

 private:
  const Window* window_ = nullptr;
  std::function<Fl_Widget*(int feq)> widget_of_;
};

// A string showing its variable through its picture.
class ValueLabel : public Label {
 public:
  using Label::Label;

 protected:
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_label(*this, shown_text(entry_text(c), font), font);
    show_whole_text();
  }
};

// An image: the picture named by its text (or icon), scaled to the control when it has a width.
class Image : public ControlOf<Fl_Box> {
 public:
  using ControlOf::ControlOf;

 protected:
  // Without a size: the picture's, at the screen's resolution.
  std::pair<int, int> natural_size(const Control& c, const FontSpec& font, const DialogUnits& u) const override {
    const std::string name = name_of(c);
    if (Fl_Image* shown = name.empty() ? nullptr : picture_at_resolution(name)) return {shown->w(), shown->h()};
    return ControlWidget::natural_size(c, font, u);
  }
  void show_content(Control& c, const FontSpec&, const Placement&) override {
    const std::string name = name_of(c);
    Fl_Image* shown = name.empty() ? nullptr : picture(name);
    if (shown && c.get_number(PROP::Width) <= 0) shown = picture_at_resolution(name);
    else if (shown && (shown->w() != w() || shown->h() != h())) shown = icon(name, std::min(w(), h()));
    image(shown);
    label(nullptr);
    align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  }

 private:
  static std::string name_of(const Control& c) {
    const std::string text = c.get(PROP::Text);
    return text.empty() ? c.get(PROP::Icon) : text;
  }
};

// A region: invisible, a click accepts it; it may show its own cursor.
class Region : public ControlOf<Fl_Box> {
 public:
  Region(const Control& c, ControlActions& actions) : ControlOf(c, actions) { box(FL_NO_BOX); }

 protected:
  int handle(int event) override {
    switch (event) {
      case FL_ENTER:
        if (window()) window()->cursor(cursor_);
        return 1;
      case FL_LEAVE:
        if (window()) window()->cursor(FL_CURSOR_DEFAULT);
        return 1;
      case FL_PUSH:
        return 1;
      case FL_RELEASE:
        if (Fl::event_inside(this)) actions().user_event(EVENT::Accepted, feq());
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }
  void show_content(Control& c, const FontSpec&, const Placement&) override {
    const std::string cursor = c.get(PROP::Cursor);
    const bool hand = cursor.find("hand") != std::string::npos || cursor.find("HAND") != std::string::npos;
    cursor_ = hand ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT;
  }

 private:
  Fl_Cursor cursor_ = FL_CURSOR_DEFAULT;
};

// Lines, boxes and ellipses: outlines in the control's colour, LineWidth wide.
class Shape : public ControlOf<Fl_Widget> {
 public:
  Shape(const Control& c, ControlActions& actions) : ControlOf(c, actions), kind_(c.type()) {}

 protected:
  void draw() override {
    fl_line_style(FL_SOLID, width_);
    fl_color(fl_colour(colour_));
    const int inset = width_ / 2;
    if (kind_ == CREATE::line) {
      fl_line(x(), y(), x() + w() - 1, y() + h() - 1);
    } else if (kind_ == CREATE::ellipse) {
      fl_arc(x() + inset, y() + inset, w() - width_ + 1, h() - width_ + 1, 0, 360);
    } else {
      fl_rect(x() + inset, y() + inset, w() - width_ + 1, h() - width_ + 1);
    }
    fl_line_style(0);
  }
  void show_colour(Fl_Color) override {}  // their colour is their outline
  void show_content(Control& c, const FontSpec&, const Placement&) override {
    colour_ = c.get(PROP::Color).empty() ? 0 : c.get_number(PROP::Color);
    width_ = static_cast<int>(std::max(1L, c.get_number(PROP::LineWidth)));
  }

 private:
  int kind_;
  long colour_ = 0;
  int width_ = 1;
};

// Entries and text boxes: what the user typed is taken when the control is
// left, and with `each_key` at every keystroke too. A key or a paste whose
// text the control's code page cannot hold is refused as it comes.
template <class Input>
class Typing : public ControlOf<Input> {
 public:
  Typing(const Control& c, ControlActions& actions, bool each_key) : ControlOf<Input>(c, actions) {
    this->when(each_key ? FL_WHEN_CHANGED | FL_WHEN_RELEASE : FL_WHEN_RELEASE);
    this->callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Typing*>(w);
      self->actions().user_typed(self->feq(), self->value());
    });
  }

  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_PASTE) && refused(std::string_view(Fl::event_text(), Fl::event_length())))
      return 1;
    return Input::handle(event);
  }

 protected:
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_input_font(*this, font);
    code_page_ = code_page_of_charset(font.charset);
    if (Fl::focus() != this || !this->changed()) show_value(*this, shown_text(entry_text(c), font));
  }

 private:
  bool refused(std::string_view typed) {
    const CodePageText ansi = from_utf8_checked(typed, code_page_);
    if (ansi.held()) return false;
    this->actions().user_refused(this->feq(), ansi.unheld, code_page_);
    return true;
  }

  int code_page_ = ansi_code_page();
};

class Entry : public Typing<Fl_Input> {
 public:
  Entry(const Control& c, ControlActions& actions) : Typing(c, actions, c.get_number(PROP::Imm) != 0) {}

 protected:
  std::pair<int, int> natural_size(const Control&, const FontSpec&, const DialogUnits& u) const override {
    return {u.px_x(60), u.px_y(12)};
  }
};

class TextBox : public Typing<Fl_Multiline_Input> {
 public:
  TextBox(const Control& c, ControlActions& actions) : Typing(c, actions, false) {}

 protected:
  std::pair<int, int> natural_size(const Control&, const FontSpec&, const DialogUnits& u) const override {
    return {u.px_x(120), u.px_y(60)};
  }
};

// A button: its text and icon; the default button answers Enter as well as its hot key (Escape
// and a button's own key are the window's to give: see WindowView::user_key).
class Button : public ControlOf<DefaultButton> {
 public:
  Button(const Control& c, ControlActions& actions) : ControlOf(c, actions) {
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Button*>(w);
      self->actions().user_event(EVENT::Accepted, self->feq());
    });
  }

 protected:
  std::pair<int, int> natural_size(const Control& c, const FontSpec& font, const DialogUnits& u) const override {
    return {std::max(label_width(c, font) + scaled(16), u.px_x(50)), u.px_y(14)};
  }
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_text_label(*this, c, font);
    show_icon(*this, c);
    align(FL_ALIGN_CENTER);
    // Set every time: a button that stops being the default no longer answers Enter.
    shortcut(c.get_number(PROP::Default) ? FL_Enter : 0);
  }
};

// Check boxes and radios: a mark beside their text (and icon), a gap that grows with the font apart.
template <class Mark>
class Marked : public ControlOf<Spaced<Mark>> {
 public:
  using ControlOf<Spaced<Mark>>::ControlOf;

 protected:
  std::pair<int, int> natural_size(const Control& c, const FontSpec& font, const DialogUnits& u) const override {
    const int icon_w = c.get(PROP::Icon).empty() ? 0 : icon_size() + icon_gap();
    return {pixel_size(font.size) + scaled(4) + icon_gap() + icon_w + label_width(c, font) + scaled(8), u.px_y(10)};
  }
};

class Check : public Marked<Fl_Check_Button> {
 public:
  Check(const Control& c, ControlActions& actions) : Marked(c, actions) {
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Check*>(w);
      self->actions().user_checks(self->feq(), self->value() != 0);
    });
  }

 protected:
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_text_label(*this, c, font);
    value(c.window().value(c.feq()) == c.get(PROP::TrueValue) ? 1 : 0);
  }
};

// A radio is on while its option box holds its value.
class Radio : public Marked<Fl_Round_Button> {
 public:
  Radio(const Control& c, ControlActions& actions) : Marked(c, actions) {
    type(FL_RADIO_BUTTON);
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Radio*>(w);
      if (self->value()) self->actions().user_sets(self->feq(), {});
    });
  }

 protected:
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_text_label(*this, c, font);
    show_icon(*this, c);
    align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    const Window& model = c.window();
    value(c.parent() != 0 && right_trimmed(model.value(c.parent())) == right_trimmed(radio_value(c)));
  }
};

// Controls holding the widgets of the controls inside them. Positions are
// the window's, not the parent's: moving one leaves what it holds in place.
template <class Holder>
class Holding : public ControlOf<Holder> {
 public:
  Holding(const Control& c, ControlActions& actions) : ControlOf<Holder>(c, actions) {
    this->end();
    this->resizable(nullptr);
  }

 protected:
  void set_bounds(int x, int y, int w, int h) override { this->Fl_Widget::resize(x, y, w, h); }
};

// Option boxes and groups: a frame with the caption inside its top, its hot key underlined.
class Group : public Holding<Fl_Group> {
 public:
  Group(const Control& c, ControlActions& actions) : Holding(c, actions) {
    box(FL_ENGRAVED_FRAME);
    align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  }

 protected:
  void draw() override {
    if (damage() & ~FL_DAMAGE_CHILD) {
      draw_box();
      const char saved = fl_draw_shortcut;
      fl_draw_shortcut = 1;
      draw_label();
      fl_draw_shortcut = saved;
    }
    draw_children();
  }
  void show_content(Control& c, const FontSpec& font, const Placement&) override { show_text_label(*this, c, font); }
};

// A tab: placed by its sheet, which draws its caption on the tab; a hidden
// tab is taken out of its sheet by the window rather than hidden.
class Tab : public Holding<Fl_Group> {
 public:
  Tab(const Control& c, ControlActions& actions) : Holding(c, actions) { box(FL_THIN_UP_BOX); }

 protected:
  void set_bounds(int, int, int, int) override {}
  void show_hidden(bool) override {}
  void show_colour(Fl_Color colour) override {
    color(colour);
    selection_color(colour);
  }
  // The sheet draws the tab's caption, in the tab's colour and font: the row of captions is drawn
  // again with it, its background too (a caption in another font moves those after it).
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    show_text_label(*this, c, font);
    Fl_Widget* sheet = parent();
    if (sheet && sheet->window())
      sheet->window()->damage(FL_DAMAGE_ALL, sheet->x(), sheet->y(), sheet->w(), sheet->h());
  }
};

// A sheet: its tabs fill it below the row of tab captions; its Selected is the tab shown.
class Sheet : public Holding<Fl_Tabs> {
 public:
  Sheet(const Control& c, ControlActions& actions) : Holding(c, actions) {
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Sheet*>(w);
      if (auto* tab = dynamic_cast<ControlWidget*>(self->value()))
        self->actions().user_picks_tab(self->feq(), tab->feq());
    });
  }

 protected:
  // FLTK's tabs keep the focus handed to them on their captions, or pass it to the tab shown,
  // depending on the event handled last: a window opened after a click had the focus on the
  // captions, where what the user typed went nowhere. Handed over, the focus goes to the tab
  // shown, to the captions only when no control there takes it (Tab and Shift+Tab put it on
  // the captions themselves).
  int handle(int event) override {
    if (event != FL_FOCUS) return Holding::handle(event);
    if (Fl_Group::handle(FL_FOCUS)) return 1;
    if (!Fl::visible_focus()) return 0;
    redraw();
    return 1;
  }
  void show_content(Control& c, const FontSpec& font, const Placement& place) override {
    const int bar = pixel_size(font.size) + scaled(10);
    for (int i = 0; i < children(); ++i)
      child(i)->Fl_Widget::resize(x(), y() + bar, w(), std::max(1, h() - bar));
    Fl_Widget* selected = place.widget_of(static_cast<int>(c.get_number(PROP::Selected)));
    if (selected && selected->parent() == this && value() != selected) value(selected);
  }
};

class List : public ControlOf<ListWidget> {
 public:
  List(const Control& c, ControlActions& actions) : ControlOf(c, actions) {
    on_select = [this](int row) { this->actions().user_picks_row(feq(), row); };
    on_key = [this](int key, int row, int column) { this->actions().user_list_key(feq(), key, row, column); };
  }

 protected:
  std::pair<int, int> natural_size(const Control&, const FontSpec&, const DialogUnits& u) const override {
    return {u.px_x(120), u.px_y(60)};
  }
  void show_content(Control& c, const FontSpec& font, const Placement& place) override {
    show_list(c, font, place.units);
  }
};

// Drop lists, combos and spin boxes: one line high.
template <class Widget>
class OneLine : public ControlOf<Widget> {
 public:
  using ControlOf<Widget>::ControlOf;

 protected:
  std::pair<int, int> natural_size(const Control&, const FontSpec&, const DialogUnits& u) const override {
    return {u.px_x(60), u.px_y(12)};
  }
};

// A drop list: its rows as the choices; picking one sets its value.
class DropList : public OneLine<DropChoice> {
 public:
  DropList(const Control& c, ControlActions& actions) : OneLine(c, actions) {
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<DropList*>(w);
      self->actions().user_picks_item(self->feq(), self->value() + 1);
    });
  }

 protected:
  void show_content(Control& c, const FontSpec& font, const Placement& place) override {
    rows_.show(*this, rows_of(c, font, place.units));
    textfont(fl_face(font));
    textsize(pixel_size(font.size));
    value(selected_item(c, rows_.first_cells(), font));
  }

 private:
  MenuRows rows_;
};

// Combos and drop combos: an entry with its rows to pick from.
class Combo : public OneLine<DropCombo> {
 public:
  Combo(const Control& c, ControlActions& actions) : OneLine(c, actions) {
    when(FL_WHEN_RELEASE | FL_WHEN_CHANGED);
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Combo*>(w);
      self->actions().user_typed(self->feq(), self->value());
    });
    // A row picked gives the entry its first cell as it stands, not the item's text.
    menubutton()->callback(
        [](Fl_Widget*, void* data) {
          auto* self = static_cast<Combo*>(data);
          const Fl_Menu_Item* item = self->menubutton()->mvalue();
          if (!item || !item->label()) return;
          self->input()->value(item_cells(item->label()).front().c_str());
          self->actions().user_typed(self->feq(), self->value());
        },
        this);
  }

 protected:
  Fl_Color own_colour() override { return input()->color(); }
  void show_colour(Fl_Color colour) override { input()->color(colour); }
  void show_content(Control& c, const FontSpec& font, const Placement& place) override {
    rows_.show(*menubutton(), rows_of(c, font, place.units));
    menubutton()->textfont(fl_face(font));  // its rows in the entry's font, as a drop list's
    menubutton()->textsize(pixel_size(font.size));
    show_input_font(*input(), font);
    if (Fl::focus() != input()) show_value(*input(), shown_text(entry_text(c), font));
  }

 private:
  MenuRows rows_;
};

// A spin box: steps of the last decimal place of its picture.
class Spin : public OneLine<Fl_Spinner> {
 public:
  Spin(const Control& c, ControlActions& actions) : OneLine(c, actions) {
    range(-1e9, 1e9);
    when(FL_WHEN_RELEASE | FL_WHEN_CHANGED);
    callback([](Fl_Widget* w, void*) {
      auto* self = static_cast<Spin*>(w);
      char text[64];
      std::snprintf(text, sizeof text, self->format(), self->value());
      self->actions().user_typed(self->feq(), text);
    });
  }

 protected:
  void show_content(Control& c, const FontSpec& font, const Placement&) override {
    const int places = decimals_of(c.get(PROP::Text));
    type(places > 0 ? FL_FLOAT_INPUT : FL_INT_INPUT);
    step(std::pow(10.0, -places));
    textfont(fl_face(font));
    textsize(pixel_size(font.size));
    value(number_from_text(c.window().value(c.feq())));
  }
};

// A progress bar: its value out of 100.
class Progress : public ControlOf<Fl_Progress> {
 public:
  Progress(const Control& c, ControlActions& actions) : ControlOf(c, actions) {
    minimum(0);
    maximum(100);
    selection_color(fl_rgb_color(0x2F, 0x74, 0xD0));
  }

 protected:
  std::pair<int, int> natural_size(const Control&, const FontSpec&, const DialogUnits& u) const override {
    return {u.px_x(100), u.px_y(10)};
  }
  void show_content(Control& c, const FontSpec&, const Placement&) override {
    value(static_cast<float>(number_from_text(c.window().value(c.feq()))));
  }
};

ControlWidget* make(const Control& c, ControlActions& actions) {
  switch (c.type()) {
    case CREATE::string: return new Label(c, actions);
    case CREATE::prompt: return new Prompt(c, actions);
    case CREATE::sstring: return new ValueLabel(c, actions);
    case CREATE::image: return new Image(c, actions);
    case CREATE::region: return new Region(c, actions);
    case CREATE::line:
    case CREATE::box:
    case CREATE::ellipse: return new Shape(c, actions);
    case CREATE::entry: return new Entry(c, actions);
    case CREATE::text: return new TextBox(c, actions);
    case CREATE::button: return new Button(c, actions);
    case CREATE::check: return new Check(c, actions);
    case CREATE::radio: return new Radio(c, actions);
    case CREATE::option:
    case CREATE::group: return new Group(c, actions);
    case CREATE::tab: return new Tab(c, actions);
    case CREATE::sheet: return new Sheet(c, actions);
    case CREATE::list: return new List(c, actions);
    case CREATE::droplist: return new DropList(c, actions);
    case CREATE::combo:
    case CREATE::dropcombo: return new Combo(c, actions);
    case CREATE::spin: return new Spin(c, actions);
    case CREATE::progress: return new Progress(c, actions);
    default: return nullptr;
  }
}

}  // namespace

std::pair<int, int> ControlWidget::natural_size(const Control&, const FontSpec&, const DialogUnits& u) const {
  return {u.px_x(50), u.px_y(20)};
}

void ControlWidget::set_bounds(int x, int y, int w, int h) { widget().resize(x, y, w, h); }

void ControlWidget::show_colour(Fl_Color colour) { widget().color(colour); }

void ControlWidget::show_hidden(bool hidden) { hidden ? widget().hide() : widget().show(); }

void ControlWidget::sync(Control& c, const FontSpec& font, const Placement& place) {
  Fl_Widget& shown = widget();
  const long w = c.get_number(PROP::Width), h = c.get_number(PROP::Height);
  const auto [natural_w, natural_h] = w > 0 && h > 0 ? std::pair(0, 0) : natural_size(c, font, place.units);
  const int px_w = std::max(1, w > 0 ? place.across(w) : natural_w);
  const int px_h = std::max(1, h > 0 ? place.down(h) : natural_h);
  const int px_x = place.origin_x + place.across(c.get_number(PROP::Xpos));
  const int px_y = place.origin_y + place.down(c.get_number(PROP::Ypos));
  if (shown.x() != px_x || shown.y() != px_y || shown.w() != px_w || shown.h() != px_h)
    set_bounds(px_x, px_y, px_w, px_h);
  if (!c.get(PROP::Color).empty()) {
    if (!own_colour_) own_colour_ = own_colour();
    show_colour(fl_colour(c.get_number(PROP::Color)));
  } else if (own_colour_) {
    show_own_colour(*own_colour_);
    own_colour_.reset();
  }
  show_content(c, font, place);
  const std::string tip = shown_text(c.get(PROP::Tip), font);
  if (tip.empty() ? shown.tooltip() != nullptr : (!shown.tooltip() || tip != shown.tooltip()))
    shown.copy_tooltip(tip.empty() ? nullptr : tip.c_str());
  if (c.disabled() == static_cast<bool>(shown.active())) c.disabled() ? shown.deactivate() : shown.activate();
  show_hidden(c.hidden());
  shown.redraw();
}

std::vector<std::string> item_cells(std::string_view text) {
  std::vector<std::string> cells(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t') cells.emplace_back();
    else cells.back() += text[i];
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
  }
  return cells;
}

ControlWidget* make_control_widget(const Control& c, ControlActions& actions) {
  Fl_Group::current(nullptr);
  return make(c, actions);
}

Fl_Image* control_icon(const Control& c) {
  return c.get(PROP::Icon).empty() ? nullptr : icon(c.get(PROP::Icon), icon_size());
}

std::string menu_path_part(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '/' || ch == '\\' || ch == '_') out += '\\';
    out += ch;
  }
  return out;
}

}  // namespace rt
