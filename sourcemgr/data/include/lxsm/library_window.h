// The window manager every window of the source manager's libraries runs under. It carries out
// the conventions all those windows share: the procedure name given to the error reference, the
// request taken from GLOBALREQUEST, the library's translator, the files opened and closed with
// the window, the saved position (under the procedure name, through the INI reference), the
// registration in the thread's open-window queue, and the response left in GLOBALRESPONSE.
//
// A window procedure builds its rt::Window, makes a LibraryWindow (or a class derived from it)
// over it, names the files it uses with AddFile, sets up its browse, form or process objects in
// SetupObjects, and calls Run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/file_manager.h"
#include "fw/toolbar_class.h"
#include "fw/window_resize.h"
#include "lx/window_manager.h"
#include "lxsm/library_frame.h"
#include "lxsm/window_queue.h"

namespace lxsm {

class LibraryWindow : public lx::KQWINDOWMANAGER {
 public:
  LibraryWindow(LibraryFrame& frame, std::string procedure, rt::Window& window);

  const std::string& Procedure() const { return procedure_; }
  LibraryFrame& Frame() { return frame_; }

  // A file the window opens through its relation manager before it opens, and closes after. A
  // file that does not open is reported by its manager and the window does not run, unless the
  // window can show itself without it (`needed` false).
  void AddFile(fw::RelationManager& file, bool needed = true) { files_.push_back({&file, needed}); }

  // In this order: the procedure name to the error reference; the request from GLOBALREQUEST;
  // the framework's initialisation; the error reference as error object; the toolbar;
  // GLOBALREQUEST and GLOBALRESPONSE 0; the library's translator; the files (a needed one that
  // does not open ends here with its manager's level); the window opened; SetupObjects; the
  // resizer; the saved position; the registration in KQWINQ, whose refusal ends here with the
  // notify level (the window closes without running); the alerts.
  int Init() override;
  // The open-window queue's object sees every event first.
  int TakeEvent() override;
  // The window's alerts are set once it is registered, not when it opens.
  void SetAlerts() override;
  // The framework's kill; the files it opened closed; the position saved when the window was
  // opened; the procedure name taken back from the error reference.
  int Kill() override;
  // Init, Ask, Kill; the response is also left in GLOBALRESPONSE.
  int Run() override;
  using lx::KQWINDOWMANAGER::Run;

  fw::ToolbarClass Toolbar;
  fw::WindowResizeClass Resizer;
  KQWINQCT Registration;

 protected:
  // The window's browse, form or process objects, once the window is open.
  virtual void SetupObjects() {}

 private:
  int open_files();

  LibraryFrame& frame_;
  std::string procedure_;
  rt::Window& window_;
  struct File {
    fw::RelationManager* manager;
    bool needed;
  };
  std::vector<File> files_;
  std::vector<fw::RelationManager*> opened_;  // the files this window opened, to be closed
  bool registered_ = false;
};

}  // namespace lxsm
