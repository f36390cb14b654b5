/*
 * Drives a running program's windows as a user would. Each action first checks that the window and
 * control can take input, then changes the control's value or selection and delivers an event
 * through deliver_input. settle then waits until the program has taken that event. Waits poll
 * through wait_until, which takes a description of what is awaited. run_with_robot installs a
 * headless display for the run, hands the script to START ahead of the program inside run_program,
 * and restores the previous display when the run returns or throws.
 */
#include "rt/robot.h"

#include <algorithm>

#include "rt/accept.h"
#include "rt/control_kinds.h"
#include "rt/thread.h"

namespace rt {

namespace {

std::string quoted_title(const Window& w) { return "\"" + w.get(PROP::Text) + "\""; }

bool is_mouse_key(int key) {
  return key == KEY::MouseLeft || key == KEY::MouseRight || key == KEY::MouseLeft2 || key == KEY::MouseRight2;
}

}  // namespace

Window& Robot::wait_window(std::string_view name) {
  Window* found = nullptr;
  wait_until(
      [&] {
        // Keeps the last match in open_windows() order. A match needs a title or procedure name
        // equal to name exactly, must be shown, and must accept input.
        for (Window* w : open_windows())
          if ((w->get(PROP::Text) == name || w->procedure() == name) && w->accepting() &&
              w->get_number(PROP::Hide) == 0)
            found = w;
        return found != nullptr;
      },
      "robot waiting for the window \"" + std::string(name) + "\"");
  return *found;
}

void Robot::wait_closed(const Window& w) {
  if (!is_open(w)) return;
  wait_until([this, &w] { return !is_open(w); }, "robot waiting for the window " + quoted_title(w) + " to close");
}

// window_exists is checked first, so a reference to a window already destroyed is not touched.
bool Robot::is_open(const Window& w) const { return window_exists(&w) && w.is_open(); }

Control& Robot::usable(Window& w, int feq) const {
  if (!is_open(w)) throw RobotError("the window is not open");
  Control* c = w.find(feq);
  if (!c) throw RobotError("the window " + quoted_title(w) + " has no control " + std::to_string(feq));
  if (!w.visible(feq)) throw RobotError("control " + std::to_string(feq) + " of " + quoted_title(w) + " is hidden");
  if (!w.enabled(feq)) throw RobotError("control " + std::to_string(feq) + " of " + quoted_title(w) + " is disabled");
  return *c;
}

// Done once the window has taken the input with this serial and then either a message box or
// dialog is pending, or the last open window of the same thread accepts input again (or that
// thread has no window left).
void Robot::settle(Window& w, long serial) {
  const int thread = w.thread();
  const std::string what = "robot waiting for the window " + quoted_title(w) + " to take its input";
  wait_until(
      [&] {
        if (!input_taken(w, serial)) return false;
        if (display_.pending_modal()) return true;
        Window* top = nullptr;
        for (Window* each : open_windows())
          if (each->thread() == thread) top = each;
        return top == nullptr || top->accepting();
      },
      what);
}

void Robot::act(Window& w, int event, int feq, int keycode) {
  if (!is_open(w)) throw RobotError("the window is not open");
  const Delivery delivery = deliver_input(w, event, feq, keycode);
  if (!delivery.delivered()) throw RobotError(delivery.refused);
  settle(w, delivery.serial);
}

std::string Robot::value(Window& w, int feq) const { return w.value(feq); }

std::string Robot::shown(Window& w, int feq) const {
  const Control& c = w[feq];
  // String controls show their text; all other controls show their value through value_shown.
  return c.type() == CREATE::string ? c.get(PROP::Text) : value_shown(c);
}

void Robot::type(Window& w, int feq, std::string_view text) {
  Control& c = usable(w, feq);
  if (!control_kind(c.type()).typed) throw RobotError("control " + std::to_string(feq) + " does not take typing");
  const std::optional<std::string> value = typed_value(c, text);
  // A text that typed_value refuses sends Rejected and leaves the value unchanged.
  if (!value) {
    act(w, EVENT::Rejected, feq);
    return;
  }
  // An immediate entry whose picture does not check typing gets one NewSelection per prefix.
  // Typing "abc" sets "a", then "ab", then "abc", each followed by its event, and Accepted comes
  // last.
  if (c.get_number(PROP::Imm) != 0 && !picture_checks_typing(c.get(PROP::Text))) {
    // An immediate entry reports every keystroke as a new selection.
    for (std::size_t typed = 1; typed <= text.size(); ++typed) {
      w.set_value(feq, text.substr(0, typed));
      act(w, EVENT::NewSelection, feq);
    }
  } else {
    w.set_value(feq, *value);
  }
  act(w, EVENT::Accepted, feq);
}

void Robot::focus(Window& w, int feq) {
  usable(w, feq);
  w.set(PROP::Selected, feq);
  act(w, EVENT::Selected, feq);
}

void Robot::press(Window& w, int feq) {
  Control& c = usable(w, feq);
  switch (c.type()) {
    case CREATE::button:
    case CREATE::item:
    case CREATE::region:
      act(w, EVENT::Accepted, feq);
      return;
    case CREATE::check: {
      // Toggles between the two values. Any value other than TrueValue counts as off, so it
      // becomes TrueValue.
      const bool on = w.value(feq) == c.get(PROP::TrueValue);
      w.set_value(feq, c.get(on ? PROP::FalseValue : PROP::TrueValue));
      act(w, EVENT::Accepted, feq);
      return;
    }
    case CREATE::radio:
      // A radio is chosen through its parent option. The parent must itself be usable, and
      // Accepted goes to the parent rather than the radio.
      usable(w, c.parent());
      w.set_value(feq, {});
      act(w, EVENT::Accepted, c.parent());
      return;
    default:
      throw RobotError("control " + std::to_string(feq) + " of " + quoted_title(w) + " cannot be pressed");
  }
}

Control& Robot::checked_list(Window& w, int list, int row, int column) const {
  Control& c = usable(w, list);
  const ListView view(c);
  // Rows and columns count from 1, and both must lie within the list's current size.
  if (row < 1 || row > view.rows())
    throw RobotError("the list " + std::to_string(list) + " has no row " + std::to_string(row) + " (it has " +
                     std::to_string(view.rows()) + ")");
  if (column < 1 || column > view.columns())
    throw RobotError("the list " + std::to_string(list) + " has no column " + std::to_string(column));
  return c;
}

void Robot::pick_row(Window& w, int list, int row, int key, int column) {
  Control& c = checked_list(w, list, row, column);
  c.set(PROP::Selected, row);
  if (c.type() == CREATE::droplist) {
    // A drop list takes the row chosen as its value, then reports it accepted, as on the desktop.
    w.set_value(list, ListView(c).raw(row, 1));
    act(w, EVENT::NewSelection, list);
    act(w, EVENT::Accepted, list);
    return;
  }
  act(w, EVENT::NewSelection, list);
  // A key of 0 means selection only. A mouse key also records the row and column clicked, then
  // goes through press_key, which requires the key to be alerted.
  if (key == 0) return;
  if (is_mouse_key(key)) {
    c.set(PROP::MouseDownRow, row);
    c.set(PROP::MouseDownField, column);
  }
  press_key(w, list, key);
}

void Robot::mouse_down(Window& w, int list, int row, int column) {
  Control& c = checked_list(w, list, row, column);
  c.set(PROP::MouseDownRow, row);
  c.set(PROP::MouseDownField, column);
  act(w, EVENT::MouseDown, list, KEY::MouseLeft);
}

void Robot::press_key(Window& w, int feq, int keycode) {
  if (feq != 0) usable(w, feq);
  // Only alerted keys reach the program as events.
  if (!w.alerted(keycode, feq)) throw RobotError("key " + std::to_string(keycode) + " is not alerted there");
  act(w, EVENT::AlertKey, feq, keycode);
}

void Robot::pick_tab(Window& w, int tab) {
  Control& c = usable(w, tab);
  if (c.type() != CREATE::tab || c.parent() == 0) throw RobotError("control " + std::to_string(tab) + " is no tab");
  w[c.parent()].set(PROP::Selected, tab);
  act(w, EVENT::NewSelection, c.parent());
}

void Robot::close(Window& w) { act(w, EVENT::CloseWindow, 0); }

void Robot::resize(Window& w, int width, int height) {
  if (!is_open(w)) throw RobotError("the window is not open");
  // Sizes below the window's minimum are raised to that minimum before the Sized event.
  const int min_width = static_cast<int>(w.get_number(PROP::MinWidth));
  const int min_height = static_cast<int>(w.get_number(PROP::MinHeight));
  w.set(PROP::Width, std::max(width, min_width));
  w.set(PROP::Height, std::max(height, min_height));
  act(w, EVENT::Sized, 0);
}

void Robot::focus_elsewhere(Window& w) { act(w, EVENT::LoseFocus, 0); }

const PendingModal& Robot::wait_modal() {
  wait_until([this] { return display_.pending_modal() != nullptr; }, "robot waiting for a message box or dialog");
  return *display_.pending_modal();
}

void Robot::answer(std::string_view answer) {
  wait_modal();
  // A refused answer surfaces as a RobotError with the same message.
  try {
    display_.answer(answer);
  } catch (const std::invalid_argument& e) {
    throw RobotError(e.what());
  }
  // Let the program take the answer before the next action.
  YIELD();
}

ListView Robot::list(Window& w, int feq) const { return ListView(w[feq]); }

int run_with_robot(std::function<void()> program, std::function<void(Robot&)> script,
                   std::unique_ptr<HeadlessDisplay> display) {
  // Taken before display is moved into set_display; the Robot uses this reference while the
  // display is owned there.
  HeadlessDisplay& shown_on = *display;
  std::unique_ptr<Display> previous = set_display(std::move(display));
  struct Restore {
    std::unique_ptr<Display>& previous;
    ~Restore() { set_display(std::move(previous)); }
  } restore{previous};
  return run_program([&] {
    START([&] {
      Robot robot(shown_on);
      script(robot);
    });
    program();
  });
}

int run_with_robot(std::function<void()> program, std::function<void(Robot&)> script, std::ostream& transcript) {
  auto headless = std::make_unique<HeadlessDisplay>(transcript, std::vector<std::string>{});
  headless->hold_modals(true);
  return run_with_robot(std::move(program), std::move(script), std::move(headless));
}

}  // namespace rt
