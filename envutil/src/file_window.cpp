/*
 * Runs the shared life of a file window. start_window or start_form, at the start of Init, opens
 * the file and adds the error and translator objects. open_at_place opens the window at its saved
 * place. Kill saves that place, closes the file and clears the procedure name.
 */
#include "file_window.h"

#include "fw/file_manager.h"
#include "lx/error_class.h"
#include "lx/translator_class.h"
#include "lxev/globals.h"

namespace lxev {

void FileWindowManager::start_window(fw::RelationManager& file) {
  lx::KQWINDOWMANAGER::Init();
  lx::GlobalErrors.SetProcedureName(procedure_);
  Request = fw::GLOBALREQUEST();
  AddItem(lx::GlobalErrors);
  AddItem(lx::GlobalTranslator);
  file_ = &file;
  file.Open();
}

void FileWindowManager::start_form(fw::RelationManager& file) {
  start_window(file);
  AddUpdateFile(file);
}

int FileWindowManager::open_at_place() {
  // A refused open returns Notify before the saved place is fetched.
  if (Open() != fw::Level::Benign) return fw::Level::Notify;
  INIMgr.Fetch(procedure_, *Win);
  return fw::Level::Benign;
}

int FileWindowManager::open_form(int ok, int cancel) {
  OkControl = ok;
  CancelControl = cancel;
  return open_at_place();
}

int FileWindowManager::Kill() {
  if (Opened) INIMgr.Update(procedure_, *Win);
  const int level = lx::KQWINDOWMANAGER::Kill();
  if (file_) file_->Close();
  lx::GlobalErrors.SetProcedureName();
  return level;
}

}  // namespace lxev
