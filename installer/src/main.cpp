// kqinstall: installs add-ons into the development environment from a command line.
#include <iostream>
#include <stdexcept>

#include "kqinstall/kqinstall.h"
#include "rt/nls_runtime.h"
#include "rt/programs.h"
#include "rt/robot_script.h"
#ifdef KQINSTALL_DESKTOP
#include "rt/fltk_display.h"
#endif

// A command line that set_command_line refuses ends the program with code 1 before any work
// starts, and its reason goes to standard error.
int main(int argc, char** argv) {
#ifdef KQINSTALL_DESKTOP
  rt::register_fltk_display();
#endif
  rt::nls::use_system_code_page();
  try {
    rt::set_command_line(argc, argv);
  } catch (const std::invalid_argument& refused) {
    std::cerr << "kqinstall: " << refused.what() << std::endl;
    return 1;
  }
  bool done = false;
  // A nonzero code from run_user_program is returned as it is. Otherwise KQInstall's result
  // decides the code: true gives 0 and false gives 1.
  const int code = rt::run_user_program([&done] { done = kq::KQInstall(rt::COMMAND()); });
  if (code != 0) return code;
  return done ? 0 : 1;
}
