// The application frame StartUp: the menus and toolbar from which every function of LXTA is
// reached, kept in step with the flags of the language file and the dictionary, and the status
// bar with the current files, the date and the time.
#pragma once

namespace rt {
class Window;
}

namespace lxta {

// Runs the frame on the calling thread (thread 1) until it closes.
void StartUp();

namespace frame {

// The frame's menu bar, menus and commands, and its toolbar, in field order.
enum Field : int {
  MENUBAR = -1, FILEMENU = -2, PRINTSETUP = -3, FILEPREFERENCES = -4, EXIT = -5,
  LANGUAGEMENU = -6, SETLANGUAGECODE = -7, OPENLANGFILE = -8, EDITLANGFILE = -9,
  ABANDONLANGFILE = -10, SAVELANGFILE = -11, PRINTLANGFILE = -12, GETSTRINGS = -13,
  DICTIONARYMENU = -14, NEWDICT = -15, ASSIGNDICT = -16, EDITDICT = -17, PRINTDICTFILE = -18,
  EDITMENU = -19, COPY = -20, CUT = -21, PASTE = -22,
  WINDOWMENU = -23, TILE = -24, CASCADE = -25, ARRANGE = -26,
  HELPMENU = -27, HELPINDEX = -28, HELPSEARCH = -29, HELPONHELP = -30, HELPABOUT = -31,
  TOOLBAR = -32, SETUPBUTTON = -33, SELECTLANGFILEBTN = -34, EDITLANGFILEBTN = -35,
  SAVELANGFILEBTN = -36, PRINTLANGFILEBTN = -37, NEWDICTFILEBTN = -38, SELECTDICTFILEBTN = -39,
  EDITDICTFILEBTN = -40, PRINTDICTFILEBTN = -41, SETLANGUAGECODEBTN = -42
};

// Status-bar zones the program writes.
inline constexpr int LangFileZone = 2;
inline constexpr int DictFileZone = 3;
inline constexpr int DateZone = 4;
inline constexpr int TimeZone = 5;

// Declares the frame's window: menus, toolbar, status bar and timer.
void build_window(rt::Window& w);
// Enables and disables the commands, and fills status zones 2 to 4, from the flags.
void update_commands(rt::Window& w);

}  // namespace frame

}  // namespace lxta
