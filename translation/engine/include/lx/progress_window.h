// The progress window of the suite's long operations: a progress bar of 0 to 100 with the
// texts, Cancel button (or none), size and font that each operation's window has. A layout
// names its controls in the order they are declared, so each keeps its field number. The
// window is built into the rt::Window its user holds: a procedure window that keeps its place
// in an INI section, a framework process, or a loop of the operation's own runs it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace rt {
class Window;
}

namespace lx {

// A control's place in dialog units.
struct Place {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One control of a progress window. Frame: a group box; Bar: the progress bar; UserString: the
// line the operation names its subject in; Percent: the line "N% Completed"; Text: a fixed text;
// Cancel: the button that ends the operation cancelled. No place: where the display puts it.
struct ProgressPart {
  enum class Kind { Frame, Bar, UserString, Percent, Text, Cancel };
  Kind kind;
  std::string_view text = {};
  std::optional<Place> place = {};
};

struct ProgressLayout {
  std::string_view caption;
  int width = 0;  // dialog units; 0 leaves the display's size
  int height = 0;
  std::string_view font_name = {};  // none: the system's font
  int font_size = 0;
  std::vector<ProgressPart> parts;
};

class ProgressWindow {
 public:
  // Sets the window's caption, size and font, and declares the layout's controls in it.
  ProgressWindow(rt::Window& window, const ProgressLayout& layout);

  // Field numbers of the layout's controls; 0 for a kind the layout does not have.
  int bar() const { return bar_; }
  int user_string() const { return user_string_; }
  int percent() const { return percent_; }
  int cancel() const { return cancel_; }

  // The bar set to `percent`, and the percentage line to "N% Completed" when the layout has one,
  // when that changes what they show.
  void show(int percent);

 private:
  rt::Window& window_;
  int bar_ = 0;
  int user_string_ = 0;
  int percent_ = 0;
  int cancel_ = 0;
  int shown_ = -1;
};

}  // namespace lx
