// Keeps a window's controls in place as the window is resized: lists, sheets, text boxes and the
// groups holding one of them take the extra space, controls right of them move right, controls
// below them move down; the opening size is the smallest allowed unless the window gives its own.
// Controls inside a group or on a tab do the same within it, and move with it.
#pragma once

#include <map>

#include "fw/window_manager.h"

namespace fw {

enum class ResizeStrategy {
  Lock,            // stays as it is
  Resize,          // grows and shrinks with the window
  ResizeWidth,     // grows in width only
  MoveRight,       // keeps its distance to the right edge
  MoveDown,        // keeps its distance to the bottom edge
  MoveRightDown,   // both
};

class WindowResizeClass : public WindowComponent {
 public:
  // Takes the window's current layout as the one to start from and its size as the smallest
  // allowed (when the window has no smallest size); with `automatic`, each control without a
  // strategy yet gets the one its kind and place suggest.
  void Init(rt::Window& window, bool automatic = true);
  ResizeStrategy Strategy(int feq) const;
  // Places the controls for the window's current size.
  void Resize();
  // The window is laid out as it opens (OpenWindow: at a saved size too), and again on Sized and
  // Maximized.
  int TakeEvent() override;

 private:
  struct Box {
    long x, y, width, height;
  };
  // How far a control (or the window, 0) moved and grew from its box at the start.
  struct Change {
    long dx = 0, dy = 0, dw = 0, dh = 0;
  };
  ResizeStrategy suggested(int feq) const;
  bool grows(int feq) const;
  // What a control is placed in: its group, the sheet of its tab, or the window (0).
  int container(int feq) const;

  rt::Window* window_ = nullptr;
  Box original_{};
  std::map<int, Box> boxes_;
  std::map<int, ResizeStrategy> strategies_;
};

}  // namespace fw
