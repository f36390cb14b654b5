// The window convention of every program of the suite (LXTA, LXEV and the source manager): a
// window runs under its procedure's name, which names it in error reports, is its INI section and
// its PROP::Procedure; it takes its request from GLOBALREQUEST and leaves its response in
// GLOBALRESPONSE; it is translated by the program's framework translator before its first event;
// the files it names are open while it runs; its place is fetched when it opens and saved when it
// closes; and the procedure name the thread had before is given back when it ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lx/window_manager.h"

namespace fw {
class ErrorClass;
class INIClass;
class RelationManager;
class TranslatorClass;
}  // namespace fw

namespace lx {

// A procedure named in the error object's reports on the calling thread while this lives; the
// name the thread had before is given back at its end.
class ProcedureName {
 public:
  ProcedureName(fw::ErrorClass& errors, std::string_view procedure);
  ~ProcedureName();
  ProcedureName(const ProcedureName&) = delete;
  ProcedureName& operator=(const ProcedureName&) = delete;

 private:
  fw::ErrorClass& errors_;
  std::string caller_;
};

class ProcedureWindow : public KQWINDOWMANAGER {
 public:
  // `ini` null: the window keeps no place.
  ProcedureWindow(std::string procedure, rt::Window& window, fw::ErrorClass& errors,
                  fw::TranslatorClass& translator, fw::INIClass* ini);
  // The same with the program's GlobalErrors and GlobalTranslator.
  ProcedureWindow(std::string procedure, rt::Window& window, fw::INIClass* ini);

  const std::string& Procedure() const { return procedure_; }

  // A file opened through its relation manager as the window starts, and closed after. A needed
  // file that does not open is reported by its manager and the window does not run; one that is
  // not needed is passed over. A file that did not open is not closed: the thread's other users
  // of it keep it open.
  void AddFile(fw::RelationManager& file, bool needed = true) { files_.push_back({&file, needed}); }

  // StartWindow, OpenWindow, SetupObjects, FetchPlace.
  int Init() override;
  // The framework's kill; the files the window opened closed; its place saved when it was
  // opened; the procedure name given back.
  int Kill() override;
  // Init, Ask, Kill; the response is also left in GLOBALRESPONSE.
  int Run() override;
  using KQWINDOWMANAGER::Run;

 protected:
  // The procedure named in error reports from here on (once: the name found the first time is
  // the one given back).
  void NameProcedure();
  // In this order: the procedure named; the request from GLOBALREQUEST; the framework's
  // initialisation; the error object; GLOBALREQUEST and GLOBALRESPONSE 0; the translator; the
  // files (a needed one that does not open ends here with its manager's level).
  int StartWindow();
  // The procedure as the window's PROP::Procedure, then the window opened (and translated).
  int OpenWindow();
  // The window's saved place and size, from the section of its procedure.
  void FetchPlace();
  // OpenWindow, then FetchPlace when the window opened.
  int OpenAtPlace();
  // What the window sets up once it is open (its browse, form or process objects ...).
  virtual void SetupObjects() {}

 private:
  int open_files();

  std::string procedure_;
  rt::Window& window_;
  fw::ErrorClass& errors_;
  fw::TranslatorClass& translator_;
  fw::INIClass* ini_;
  struct File {
    fw::RelationManager* manager;
    bool needed;
  };
  std::vector<File> files_;
  std::vector<fw::RelationManager*> opened_;  // the files this window opened, to be closed
  std::optional<ProcedureName> named_;
};

}  // namespace lx
