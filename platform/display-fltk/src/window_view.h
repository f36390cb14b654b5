// One model window on the desktop: a top-level window, or an MDI child
// inside the application frame; with its menu bar, toolbar, controls and
// status bar.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/display.h"
#include "rt/window.h"
#include "src/control_views.h"

namespace rt {

class WindowView;

// What a window view asks of the display it belongs to.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual void mdi_command(int command) = 0;
  // Before a clipboard command: takes a move of the keyboard focus not taken yet, and what the user
  // typed into the control that has it, whichever window holds it.
  virtual void settle_focus() = 0;
  // The frame's size changed: its maximised MDI children fill its area again.
  virtual void frame_resized(WindowView& frame) = 0;
};

class WindowView : public ControlActions {
 public:
  // mdi_area: the frame's client area when the window is an MDI child.
  WindowView(Window& model, ViewHost& host, Fl_Group* mdi_area);
  ~WindowView() override;

  Window& model() const { return model_; }
  Fl_Double_Window& window() const { return *window_; }
  // What moves and raises as one: the child frame of an MDI child, else the window.
  Fl_Group& outer() const;
  bool mdi_child() const { return child_frame_ != nullptr; }
  Fl_Group* mdi_area() const { return mdi_area_; }
  Fl_Widget* widget(int feq) const;
  int feq_of(const Fl_Widget* widget) const;  // 0 when none of this window's

  void show();
  void changed(int feq);
  // The user closes the window or resizes it (a window covered by another of its thread takes
  // the news when that one has closed: take_pending_resize).
  void user_closes();
  void user_resized();
  void user_moved();
  void take_pending_resize();
  // A window with a smallest size can be resized by the user; an MDI child by its border, and
  // maximised to fill the frame's area.
  bool resizable() const;
  void user_resizes(int w, int h);  // an MDI child's new size, its title bar and border included
  void maximise(bool on);
  bool maximised() const { return maximised_; }
  void fill_frame();  // a maximised MDI child: the frame's whole area, as it is now
  // Focus events: posted when the window can take them, else dropped quietly.
  void notify(int event, int feq);
  // Keyboard focus. SELECT moves it to a control (not while a modal window is over this one); a
  // window opened or uncovered takes it back on the control it had last, else the one SELECTed,
  // else the first control that takes it (a frame leaves it to its MDI children).
  void focus_control(int feq);
  // False when the window is not shown or is a frame.
  bool take_focus();
  // A key the window's controls did not use: an alert key of the window (field 0) or else of its
  // focused control, else the key of a button (Escape: the cancel button, or a dialog's only
  // button when it is the default), which it presses. False when unused.
  bool user_key(int keycode);
  // F10 no control or button takes: the menu bar's first menu, opened with its first item lit.
  bool open_first_menu();
  // Tab and Shift+Tab: the focus to the next (previous) control in field order that takes it,
  // from the last to the first (the first to the last). False when no control takes it.
  bool tab(bool forward);
  // The status-bar message of what is under the mouse or has focus.
  void show_message(const std::string& utf8);
  // Enter on a default button takes what the focused entry holds first.
  void commit_typing();
  void collapse(bool collapsed);
  // MDI children: placed by the frame's Tile, Cascade and Arrange Icons.
  void move_to(int x, int y);
  void resize_to(int w, int h);
  bool collapsed() const { return collapsed_; }
  // Clipboard commands: what is selected in an entry, text box or combo (nothing for other
  // kinds), and its text shown again after the model changed it, the caret before character `caret`.
  std::optional<TextSelection> text_selection(int feq) const;
  void text_edited(int feq, std::size_t caret);

  // ControlActions
  void user_sets(int feq, std::string_view value) override;
  void user_checks(int feq, bool on) override;
  void user_typed(int feq, const std::string& shown) override;
  void user_refused(int feq, char32_t unheld, int code_page) override;
  void user_event(int event, int feq, int keycode = 0) override;
  void user_picks_row(int feq, int row) override;
  void user_list_key(int feq, int keycode, int row, int column) override;
  void user_picks_tab(int sheet, int tab) override;
  void user_picks_item(int feq, int index) override;

 private:
  void reconcile();
  bool is_control_widget(const Fl_Widget* w) const;
  // Menus, items, the bars and what they hold are drawn by the bars.
  bool drawn_by_a_bar(const Control& c) const;
  bool takes_tab(const Control& c) const;
  bool focus_by_tab(int feq);
  void sync_control(int feq);
  void place_over_list_cell(const Control& c, Fl_Widget& w);
  // The window itself: title, size, first place, visibility, resizing, bars.
  void sync_window();
  void show_title();
  std::pair<int, int> client_size() const;  // the model's, else fitting the controls
  void apply_size(int w, int h);            // the window's, bars included
  std::pair<int, int> fitted(int w, int h) const;
  void place_on_screen(bool model_moved);
  void show_or_hide();
  void set_size_range();
  void size_child_frame(int w, int h);  // MDI children: frame, title bar, window
  void rebuild_menus();
  void forget_item_icons();
  void rebuild_toolbar();
  void sync_status();
  void layout_bars();
  bool shows_menu_bar() const;
  bool shows_toolbar() const;
  bool shows_status_bar() const;
  int bars_height() const;
  int status_zones() const;
  Fl_Group& parent_for(const Control& c);
  Placement placement() const;
  int bar_control(int type) const;

  Window& model_;
  ViewHost& host_;
  Fl_Group* mdi_area_ = nullptr;   // frames: where MDI children live
  Fl_Group* child_frame_ = nullptr;  // MDI children: title bar and window
  Fl_Double_Window* window_ = nullptr;
  Fl_Menu_Bar* menu_bar_ = nullptr;
  Fl_Group* toolbar_ = nullptr;
  Fl_Group* client_ = nullptr;
  Fl_Group* status_ = nullptr;
  Fl_Group* parked_ = nullptr;  // hidden tabs, out of their sheets
  std::map<int, ControlWidget*> widgets_;  // owned by their FLTK groups
  std::vector<const char*> icon_items_;  // the texts of the menu's items that show an icon
  std::string message_;  // zone 1 while something with a message is pointed at
  DialogUnits units_;
  int applied_w_ = -1, applied_h_ = -1;
  std::optional<std::pair<long, long>> model_place_;  // the model's Xpos and Ypos applied last
  std::pair<int, int> placed_at_{-1, -1};             // where the window was placed last
  bool telling_size_ = false;  // the model is being told the window's size: none to apply meanwhile
  bool telling_place_ = false;  // the model is being told the window's place: nothing to show
  bool collapsed_ = false;
  bool shown_once_ = false;  // opened: shown unless hidden
  int last_focused_ = 0;     // the control that had the keyboard focus last
  int expanded_h_ = 0;
  bool resize_pending_ = false;
  bool maximised_ = false;
  struct Bounds {
    int x, y, w, h;
  };
  Bounds restored_{};  // a maximised MDI child's place before
  struct UserSize {
    long du_w = -1, du_h = -1;  // the model's measures for it
    int px_w = 0, px_h = 0;
  };
  UserSize user_size_;  // the client size the user gave last
  struct UserPlace {
    long du_x = -1, du_y = -1;  // the model's measures for it
    int px_x = 0, px_y = 0;
  };
  UserPlace user_place_;  // the place on the screen the user gave last
};

}  // namespace rt
