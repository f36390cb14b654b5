// Robot scripts: a headless run carries out a file of user actions, one a line, the way the robot
// does them, so that a program is used from outside as its user would use it. Message boxes and
// dialogs still take their answers from the answers file.
//
//   # a comment
//   window "Title"             wait until a window with this title (or procedure name) is active
//   menu "File|Open..."        choose a command of the active window's menu bar by its path
//   press "OK"                 press a button, toolbar button, check box or radio by its text
//   type "Lookup" "some text"  type into the entry that follows the prompt "Lookup"
//   select "#4" 3              make row 3 (from 1) of a list the selection
//   choose "#4" 3              as select, then the double click on it
//   tab "General"              show a tab of a sheet
//   key "Alt+F4"               press a key on the active window
//   close                      close the active window as its close box does
//   expect "Entries: 3"        fail unless some control of the active window shows this text
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rt/headless_display.h"

namespace rt {

// A line that cannot be carried out ends the run with this exit status.
inline constexpr int robot_script_exit_code = 4;
// How long a line waits for its window, control, row or command (hundredths of a second).
inline constexpr int robot_script_timeout = 1000;

struct RobotLine {
  int number = 0;    // in the script, from 1
  std::string text;  // as written
  std::string action;
  std::vector<std::string> arguments;  // quotes removed
};

class RobotScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The actions of a script, comments and blank lines left out. Throws RobotScriptError naming the
// line for an unknown action, a wrong number of arguments, a row that is no number or a key
// without a name.
std::vector<RobotLine> parse_robot_script(std::string_view text);
// The key code of a key name such as "Alt+F4", "Ctrl+S", "Enter", "Esc", "F1" or "A"; 0 when the
// name means no key.
int key_code_of(std::string_view name);

// Runs program as thread 1 with the robot carrying out the script beside it on `display`; every
// line is written to transcript before it is carried out. A line that cannot be carried out
// within robot_script_timeout is reported on transcript and ends the program with
// robot_script_exit_code. Returns the program's exit status.
int run_robot_script(const std::vector<RobotLine>& script, std::function<void()> program,
                     std::unique_ptr<HeadlessDisplay> display, std::ostream& transcript);

// How a program runs for its user: when LORVANE_ROBOT names a script, headless with that script
// beside it (answers from LORVANE_ANSWERS, transcript on standard error); otherwise run_program.
// A script that cannot be read or parsed is reported on standard error and gives
// robot_script_exit_code without running the program.
int run_user_program(std::function<void()> program);

}  // namespace rt
