// Whether a desktop can be used, asked of the X server directly; kept apart
// because the X headers define names that clash with the runtime's equates.
#include "rt/fltk_display.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace rt {

bool desktop_available() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  ::Display* connection = XOpenDisplay(name);
  if (!connection) return false;
  XCloseDisplay(connection);
  return true;
}

}  // namespace rt
