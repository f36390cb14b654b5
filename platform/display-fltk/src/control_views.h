// One widget per control of the model, of a class for its kind (a small
// subclass of the FLTK widget that shows that kind): made for the control,
// then kept in step with its properties. What the user does with a widget
// goes back through ControlActions.
#pragma once

#include <FL/Fl_Image.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/window.h"
#include "src/look.h"

namespace rt {

class ControlActions {
 public:
  virtual ~ControlActions() = default;
  // The user changed a control's value (ANSI text of the value).
  virtual void user_sets(int feq, std::string_view value) = 0;
  virtual void user_checks(int feq, bool on) = 0;
  // The user typed into an entry-like control and left it (UTF-8 as shown).
  virtual void user_typed(int feq, const std::string& shown) = 0;
  // The user typed or pasted a character the control's code page cannot hold; it was not taken.
  virtual void user_refused(int feq, char32_t unheld, int code_page) = 0;
  virtual void user_event(int event, int feq, int keycode = 0) = 0;
  virtual void user_picks_row(int feq, int row) = 0;
  virtual void user_list_key(int feq, int keycode, int row, int column) = 0;
  virtual void user_picks_tab(int sheet, int tab) = 0;
  virtual void user_picks_item(int feq, int index) = 0;  // drop list, combo: 1-based
};

// Where the controls of a window go on the screen.
struct Placement {
  DialogUnits units;
  int origin_x = 0;  // where the window's client area starts
  int origin_y = 0;
  bool pixels = false;  // the window's positions are pixels, not dialog units
  std::function<Fl_Widget*(int feq)> widget_of;  // the widgets of other controls

  // A position or size of the model in pixels, across and down.
  int across(long v) const { return pixels ? static_cast<int>(v) : units.px_x(v); }
  int down(long v) const { return pixels ? static_cast<int>(v) : units.px_y(v); }
};

// What the widget of every kind of control does.
class ControlWidget {
 public:
  ControlWidget(int feq, ControlActions& actions) : feq_(feq), actions_(actions) {}
  virtual ~ControlWidget() = default;
  ControlWidget(const ControlWidget&) = delete;
  ControlWidget& operator=(const ControlWidget&) = delete;

  virtual Fl_Widget& widget() = 0;
  int feq() const { return feq_; }

  // Shows the control's properties on the widget: place, size, colour,
  // texts, font, value, tip, enabling and visibility.
  void sync(Control& c, const FontSpec& font, const Placement& place);

 protected:
  // Width and height in pixels for a control whose model leaves them 0.
  virtual std::pair<int, int> natural_size(const Control& c, const FontSpec& font, const DialogUnits& u) const;
  virtual void set_bounds(int x, int y, int w, int h);
  // The control's Color property.
  virtual void show_colour(Fl_Color colour);
  // The colour the kind shows while the control has no Color property.
  virtual Fl_Color own_colour() { return widget().color(); }
  // Back to that colour when the Color property is taken away.
  virtual void show_own_colour(Fl_Color own) { show_colour(own); }
  // What the kind shows: its texts, font, value and own properties.
  virtual void show_content(Control& c, const FontSpec& font, const Placement& place) = 0;
  virtual void show_hidden(bool hidden);

  ControlActions& actions() const { return actions_; }

 private:
  int feq_;
  ControlActions& actions_;
  std::optional<Fl_Color> own_colour_;  // kept while a Color property is shown
};

// The widget for a control, not yet placed (sync places it); nullptr for the
// kinds drawn by their bars (menus, items, the bars themselves) and windows.
// The widget belongs to the FLTK group it is added to.
ControlWidget* make_control_widget(const Control& c, ControlActions& actions);

// The icon of a control, menu item or toolbar button, icon_size() square; nullptr for none.
Fl_Image* control_icon(const Control& c);

// The cells a drop list's or combo's item shows (UTF-8), from the item's text.
std::vector<std::string> item_cells(std::string_view item_text);

// A text as one part of an FLTK menu path: "/" (a submenu), "\" and "_" (a
// divider) are escaped so that the item shows them as written.
std::string menu_path_part(const std::string& text);

}  // namespace rt
