// The interface every display implements, and the process's display.
// A display shows window models and asks the user the modal questions
// (message boxes, standard dialogs, popup menus); the model never knows
// which display is in use.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class Window;

struct MessageBoxRequest {
  std::string kind = "MESSAGE";  // MESSAGE, STOP or HALT
  std::string caption;
  std::string text;  // "|" breaks lines
  std::string icon;
  std::vector<int> buttons;  // BUTTON values in ascending order
  int default_button = 0;    // one of buttons
  int style = 0;
};

struct FileRequest {
  std::string title;
  std::string name;  // the name proposed
  std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
  int flags = 0;
};

struct ColorRequest {
  std::string title;
  long colour = 0;
};

struct FontChoice {
  std::string typeface;
  int size = 0;
  long colour = 0;
  int style = 0;
  int charset = 0;
};

struct FontRequest {
  std::string title;
  FontChoice font;
};

// Where prints go: a queue of the print spooler, or a PDF file. Neither
// set: the spooler's default queue.
struct PrinterChoice {
  std::string queue;
  std::string pdf_file;
  bool operator==(const PrinterChoice&) const = default;
};

struct PrinterRequest {
  std::string title;
};

struct PopupItem {
  std::string text;
  bool enabled = true;
};

// The characters of a control's text the user has selected, counted from 0 in the text it
// shows: [first, last). first == last is the caret with nothing selected.
struct TextSelection {
  std::size_t first = 0;
  std::size_t last = 0;
};

class Display {
 public:
  virtual ~Display() = default;

  virtual std::string name() const = 0;

  // The model tells the display what happened; feq 0 = the window itself.
  virtual void window_opened(Window& w) = 0;
  virtual void window_closed(Window& w) = 0;
  virtual void window_changed(Window& w, int feq) = 0;

  // Modal questions, asked on the calling fiber; each returns the user's answer.
  virtual int message(const MessageBoxRequest& request) = 0;
  virtual std::optional<std::string> choose_file(const FileRequest& request) = 0;
  virtual std::optional<long> choose_colour(const ColorRequest& request) = 0;
  virtual std::optional<FontChoice> choose_font(const FontRequest& request) = 0;
  // The printer dialog: asks where prints go, offering printer_choice();
  // the answer becomes printer_choice(). False when cancelled (the choice stays).
  bool choose_printer(const PrinterRequest& request);
  // Returns the 1-based number of the item chosen among all items, 0 for none.
  virtual int popup(const std::vector<PopupItem>& items) = 0;

  virtual void beep() = 0;
  virtual void set_cursor(std::string_view cursor) = 0;

  // The clipboard, holding UTF-8 text. paste_clipboard hands the text it holds to `receive`,
  // at once or once the desktop has passed it on, possibly never (nothing on it).
  virtual void copy_to_clipboard(const std::string& utf8) = 0;
  virtual void paste_clipboard(std::function<void(const std::string& utf8)> receive) = 0;
  // What the user has selected in a control typed into; nothing when the display keeps no
  // selection (nothing selected, the caret after the last character).
  virtual std::optional<TextSelection> text_selection(const Window& w, int feq) const;
  // A clipboard command changed the control's text: show it, the caret before character `caret`.
  virtual void text_edited(Window& w, int feq, std::size_t caret);
  // SELECT: the control is to take the keyboard focus (the window's PROP::Selected).
  virtual void control_selected(Window& w, int feq);

  // Where prints go, as the printer dialog last answered on this display;
  // the spooler's default queue before any answer.
  const PrinterChoice& printer_choice() const { return printer_choice_; }

 protected:
  // Asks the user where prints go; `current` is offered first. Nothing: cancelled.
  virtual std::optional<PrinterChoice> ask_printer(const PrinterRequest& request, const PrinterChoice& current) = 0;

 private:
  PrinterChoice printer_choice_;
};

// The display in force. Chosen on first use: LORVANE_DISPLAY names one
// ("headless", or a display registered by name); without it a registered
// desktop display is used when it says a screen is available, else headless.
Display& display();
// Replaces the display (tests, the robot); returns the previous one.
std::unique_ptr<Display> set_display(std::unique_ptr<Display> d);

struct DisplayFactory {
  std::function<bool()> available;  // a screen can be used
  std::function<std::unique_ptr<Display>()> make;
};
void register_display(std::string name, DisplayFactory factory);

}  // namespace rt
