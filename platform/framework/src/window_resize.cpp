#include "fw/window_resize.h"

#include <algorithm>

#include "rt/accept.h"
#include "rt/control_kinds.h"

namespace fw {

void WindowResizeClass::Init(rt::Window& window, bool automatic) {
  window_ = &window;
  original_ = {window.get_number(rt::PROP::Xpos), window.get_number(rt::PROP::Ypos),
               window.get_number(rt::PROP::Width), window.get_number(rt::PROP::Height)};
  window.set(rt::PROP::MinWidth, original_.width);
  window.set(rt::PROP::MinHeight, original_.height);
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

ResizeStrategy WindowResizeClass::suggested(int feq) const {
  const rt::Control& c = (*window_)[feq];
  if (c.parent() != 0 || feq < 0) return ResizeStrategy::Lock;  // placed with its parent or bar
  if (rt::control_kind(c.type()).grows) return ResizeStrategy::Resize;
  const Box& box = boxes_.at(feq);
  bool right = false;
  bool below = false;
  for (const auto& [other, grower] : boxes_) {
    const rt::Control& o = (*window_)[other];
    if (other == feq || o.parent() != 0 || !rt::control_kind(o.type()).grows) continue;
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
  const long width = std::max(window_->get_number(rt::PROP::Width), original_.width);
  const long height = std::max(window_->get_number(rt::PROP::Height), original_.height);
  const long dx = width - original_.width;
  const long dy = height - original_.height;
  for (const auto& [feq, box] : boxes_) {
    rt::Control* c = window_->find(feq);
    if (!c) continue;
    Box placed = box;
    switch (Strategy(feq)) {
      case ResizeStrategy::Resize: placed.width += dx; placed.height += dy; break;
      case ResizeStrategy::ResizeWidth: placed.width += dx; break;
      case ResizeStrategy::MoveRight: placed.x += dx; break;
      case ResizeStrategy::MoveDown: placed.y += dy; break;
      case ResizeStrategy::MoveRightDown: placed.x += dx; placed.y += dy; break;
      case ResizeStrategy::Lock: break;
    }
    c->set(rt::PROP::Xpos, placed.x);
    c->set(rt::PROP::Ypos, placed.y);
    c->set(rt::PROP::Width, placed.width);
    c->set(rt::PROP::Height, placed.height);
  }
}

int WindowResizeClass::TakeEvent() {
  if (rt::FIELD() == 0 && rt::event() == rt::EVENT::Sized) Resize();
  return Level::Benign;
}

}  // namespace fw
