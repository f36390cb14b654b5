// kqinstall: installs add-ons into the development environment from a command line.
#include "kqinstall/kqinstall.h"
#include "kqinstall/os_command.h"
#include "rt/thread.h"

int main(int argc, char** argv) {
  const std::string command_line = kq::command_text(argc, argv);
  bool done = false;
  const int code = rt::run_program([&] { done = kq::KQInstall(command_line); });
  if (code != 0) return code;
  return done ? 0 : 1;
}
