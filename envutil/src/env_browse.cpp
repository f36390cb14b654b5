/*
 * Browses Env records in language-code order, with an entry locator on the code. Insert, Change
 * and Delete run EnvF as procedure number 1. Both the Create Environment File menu item and the
 * Create File button load the highlighted record into Env's buffer, name its environment file as
 * FileName::SourceFile and call EnvP to write it.
 */
#include "lxev/env_browse.h"

#include "fw/constants.h"
#include "fw/list_kit.h"
#include "fw/locator.h"
#include "fw/toolbar_class.h"
#include "lx/browse_class.h"
#include "lx/procedure_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxev/env_form.h"
#include "lxev/env_writer.h"
#include "lxev/files.h"
#include "lxev/globals.h"
#include "rt/accept.h"
#include "rt/record_file.h"

namespace lxev {

namespace {

using namespace env_browse;

constexpr int EnvFNumber = 1;

void build_window(rt::Window& w) {
  w.set(rt::PROP::MdiChild, 1);
  w.set(rt::PROP::Hlp, "~CREATING_ENVIRONMENT_FILES");
  w.set(rt::PROP::Width, 417);
  w.set(rt::PROP::Height, 204);
  const int menubar = w.add(rt::CREATE::menubar);
  w.add(rt::CREATE::item, "Create &Environment File", w.add(rt::CREATE::menu, "&Actions", menubar));
  const int list = w.add(rt::CREATE::list);
  w[list].set(rt::PROP::Format,
              "48L(2)|M~Language Code~@s3@80L(2)|M~Language~@s20@160L(2)|M~Environment File~@s64@"
              "40L(2)|M~Character Set~@s10@");
  // The list covers the window above a single row of buttons.
  rt::SETPOSITION(w, list, 4, 4, 409, 172);
  int x = 4;
  for (const char* text : {"Create &File", "&Insert", "&Change", "&Delete", "&Select", "Close"}) {
    // The six buttons are 60 apart, from x 4 to x 304.
    rt::SETPOSITION(w, w.add(rt::CREATE::button, text), x, 182, 56, 16);
    x += 60;
  }
}

class EnvBManager : public lx::ProcedureWindow {
 public:
  EnvBManager() : lx::ProcedureWindow("EnvB", window_, &INIMgr) {
    AddFile(Relate().Env, false);
  }
  int Init() override;
  int TakeAccepted() override;

 private:
  void write_selected_record();

  rt::Window window_{"Browse Records"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::EntryLocatorClass locator_;
  fw::ToolbarClass toolbar_;
  fw::ListKit list_kit_;
};

// The window is opened before its minimum size is set, and the minimum is the size it was built
// with. FetchPlace restores the saved placement afterwards, and Init always reports Benign once it
// gets this far.
int EnvBManager::Init() {
  StartWindow();
  build_window(window_);
  browse_.LXTYPPIC = &lx::LXTrn;
  browse_.Init(LIST, Access().Env, *this);
  browse_.AddSortOrder("KLANGUAGECODE");
  locator_.Init("LANGUAGECODE");
  browse_.AddLocator(locator_);
  for (const char* field : {"LANGUAGECODE", "LANGUAGE", "ENVIRONMENTFILE", "CHARACTERSET", "ENVID"})
    browse_.AddField(field);
  browse_.InsertControl = INSERT;
  browse_.ChangeControl = CHANGE;
  browse_.DeleteControl = DELETE;
  browse_.SelectControl = SELECT;
  browse_.AskProcedure = EnvFNumber;
  SetProcedure(EnvFNumber, EnvF);
  AddItem(browse_);
  OpenWindow();
  window_.set(rt::PROP::MinWidth, 417);
  window_.set(rt::PROP::MinHeight, 204);
  FetchPlace();
  list_kit_.Init(browse_, INIMgr, Procedure(), "?List");
  AddItem(list_kit_);
  toolbar_.Init(window_, &lx::GlobalTranslator);
  AddItem(toolbar_);
  browse_.AddToolbarTarget(toolbar_);
  return fw::Level::Benign;
}

// The highlighted record into Env's buffer, its file as SourceFile's name, and the writer.
void EnvBManager::write_selected_record() {
  // Update pushes the window's values into the buffers first. If the highlighted record cannot be
  // loaded, nothing is written.
  Update();
  if (browse_.UpdateBuffer() != fw::Level::Benign) return;
  // The writer takes its output file from SourceFile, so this must be set before EnvP runs.
  FileName::SourceFile = Env().record().ENVIRONMENTFILE;
  EnvP();
}

int EnvBManager::TakeAccepted() {
  // The menu item and the Create File button do the same thing. Close posts CloseWindow, and the
  // base still handles every field afterwards.
  switch (rt::FIELD()) {
    case CREATEENVFILE:
    case BUTTON6:
      write_selected_record();
      break;
    case CLOSE:
      rt::POST(rt::EVENT::CloseWindow);
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

void EnvB() { EnvBManager().Run(); }

}  // namespace lxev
