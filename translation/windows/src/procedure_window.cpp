/*
 * Runs a framework window under the suite's conventions, with Kill undoing what Init did. It
 * closes only the files recorded as opened, and saves the place only for an opened window. The
 * caller's procedure name lives in a ProcedureName held in named_; resetting it gives the name
 * back.
 */
#include "lx/procedure_window.h"

#include "fw/constants.h"
#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lx/translator_class.h"
#include "rt/window.h"

namespace lx {

ProcedureName::ProcedureName(fw::ErrorClass& errors, std::string_view procedure)
    : errors_(errors), caller_(errors.GetProcedureName()) {
  errors_.SetProcedureName(procedure);
}

ProcedureName::~ProcedureName() { errors_.SetProcedureName(caller_); }

ProcedureWindow::ProcedureWindow(std::string procedure, rt::Window& window, fw::ErrorClass& errors,
                                 fw::TranslatorClass& translator, fw::INIClass* ini)
    : procedure_(std::move(procedure)), window_(window), errors_(errors), translator_(translator), ini_(ini) {
  Win = &window_;
}

ProcedureWindow::ProcedureWindow(std::string procedure, rt::Window& window, fw::INIClass* ini)
    : ProcedureWindow(std::move(procedure), window, GlobalErrors, GlobalTranslator, ini) {}

void ProcedureWindow::NameProcedure() {
  if (!named_) named_.emplace(errors_, procedure_);
}

int ProcedureWindow::Init() {
  // The first step whose level is not Benign stops Init, and its level is returned, so later steps
  // do not run.
  if (const int level = StartWindow(); level != fw::Level::Benign) return level;
  if (const int level = OpenWindow(); level != fw::Level::Benign) return level;
  SetupObjects();
  FetchPlace();
  return fw::Level::Benign;
}

int ProcedureWindow::StartWindow() {
  NameProcedure();
  Request = fw::GLOBALREQUEST();
  KQWINDOWMANAGER::Init();
  AddItem(errors_);
  fw::GLOBALREQUEST() = 0;
  fw::GLOBALRESPONSE() = 0;
  AddItem(translator_);
  return open_files();
}

int ProcedureWindow::open_files() {
  for (const File& file : files_) {
    if (const int level = file.manager->Open(); level != fw::Level::Benign) {
      // E.g. A needed and opening, B not needed and failing, C needed and failing: A goes into
      // opened_, B is skipped, and C's level is returned.
      if (file.needed) return level;
      continue;
    }
    opened_.push_back(file.manager);
  }
  return fw::Level::Benign;
}

int ProcedureWindow::OpenWindow() {
  window_.set(rt::PROP::Procedure, procedure_);
  return Open();
}

void ProcedureWindow::FetchPlace() {
  if (ini_) ini_->Fetch(procedure_, window_);
}

int ProcedureWindow::OpenAtPlace() {
  if (const int level = OpenWindow(); level != fw::Level::Benign) return level;
  FetchPlace();
  return fw::Level::Benign;
}

int ProcedureWindow::Kill() {
  const int level = KQWINDOWMANAGER::Kill();
  for (fw::RelationManager* file : opened_) file->Close();
  opened_.clear();
  // The place is written back only when Opened is set.
  if (Opened && ini_) ini_->Update(procedure_, window_);
  named_.reset();
  return level;
}

int ProcedureWindow::Run() {
  const int response = KQWINDOWMANAGER::Run();
  // The response also goes into GLOBALRESPONSE for the code that started the window.
  fw::GLOBALRESPONSE() = response;
  return response;
}

}  // namespace lx
