// Whether a control is on the window and can be pressed now.
#pragma once

#include "rt/window.h"

namespace fw {

inline bool usable_control(rt::Window& window, int feq) {
  return feq != 0 && window.find(feq) && window.visible(feq) && window.enabled(feq);
}

}  // namespace fw
