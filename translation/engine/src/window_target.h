// The window an operation works on: the one given, or the current target window of this thread.
#pragma once

#include "rt/accept.h"
#include "rt/window.h"

namespace lx {

// Null when none is given and this thread has no open window.
inline rt::Window* window_or_target(rt::Window* w) { return w ? w : rt::find_target(); }

}  // namespace lx
