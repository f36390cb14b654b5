// The window manager every window of the programs derives from: the window is translated
// exactly once, complete, just before it takes its first event.
#pragma once

#include "fw/window_manager.h"

namespace lx {

class KQWINDOWMANAGER : public fw::WindowManager {
 public:
  // The framework's open, with the translator set aside so that it does not translate.
  int Open() override;
  // Translates the opened window, then runs the framework's event loop.
  int Ask() override;
};

}  // namespace lx
