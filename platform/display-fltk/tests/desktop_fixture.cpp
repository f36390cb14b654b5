// FLTK's record of a shown window (Fl_X) tells whether the server has exposed it yet.
#define FL_INTERNALS
#include "tests/desktop_fixture.h"

#include "rt/accept.h"
#include "rt/thread.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>

// The process's environment, copied into a spawned program's environment.
extern char** environ;

namespace rt::testing {

namespace {

// One server for the test process (FLTK keeps its fonts of the first server it opened).
const Xvfb& server() {
  // A function-local static, so the server starts on the first call and every test in the process
  // shares it.
  static const Xvfb xvfb;
  return xvfb;
}

// How long a program may go on waiting once its script is done, in hundredths of a second.
constexpr int program_ends_within = 300;
// A desktop test that hangs ends its own process, never the whole run.
constexpr unsigned hang_guard_seconds = 90;

}  // namespace

// Without a running server nothing is swapped and display_ stays null, which callers see through
// get() and explain with why_not(). The DPI is set before the display is made; set_display takes
// ownership and hands back the display it replaces, kept in previous_.
DesktopDisplay::DesktopDisplay(int dpi) {
  if (!server().started()) return;
  set_desktop_dpi(dpi);
  auto display = std::make_unique<FltkDisplay>();
  display_ = display.get();
  previous_ = set_display(std::move(display));
}

// Only a display this object installed is undone, by putting the replaced one back.
DesktopDisplay::~DesktopDisplay() {
  if (display_) set_display(std::move(previous_));
}

std::string DesktopDisplay::why_not() const { return server().why_not(); }

// The script runs on a second thread started with START, while the program runs on the calling
// thread and sets program_done when it returns. If the program is still running
// program_ends_within hundredths (3 s) after the script ends, the test fails and the program is
// ended with code 9.
int run_beside(const std::function<void()>& program, const std::function<void()>& script) {
  bool program_done = false;
  return run_program([&] {
    START([&] {
      script();
      if (!wait_for([&] { return program_done; }, program_ends_within)) {
        ADD_FAILURE() << "the program still waits after the script ended";
        end_program(9);
      }
    });
    program();
    program_done = true;
  });
}

// SIGALRM's default action ends the process after hang_guard_seconds; each call replaces the
// earlier alarm, and alarm(0) cancels it.
void guard_against_hanging() { alarm(hang_guard_seconds); }
void stop_guarding() { alarm(0); }

// The guard starts first, so a hang while starting the desktop is caught too.
void DesktopTest::SetUp() {
  guard_against_hanging();
  start_desktop(96);
}

// shown_ goes first so the display it replaced is restored; desktop pointed into it and is cleared
// after.
void DesktopTest::TearDown() {
  shown_.reset();
  desktop = nullptr;
  stop_guarding();
}

// The old display is destroyed before the new one is made, so the new one records the original
// display as the one to restore. FAIL returns only from this function and leaves desktop null.
void DesktopTest::start_desktop(int dpi) {
  shown_.reset();
  shown_ = std::make_unique<DesktopDisplay>(dpi);
  desktop = shown_->get();
  if (!desktop) FAIL() << "the desktop display is tested under Xvfb: " << shown_->why_not();
}

// The program stops accepting when ACCEPT ends or on_event returns false. The script waits for the
// drawing only when the window is not hidden, because a hidden window is never exposed. A failed
// ASSERT_TRUE returns from the lambda, so the script does not run.
int DesktopTest::run(Window& w, const std::function<void()>& script, const std::function<bool()>& on_event) {
  auto program = [&] {
    OPEN(w);
    while (ACCEPT())
      if (on_event && !on_event()) break;
    if (w.is_open()) CLOSE(w);
  };
  return run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    if (w.get_number(PROP::Hide) == 0) until_drawn(*desktop->desktop_window(w));
    script();
  });
}

// The child takes its events on its own thread and the frame on the calling thread; the script
// starts once both accept and the child has a desktop window and is drawn.
int DesktopTest::run_in_frame(Window& frame, Window& child, const std::function<void()>& script,
                              const std::function<void()>& on_child_event,
                              const std::function<void()>& on_frame_event) {
  const auto take_events = [](Window& w, const std::function<void()>& on_event) {
    OPEN(w);
    while (ACCEPT())
      if (on_event) on_event();
  };
  auto program = [&] {
    START([&] { take_events(child, on_child_event); });
    take_events(frame, on_frame_event);
  };
  return run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return frame.accepting() && child.accepting() && desktop->desktop_window(child); }));
    until_drawn(*desktop->desktop_window(child));
    script();
  });
}

// When several windows match, the last one in open_windows() order is kept; null when none appears
// before wait_for gives up.
Window* shown_window(FltkDisplay& desktop, std::string_view procedure) {
  Window* found = nullptr;
  wait_for([&] {
    for (Window* w : open_windows())
      if (w->procedure() == procedure && w->accepting() && desktop.desktop_window(*w)) found = w;
    return found != nullptr;
  });
  if (found) until_drawn(*desktop.desktop_window(*found));
  return found;
}

// window_exists is checked first, so a destroyed window's pointer is never dereferenced.
bool closed(const Window* w) { return !window_exists(w) || !w->is_open(); }

void until_drawn(Fl_Window& w) {
  // FLTK draws a window after the server has exposed it, which it may do after show().
  wait_for([&] { return w.shown() && w.visible_r() && !Fl_X::i(&w)->wait_for_expose; });
  // The flush draws what is pending, and XSync waits until the server has handled those requests,
  // so a screenshot taken next shows them.
  Fl::flush();
  XSync(fl_display, False);
}

// The wanted events must appear in seen in that order, other events between them being ignored;
// for example seen {A,B,A,C} holds wanted {A,C} but not {C,A}. An empty wanted list always holds.
bool in_order(const std::vector<Seen>& seen, const std::vector<Seen>& wanted) {
  std::size_t next = 0;
  for (const Seen& s : seen)
    if (next < wanted.size() && s == wanted[next]) ++next;
  return next == wanted.size();
}

std::string describe(const std::vector<Seen>& seen) {
  std::string out;
  for (const Seen& s : seen)
    out += " {" + std::to_string(s.event) + "," + std::to_string(s.field) + "," + std::to_string(s.keycode) + "}";
  return out;
}

Seen seen_now() { return {event(), FIELD(), KEYCODE()}; }

Area::Area(const Fl_Widget& widget) : x(widget.x()), y(widget.y()), w(widget.w()), h(widget.h()) {}

// Compares the red, green and blue bytes of 0xRRGGBB separately, ignoring the top byte: 0x102030
// and 0x1A2030 differ by 10 in red, so they are near at tolerance 10 but not at 9.
bool near(unsigned a, unsigned b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

// The area is clipped to the shot; a pixel counts when some channel is more than 60 from the
// background.
int drawn_pixels(const Pixels& p, const Area& a, unsigned background) {
  int count = 0;
  for (int j = std::max(0, a.y); j < a.y + a.h && j < p.height; ++j)
    for (int i = std::max(0, a.x); i < a.x + a.w && i < p.width; ++i)
      if (!near(p.colour(i, j), background, 60)) ++count;
  return count;
}

namespace {

// Each channel is scaled to 0..1, linearised and weighted, green most; black gives 0 and white
// gives 1.
double luminance(unsigned rgb) {
  double sum = 0;
  for (auto [shift, weight] : {std::pair{16, 0.2126}, {8, 0.7152}, {0, 0.0722}}) {
    const double c = ((rgb >> shift) & 0xFF) / 255.0;
    sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// The grey level of a colour (0xRRGGBB), 0 to 255.
int grey(unsigned rgb) { return static_cast<int>((((rgb >> 16) & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + (rgb & 0xFF)) / 10); }

// The text drawn black on white, as grey levels by row.
std::vector<std::vector<int>> drawn_apart(const std::string& utf8, int face, int size) {
  // The font is chosen before measuring; the two spare pixels of width leave a column on each
  // side, since the text starts at x = 1.
  fl_font(static_cast<Fl_Font>(face), size);
  const int w = static_cast<int>(fl_width(utf8.c_str())) + 2, h = fl_height();
  Fl_Image_Surface surface(w, h);
  surface.set_current();
  fl_color(FL_WHITE);
  fl_rectf(0, 0, w, h);
  fl_color(FL_BLACK);
  fl_font(static_cast<Fl_Font>(face), size);
  // The baseline sits a descent above the bottom, so descenders stay inside the image.
  fl_draw(utf8.c_str(), 1, h - fl_descent());
  const std::unique_ptr<Fl_RGB_Image> image(surface.image());
  // The screen is made current again once the image is taken, so later drawing does not go to the
  // surface.
  Fl_Display_Device::display_device()->set_current();
  std::vector<std::vector<int>> rows(h, std::vector<int>(w));
  const auto* data = reinterpret_cast<const unsigned char*>(image->data()[0]);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are read as w pixels of d bytes each, the first three bytes of a pixel taken as red,
      // green and blue.
      const unsigned char* p = data + (y * w + x) * image->d();
      rows[y][x] = grey(static_cast<unsigned>(p[0]) << 16 | p[1] << 8 | p[2]);
    }
  return rows;
}

}  // namespace

// The ratio of the lighter luminance plus 0.05 to the darker plus 0.05: 1 for equal colours, 21
// for black against white.
double contrast(unsigned a, unsigned b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where the text is laid over the area, its strong ink must be dark and its clear pixels light,
// both against the background there (the middle grey of the pixels it covers), a few excepted.
bool shows_text(const Pixels& shot, const Area& area, const std::string& utf8, int face, int size) {
  const std::vector<std::vector<int>> text = drawn_apart(utf8, face, size);
  const int h = static_cast<int>(text.size()), w = h > 0 ? static_cast<int>(text[0].size()) : 0;
  int ink = 0;
  for (const auto& row : text) ink += static_cast<int>(std::count_if(row.begin(), row.end(), [](int g) { return g < 100; }));
  // At most one ink pixel in 25 may miss: 200 ink pixels allow 8 misses.
  const int allowed = ink / 25;
  std::vector<int> covered(static_cast<std::size_t>(w) * h);
  // The text box slides over every position that fits inside the area and the shot; the first
  // position with few enough misses succeeds.
  for (int top = std::max(0, area.y); top + h <= std::min(area.y + area.h, shot.height); ++top)
    for (int left = std::max(0, area.x); left + w <= std::min(area.x + area.w, shot.width); ++left) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) covered[y * w + x] = grey(shot.colour(left + x, top + y));
      std::vector<int> sorted = covered;
      std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
      const int background = sorted[sorted.size() / 2];
      int misses = 0;
      for (int y = 0; y < h && misses <= allowed; ++y)
        for (int x = 0; x < w; ++x) {
          const int there = covered[y * w + x];
          // With a background of 200, ink must be at most 110 and clear pixels at least 160. Text
          // pixels between 100 and 230 grey are not checked.
          misses += (text[y][x] < 100 && there > background * 55 / 100) ||
                    (text[y][x] > 230 && there < background * 80 / 100);
        }
      if (misses <= allowed) return true;
    }
  return false;
}

const Xvfb& desktop_server() { return server(); }

// Without a running server nothing is spawned. The program's stderr goes to errors_file, truncated
// first. The display variable is set to fltk and any inherited setting of it is dropped, so only
// the forced value is passed. pid_ is -1 when the spawn fails.
ProgramOnDesktop::ProgramOnDesktop(const std::string& program, const std::string& errors_file) {
  if (!server().started()) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> environment = {"LORVANE_DISPLAY=fltk"};
  for (char** each = environ; *each; ++each)
    if (std::string_view(*each).rfind("LORVANE_DISPLAY=", 0) != 0) environment.emplace_back(*each);
  std::vector<char*> env;
  // env points into environment's strings, which stay alive until posix_spawn has returned.
  for (std::string& each : environment) env.push_back(each.data());
  env.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, env.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

// After SIGTERM, waitpid blocks until the child exits and reaps it.
ProgramOnDesktop::~ProgramOnDesktop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// A connection of its own to the server; titles only ever grow, so a title seen once stays found.
struct TopLevelWindows::Server {
  ::Display* display = XOpenDisplay(nullptr);
  std::set<std::string> titles;

  // A window's title, as FLTK gives it (UTF-8 in _NET_WM_NAME, else WM_NAME).
  void note_title(::Window w) {
    char* name = nullptr;
    // XFetchName reads WM_NAME and allocates the text, which is freed with XFree.
    if (XFetchName(display, w, &name) && name) {
      titles.insert(name);
      XFree(name);
    }
  }
  void watch(::Window w) {
    // PropertyChangeMask makes later title changes arrive as PropertyNotify events.
    XSelectInput(display, w, PropertyChangeMask);
    note_title(w);
  }
  void take_events() {
    // Only events already queued are handled; it never blocks.
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == CreateNotify) watch(e.xcreatewindow.window);
      if (e.type == MapNotify) note_title(e.xmap.window);
      if (e.type == PropertyNotify && e.xproperty.atom == XA_WM_NAME) note_title(e.xproperty.window);
    }
  }
};

TopLevelWindows::TopLevelWindows() : server_(std::make_unique<Server>()) {
  // When no display opens, wait_for answers false at once.
  if (!server_->display) return;
  const ::Window root = DefaultRootWindow(server_->display);
  // Windows created or mapped later are reported through the root's substructure events; those
  // already there are watched now.
  XSelectInput(server_->display, root, SubstructureNotifyMask);
  ::Window parent = 0, unused = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(server_->display, root, &unused, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) server_->watch(children[i]);
    XFree(children);
  }
  // Sends the selections at once, so windows created after construction are reported.
  XFlush(server_->display);
}

TopLevelWindows::~TopLevelWindows() {
  if (server_->display) XCloseDisplay(server_->display);
}

bool TopLevelWindows::wait_for(const std::string& title, pid_t program, double seconds) {
  if (!server_->display) return false;
  // A descriptor that becomes readable when the program ends; -1 when it cannot be opened, and
  // then only the display connection is polled.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, program, 0));  // readable once it ends
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::duration_cast<steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds));
  bool shown = false;
  for (;;) {
    server_->take_events();
    shown = server_->titles.count(title) != 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (shown || left.count() <= 0) break;
    pollfd news[2] = {{ConnectionNumber(server_->display), POLLIN, 0}, {ended, POLLIN, 0}};
    // Waits for server events, the program's end or the deadline; once the program has ended, its
    // queued events are taken one last time and the wait stops.
    if (poll(news, ended >= 0 ? 2 : 1, static_cast<int>(left.count())) > 0 && ended >= 0 && news[1].revents) {
      server_->take_events();  // what it showed before it ended
      shown = server_->titles.count(title) != 0;
      break;
    }
  }
  if (ended >= 0) close(ended);
  return shown;
}

std::vector<std::string> TopLevelWindows::titles() const {
  // The queue is drained first; the titles come back sorted, every one seen since construction.
  server_->take_events();
  return {server_->titles.begin(), server_->titles.end()};
}

}  // namespace rt::testing
