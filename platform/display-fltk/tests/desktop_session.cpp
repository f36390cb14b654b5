/*
 * Runs the desktop display's tests against a real X server. A private Xvfb is forked and reports
 * its display number through a pipe. Input is then injected with XTest on FLTK's own connection,
 * so widgets receive it as they would a person's. Widget positions are converted to root-screen
 * coordinates before the pointer moves, and a keysym the keyboard lacks is first mapped onto a
 * spare key. ClipboardClient opens a second connection and acts as another program that owns or
 * asks for CLIPBOARD, while screenshots flush FLTK, sync with the server and read the window back
 * for PNG or JPEG files.
 */
#include "tests/desktop_session.h"

#include "src/project_pictures.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <png.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace rt::testing {

namespace {

namespace fs = std::filesystem;

// Opens a throwaway connection only to see whether the server answers. The constructor calls it
// after the display number arrives, so a number with no working server behind it counts as a
// failed start.
bool can_connect(const std::string& name) {
  ::Display* d = XOpenDisplay(name.c_str());
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

// The X connection FLTK uses: input goes in through it and is flushed at once.
::Display* x() { return fl_display; }

// Screen -1 means the screen the pointer is on now. The flush sends the motion at once instead of
// leaving it in Xlib's buffer.
void move_to(int x_root, int y_root) {
  XTestFakeMotionEvent(x(), -1, x_root, y_root, CurrentTime);
  XFlush(x());
}

// FLTK gives a widget's x and y relative to its nearest enclosing window, so the loop adds the
// origin of every subwindow between the widget and the top window. A widget that is itself a
// window adds its own origin in that loop, which is why its x and y are not added again below.
// Example: a 60x14 button at (10, 20), inside a subwindow at (100, 50), in a top window at root
// (300, 200), gives (300+100+10+30, 200+50+20+7) = (440, 277).
void root_centre(Fl_Widget& widget, int& x_root, int& y_root) {
  Fl_Window* top = widget.top_window();
  int wx = 0, wy = 0;
  for (Fl_Widget* w = &widget; w && w != top; w = w->parent())
    if (w->as_window()) {
      wx += w->x();
      wy += w->y();
    }
  const bool is_window = widget.as_window() != nullptr;
  x_root = top->x_root() + wx + (is_window ? 0 : widget.x()) + widget.w() / 2;
  y_root = top->y_root() + wy + (is_window ? 0 : widget.y()) + widget.h() / 2;
}

// Where the window of a widget (or the widget itself, a window) stands on the screen.
void window_origin(Fl_Widget& in_window_of, int& x_root, int& y_root) {
  // A plain widget is resolved to the window holding it. The loop then sums x and y up the chain
  // of windows, because a subwindow's position is relative to its parent and a top-level window's
  // position is on the screen.
  Fl_Window* window = in_window_of.as_window() ? in_window_of.as_window() : in_window_of.window();
  x_root = y_root = 0;
  for (Fl_Window* w = window; w; w = w->window()) {
    x_root += w->x();
    y_root += w->y();
  }
}

}  // namespace

// DISPLAY's previous value is remembered so the destructor can restore it. On every failure path
// why_not_ is set, pid_ stays -1 so started() is false, and DISPLAY is not changed.
Xvfb::Xvfb() {
  if (const char* d = std::getenv("DISPLAY")) {
    had_display_ = true;
    previous_display_ = d;
  }
  // The server picks a free display number itself and tells it through a pipe.
  int numbers[2];
  if (pipe(numbers) != 0) {
    why_not_ = "no pipe for Xvfb";
    return;
  }
  const std::string fd = std::to_string(numbers[1]);
  // -displayfd makes the server write its chosen number and a newline to the pipe's write end.
  // -noreset stops it from resetting whenever its last client disconnects, as the short-lived
  // connections here do.
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "2048x1536x24", "-dpi", "96",
                                   "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Taken before fork so the child can compare it with getppid.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The server ends with the test process, however that ends, and keeps quiet.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent had already exited before PR_SET_PDEATHSIG was set, no signal would ever come;
    // a changed parent pid shows that race, and the child gives up.
    if (getppid() != parent) _exit(1);
    close(numbers[0]);
    // The server's stdin, stdout and stderr all go to /dev/null.
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execvp("Xvfb", argv.data());
    // Reached only if exec fails. The pipe then closes without a number, so the parent sees an
    // empty number and reports the failure.
    _exit(127);
  }
  // The parent must drop its copy of the write end. Otherwise read below would never see
  // end-of-file if the child died without writing, and it would block forever.
  close(numbers[1]);
  if (pid < 0) {
    close(numbers[0]);
    why_not_ = "Xvfb could not be started: fork failed";
    return;
  }
  // Reads one byte at a time up to the newline. For example "1\n" gives the number "1" and the
  // display name ":1".
  std::string number;
  char c = 0;
  while (read(numbers[0], &c, 1) == 1 && c != '\n') number += c;
  close(numbers[0]);
  const std::string name = ":" + number;
  // On failure the child is killed and reaped so no zombie is left. DISPLAY keeps its old value.
  if (number.empty() || !can_connect(name)) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    why_not_ = "Xvfb could not be started (is the xvfb package installed?)";
    return;
  }
  pid_ = pid;
  // Set only after a connection succeeded. From here on XOpenDisplay(nullptr), in set_desktop_dpi
  // and ClipboardClient, reaches this server.
  setenv("DISPLAY", name.c_str(), 1);
}

// FLTK's connection is closed before the server is stopped, so no open display is left pointing at
// a server that is gone. DISPLAY is then restored, or removed if it was unset before.
Xvfb::~Xvfb() {
  if (pid_ > 0) {
    if (fl_display) fl_close_display();
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (had_display_) setenv("DISPLAY", previous_display_.c_str(), 1);
  else unsetenv("DISPLAY");
}

// Replaces the root window's whole RESOURCE_MANAGER property with a single Xft.dpi line, so any
// other resources there are dropped. For 144 the property holds "Xft.dpi:\t144\n". XSync waits
// until the server has stored it before the connection closes. Nothing happens when DISPLAY names
// no reachable server.
void set_desktop_dpi(int dpi) {
  ::Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XSync(d, False);
  XCloseDisplay(d);
}

void point_at(Fl_Widget& widget) {
  int x_root = 0, y_root = 0;
  root_centre(widget, x_root, y_root);
  move_to(x_root, y_root);
}

// Pointer to the widget's centre, then press and release; button 1 is the left button.
void click(Fl_Widget& widget, int button) {
  int x_root = 0, y_root = 0;
  root_centre(widget, x_root, y_root);
  move_to(x_root, y_root);
  XTestFakeButtonEvent(x(), button, True, CurrentTime);
  XTestFakeButtonEvent(x(), button, False, CurrentTime);
  XFlush(x());
}

// The presses are sent back to back, so clicks = 2 gives a double click and clicks = 0 only moves
// the pointer. The point is in window coordinates and is shifted by the window's screen origin.
void click_at(Fl_Widget& in_window_of, int x_in, int y_in, int button, int clicks) {
  int x_root = 0, y_root = 0;
  window_origin(in_window_of, x_root, y_root);
  move_to(x_root + x_in, y_root + y_in);
  for (int i = 0; i < clicks; ++i) {
    XTestFakeButtonEvent(x(), button, True, CurrentTime);
    XTestFakeButtonEvent(x(), button, False, CurrentTime);
  }
  XFlush(x());
}

// Presses go in the given order and releases in reverse: {XK_Shift_L, XK_F2} sends Shift down, F2
// down, F2 up, Shift up.
void press_keys(std::initializer_list<unsigned long> keysyms) {
  for (unsigned long sym : keysyms) XTestFakeKeyEvent(x(), XKeysymToKeycode(x(), sym), True, CurrentTime);
  for (auto sym = std::rbegin(keysyms); sym != std::rend(keysyms); ++sym)
    XTestFakeKeyEvent(x(), XKeysymToKeycode(x(), *sym), False, CurrentTime);
  XFlush(x());
}

// With with_alt, the left Alt key is held around the key.
void press_key(unsigned long keysym, bool with_alt) {
  if (with_alt) press_keys({XK_Alt_L, keysym});
  else press_keys({keysym});
}

// When no key carries the keysym, the keymap is searched from the highest keycode down for a key
// with NoSymbol at every level. That key is given the keysym at two levels, so it yields the
// character with or without Shift. XSync makes the server apply the new mapping before the fake
// press is interpreted against it. The mapping is not restored, so a later call finds the key
// through XKeysymToKeycode.
void type_keysym(unsigned long keysym) {
  KeyCode code = XKeysymToKeycode(x(), keysym);
  if (code == 0) {
    int first = 0, last = 0, per_key = 0;
    XDisplayKeycodes(x(), &first, &last);
    KeySym* map = XGetKeyboardMapping(x(), static_cast<KeyCode>(first), last - first + 1, &per_key);
    for (int k = last; k >= first && code == 0; --k)
      if (std::all_of(map + (k - first) * per_key, map + (k - first + 1) * per_key,
                      [](KeySym s) { return s == NoSymbol; }))
        code = static_cast<KeyCode>(k);
    XFree(map);
    // The same keysym at level 1 and level 2 of the key, one keycode changed.
    KeySym both_levels[2] = {keysym, keysym};
    XChangeKeyboardMapping(x(), code, 2, both_levels, 1);
    XSync(x(), False);
  }
  XTestFakeKeyEvent(x(), code, True, CurrentTime);
  XTestFakeKeyEvent(x(), code, False, CurrentTime);
  XFlush(x());
}

// Each character by the key that gives it, with Shift where the key gives it only so.
void type_text(const std::string& ascii) {
  const KeyCode shift = XKeysymToKeycode(x(), XK_Shift_L);
  for (char c : ascii) {
    const KeySym sym = static_cast<KeySym>(static_cast<unsigned char>(c));  // Latin-1 characters are their keysyms
    const KeyCode code = XKeysymToKeycode(x(), sym);
    // Level 0 of group 0 is what the key gives unshifted. For 'H' the key's level 0 is XK_h, not
    // XK_H, so Shift is held around the press.
    const bool shifted = XkbKeycodeToKeysym(x(), code, 0, 0) != sym;
    if (shifted) XTestFakeKeyEvent(x(), shift, True, CurrentTime);
    XTestFakeKeyEvent(x(), code, True, CurrentTime);
    XTestFakeKeyEvent(x(), code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(x(), shift, False, CurrentTime);
  }
  XFlush(x());
}

// A midpoint move is sent while the button is held, so the widget gets a drag event between press
// and release. From (10, 10) to (50, 30) the pointer passes (30, 20).
void drag(Fl_Widget& in_window_of, int from_x, int from_y, int to_x, int to_y) {
  int x_root = 0, y_root = 0;
  window_origin(in_window_of, x_root, y_root);
  move_to(x_root + from_x, y_root + from_y);
  XTestFakeButtonEvent(x(), 1, True, CurrentTime);
  move_to(x_root + (from_x + to_x) / 2, y_root + (from_y + to_y) / 2);
  move_to(x_root + to_x, y_root + to_y);
  XTestFakeButtonEvent(x(), 1, False, CurrentTime);
  XFlush(x());
}

// Moves the X window directly through fl_xid, not through FLTK, so FLTK learns of the new place
// from the server. The window must already be shown.
void move_as_window_manager(Fl_Window& window, int x_root, int y_root) {
  XMoveWindow(x(), fl_xid(&window), x_root, y_root);
  XFlush(x());
}

// Resizes the X window directly, the same way move_as_window_manager moves it.
void resize_as_window_manager(Fl_Window& window, int w, int h) {
  XResizeWindow(x(), fl_xid(&window), static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFlush(x());
}

// Uses a connection of its own, so to the server it is a separate client. A 1x1 unmapped window
// serves both as requestor and as selection owner. When no server is reachable, display_ stays
// null and setup is skipped.
ClipboardClient::ClipboardClient() : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
  utf8_ = XInternAtom(display_, "UTF8_STRING", False);
  targets_ = XInternAtom(display_, "TARGETS", False);
  // A property on the client's own window, into which the owner writes the converted text.
  property_ = XInternAtom(display_, "LORVANE_CLIPBOARD_TEXT", False);
}

ClipboardClient::~ClipboardClient() {
  if (display_) XCloseDisplay(display_);
}

// No owner, or this client's own window, both count as not owned by another.
bool ClipboardClient::owned_by_another() const {
  const ::Window owner = XGetSelectionOwner(display_, clipboard_);
  return owner != None && owner != window_;
}

// Clearing received_ first means received() has no value until poll() sees the owner's answer.
void ClipboardClient::ask_for_text() {
  received_.reset();
  XConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
  XFlush(display_);
}

// XSync, not XFlush, so the server has already processed the ownership change and queued the old
// owner's loss of the selection before any later input.
void ClipboardClient::own(const std::string& utf8) {
  owned_ = utf8;
  XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
  XSync(display_, False);
}

// Drains every queued event. It takes the answer to ask_for_text and serves other clients'
// requests for the owned text, which get no reply unless poll() runs.
void ClipboardClient::poll() {
  while (XPending(display_)) {
    XEvent e;
    XNextEvent(display_, &e);
    if (e.type == SelectionNotify) {
      // Set to "" before the property check, so a refused conversion (property None) still ends
      // the wait, with empty text.
      received_ = "";
      if (e.xselection.property == None) continue;
      Atom type = None;
      int format = 0;
      unsigned long items = 0, left = 0;
      unsigned char* data = nullptr;
      // Reads at most 1 << 16 32-bit units (256 KiB) and deletes the property after reading; for
      // 8-bit data, items is the byte count.
      XGetWindowProperty(display_, window_, property_, 0, 1 << 16, True, AnyPropertyType, &type, &format, &items,
                         &left, &data);
      if (data) {
        received_ = std::string(reinterpret_cast<char*>(data), items);
        XFree(data);
      }
    } else if (e.type == SelectionRequest) {
      // The text as UTF-8 or a plain string, and the list of those targets.
      const XSelectionRequestEvent& request = e.xselectionrequest;
      // A reply whose property stays None tells the requestor the target was refused. The property
      // is filled in only for a target that is served.
      XEvent reply{};
      reply.xselection = {SelectionNotify, 0, True, display_, request.requestor, request.selection, request.target,
                          None, request.time};
      if (request.target == targets_) {
        // TARGETS is answered with three atoms in 32-bit format.
        const Atom offered[] = {targets_, utf8_, XA_STRING};
        XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
        reply.xselection.property = request.property;
      } else if (request.target == utf8_ || request.target == XA_STRING) {
        // The same bytes go out for UTF8_STRING and STRING, typed as the target that was asked
        // for.
        XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(owned_.data()), static_cast<int>(owned_.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display_, request.requestor, False, 0, &reply);
      XFlush(display_);
    }
  }
}

// fl_width measures in the current font, so the input's font is set first. The result is the x, in
// window coordinates, where the string would end if drawn from the input's first character.
int text_x(Fl_Input_& input, const std::string& utf8) {
  fl_font(input.textfont(), input.textsize());
  constexpr int text_margin = 3;  // FLTK's inputs draw their text this far inside their box
  return input.x() + Fl::box_dx(input.box()) + text_margin + static_cast<int>(fl_width(utf8.c_str()));
}

// Rows are width * 3 bytes, top row first. For width 120, pixel (61, 2) starts at byte (2 * 120 +
// 61) * 3 = 903. px must lie in [0, width) and py in [0, height).
unsigned Pixels::colour(int px, int py) const {
  const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 3;
  return static_cast<unsigned>(rgb[at]) << 16 | static_cast<unsigned>(rgb[at + 1]) << 8 | rgb[at + 2];
}

// redraw marks the whole window as damaged, so the flush in screenshot_as_drawn repaints all of
// it.
Pixels screenshot(Fl_Window& window) {
  window.redraw();
  return screenshot_as_drawn(window);
}

// Fl::flush draws any pending damage, XSync waits until the drawing has reached the server, and
// make_current makes the window the source for fl_read_image. The result is width * height * 3
// bytes of RGB, which FLTK allocates with new[].
Pixels screenshot_as_drawn(Fl_Window& window) {
  Fl::flush();
  XSync(fl_display, False);
  window.make_current();
  Pixels p;
  p.width = window.w();
  p.height = window.h();
  unsigned char* data = fl_read_image(nullptr, 0, 0, p.width, p.height);
  p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
  delete[] data;
  return p;
}

bool save_png(const Pixels& pixels, const std::string& path) {
  std::error_code ec;
  // A failure to create the folder is ignored here; fopen then fails and the result is false.
  fs::create_directories(fs::path(path).parent_path(), ec);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // On a libpng error, control comes back to this setjmp, and the write struct and file are
  // released before returning false.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Each row is width * 3 bytes taken straight from rgb.
  for (int y = 0; y < pixels.height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels.rgb.data() + static_cast<std::size_t>(y) * pixels.width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool save_jpeg(const Pixels& pixels, const std::string& path, int quality) {
  return write_jpeg({pixels.width, pixels.height, pixels.rgb}, path, quality);
}

std::string screenshot_path(const std::string& name) {
  const char* kept = std::getenv("LORVANE_SCREENSHOTS");
  // An unset or empty variable falls back to "screenshots" under the current directory, so
  // "popup.png" becomes "screenshots/popup.png".
  return (kept && *kept ? std::string(kept) : std::string("screenshots")) + "/" + name;
}

}  // namespace rt::testing
