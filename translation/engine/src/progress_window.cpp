/*
 * Builds the controls of a progress window from a layout and later moves its bar and percent text.
 * The constructor sets the caption, and sets font and size only where the layout gives them. It
 * adds each part in order and remembers the control numbers of the bar, user string, percent and
 * cancel parts. show then updates those parts, where a zero number means the part is absent.
 */
#include "lx/progress_window.h"

#include <string>

#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lx {

namespace {

// Text, user string and percent parts all fall to the default case and become plain string
// controls.
int control_type(ProgressPart::Kind kind) {
  switch (kind) {
    case ProgressPart::Kind::Frame: return rt::CREATE::group;
    case ProgressPart::Kind::Bar: return rt::CREATE::progress;
    case ProgressPart::Kind::Cancel: return rt::CREATE::button;
    default: return rt::CREATE::string;
  }
}

// A part without a place goes where the runtime puts it; one with a place gets its x, y, width and
// height.
int add_part(rt::Window& w, const ProgressPart& part) {
  const int type = control_type(part.kind);
  if (!part.place) return w.add(type, part.text);
  const Place& p = *part.place;
  return rt::add_at(w, type, part.text, 0, p.x, p.y, p.width, p.height);
}

}  // namespace

ProgressWindow::ProgressWindow(rt::Window& window, const ProgressLayout& layout) : window_(window) {
  window_.set(rt::PROP::Text, layout.caption);
  if (!layout.font_name.empty()) window_.set(rt::PROP::FontName, layout.font_name);
  if (layout.font_size != 0) window_.set(rt::PROP::FontSize, layout.font_size);
  if (layout.width != 0) window_.set(rt::PROP::Width, layout.width);
  if (layout.height != 0) window_.set(rt::PROP::Height, layout.height);
  for (const ProgressPart& part : layout.parts) {
    const int feq = add_part(window_, part);
    // A later part of the same kind overwrites the number kept for an earlier one.
    switch (part.kind) {
      case ProgressPart::Kind::Bar: bar_ = feq; break;
      case ProgressPart::Kind::UserString: user_string_ = feq; break;
      case ProgressPart::Kind::Percent: percent_ = feq; break;
      case ProgressPart::Kind::Cancel: cancel_ = feq; break;
      case ProgressPart::Kind::Frame:
      case ProgressPart::Kind::Text: break;
    }
  }
}

void ProgressWindow::show(int percent) {
  // Repeats are skipped, so a caller may call this after every step and the controls change only
  // when the percent does.
  if (percent == shown_) return;
  shown_ = percent;
  if (bar_ != 0) window_.set_value(bar_, std::to_string(percent));
  if (percent_ != 0) window_[percent_].set(rt::PROP::Text, std::to_string(percent) + "% Completed");
}

}  // namespace lx
