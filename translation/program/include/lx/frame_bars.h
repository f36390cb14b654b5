// The bars of a program's frame: its menus and toolbar declared from a table, the window
// commands that act on its MDI children, the clipboard commands and the help commands; and how
// another thread tells the frame that the flags its commands follow have changed.
#pragma once

#include <span>

#include "fw/window_manager.h"
#include "rt/events.h"

namespace rt {
class Window;
}

namespace lx {

// One control of the bars: a menu bar, a menu, a menu item, a toolbar or a button (CREATE::),
// its text and its tip.
struct BarControl {
  int type;
  const char* text;
  const char* tip = "";
};

// Declares the controls in order: a menu in the menu bar before it, an item in the menu before
// it, a button in the toolbar before it.
void add_bar_controls(rt::Window& w, std::span<const BarControl> controls);

// The frame's Tile, Cascade and Arrange Icons commands act on its MDI children when the desktop
// display is part of the build; without it they reach the program as plain commands.
void set_window_commands(rt::Window& frame, int tile, int cascade, int arrange);

// The frame's Cut, Copy and Paste commands act on the control the user is typing in, whichever
// window holds it, and never reach the program.
void set_clipboard_commands(rt::Window& frame, int cut, int copy, int paste);

// The frame's Contents, Search for Help On... and How to Use Help open the program's help file;
// the frame adds them as one of its components (AddItem).
class HelpCommands : public fw::WindowComponent {
 public:
  HelpCommands(int contents, int search, int how_to_use)
      : contents_(contents), search_(search), how_to_use_(how_to_use) {}
  int TakeEvent() override;

 private:
  int contents_;
  int search_;
  int how_to_use_;
};

// The event a thread posts to the frame's thread (thread 1) when it changed a flag that the
// frame's commands follow (a browse opened or closed, a dictionary chosen), so that they follow
// it in that event rather than at the frame's next timer event.
inline constexpr int FlagsChanged = rt::EVENT::User + 1;
// Posts it from any thread but the frame's own (whose commands follow after each of its events).
void post_flags_changed();

}  // namespace lx
