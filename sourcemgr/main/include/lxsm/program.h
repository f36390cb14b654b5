// The source manager's main program: its body, its frame and the commands the frame offers.
#pragma once

#include <string_view>

#include "fw/fuzzy_class.h"
#include "fw/ini_class.h"
#include "lxsm/libraries.h"

namespace lxsm::program {

// The main program's INI object, on "LXSM.INI" beside WIN.INI; LXSMB:INIT gives it to the
// libraries, whose windows keep their positions in it. And its fuzzy matcher.
extern fw::INIClass INIMgr;
extern fw::FuzzyClass FuzzyMatcher;

// The body of lxsm, run as thread 1: G:PROGRAMPATH becomes program_folder (the folder of the
// program's executable); LxSmB is loaded and LXSMB:INIT called with the program's error and
// INI objects; then the frame runs, again while G:RESTART asks for it, or, with an export name,
// that export runs once after the frame's start steps. At the end, once the windows of other
// threads have closed, LXSMB:KILL, and LxSmB is unloaded. Throws std::runtime_error for an
// export name that no library offers, or a library that cannot be loaded.
void LXSM(std::string_view program_folder, std::string_view export_name = {});

// What the frame does each time it starts: the preferences read, the picture object, the
// translation of the user interface (LXTrn bound to G:LXSMLF and loaded), the hooks, the error
// object, the environment settings of the user language and the data paths.
void start_steps(const Libraries& libraries);

// The menu commands of the frame: each names the window it opens by that window's title, and
// the export that opens it. Commands whose export no library offers are not shown.
struct Command {
  const char* menu;
  const char* text;
  const char* export_name;
  bool own_thread;  // started on a thread of its own, else run on the frame's thread
};
extern const Command commands[];
extern const int command_count;

// Carries out a command on the calling thread, as the frame does.
void run_command(const Libraries& libraries, const Command& command);
// The command of that export; null when the frame has none.
const Command* command_of(std::string_view export_name);

// The frame: an application window with the commands in its menus. Event 1026 posted to thread
// 1 (by the project browse) carries a project id as its control number: that project becomes
// thread 1's PROJECTS record and PRO:FileListP040705 merges its text files.
// (MergeEvent, lxsmf/globals.h).
void Frame(const Libraries& libraries);

}  // namespace lxsm::program
