#include "kqinstall/os_command.h"

#include <spawn.h>

#include <cstring>

#include "rt/paths.h"

extern char** environ;

namespace kq {

constexpr int kCannotStart = -4;

std::string command_text(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!text.empty()) text += ' ';
    const bool group = arg.empty() || arg.find(' ') != std::string_view::npos;
    text += group ? "\"" + std::string(arg) + "\"" : std::string(arg);
  }
  return text;
}

int start_program(std::string_view program, std::string& error) {
  std::string path = rt::native_path(program);
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  // The program is started by its path alone: nothing of its name reaches a shell.
  const int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  if (rc == 0) return 0;
  error = std::strerror(rc);
  return kCannotStart;
}

}  // namespace kq
