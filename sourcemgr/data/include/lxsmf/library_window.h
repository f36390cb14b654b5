// The window manager every window of the source manager's libraries runs under: the suite's
// window convention (lx::ProcedureWindow: procedure name, request and response, translation,
// files, saved place) with the library's error reference, translator and INI reference, plus
// what the source manager's windows add: the toolbar, the resizer and the registration in the
// thread's open-window queue.
//
// A window procedure builds its rt::Window, makes a LibraryWindow (or a class derived from it)
// over it, names the files it uses with AddFile, sets up its browse, form or process objects in
// SetupObjects, and calls Run.
#pragma once

#include <string>

#include "fw/toolbar_class.h"
#include "fw/window_resize.h"
#include "lx/procedure_window.h"
#include "lxsmf/library_frame.h"
#include "lxsmf/window_queue.h"

namespace lxsm {

class LibraryWindow : public lx::ProcedureWindow {
 public:
  LibraryWindow(LibraryFrame& frame, std::string procedure, rt::Window& window);

  LibraryFrame& Frame() { return frame_; }

  // In this order: the window started (lx::ProcedureWindow::StartWindow); the toolbar; the
  // window opened; SetupObjects; the resizer; the saved place; the registration in KQWINQ, whose
  // refusal ends here with the notify level (the window closes without running); the alerts.
  int Init() override;
  // The open-window queue's object sees every event first.
  int TakeEvent() override;
  // The window's alerts are set once it is registered, not when it opens.
  void SetAlerts() override;

  fw::ToolbarClass Toolbar;
  fw::WindowResizeClass Resizer;
  KQWINQCT Registration;

 private:
  LibraryFrame& frame_;
  bool registered_ = false;
};

}  // namespace lxsm
