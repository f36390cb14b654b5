// The event loop: opening and closing windows on the current thread, taking
// their events one at a time, and the statements that act on the current
// target window (the window opened last on this thread).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/thread.h"
#include "rt/window.h"

namespace rt {

// Opens the window on the current thread; its first event is EVENT::OpenWindow.
// A window with PROP::Hide set opens without being shown.
void OPEN(Window& w);
// Closes it (a window still open when destroyed is closed then).
void CLOSE(Window& w);

// Takes the next event of the current target window, waiting for one; false
// when the window has closed. A close request (EVENT::CloseWindow or
// EVENT::CloseDown) closes the window at the next ACCEPT unless CYCLE() was
// called while handling it.
bool ACCEPT();
// Refuses the default action of the event being handled (a close request).
void CYCLE();

// The runtime's EVENT(); rt::EVENT is the namespace of the event numbers.
int event();
int FIELD();
int KEYCODE();
void SETKEYCODE(int keycode);

// The current target window of this thread; throws std::logic_error when none is open.
Window& target();
// The same, or null when none is open.
Window* find_target();
// Every open window of the process, in the order they were opened.
std::vector<Window*> open_windows();

// SELECT: focus a control; for a list, also highlight the row; for a tab,
// show it in its sheet.
void SELECT(int feq, int row = 0);
// The highlighted row of a list (0 = none).
int CHOICE(int feq);
// A popup menu: items separated by "|", "-" a separator, "~" before an item
// disables it. Returns the number of the item chosen (separators are not
// counted), 0 when none.
int POPUP(std::string_view menu);
void SETCURSOR(std::string_view cursor = {});
void BEEP();

// Key codes the runtime gives mouse clicks and keys that the suite alerts.
namespace KEY {
inline constexpr int MouseLeft = 0x1;
inline constexpr int MouseRight = 0x2;
inline constexpr int MouseLeft2 = 0x5;
inline constexpr int MouseRight2 = 0x6;
inline constexpr int Enter = 0xD;
inline constexpr int Esc = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Alt = 0x400;
inline constexpr int F11 = 0x7A;
inline constexpr int F12 = 0x7B;
inline constexpr int AltF11 = Alt + F11;
inline constexpr int AltF12 = Alt + F12;
inline constexpr int AltM = Alt + 'M';
inline constexpr int AltR = Alt + 'R';
}  // namespace KEY

// What became of a user's action given to deliver_input.
struct Delivery {
  long serial = 0;      // for input_taken; 0 when refused
  std::string refused;  // why the window cannot take input now; empty when delivered
  bool delivered() const { return refused.empty(); }
};

// A user's action on a window, as a display or the robot reports it: posts
// the event to the window's thread. Refused when the window is closed, is not
// its thread's current target, is blocked by a modal window opened after it,
// or its thread has ended.
Delivery deliver_input(Window& w, int event, int feq, int keycode = 0);
// Text typed or pasted into a control holding a character that the control's code page cannot
// hold: the control keeps its value and hears EVENT::Rejected, after the user has been told which
// character it was (a message box "Code Page" on the window's thread).
Delivery refuse_typing(Window& w, int feq, char32_t unheld, int code_page);
// Whether the window's loop has taken the input of that serial number.
bool input_taken(const Window& w, long serial);

}  // namespace rt
