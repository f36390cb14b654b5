// The robot: a fiber beside the program that uses its windows the way a
// person would, for tests. Every action waits until the program has taken it
// and is waiting again; a wait that can never end ends the program with the
// scheduler's deadlock report. A wrong action (a disabled button, a closed
// window, an answer a box does not offer) throws RobotError, which ends the
// program and comes out of run_with_robot.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rt/headless_display.h"
#include "rt/list_control.h"
#include "rt/window.h"

namespace rt {

class RobotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Robot {
 public:
  explicit Robot(HeadlessDisplay& display) : display_(display) {}

  // Waits until a window with this title or opened by this procedure is open,
  // shown and waiting for events.
  Window& wait_window(std::string_view title_or_procedure);
  void wait_closed(const Window& w);
  // Whether the window is still open (false once the program destroyed it).
  bool is_open(const Window& w) const;

  // The value of a control (what its USE variable receives), the text it
  // shows (the value through its picture), and its Text property.
  std::string value(Window& w, int feq) const;
  std::string shown(Window& w, int feq) const;

  // Types into an entry, spin box, text box or combo and leaves it. Text
  // that does not fit a number, date or time picture is rejected
  // (EVENT::Rejected) and the value stays; an immediate entry (PROP::Imm)
  // gets a new selection for every character.
  void type(Window& w, int feq, std::string_view text);
  // Moves the focus to a control (EVENT::Selected).
  void focus(Window& w, int feq);
  // Presses a button, menu item or toolbar button; clicks a check box
  // (flipping it) or a radio (choosing it in its option box).
  void press(Window& w, int feq);
  // Highlights a list row; pick_row then presses key (an alert key such as
  // KEY::MouseLeft2) on it when key is not 0. A mouse key clicks in `column`,
  // which the list reports as PROP::MouseDownRow and PROP::MouseDownField.
  // A drop list takes the row as its value and reports it accepted, as the
  // desktop does (no key).
  void pick_row(Window& w, int list, int row, int key = 0, int column = 1);
  // Presses the left mouse button on a list cell (EVENT::MouseDown).
  void mouse_down(Window& w, int list, int row, int column);
  // Presses an alerted key on the window (feq 0) or a control.
  void press_key(Window& w, int feq, int keycode);
  // Selects a tab of a sheet.
  void pick_tab(Window& w, int tab);
  // The close box of the window.
  void close(Window& w);
  // Drags the window's border to a new size (EVENT::Sized).
  void resize(Window& w, int width, int height);
  // Clicks somewhere outside the window (EVENT::LoseFocus).
  void focus_elsewhere(Window& w);

  // The next message box or dialog, once one waits; then answer it with a
  // button caption (without its ampersand, any letter case) or number, a
  // file name, a colour, a font, a popup item or "cancel".
  const PendingModal& wait_modal();
  void answer(std::string_view answer);

  ListView list(Window& w, int feq) const;

 private:
  void settle(Window& w, long serial);
  Control& usable(Window& w, int feq) const;
  Control& checked_list(Window& w, int list, int row, int column) const;
  void act(Window& w, int event, int feq, int keycode = 0);

  HeadlessDisplay& display_;
};

// Runs program as thread 1 and script on a fiber of its own beside it, with a
// headless display whose message boxes and dialogs wait for the robot; the
// transcript goes to `transcript`. Returns the program's exit code.
int run_with_robot(std::function<void()> program, std::function<void(Robot&)> script, std::ostream& transcript);
// The same on a display of the caller's, whose modals wait for the robot only when it holds them.
int run_with_robot(std::function<void()> program, std::function<void(Robot&)> script,
                   std::unique_ptr<HeadlessDisplay> display);

}  // namespace rt
