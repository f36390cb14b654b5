// The application frame Main: the commands of LXEV in its menus, and the dictionary in use in its
// status bar.
#pragma once

namespace rt {
class Window;
}

namespace lxev {

// Runs the frame on thread 1 until it closes.
void Main();

namespace frame {

// The menu bar and its menus and commands, in field order.
enum Field : int {
  MENUBAR = -1, FILEMENU = -2, PREFERENCES = -3, PRINTSETUP = -4, EXIT = -5,
  EDITMENU = -6, CUT = -7, COPY = -8, PASTE = -9,
  ENVIRONMENTFILESMENU = -10, ENVIRONMENTFILES = -11, ENVIRONMENTFILESNLSFILES = -12,
  DICTIONARY = -13, DICTIONARYFILE = -14, DICTIONARYEDITDICTIONARY = -15,
  WINDOWMENU = -16, TILE = -17, CASCADE = -18, ARRANGE = -19,
  HELPMENU = -20, HELPINDEX = -21, HELPSEARCH = -22, HELPONHELP = -23, HELPABOUT = -24
};

// The status-bar zone of the dictionary.
inline constexpr int DictionaryZone = 2;

// Declares the frame's window: menus, status bar and timer.
void build_window(rt::Window& w);
// The dictionary in the status bar, and the commands enabled as the program's state allows.
void update_status(rt::Window& w);
void update_commands(rt::Window& w);

}  // namespace frame

}  // namespace lxev
