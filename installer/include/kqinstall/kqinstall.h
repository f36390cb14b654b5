// The installer's program body.
#pragma once

#include <string_view>

namespace kq {

// Runs the installer on a command line (the text after the program name): the version-log
// window when it holds no parameter, else the verb of its first one. True when that verb did
// its work.
bool KQInstall(std::string_view command_line);

}  // namespace kq
