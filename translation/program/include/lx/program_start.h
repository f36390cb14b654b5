// How every program of the suite starts (LXTA, LXEV, the source manager's main program): the
// runtime set up for the user's locale and desktop, the program's body run as thread 1, the
// process-wide picture and environment objects, and the program's working directory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lx/environment_settings.h"
#include "lx/locale_record.h"
#include "lx/string_case.h"
#include "rt/ui_equates.h"

namespace fw {
class FuzzyClass;
class INIClass;
}  // namespace fw

namespace lx {

// The process-wide picture (locale), environment-setting and string-case objects of a program.
extern LXPICCT LXPic;
extern LXENVCT LXEnv;
extern LXCHRCT LXChr;

// Runs a program of the suite: makes a write beyond the file-size limit fail as on a full disk
// (SIGXFSZ ignored), applies the Windows locale to the runtime, registers the desktop display,
// makes an environment file's run-time messages (CLAMSGn) the texts of file errors, keeps the
// command line for COMMAND, then runs body as thread 1 (beside a robot script when
// LORVANE_ROBOT names one). Returns the exit status; a failure that escapes the program is
// written to standard error under the program's name and gives 2. A run that is not headless (no
// robot script, LORVANE_DISPLAY unset or "fltk") without a desktop that opens is told so on
// standard error, with how to run it headless, and gives 2 before body starts.
int run_suite_program(std::string_view program, int argc, char** argv, std::function<void()> body);

// LXEnv bound to the program's translation object LXTrn with the programs' flags (0x11FF) and
// the picture object, then applied to the runtime.
void apply_environment_settings(LXPICCT& picture);

// A program's set-up of each thread (its file managers): `start` runs on every thread but
// thread 1 as it starts (the program body sets thread 1 up itself), `end` on every thread as it
// ends, while the object lives.
class ThreadSetup {
 public:
  ThreadSetup(std::function<void()> start, std::function<void()> end);
  ~ThreadSetup();
  ThreadSetup(const ThreadSetup&) = delete;
  ThreadSetup& operator=(const ThreadSetup&) = delete;

 private:
  int start_hook_;
  int end_hook_;
};

// The objects every program body starts with: the help file named, GlobalErrors with a status
// object, GlobalTranslator, the fuzzy matcher (option 1 on, option 2 off) and the INI object on
// ini_file.
void start_program_objects(std::string_view help_file, fw::INIClass& ini, std::string_view ini_file,
                           fw::FuzzyClass& fuzzy);
// Their end, once the windows of other threads have closed: the INI object updated and killed,
// the fuzzy matcher and GlobalTranslator killed.
void end_program_objects(fw::INIClass& ini, fw::FuzzyClass& fuzzy);

// The preferences windows' refusal: while a window is open on a thread other than the frame's
// (thread 1) and the caller's, the user is told "Please close all other active windows before
// calling this procedure" (caption "Other Windows Open", the icon given, OK) and the result is
// true. A robot's thread has no windows, so it does not count.
bool refuse_while_other_windows_open(std::string_view icon = rt::ICON::Asterisk);

// The folder an installed program keeps its working files in: $XDG_DATA_HOME/lorvane/<program>
// (default ~/.local/share/lorvane/<program>).
std::string data_folder(std::string_view program);

// A file the program ships beside its executable (its pictures), by full name.
std::string beside_program(std::string_view name);

// Whether the current directory is the program's own place: the folder of its executable, or its
// data folder.
bool started_at_home(std::string_view program);

// The working-directory rule of the programs: started at home, the current directory is the
// working directory and is recorded in WIN.INI, section "KQ Lorvane V5", under `key`; otherwise
// the directory recorded there is used, and when none is, the user is told `not_found` (caption
// "Invalid Working Directory", the icon given, OK) and the current directory is used. The working
// directory is made current and returned. What writers of WIN.INI that are gone left beside it
// is removed first (rt::remove_left_beside).
std::string establish_working_directory(std::string_view program, std::string_view key, std::string_view not_found,
                                        std::string_view icon);

}  // namespace lx
