#include "lxsm/library_window.h"

#include "fw/constants.h"
#include "rt/window.h"

namespace lxsm {

LibraryWindow::LibraryWindow(LibraryFrame& frame, std::string procedure, rt::Window& window)
    : frame_(frame), procedure_(std::move(procedure)), window_(window) {
  Win = &window_;
}

int LibraryWindow::Init() {
  frame_.Errors().SetProcedureName(procedure_);
  Request = fw::GLOBALREQUEST();
  lx::KQWINDOWMANAGER::Init();
  AddItem(frame_.Errors());
  Toolbar.Init(window_, &frame_.Translator());
  AddItem(Toolbar);
  fw::GLOBALREQUEST() = 0;
  fw::GLOBALRESPONSE() = 0;
  AddItem(frame_.Translator());
  if (const int level = open_files(); level != fw::Level::Benign) return level;
  window_.set(rt::PROP::Procedure, procedure_);
  if (const int level = Open(); level != fw::Level::Benign) return level;
  SetupObjects();
  Resizer.Init(window_);
  AddItem(Resizer);
  frame_.Ini().Fetch(procedure_, window_);
  Resizer.Resize();
  if (Registration.INIT(KQWINQ(), window_, procedure_)) return fw::Level::Notify;
  registered_ = true;
  SetAlerts();
  return fw::Level::Benign;
}

void LibraryWindow::SetAlerts() {
  if (registered_) lx::KQWINDOWMANAGER::SetAlerts();
}

int LibraryWindow::TakeEvent() {
  if (Registration.TAKEEVENT()) return fw::Level::Benign;
  return lx::KQWINDOWMANAGER::TakeEvent();
}

// A file that does not open is not closed: the thread's other users of it keep it open.
int LibraryWindow::open_files() {
  for (const File& file : files_) {
    if (const int level = file.manager->Open(); level != fw::Level::Benign) {
      if (file.needed) return level;
      continue;
    }
    opened_.push_back(file.manager);
  }
  return fw::Level::Benign;
}

int LibraryWindow::Kill() {
  lx::KQWINDOWMANAGER::Kill();
  for (fw::RelationManager* file : opened_) file->Close();
  opened_.clear();
  if (Opened) frame_.Ini().Update(procedure_, window_);
  frame_.Errors().SetProcedureName();
  return fw::Level::Benign;
}

int LibraryWindow::Run() {
  const int response = lx::KQWINDOWMANAGER::Run();
  fw::GLOBALRESPONSE() = response;
  return response;
}

}  // namespace lxsm
