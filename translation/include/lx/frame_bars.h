// The bars of a program's frame: its menus and toolbar declared from a table, the window
// commands that act on its MDI children and the clipboard commands.
#pragma once

#include <span>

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

}  // namespace lx
