// What each kind of control can do, by its type number (CREATE::): one table that the window
// model, the robot, the displays, the clipboard commands and the framework ask.
#pragma once

namespace rt {

struct ControlKind {
  bool bar = false;         // a menu bar or a toolbar: holds menus, items and buttons
  bool typed = false;       // typed into: entry, spin box, text box, combo, drop combo
  bool pictured = false;    // shows its value through the picture in its Text: what is typed into, and a
                            // picture string
  bool input = false;       // takes a value from the user: what is typed into, check box, option, drop list
  bool grows = false;       // takes a resized window's extra space: list, sheet, text box
  bool edits_text = false;  // what cut, copy and paste act on: entry, text box, combo, drop combo
};

// The kind of a control type; a type the table does not know can do none of these.
const ControlKind& control_kind(int type);

}  // namespace rt
