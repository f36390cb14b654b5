// The desktop tests' fixture: a private X server (Xvfb), the desktop display on it at the
// resolution a test asks for, and one way to run a program beside a script that acts as its user
// through the X server. Waits are for the desktop's events (a window drawn, an event seen),
// never for a span of time; each gives up after a bound, so a test gone wrong fails instead of
// hanging.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display.h"
#include "rt/fltk_display.h"
#include "rt/thread.h"
#include "rt/window.h"
#include "program_waits.h"
#include "tests/desktop_session.h"

class Fl_Widget;
class Fl_Window;

namespace rt::testing {

// The desktop display on the test process's X server (one for the process: FLTK keeps the fonts
// of the first server it opened), at a resolution, in force for as long as this lives.
class DesktopDisplay {
 public:
  explicit DesktopDisplay(int dpi = 96);
  ~DesktopDisplay();
  DesktopDisplay(const DesktopDisplay&) = delete;
  DesktopDisplay& operator=(const DesktopDisplay&) = delete;
  // Null when the server could not start (why_not() says why).
  FltkDisplay* get() const { return display_; }
  std::string why_not() const;

 private:
  FltkDisplay* display_ = nullptr;
  std::unique_ptr<Display> previous_;
};

// Runs `program` as thread 1 and `script` on a thread beside it, acting as the user. When the
// script is done and the program still waits, the program is ended and the test fails.
int run_beside(const std::function<void()>& program, const std::function<void()>& script);

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The desktop at a resolution (96 dpi unless a test asks for another): the display opened again.
  void start_desktop(int dpi);

  int run(const std::function<void()>& program, const std::function<void()>& script) {
    return run_beside(program, script);
  }
  // Opens `w` and takes its events until it closes or `on_event` (given each event) returns
  // false; the script acts once the window takes input and is drawn.
  int run(Window& w, const std::function<void()>& script, const std::function<bool()>& on_event = {});
  // Opens the application frame `frame` and, on a thread of its own, its MDI child `child`; each
  // takes its events (given to its on_event) until it closes; the script acts once both take input
  // and the child is drawn.
  int run_in_frame(Window& frame, Window& child, const std::function<void()>& script,
                   const std::function<void()>& on_child_event = {},
                   const std::function<void()>& on_frame_event = {});

  FltkDisplay* desktop = nullptr;

 private:
  std::unique_ptr<DesktopDisplay> shown_;
};

// Stops a desktop test that hangs (its process, never the whole run) unless it ends in time.
void guard_against_hanging();
void stop_guarding();

// A program's test fixture (Base) for running the program on the desktop: the scheduler on the
// real clock, as the desktop's news comes in real time, and a guard against a test that hangs.
template <class Base>
class OnTheDesktop : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    guard_against_hanging();
  }
  void TearDown() override {
    stop_guarding();
    Base::TearDown();
  }
  const VirtualClock real_clock_{false};
};

// Waits, the desktop's events taken meanwhile, until done() holds; false when it does not within
// a bound (hundredths of a second) for a test gone wrong.
using test_waits::wait_for;
// The open window of this procedure, once it waits for input and is on the desktop's screen;
// null when none is after a bound.
Window* shown_window(FltkDisplay& desktop, std::string_view procedure);
// Whether a program's window has closed, also when it went with its procedure.
bool closed(const Window* w);
// Waits until the window is on the screen, then draws what changed in it.
void until_drawn(Fl_Window& w);

// Events a program saw, for checking their order.
struct Seen {
  int event;
  int field;
  int keycode;
  bool operator==(const Seen&) const = default;
};
// Whether `wanted` appear in `seen` in this order (other events may come between).
bool in_order(const std::vector<Seen>& seen, const std::vector<Seen>& wanted);
std::string describe(const std::vector<Seen>& seen);
// The event being handled, as seen.
Seen seen_now();

// Where a widget stands in its window, as a rectangle of a screenshot.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
  explicit Area(const Fl_Widget& widget);
  Area(int x, int y, int w, int h) : x(x), y(y), w(w), h(h) {}
  Area() = default;
};
// Whether two colours (0xRRGGBB) differ by at most `tolerance` in each channel.
bool near(unsigned a, unsigned b, int tolerance = 40);
// Pixels of an area that differ from the background: something is drawn there.
int drawn_pixels(const Pixels& p, const Area& a, unsigned background);
// The contrast ratio of two colours (0xRRGGBB), 1 to 21, as accessibility guidelines count it.
double contrast(unsigned a, unsigned b);
// Whether a text is drawn whole, dark on a light background, somewhere in an area of a screenshot,
// in this FLTK face and pixel size: the text is drawn apart with FLTK and its ink looked for there
// (a text cut short by its room lacks the ink of what was cut off).
bool shows_text(const Pixels& shot, const Area& area, const std::string& utf8, int face, int size);

// The test process's X server, started at first use; DISPLAY names it. Its why_not() says why it
// did not start.
const Xvfb& desktop_server();

// A program started on the desktop in a process of its own, as its users start it (the desktop
// display asked for, standard error into a file), and ended when this goes.
class ProgramOnDesktop {
 public:
  ProgramOnDesktop(const std::string& program, const std::string& errors_file);
  ~ProgramOnDesktop();
  ProgramOnDesktop(const ProgramOnDesktop&) = delete;
  ProgramOnDesktop& operator=(const ProgramOnDesktop&) = delete;
  pid_t pid() const { return pid_; }  // -1 when it could not start

 private:
  pid_t pid_ = -1;
};

// A program's top-level windows, waited for by the X server's news of them.
class TopLevelWindows {
 public:
  TopLevelWindows();  // on the server DISPLAY names
  ~TopLevelWindows();
  TopLevelWindows(const TopLevelWindows&) = delete;
  TopLevelWindows& operator=(const TopLevelWindows&) = delete;
  // Waits until a top-level window of this title is shown; false when the program (its process
  // id) ends first, or after `seconds`.
  bool wait_for(const std::string& title, pid_t program, double seconds = 60);
  std::vector<std::string> titles() const;  // of the windows shown so far

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace rt::testing
