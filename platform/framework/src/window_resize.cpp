#include "fw/window_resize.h"

#include <algorithm>

#include "rt/accept.h"
#include "rt/control_kinds.h"

namespace fw {

namespace {

bool holds_controls(int type) { return type == rt::CREATE::group || type == rt::CREATE::option; }

// A measure set only when it changes: the display shows the control again for each one set.
void place(rt::Control& c, int prop, long value) {
  if (c.get_number(prop) != value) c.set(prop, value);
}

}  // namespace

void WindowResizeClass::Init(rt::Window& window, bool automatic) {
  window_ = &window;
  original_ = {window.get_number(rt::PROP::Xpos), window.get_number(rt::PROP::Ypos),
               window.get_number(rt::PROP::Width), window.get_number(rt::PROP::Height)};
  // The opening size is the smallest unless the window gives its own.
  if (window.get_number(rt::PROP::MinWidth) <= 0) window.set(rt::PROP::MinWidth, original_.width);
  if (window.get_number(rt::PROP::MinHeight) <= 0) window.set(rt::PROP::MinHeight, original_.height);
  boxes_.clear();
  for (const auto& control : window.controls()) {
    const rt::Control& c = *control;
    boxes_[c.feq()] = {c.get_number(rt::PROP::Xpos), c.get_number(rt::PROP::Ypos), c.get_number(rt::PROP::Width),
                       c.get_number(rt::PROP::Height)};
  }
  if (!automatic) return;
  for (const auto& [feq, box] : boxes_)
    if (!strategies_.count(feq)) strategies_[feq] = suggested(feq);
}

int WindowResizeClass::container(int feq) const {
  const rt::Control& c = (*window_)[feq];
  if (c.parent() == 0) return 0;
  const rt::Control& parent = (*window_)[c.parent()];
  return parent.type() == rt::CREATE::tab ? parent.parent() : parent.feq();
}

// Lists, sheets and text boxes, and the groups that hold one of them.
bool WindowResizeClass::grows(int feq) const {
  const rt::Control& c = (*window_)[feq];
  if (rt::control_kind(c.type()).grows) return true;
  if (!holds_controls(c.type())) return false;
  for (const auto& [other, box] : boxes_)
    if (other > 0 && (*window_)[other].parent() == feq && grows(other)) return true;
  return false;
}

// Among the controls placed in the same container: one that grows takes the extra space, one
// right of or below such a control moves with the right or bottom edge.
ResizeStrategy WindowResizeClass::suggested(int feq) const {
  const rt::Control& c = (*window_)[feq];
  if (feq < 0 || c.type() == rt::CREATE::tab) return ResizeStrategy::Lock;  // placed with its bar or sheet
  if (grows(feq)) return ResizeStrategy::Resize;
  const Box& box = boxes_.at(feq);
  const int place = container(feq);
  bool right = false;
  bool below = false;
  for (const auto& [other, grower] : boxes_) {
    if (other == feq || other < 0 || container(other) != place || !grows(other)) continue;
    right = right || box.x >= grower.x + grower.width;
    below = below || box.y >= grower.y + grower.height;
  }
  if (right && below) return ResizeStrategy::MoveRightDown;
  if (right) return ResizeStrategy::MoveRight;
  if (below) return ResizeStrategy::MoveDown;
  return ResizeStrategy::Lock;
}

ResizeStrategy WindowResizeClass::Strategy(int feq) const {
  const auto it = strategies_.find(feq);
  return it == strategies_.end() ? ResizeStrategy::Lock : it->second;
}

void WindowResizeClass::Resize() {
  if (!window_) return;
  const long width = std::max(window_->get_number(rt::PROP::Width), window_->get_number(rt::PROP::MinWidth));
  const long height = std::max(window_->get_number(rt::PROP::Height), window_->get_number(rt::PROP::MinHeight));
  // A container is declared before what it holds, so its change is known first.
  std::map<int, Change> changes{{0, {0, 0, width - original_.width, height - original_.height}}};
  for (const auto& control : window_->controls()) {
    const int feq = control->feq();
    const auto original = boxes_.find(feq);
    if (original == boxes_.end() || feq < 0) continue;  // bars place what they hold
    const Change room = changes[container(feq)];
    Change& change = changes[feq];
    switch (Strategy(feq)) {
      case ResizeStrategy::Resize: change.dw = room.dw; change.dh = room.dh; break;
      case ResizeStrategy::ResizeWidth: change.dw = room.dw; break;
      case ResizeStrategy::MoveRight: change.dx = room.dw; break;
      case ResizeStrategy::MoveDown: change.dy = room.dh; break;
      case ResizeStrategy::MoveRightDown: change.dx = room.dw; change.dy = room.dh; break;
      case ResizeStrategy::Lock: break;
    }
    change.dx += room.dx;
    change.dy += room.dy;
    const Box& box = original->second;
    place(*control, rt::PROP::Xpos, box.x + change.dx);
    place(*control, rt::PROP::Ypos, box.y + change.dy);
    place(*control, rt::PROP::Width, box.width + change.dw);
    place(*control, rt::PROP::Height, box.height + change.dh);
  }
}

int WindowResizeClass::TakeEvent() {
  const int event = rt::event();
  // A window opened at another size than it was built for (a saved one) is laid out for it first.
  const bool laid_out = event == rt::EVENT::OpenWindow || event == rt::EVENT::Sized || event == rt::EVENT::Maximized;
  if (rt::FIELD() == 0 && laid_out) Resize();
  return Level::Benign;
}

}  // namespace fw
