// Placing controls: position and size in dialog units.
#pragma once

#include "rt/window.h"

namespace lxta {

inline void place(rt::Window& w, int feq, int x, int y, int width, int height) {
  rt::Control& c = w[feq];
  c.set(rt::PROP::Xpos, x);
  c.set(rt::PROP::Ypos, y);
  c.set(rt::PROP::Width, width);
  c.set(rt::PROP::Height, height);
}

// Key codes the windows alert.
inline constexpr int EscKey = 0x1B;

}  // namespace lxta
