// The window an operation works on: the one given, or the current target window of this thread.
#pragma once

#include <stdexcept>

#include "rt/accept.h"
#include "rt/window.h"

namespace lx {

// Null when none is given and this thread has no open window.
inline rt::Window* window_or_target(rt::Window* w) {
  if (w) return w;
  try {
    return &rt::target();
  } catch (const std::logic_error&) {
    return nullptr;
  }
}

}  // namespace lx
