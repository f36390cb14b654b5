// A small program with a message box, a file dialog and, when its first
// argument is "wait", a window left waiting. The headless tests run it as a
// user's script would, with answers and a robot script.
#include <exception>
#include <iostream>
#include <string>

#include "rt/accept.h"
#include "rt/message.h"
#include "rt/programs.h"
#include "rt/robot_script.h"

int main(int argc, char** argv) {
  try {
    rt::set_command_line(argc, argv);
    return rt::run_user_program([] {
      const int pressed = rt::MESSAGE("Save the changes?|The version file was changed.", "Version Log",
                                      rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO + rt::BUTTON::CANCEL,
                                      rt::BUTTON::YES);
      std::string name = "*.ltf";
      const bool chosen = rt::FILEDIALOG("Open a language file", name, "Language files|*.ltf|All files|*.*",
                                         rt::FileDialogFlag::KeepDir);
      std::cout << "button " << pressed << " file " << (chosen ? name : "none") << std::endl;
      if (rt::COMMAND("1") == "wait") {
        rt::Window w("Left open");
        rt::OPEN(w);
        while (rt::ACCEPT()) {
        }
      }
    });
  } catch (const std::exception& e) {
    std::cerr << "sample: " << e.what() << std::endl;
    return 2;
  }
}
