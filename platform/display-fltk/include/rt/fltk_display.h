// The desktop display: every window of the model shown as a real window
// with FLTK, kept in step with the model; user actions become the model's
// events on the owning thread's queue. While every fiber waits, the
// scheduler's idle handler runs FLTK's loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/display.h"

class Fl_Widget;
class Fl_Window;

namespace rt {

class Window;

// Menu items and toolbar buttons with one of these PROP::Std values act on
// the MDI children of the application frame without reaching the program.
namespace MDI_COMMAND {
inline constexpr int Tile = 0x101;
inline constexpr int Cascade = 0x102;
inline constexpr int ArrangeIcons = 0x103;
}  // namespace MDI_COMMAND

class FltkDisplay : public Display {
 public:
  // Opens the desktop display named by DISPLAY; throws std::runtime_error
  // when it cannot be opened.
  FltkDisplay();
  ~FltkDisplay() override;
  FltkDisplay(const FltkDisplay&) = delete;
  FltkDisplay& operator=(const FltkDisplay&) = delete;

  std::string name() const override { return "fltk"; }
  void window_opened(Window& w) override;
  void window_closed(Window& w) override;
  void window_changed(Window& w, int feq) override;

  int message(const MessageBoxRequest& request) override;
  std::optional<std::string> choose_file(const FileRequest& request) override;
  std::optional<long> choose_colour(const ColorRequest& request) override;
  std::optional<FontChoice> choose_font(const FontRequest& request) override;
  int popup(const std::vector<PopupItem>& items) override;

  void beep() override;
  void set_cursor(std::string_view cursor) override;

  // The desktop's clipboard; the selection and caret of the entry, text box or combo shown.
  void copy_to_clipboard(const std::string& utf8) override;
  void paste_clipboard(std::function<void(const std::string& utf8)> receive) override;
  std::optional<TextSelection> text_selection(const Window& w, int feq) const override;
  void text_edited(Window& w, int feq, std::size_t caret) override;
  // SELECT gives the control the keyboard focus.
  void control_selected(Window& w, int feq) override;

  // The frame's Tile command on the MDI children of the open frame, for tests.
  void tile();

  // The desktop window of an open model window, and the widget of one of its
  // controls (nullptr when not shown); for tests that act as a user.
  Fl_Window* desktop_window(const Window& w) const;
  Fl_Widget* widget(const Window& w, int feq) const;
  // The desktop window of the modal question being asked, if any.
  Fl_Window* modal_window() const;

  struct State;

 protected:
  std::optional<PrinterChoice> ask_printer(const PrinterRequest& request, const PrinterChoice& current) override;

 private:
  std::unique_ptr<State> state_;
};

// Whether a desktop display is available: DISPLAY is set and can be opened. The connection
// opened is kept for the display, so that a look at the desktop never leaves the X server
// without clients (a server that resets then drops the next connection).
bool desktop_available();

// Registers the desktop display as "fltk" with the ui module, so that it is
// chosen whenever a desktop is available (unless LORVANE_DISPLAY says otherwise).
void register_fltk_display();

}  // namespace rt
