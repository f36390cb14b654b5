// One widget per control of the model: made for its kind, then kept in step
// with its properties. What the user does with a widget goes back through
// ControlActions.
#pragma once

#include <FL/Fl_Widget.H>

#include <functional>
#include <string>
#include <string_view>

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
  virtual void user_event(int event, int feq, int keycode = 0) = 0;
  virtual void user_picks_row(int feq, int row) = 0;
  virtual void user_list_key(int feq, int keycode, int row, int column) = 0;
  virtual void user_picks_tab(int sheet, int tab) = 0;
  virtual void user_picks_item(int feq, int index) = 0;  // drop list, combo: 1-based
  // The field number of a control's widget (0 for none).
  virtual int feq_of(const Fl_Widget* widget) const = 0;
};

// The widget for a control, not yet placed (sync_control_widget places it).
Fl_Widget* make_control_widget(const Control& c, ControlActions& actions);

struct Placement {
  DialogUnits units;
  int origin_x = 0;  // where the window's client area starts
  int origin_y = 0;
  bool pixels = false;  // the window's positions are pixels, not dialog units
  std::function<Fl_Widget*(int feq)> widget_of;  // the widgets of other controls
};

// Shows the control's properties on its widget: place, size, visibility,
// enabling, texts, font, colours, value.
void sync_control_widget(Fl_Widget& widget, Control& c, const FontSpec& font, const Placement& place);

// Whether a control of this kind is drawn by a widget of its own (menus and
// toolbar contents are drawn by their bars).
bool has_own_widget(int type);
// Whether a widget of this kind holds the widgets of the controls inside it.
bool holds_children(int type);

// A text as one part of an FLTK menu path: "/" (a submenu), "\" and "_" (a
// divider) are escaped so that the item shows them as written.
std::string menu_path_part(const std::string& text);

// The value shown by an entry-like control: its value through its picture.
std::string entry_text(const Control& c);

}  // namespace rt
