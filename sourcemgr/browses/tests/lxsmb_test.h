// LxSmB's tests load it the main program's way and unload it before the process ends, so that
// its detach steps (the tag shutdown) run while the platform's objects still exist, as they do
// in the program. Its windows are called through its exports.
#pragma once

#include <string_view>

#include "lxsm/libraries.h"

namespace lxsm::test {

// LxSmB (with LxSmP and LxSmU), loaded at first use and unloaded when the tests end.
const program::Libraries& libraries();
// Calls an export without arguments.
void call(std::string_view export_name);

}  // namespace lxsm::test
