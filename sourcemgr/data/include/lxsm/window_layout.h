// Declaring a control at its place: position and size in dialog units.
#pragma once

#include <string_view>

#include "rt/use_variable.h"
#include "rt/window.h"

namespace lxsm {

// Declares a control (bound to a variable, in the second form) and places it; returns its field
// number.
inline int add_at(rt::Window& w, int type, std::string_view text, int parent, int x, int y, int width, int height) {
  const int feq = w.add(type, text, parent);
  rt::SETPOSITION(w, feq, x, y, width, height);
  return feq;
}
inline int add_at(rt::Window& w, int type, std::string_view text, rt::UseVariable var, int parent, int x, int y,
                  int width, int height) {
  const int feq = w.add(type, text, std::move(var), parent);
  rt::SETPOSITION(w, feq, x, y, width, height);
  return feq;
}

}  // namespace lxsm
