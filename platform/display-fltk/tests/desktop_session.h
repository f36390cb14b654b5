// Test support for the desktop display: a private X server (Xvfb) on a free
// display number, real input through the XTest extension, screenshots of
// windows as PNG files, and small picture files written for the tests.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class Fl_Input_;
class Fl_Widget;
struct _XDisplay;
class Fl_Window;

namespace rt::testing {

class Xvfb {
 public:
  // Starts Xvfb (a screen of 2048x1536 at 96 dpi) and points DISPLAY at it; started() is false
  // when it cannot start (not installed, no free display number).
  Xvfb();
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  bool started() const { return pid_ > 0; }
  const std::string& why_not() const { return why_not_; }

 private:
  pid_t pid_ = -1;
  std::string why_not_;
  std::string previous_display_;
  bool had_display_ = false;
};

// The desktop's resolution for fonts (its Xft.dpi resource), as a user's desktop sets it, on the
// server DISPLAY names; a display opened afterwards follows it.
void set_desktop_dpi(int dpi);

// Input as a person gives it, through the X server.
void click(Fl_Widget& widget, int button = 1);
// Moves the mouse over a widget: without a window manager, keys go where the mouse is.
void point_at(Fl_Widget& widget);
// Clicks (clicks times) at a point given in the coordinates of a widget's window.
void click_at(Fl_Widget& in_window_of, int x, int y, int button = 1, int clicks = 1);
// Drags with the left button from one point to another, both in the coordinates of a widget's window.
void drag(Fl_Widget& in_window_of, int from_x, int from_y, int to_x, int to_y);
// Gives a top-level window a new size, as a window manager does when the user drags its border or
// maximises it.
void resize_as_window_manager(Fl_Window& window, int w, int h);
// Moves a top-level window to a place on the screen, as a window manager does when the user drags
// its title bar.
void move_as_window_manager(Fl_Window& window, int x_root, int y_root);
void type_text(const std::string& ascii);
// Where a text shown from the start of an input ends, across its window.
int text_x(Fl_Input_& input, const std::string& utf8);
void press_key(unsigned long keysym, bool with_alt = false);
// Types the character of a keysym the keyboard may not have (Cyrillic_zhe on a U.S. keyboard):
// it is put on a free key first.
void type_keysym(unsigned long keysym);
// Keys held down together, in this order, and let go in the other (Shift+F2: XK_Shift_L, XK_F2).
void press_keys(std::initializer_list<unsigned long> keysyms);

// Another program on the X server, for the clipboard: it asks the clipboard's owner for its
// text, or owns the clipboard with a text of its own. poll() takes what the server sent since
// (the text asked for, requests for the text owned); the desktop display answers meanwhile.
class ClipboardClient {
 public:
  ClipboardClient();  // on the server DISPLAY names
  ~ClipboardClient();
  ClipboardClient(const ClipboardClient&) = delete;
  ClipboardClient& operator=(const ClipboardClient&) = delete;

  // Whether another client owns the clipboard now.
  bool owned_by_another() const;
  void ask_for_text();
  // Returns once the server has made this client the owner: input sent afterwards reaches the
  // desktop display after the news that it no longer owns the clipboard.
  void own(const std::string& utf8);
  void poll();
  // The text asked for, once it has come ("" when the owner had none).
  const std::optional<std::string>& received() const { return received_; }

 private:
  ::_XDisplay* display_;
  unsigned long window_ = 0;
  unsigned long clipboard_ = 0, utf8_ = 0, targets_ = 0, property_ = 0;
  std::string owned_;
  std::optional<std::string> received_;
};

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  // Colour at (x, y) as 0xRRGGBB.
  unsigned colour(int x, int y) const;
};
// What the window shows now (it is redrawn first).
Pixels screenshot(Fl_Window& window);
// What the window shows as the display last drew it: only what was marked for drawing is drawn
// first, so a change the display missed stays visible.
Pixels screenshot_as_drawn(Fl_Window& window);
// Writes a PNG file, making its folder; false when it cannot be written.
bool save_png(const Pixels& pixels, const std::string& path);
// Writes a JPEG of the given pixels with libjpeg.
bool save_jpeg(const Pixels& pixels, const std::string& path, int quality = 90);

// Where screenshots are kept: the folder LORVANE_SCREENSHOTS names when set (to look at them),
// else the test's own folder.
std::string screenshot_path(const std::string& name);

}  // namespace rt::testing
