// Declaring a control of a window at its place: in field order, inside its parent, at a position
// in dialog units.
#pragma once

#include <string_view>

#include "rt/use_variable.h"
#include "rt/window.h"

namespace lxev {

inline int add_at(rt::Window& w, int type, std::string_view text, int parent, int x, int y, int width, int height) {
  const int feq = w.add(type, text, parent);
  rt::SETPOSITION(w, feq, x, y, width, height);
  return feq;
}

inline int bind_at(rt::Window& w, int type, std::string_view picture, rt::UseVariable var, int parent, int x, int y,
                   int width, int height) {
  const int feq = w.add(type, picture, std::move(var), parent);
  rt::SETPOSITION(w, feq, x, y, width, height);
  return feq;
}

}  // namespace lxev
