// What the X server is asked directly: whether a desktop can be used (opening FLTK's connection),
// and the screen's resolution; kept apart because the X headers define names that clash with the
// runtime's equates.
#include "rt/fltk_display.h"
#include "src/look.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace rt {

// The first look at the desktop opens the connection the display goes on with: an X server that
// resets when its last client leaves (Xvfb's default) drops a connection made while it resets,
// so no connection is opened only to be closed again.
bool desktop_available() {
  static std::string connected_to;  // the DISPLAY of FLTK's connection, when this opened it
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  if (fl_display && connected_to == name) return true;
  ::Display* connection = XOpenDisplay(name);
  if (!connection) return false;
  if (fl_display) {  // FLTK is connected to another server already (tests change DISPLAY)
    XCloseDisplay(connection);
    return true;
  }
  fl_open_display(connection);
  connected_to = name;
  return true;
}

namespace {

// The desktop's resources as they are now (the root window's property; Xlib's own copy is the
// one read when the connection opened).
std::string resources(::Display* connection) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(connection, DefaultRootWindow(connection), XA_RESOURCE_MANAGER, 0, 1 << 16, False, XA_STRING,
                     &type, &format, &items, &left, &data);
  std::string text = data ? std::string(reinterpret_cast<char*>(data), items) : std::string();
  if (data) XFree(data);
  return text;
}

// The desktop's own setting: the resource Xft.dpi that desktops set for their fonts.
int xft_dpi(::Display* connection) {
  std::istringstream lines(resources(connection));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Xft.dpi:", 0) != 0) continue;
    const double dpi = std::atof(line.c_str() + 8);
    if (dpi > 0) return static_cast<int>(std::lround(dpi));
  }
  return 0;
}

// The screen's pixels across over its width in inches.
int measured_dpi(::Display* connection) {
  const int screen = DefaultScreen(connection);
  const int millimetres = DisplayWidthMM(connection, screen);
  if (millimetres <= 0) return 0;
  return static_cast<int>(std::lround(DisplayWidth(connection, screen) * 25.4 / millimetres));
}

int dpi_in_force = standard_dpi;

}  // namespace

void read_screen_dpi() {
  dpi_in_force = fl_display ? xft_dpi(fl_display) : 0;
  if (dpi_in_force <= 0 && fl_display) dpi_in_force = measured_dpi(fl_display);
  if (dpi_in_force <= 0) dpi_in_force = standard_dpi;
}

int screen_dpi() { return dpi_in_force; }

}  // namespace rt
