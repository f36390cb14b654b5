/*
 * Builds a frame's menu bar, menus and tool bar from a table of controls, gives the window and
 * clipboard items the runtime's standard actions, opens help from the help items, and lets other
 * threads post FlagsChanged. add_bar_controls creates the controls in table order, so each row
 * must come after the bar or menu it belongs to. The window commands are set only when the desktop
 * display is built in.
 */
#include "lx/frame_bars.h"

#include "rt/accept.h"
#include "rt/programs.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "rt/window.h"
#if __has_include("rt/fltk_display.h")
#include "rt/fltk_display.h"
#define LX_DESKTOP_DISPLAY 1
#endif

namespace lx {

// Each row's parent is the newest control of the kind above it: a menu goes under the last
// menubar, an item under the last menu, a button under the last toolbar, and anything else at top
// level (0). With rows menubar, menu "&Help", item "&Contents", Contents lands in the Help menu;
// an item that comes before any menu gets parent 0.
void add_bar_controls(rt::Window& w, std::span<const BarControl> controls) {
  int menubar = 0;
  int menu = 0;
  int toolbar = 0;
  for (const BarControl& c : controls) {
    const int parent = c.type == rt::CREATE::menu     ? menubar
                       : c.type == rt::CREATE::item   ? menu
                       : c.type == rt::CREATE::button ? toolbar
                                                      : 0;
    const int feq = w.add(c.type, c.text, parent);
    // tip is dereferenced, so every row needs a string there; an empty one leaves the Tip property
    // unset.
    if (*c.tip) w[feq].set(rt::PROP::Tip, c.tip);
    if (c.type == rt::CREATE::menubar) menubar = feq;
    if (c.type == rt::CREATE::menu) menu = feq;
    if (c.type == rt::CREATE::toolbar) toolbar = feq;
  }
}

// Without the desktop display the three field numbers are ignored.
void set_window_commands([[maybe_unused]] rt::Window& frame, [[maybe_unused]] int tile, [[maybe_unused]] int cascade,
                         [[maybe_unused]] int arrange) {
#ifdef LX_DESKTOP_DISPLAY
  frame[tile].set(rt::PROP::Std, rt::MDI_COMMAND::Tile);
  frame[cascade].set(rt::PROP::Std, rt::MDI_COMMAND::Cascade);
  frame[arrange].set(rt::PROP::Std, rt::MDI_COMMAND::ArrangeIcons);
#endif
}

void set_clipboard_commands(rt::Window& frame, int cut, int copy, int paste) {
  frame[cut].set(rt::PROP::Std, rt::CLIPBOARD_COMMAND::Cut);
  frame[copy].set(rt::PROP::Std, rt::CLIPBOARD_COMMAND::Copy);
  frame[paste].set(rt::PROP::Std, rt::CLIPBOARD_COMMAND::Paste);
}

int HelpCommands::TakeEvent() {
  const int field = rt::FIELD();
  // Only an accepted event on one of the three help items opens help; every other event passes,
  // and Benign is returned either way.
  if (rt::event() == rt::EVENT::Accepted && (field == contents_ || field == search_ || field == how_to_use_))
    rt::HELP();
  return fw::Level::Benign;
}

void post_flags_changed() {
  // On thread 1 this does nothing; any other thread posts FlagsChanged.
  if (rt::THREAD() != 1) rt::POST(FlagsChanged, 0, 1);
}

}  // namespace lx
