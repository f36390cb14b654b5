#include "src/control_views.h"

#include "rt/accept.h"
#include "rt/list_control.h"
#include "src/list_widget.h"
#include "src/pictures.h"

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
#include <cmath>

namespace rt {

namespace {

std::string right_trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Lines, boxes and ellipses: outlines in the control's colour, LineWidth wide.
class Shape : public Fl_Widget {
 public:
  Shape(int type) : Fl_Widget(0, 0, 1, 1), kind_(type) {}
  long colour = 0;
  int width = 1;
  long fill = -1;

 protected:
  void draw() override {
    fl_line_style(FL_SOLID, width);
    if (fill >= 0) {
      fl_color(fl_colour(fill));
      if (kind_ == CREATE::ellipse) fl_pie(x(), y(), w(), h(), 0, 360);
      if (kind_ == CREATE::box) fl_rectf(x(), y(), w(), h());
    }
    fl_color(fl_colour(colour));
    const int inset = width / 2;
    if (kind_ == CREATE::line) {
      fl_line(x(), y(), x() + w() - 1, y() + h() - 1);
    } else if (kind_ == CREATE::ellipse) {
      fl_arc(x() + inset, y() + inset, w() - width + 1, h() - width + 1, 0, 360);
    } else {
      fl_rect(x() + inset, y() + inset, w() - width + 1, h() - width + 1);
    }
    fl_line_style(0);
  }

 private:
  int kind_;
};

// Strings and prompts underline their hot key as buttons do ("&&" shows "&").
class Text : public Fl_Box {
 public:
  Text() : Fl_Box(0, 0, 1, 1) {}

 protected:
  void draw() override {
    const char saved = fl_draw_shortcut;
    fl_draw_shortcut = 1;
    Fl_Box::draw();
    fl_draw_shortcut = saved;
  }
};

// A region: invisible, a click accepts it; it may show its own cursor.
class Region : public Fl_Box {
 public:
  Region() : Fl_Box(0, 0, 1, 1) { box(FL_NO_BOX); }
  Fl_Cursor cursor = FL_CURSOR_DEFAULT;

 protected:
  int handle(int event) override {
    switch (event) {
      case FL_ENTER:
        if (window()) window()->cursor(cursor);
        return 1;
      case FL_LEAVE:
        if (window()) window()->cursor(FL_CURSOR_DEFAULT);
        return 1;
      case FL_PUSH:
        return 1;
      case FL_RELEASE:
        if (Fl::event_inside(this)) do_callback();
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }
};

// A widget's user data is the window's actions, which know its field number.
ControlActions& actions_of(Fl_Widget* w) { return *static_cast<ControlActions*>(w->user_data()); }
int feq_of(Fl_Widget* w) { return actions_of(w).feq_of(w); }

void on_button(Fl_Widget* w, void*) { actions_of(w).user_event(EVENT::Accepted, feq_of(w)); }

void on_check(Fl_Widget* w, void*) {
  actions_of(w).user_checks(feq_of(w), static_cast<Fl_Check_Button*>(w)->value() != 0);
}

void on_radio(Fl_Widget* w, void*) {
  if (static_cast<Fl_Button*>(w)->value()) actions_of(w).user_sets(feq_of(w), {});
}

void on_typed(Fl_Widget* w, void*) {
  const Fl_Input_* input = static_cast<Fl_Input_*>(w);
  actions_of(w).user_typed(feq_of(w), input->value());
}

void on_spin(Fl_Widget* w, void*) {
  auto* spin = static_cast<Fl_Spinner*>(w);
  char text[64];
  std::snprintf(text, sizeof text, spin->format(), spin->value());
  actions_of(w).user_typed(feq_of(w), text);
}

void on_combo(Fl_Widget* w, void*) {
  auto* combo = static_cast<Fl_Input_Choice*>(w);
  actions_of(w).user_typed(feq_of(w), combo->value());
}

void on_choice(Fl_Widget* w, void*) {
  actions_of(w).user_picks_item(feq_of(w), static_cast<Fl_Choice*>(w)->value() + 1);
}

void on_tabs(Fl_Widget* w, void*) {
  auto* tabs = static_cast<Fl_Tabs*>(w);
  if (Fl_Widget* tab = tabs->value()) actions_of(w).user_picks_tab(feq_of(w), feq_of(tab));
}

Fl_Widget* make(const Control& c, ControlActions& actions) {
  switch (c.type()) {
    case CREATE::sstring:
    case CREATE::string:
    case CREATE::prompt:
    case CREATE::image: {
      auto* box = new Text;
      box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP | FL_ALIGN_WRAP);
      return box;
    }
    case CREATE::region: {
      auto* region = new Region;
      region->callback(on_button);
      return region;
    }
    case CREATE::line:
    case CREATE::box:
    case CREATE::ellipse:
      return new Shape(c.type());
    case CREATE::entry: {
      auto* input = new Fl_Input(0, 0, 1, 1);
      input->when(c.get_number(PROP::Imm) ? FL_WHEN_CHANGED | FL_WHEN_RELEASE : FL_WHEN_RELEASE);
      input->callback(on_typed);
      return input;
    }
    case CREATE::text: {
      auto* input = new Fl_Multiline_Input(0, 0, 1, 1);
      input->when(FL_WHEN_RELEASE);
      input->callback(on_typed);
      return input;
    }
    case CREATE::button: {
      auto* button = new Fl_Button(0, 0, 1, 1);
      button->callback(on_button);
      return button;
    }
    case CREATE::check: {
      auto* check = new Fl_Check_Button(0, 0, 1, 1);
      check->callback(on_check);
      return check;
    }
    case CREATE::radio: {
      auto* radio = new Fl_Round_Button(0, 0, 1, 1);
      radio->type(FL_RADIO_BUTTON);
      radio->callback(on_radio);
      return radio;
    }
    case CREATE::option:
    case CREATE::group:
    case CREATE::tab: {
      auto* group = new Fl_Group(0, 0, 1, 1);
      group->end();
      group->resizable(nullptr);
      if (c.type() == CREATE::tab) {
        group->box(FL_THIN_UP_BOX);  // its caption is drawn by the sheet, on the tab
      } else {
        group->box(FL_ENGRAVED_FRAME);
        group->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
      }
      return group;
    }
    case CREATE::sheet: {
      auto* tabs = new Fl_Tabs(0, 0, 1, 1);
      tabs->end();
      tabs->resizable(nullptr);
      tabs->callback(on_tabs);
      return tabs;
    }
    case CREATE::list: {
      auto* list = new ListWidget(0, 0, 1, 1);
      const int feq = c.feq();
      list->on_select = [&actions, feq](int row) { actions.user_picks_row(feq, row); };
      list->on_key = [&actions, feq](int key, int row, int column) { actions.user_list_key(feq, key, row, column); };
      return list;
    }
    case CREATE::droplist: {
      auto* choice = new Fl_Choice(0, 0, 1, 1);
      choice->callback(on_choice);
      return choice;
    }
    case CREATE::combo:
    case CREATE::dropcombo: {
      auto* combo = new Fl_Input_Choice(0, 0, 1, 1);
      combo->when(FL_WHEN_RELEASE | FL_WHEN_CHANGED);
      combo->callback(on_combo);
      return combo;
    }
    case CREATE::spin: {
      auto* spin = new Fl_Spinner(0, 0, 1, 1);
      spin->range(-1e9, 1e9);
      spin->when(FL_WHEN_RELEASE | FL_WHEN_CHANGED);
      spin->callback(on_spin);
      return spin;
    }
    case CREATE::progress: {
      auto* progress = new Fl_Progress(0, 0, 1, 1);
      progress->minimum(0);
      progress->maximum(100);
      progress->selection_color(fl_rgb_color(0x2F, 0x74, 0xD0));
      return progress;
    }
    default:
      return nullptr;
  }
}

int label_width(const std::string& utf8, const FontSpec& font) {
  fl_font(fl_face(font), pixel_size(font.size));
  int w = 0, h = 0;
  fl_measure(utf8.c_str(), w, h, 0);
  return w;
}

// Width and height in pixels of a control whose model leaves them 0.
std::pair<int, int> natural_size(const Control& c, const std::string& label, const FontSpec& font,
                                 const DialogUnits& u) {
  const int text = label_width(label, font);
  switch (c.type()) {
    case CREATE::string:
    case CREATE::prompt:
    case CREATE::sstring:
      return {text + 10, u.px_y(9)};  // labels sit 3 pixels in from each side
    case CREATE::button:
      return {std::max(text + 16, u.px_x(50)), u.px_y(14)};
    case CREATE::check:
    case CREATE::radio:
      return {text + 24, u.px_y(10)};
    case CREATE::entry:
    case CREATE::combo:
    case CREATE::dropcombo:
    case CREATE::droplist:
    case CREATE::spin:
      return {u.px_x(60), u.px_y(12)};
    case CREATE::list:
    case CREATE::text:
      return {u.px_x(120), u.px_y(60)};
    case CREATE::progress:
      return {u.px_x(100), u.px_y(10)};
    default:
      return {u.px_x(50), u.px_y(20)};
  }
}

void show_label(Fl_Widget& widget, const std::string& label, const FontSpec& font) {
  if (!widget.label() || label != widget.label()) widget.copy_label(label.c_str());
  widget.labelfont(fl_face(font));
  widget.labelsize(pixel_size(font.size));
  if (font.colour >= 0) widget.labelcolor(fl_colour(font.colour));
}

void show_input_font(Fl_Input_& input, const FontSpec& font) {
  input.textfont(fl_face(font));
  input.textsize(pixel_size(font.size));
  if (font.colour >= 0) input.textcolor(fl_colour(font.colour));
}

void show_value(Fl_Input_& input, const std::string& utf8) {
  if (utf8 != input.value()) input.value(utf8.c_str());
}

std::vector<std::string> item_texts(Control& c, const FontSpec& font) {
  const ListView view(c);
  std::vector<std::string> items;
  for (int r = 1; r <= view.rows(); ++r) items.push_back(shown_text(view.cell(r, 1), font));
  return items;
}

void show_items(Fl_Menu_& menu, const std::vector<std::string>& items) {
  bool same = menu.size() - 1 == static_cast<int>(items.size());
  for (std::size_t i = 0; same && i < items.size(); ++i) same = menu.text(static_cast<int>(i)) == items[i];
  if (same) return;
  menu.clear();
  for (const auto& item : items) menu.add(menu_path_part(item).c_str(), 0, nullptr, nullptr, 0);
}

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

void show_content(Fl_Widget& widget, Control& c, const FontSpec& font, const Placement& place) {
  Window& w = c.window();
  const std::string text = shown_text(c.get(PROP::Text), font);
  switch (c.type()) {
    case CREATE::sstring:
      show_label(widget, shown_text(entry_text(c), font), font);
      return;
    case CREATE::string:
    case CREATE::prompt:
    case CREATE::option:
    case CREATE::group:
    case CREATE::tab:
      show_label(widget, text, font);
      return;
    case CREATE::button: {
      show_label(widget, text, font);
      Fl_Image* image = c.get(PROP::Icon).empty() ? nullptr : icon(c.get(PROP::Icon), 16);
      widget.image(image);
      widget.align(image && !text.empty() ? FL_ALIGN_IMAGE_NEXT_TO_TEXT | FL_ALIGN_INSIDE : FL_ALIGN_CENTER);
      auto& button = static_cast<Fl_Button&>(widget);
      // Set every time: a button that stops being the default no longer answers Enter.
      const bool cancels = c.get_number(PROP::Std) == 1;
      button.shortcut(c.get_number(PROP::Default) ? FL_Enter : cancels ? FL_Escape : 0);
      return;
    }
    case CREATE::check:
      show_label(widget, text, font);
      static_cast<Fl_Button&>(widget).value(w.value(c.feq()) == c.get(PROP::TrueValue) ? 1 : 0);
      return;
    case CREATE::radio: {
      show_label(widget, text, font);
      Fl_Image* image = c.get(PROP::Icon).empty() ? nullptr : icon(c.get(PROP::Icon), 16);
      widget.image(image);
      widget.align(FL_ALIGN_IMAGE_NEXT_TO_TEXT | FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
      const bool chosen = c.parent() != 0 && right_trimmed(w.value(c.parent())) == right_trimmed(radio_value(c));
      static_cast<Fl_Button&>(widget).value(chosen);
      return;
    }
    case CREATE::image: {
      std::string name = c.get(PROP::Text);
      if (name.empty()) name = c.get(PROP::Icon);
      Fl_Image* image = name.empty() ? nullptr : picture(name);
      if (image && c.get_number(PROP::Width) > 0 && (image->w() != widget.w() || image->h() != widget.h()))
        image = icon(name, std::min(widget.w(), widget.h()));
      widget.image(image);
      widget.label(nullptr);
      widget.align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
      return;
    }
    case CREATE::region: {
      const std::string cursor = c.get(PROP::Cursor);
      static_cast<Region&>(widget).cursor = cursor.find("hand") != std::string::npos || cursor.find("HAND") != std::string::npos
                                                ? FL_CURSOR_HAND
                                                : FL_CURSOR_DEFAULT;
      return;
    }
    case CREATE::line:
    case CREATE::box:
    case CREATE::ellipse: {
      auto& shape = static_cast<Shape&>(widget);
      const std::string colour = c.get(PROP::Color);
      shape.colour = colour.empty() ? 0 : c.get_number(PROP::Color);
      shape.width = std::max(1L, c.get_number(PROP::LineWidth));
      return;
    }
    case CREATE::entry:
    case CREATE::text: {
      auto& input = static_cast<Fl_Input_&>(widget);
      show_input_font(input, font);
      if (Fl::focus() != &input || !input.changed()) show_value(input, shown_text(entry_text(c), font));
      return;
    }
    case CREATE::spin: {
      auto& spin = static_cast<Fl_Spinner&>(widget);
      const int places = decimals_of(c.get(PROP::Text));
      spin.type(places > 0 ? FL_FLOAT_INPUT : FL_INT_INPUT);
      spin.step(std::pow(10.0, -places));
      spin.textfont(fl_face(font));
      spin.textsize(pixel_size(font.size));
      spin.value(use_detail::number_from_text(w.value(c.feq())));
      return;
    }
    case CREATE::list:
      static_cast<ListWidget&>(widget).show_list(c, font, place.units);
      return;
    case CREATE::droplist: {
      auto& choice = static_cast<Fl_Choice&>(widget);
      const auto items = item_texts(c, font);
      show_items(choice, items);
      choice.textfont(fl_face(font));
      choice.textsize(pixel_size(font.size));
      choice.value(selected_item(c, items, font));
      return;
    }
    case CREATE::combo:
    case CREATE::dropcombo: {
      auto& combo = static_cast<Fl_Input_Choice&>(widget);
      show_items(*combo.menubutton(), item_texts(c, font));
      show_input_font(*combo.input(), font);
      if (Fl::focus() != combo.input()) show_value(*combo.input(), shown_text(entry_text(c), font));
      return;
    }
    case CREATE::progress:
      static_cast<Fl_Progress&>(widget).value(static_cast<float>(use_detail::number_from_text(w.value(c.feq()))));
      return;
    case CREATE::sheet: {
      auto& tabs = static_cast<Fl_Tabs&>(widget);
      const int bar = pixel_size(font.size) + 10;
      for (int i = 0; i < tabs.children(); ++i)
        tabs.child(i)->Fl_Widget::resize(tabs.x(), tabs.y() + bar, tabs.w(), std::max(1, tabs.h() - bar));
      Fl_Widget* selected = place.widget_of(static_cast<int>(c.get_number(PROP::Selected)));
      if (selected && selected->parent() == &tabs && tabs.value() != selected) tabs.value(selected);
      return;
    }
    default:
      return;
  }
}

void show_colours(Fl_Widget& widget, Control& c) {
  if (c.get(PROP::Color).empty()) return;
  const Fl_Color colour = fl_colour(c.get_number(PROP::Color));
  switch (c.type()) {
    case CREATE::line:
    case CREATE::box:
    case CREATE::ellipse:
      return;  // their colour is their outline
    case CREATE::tab:
      widget.color(colour);
      widget.selection_color(colour);
      return;
    case CREATE::combo:
    case CREATE::dropcombo:
      static_cast<Fl_Input_Choice&>(widget).input()->color(colour);
      return;
    case CREATE::string:
    case CREATE::prompt:
    case CREATE::sstring:
      static_cast<Fl_Box&>(widget).box(FL_FLAT_BOX);
      widget.color(colour);
      return;
    default:
      widget.color(colour);
  }
}

}  // namespace

bool has_own_widget(int type) {
  return type != CREATE::menu && type != CREATE::item && type != CREATE::menubar && type != CREATE::toolbar;
}

std::string menu_path_part(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '/' || ch == '\\' || ch == '_') out += '\\';
    out += ch;
  }
  return out;
}

bool holds_children(int type) {
  return type == CREATE::option || type == CREATE::group || type == CREATE::sheet || type == CREATE::tab;
}

std::string entry_text(const Control& c) { return right_trimmed(value_shown(c)); }

Fl_Widget* make_control_widget(const Control& c, ControlActions& actions) {
  Fl_Group::current(nullptr);
  Fl_Widget* widget = make(c, actions);
  if (!widget) return nullptr;
  widget->user_data(&actions);
  return widget;
}

void sync_control_widget(Fl_Widget& widget, Control& c, const FontSpec& font, const Placement& place) {
  const DialogUnits& u = place.units;
  const auto [natural_w, natural_h] = natural_size(c, shown_text(c.get(PROP::Text), font), font, u);
  const long w = c.get_number(PROP::Width), h = c.get_number(PROP::Height);
  const int px_w = w > 0 ? (place.pixels ? int(w) : u.px_x(w)) : natural_w;
  const int px_h = h > 0 ? (place.pixels ? int(h) : u.px_y(h)) : natural_h;
  const long x = c.get_number(PROP::Xpos), y = c.get_number(PROP::Ypos);
  const int px_x = place.origin_x + (place.pixels ? int(x) : u.px_x(x));
  const int px_y = place.origin_y + (place.pixels ? int(y) : u.px_y(y));
  // Positions are the window's, not the parent's: moving a group leaves what it holds in place.
  if (c.type() != CREATE::tab && (widget.x() != px_x || widget.y() != px_y || widget.w() != px_w || widget.h() != px_h)) {
    if (holds_children(c.type())) {
      widget.Fl_Widget::resize(px_x, px_y, std::max(1, px_w), std::max(1, px_h));
    } else {
      widget.resize(px_x, px_y, std::max(1, px_w), std::max(1, px_h));
    }
  }
  show_colours(widget, c);
  show_content(widget, c, font, place);
  const std::string tip = shown_text(c.get(PROP::Tip), font);
  if (tip.empty() ? widget.tooltip() != nullptr : (!widget.tooltip() || tip != widget.tooltip()))
    widget.copy_tooltip(tip.empty() ? nullptr : tip.c_str());
  if (c.disabled() == static_cast<bool>(widget.active())) c.disabled() ? widget.deactivate() : widget.activate();
  if (c.type() != CREATE::tab) c.hidden() ? widget.hide() : widget.show();
  widget.redraw();
}

}  // namespace rt
