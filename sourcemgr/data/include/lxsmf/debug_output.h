// The program's debug channel, where the system's debugger output would go. LORVANE_DEBUG
// switches it on: "stderr" writes to standard error, any other value names a file that lines are
// appended to; unset or empty, nothing is written.
#pragma once

#include <string_view>

namespace lxsm {

// One line on the debug channel.
void OutputDebugStringA(std::string_view text);

}  // namespace lxsm
