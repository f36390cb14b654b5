// The window model: a window, its controls in field order, and their
// properties by number. Program code changes the model; the display shows it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/ui_equates.h"
#include "rt/use_variable.h"

namespace rt {

class ListSource;
class Window;

class Control {
 public:
  Control(Window& owner, int feq, int type, int parent);

  int feq() const { return feq_; }
  int type() const { return type_; }
  int parent() const { return parent_; }
  Window& window() const { return *owner_; }

  // Properties by number; an unset property reads as an empty text.
  std::string get(int prop, int index = 0) const;
  long get_number(int prop, int index = 0) const;
  void set(int prop, std::string_view value, int index = 0);
  void set(int prop, long value, int index = 0);
  void set(int prop, int value, int index = 0) { set(prop, static_cast<long>(value), index); }
  void set(int prop, const char* value, int index = 0) { set(prop, std::string_view(value), index); }

  Control& use(UseVariable var) { use_ = std::move(var); return *this; }
  const UseVariable& use_variable() const { return use_; }

  // A list or combo shows the rows of a source (a queue, or its From text).
  void set_source(ListSource* source) { source_ = source; }
  ListSource* source() const { return source_; }

  bool hidden() const { return get_number(PROP::Hide) != 0; }
  bool disabled() const { return get_number(PROP::Disable) != 0; }

 private:
  friend class Window;
  Window* owner_;
  int feq_;
  int type_;
  int parent_;
  std::map<std::pair<int, int>, std::string> props_;
  UseVariable use_;
  ListSource* source_ = nullptr;
};

// Whether text typed against the picture is checked: every picture but the
// string pictures.
bool picture_checks_typing(std::string_view picture);
// The value a text typed into a control gives, through its picture; nothing
// when the picture refuses the text.
std::optional<std::string> typed_value(const Control& c, std::string_view typed);
// What a control shows for its value: the value through its picture (Text)
// for the controls typed into and picture strings, else the value itself.
std::string value_shown(const Control& c);
// The text a control typed into shows to be edited: value_shown without the
// blanks the picture leaves at its end.
std::string entry_text(const Control& c);
// What choosing a radio puts in its option box: its RadioValue, else its text.
std::string radio_value(const Control& radio);

// Whether a Window object exists at this address (it may be closed).
bool window_exists(const Window* w);

class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  // feq 0 = the window itself (or the whole window after DISPLAY()).
  virtual void window_changed(Window& w, int feq) = 0;
};

class Window {
 public:
  // type: CREATE::window, CREATE::application (the frame) or CREATE::report.
  explicit Window(std::string_view title = {}, int type = CREATE::window);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int type() const { return type_; }

  // Declares a control at the end of the field order and returns its field
  // number: negative for the menu bar, the toolbar and what they hold,
  // positive for every other control.
  int add(int type, std::string_view text = {}, int parent = 0);
  int add(int type, std::string_view text, UseVariable var, int parent = 0);

  // Runtime CREATE: a new control, hidden until UNHIDE; DESTROY removes it.
  int CREATE(int type, int parent = 0);
  void DESTROY(int feq);

  Control& operator[](int feq);  // throws std::out_of_range for an unknown field
  const Control& operator[](int feq) const;
  Control* find(int feq);
  const Control* find(int feq) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  // Properties: feq 0 is the window itself. PROP::NextField on the window
  // with the index F gives the control after F in field order (0 at the end).
  std::string get(int prop, int index = 0) const;
  long get_number(int prop, int index = 0) const;
  void set(int prop, std::string_view value, int index = 0);
  void set(int prop, long value, int index = 0);
  void set(int prop, int value, int index = 0) { set(prop, static_cast<long>(value), index); }
  void set(int prop, const char* value, int index = 0) { set(prop, std::string_view(value), index); }
  std::string get(int feq, int prop, int index) const;
  void set(int feq, int prop, std::string_view value, int index = 0);

  int next_field(int feq) const;
  // Whether a control with this parent sits inside the menu bar or the toolbar.
  bool in_bar(int parent) const;

  // DISPLAY: USE variables into controls (0 = all); UPDATE: controls into variables.
  void DISPLAY(int feq = 0);
  void UPDATE(int feq = 0);

  // One control, or every control in field order from first to last.
  void ENABLE(int first, int last = 0);
  void DISABLE(int first, int last = 0);
  void HIDE(int first, int last = 0);
  void UNHIDE(int first, int last = 0);
  // A control counts as enabled / visible only when all its parents are.
  bool enabled(int feq) const;
  bool visible(int feq) const;

  // Value of a control as the user changes it: the variable follows for
  // check boxes, options, lists and entries when the control is accepted.
  void set_value(int feq, std::string_view value);
  std::string value(int feq) const;

  // Alert keys of the window (feq 0) or of a control.
  void ALERT(int keycode, int feq = 0);
  bool alerted(int keycode, int feq) const;

  // Set by the event loop; read by displays and the robot.
  int thread() const { return thread_; }
  bool is_open() const { return open_; }
  // Waiting in ACCEPT for its next event.
  bool accepting() const { return accepting_; }
  std::string procedure() const { return get(PROP::Procedure); }

  void observe(WindowObserver* observer) { observer_ = observer; }
  void changed(int feq);

 private:
  friend class WindowSession;
  std::vector<int> range(int first, int last) const;
  void set_flag_range(int prop, long value, int first, int last);

  int type_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::pair<int, int>, std::string> props_;
  std::map<int, std::vector<int>> alerts_;
  int next_positive_ = 1;
  int next_negative_ = -1;
  int thread_ = 0;
  bool open_ = false;
  bool accepting_ = false;
  bool open_event_pending_ = false;
  bool cycled_ = false;
  int last_event_ = 0;
  int last_field_ = 0;
  int keycode_ = 0;
  long open_order_ = 0;
  int applied_timer_ = 0;
  int focus_ = 0;         // the control the user acted on last
  long focus_order_ = 0;  // when, among all windows: the latest is the active window
  struct Input {
    long serial;
    int event;
    int feq;
    int keycode;
    std::string told;  // told the user before the program hears the event
  };
  std::vector<Input> inputs_;
  WindowObserver* observer_ = nullptr;
};

// The button a key that nothing alerts presses, 0 for none: Escape presses the window's cancel
// button (PROP::Std 1), else the only button of a window that is neither the application frame
// nor an MDI child when that button is the default; any key presses the button or toolbar button
// whose PROP::Key it is. Only a button the user can reach counts (shown and enabled).
int button_for_key(const Window& w, int keycode);

// SETPOSITION: a control's position and size in dialog units; a width or height of 0 leaves the
// control that measure.
void SETPOSITION(Window& w, int feq, int x, int y, int width = 0, int height = 0);

// Declares a control (bound to a variable, in the second form) inside its parent and places it
// with SETPOSITION; returns its field number.
int add_at(Window& w, int type, std::string_view text, int parent, int x, int y, int width, int height);
int add_at(Window& w, int type, std::string_view text, UseVariable var, int parent, int x, int y, int width,
           int height);

}  // namespace rt
