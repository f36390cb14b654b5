// The sample program of the browse tests: a file manager over the languages,
// their form, and the browse window's controls.
#pragma once

#include <gtest/gtest.h>

#include "fw/browse_class.h"
#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/window_manager.h"
#include "rt/accept.h"
#include "sample_records.h"
#include "shared_files.h"

namespace fw::test {

// Languages of group A are the browse's range; a new one joins that group.
class LanguageAccess : public FileManager {
 public:
  void PrimeFields() override { Record<LanguageRecord>().GRP = "A"; }
};

// The state shared by the browse and its update form. The constructor's order matters: the error
// object gets its status before the file manager is given the errors, and the relation manager is
// built on the file manager after that manager is initialised.
struct Program {
  ErrorClass errors;
  ErrorStatusClass status;
  LanguageAccess access;
  RelationManager relate;
  // The browse's range lambda reads this field, so a test can change the group that is shown.
  rt::text<1> group = "A";
  // Copied into the form's AllowDelete each time update_language runs.
  bool allow_delete = true;
  int response = 0;  // of the last browse run

  Program() {
    errors.Init(&status);
    access.Init(test::languages_file(), &errors, "Languages");
    access.AddKey("KCODE", "Language Code");
    relate.Init(access);
  }
  LanguageRecord& record() { return access.Record<LanguageRecord>(); }

  void add(const char* grp, const char* code, const char* name) {
    access.PrimeRecord();
    record().GRP = grp;
    record().CODE = code;
    record().NAME = name;
    // In a void helper, a failed ASSERT_EQ returns only from add, not from the whole test.
    ASSERT_EQ(access.Insert(), Level::Benign);
  }

  // The update form, run as procedure 1. It takes its request from GLOBALREQUEST, as set by
  // whoever runs it, and hands its answer back through GLOBALRESPONSE.
  void update_language() {
    rt::Window w("Update Language");
    w.set(rt::PROP::Procedure, "UpdateLanguage");
    w.add(rt::CREATE::prompt, "&Code:");
    // Entries are bound to the record buffer's fields, so what the user types lands in the record
    // that the update writes.
    const int code = w.add(rt::CREATE::entry, "@s3", rt::USE(record().CODE));
    w[code].set(rt::PROP::Req, 1);
    w.add(rt::CREATE::prompt, "&Name:");
    const int name = w.add(rt::CREATE::entry, "@s20", rt::USE(record().NAME));
    const int ok = w.add(rt::CREATE::button, "&OK");
    const int cancel = w.add(rt::CREATE::button, "Cancel");
    WindowManager form;
    form.Win = &w;
    form.Request = GLOBALREQUEST();
    form.Init();
    form.AddItem(errors);
    form.AddUpdateFile(relate);
    form.OkControl = ok;
    form.CancelControl = cancel;
    form.AddHistoryField(name, "NAME");
    form.AllowDelete = allow_delete;
    // The relation manager stays open for the form's whole life and is closed only after Kill.
    relate.Open();
    if (form.Open() == Level::Benign) form.Ask();  // Open itself ends a delete and a failed prime
    form.Kill();
    relate.Close();
    GLOBALRESPONSE() = form.Response;
  }
};

struct BrowseWindow {
  rt::Window w{"Languages"};
  // Control numbers returned by add, kept so run_browse and the tests can refer to each control.
  int sheet, by_code, by_name, list, insert, change, remove, filter, close;
  BrowseWindow() {
    w.set(rt::PROP::Procedure, "BrowseLanguages");
    sheet = w.add(rt::CREATE::sheet);
    by_code = w.add(rt::CREATE::tab, "by Code", sheet);
    by_name = w.add(rt::CREATE::tab, "by Name", sheet);
    list = w.add(rt::CREATE::list);
    w[list].set(rt::PROP::Format, "20L(2)|M~Code~@s3@80L(2)|M~Name~@s20@");
    w[list].set(rt::PROP::Height, 30);
    insert = w.add(rt::CREATE::button, "&Insert");
    change = w.add(rt::CREATE::button, "&Change");
    remove = w.add(rt::CREATE::button, "&Delete");
    filter = w.add(rt::CREATE::button, "&Filter");
    close = w.add(rt::CREATE::button, "Close");
  }
};

// Runs the browse of group A by code over the languages; `configure` adds
// what a test needs before the window opens.
inline void run_browse(Program& p, BrowseWindow& bw, int request,
                       const std::function<void(WindowManager&, BrowseClass&)>& configure) {
  // A manager that turns a press of the Close button into a CloseWindow event, so a robot can end
  // the browse by pressing Close.
  struct Manager : WindowManager {
    int close = 0;
    int TakeAccepted() override {
      if (rt::FIELD() == close) rt::POST(rt::EVENT::CloseWindow);
      return WindowManager::TakeAccepted();
    }
  } manager;
  BrowseClass browse;
  manager.close = bw.close;
  manager.Win = &bw.w;
  manager.Init();
  manager.Request = request;
  manager.AddItem(p.errors);
  browse.Init(bw.list, p.access, manager);
  browse.AddSortOrder("KGRPCODE");
  // The range is read through p.group, so it follows any change a test makes to the group.
  browse.AddRange("GRP", [&] { return RangeValue(p.group.str()); });
  browse.AddField("CODE");
  browse.AddField("NAME");
  browse.InsertControl = bw.insert;
  browse.ChangeControl = bw.change;
  browse.DeleteControl = bw.remove;
  // AskProcedure names procedure 1 for the browse's update requests, and SetProcedure binds that
  // number to the update form.
  browse.AskProcedure = 1;
  manager.SetProcedure(1, [&] { p.update_language(); });
  // configure runs after the browse is set up but before it is added to the manager and the window
  // opens.
  configure(manager, browse);
  manager.AddItem(browse);
  manager.Open();
  manager.Ask();
  manager.Kill();
  p.response = manager.Response;
}

}  // namespace fw::test
