/*
 * Base for the library's windows: Init starts, opens and lays out the window, restores its place,
 * and then registers it in the thread's open-window queue. A window the queue refuses returns
 * Notify from Init, and SetAlerts then does nothing for it.
 */
#include "lxsmf/library_window.h"

#include "fw/constants.h"
#include "rt/window.h"

namespace lxsm {

LibraryWindow::LibraryWindow(LibraryFrame& frame, std::string procedure, rt::Window& window)
    : lx::ProcedureWindow(std::move(procedure), window, frame.Errors(), frame.Translator(), &frame.Ini()),
      frame_(frame) {}

int LibraryWindow::Init() {
  if (const int level = StartWindow(); level != fw::Level::Benign) return level;
  rt::Window& window = *Win;
  Toolbar.Init(window, &frame_.Translator());
  AddItem(Toolbar);
  if (const int level = OpenWindow(); level != fw::Level::Benign) return level;
  SetupObjects();
  Resizer.Init(window);
  AddItem(Resizer);
  FetchPlace();
  // Notify stops a second window of the same procedure on this thread from running.
  if (Registration.INIT(KQWINQ(), window, Procedure())) return fw::Level::Notify;
  registered_ = true;
  SetAlerts();
  return fw::Level::Benign;
}

void LibraryWindow::SetAlerts() {
  // Alerts are set only for a window that registered.
  if (registered_) lx::ProcedureWindow::SetAlerts();
}

int LibraryWindow::TakeEvent() {
  // TAKEEVENT always returns false, so every event goes on to the base handler.
  if (Registration.TAKEEVENT()) return fw::Level::Benign;
  return lx::ProcedureWindow::TakeEvent();
}

}  // namespace lxsm
