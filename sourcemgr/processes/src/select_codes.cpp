// PRO:SelectCodes: the language codes of CODES in a browse in selection mode, the selection
// window of the language lookups.
#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/processes.h"
#include "rt/accept.h"
#include "rt/programs.h"
#include "rt/window.h"

namespace lxsm::PRO {

namespace {

enum Field : int { BROWSE_1 = 1, SELECT_2, CURRENTTAB, TAB1, CLOSE, HELP };

// The list and Select lie on the sheet's tab, declared after them.
void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 180);
  w.set(rt::PROP::Height, 166);
  w.set(rt::PROP::Hlp, "SelectCodes");
  add_at(w, rt::CREATE::list, {}, 0, 8, 20, 164, 100);
  add_at(w, rt::CREATE::button, "&Select", 0, 122, 124, 50, 14);
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 172, 138);
  add_at(w, rt::CREATE::tab, "Select a Language Code", CURRENTTAB, 0, 0, 0, 0);
  add_at(w, rt::CREATE::button, "Close", 0, 70, 148, 50, 14);
  add_at(w, rt::CREATE::button, "Help", 0, 122, 148, 50, 14);
  // Both controls are moved onto the tab after all the controls are added.
  for (int control : {BROWSE_1, SELECT_2}) w[control].set(rt::PROP::Parent, TAB1);
  // Two columns, headed for the first two fields the browse adds, CODEX and DESCRIPTIONS.
  w[BROWSE_1].set(rt::PROP::Format, "25L(2)|M~Cod~@s3@80L(2)|M~Descriptions~@s25@");
  w[BROWSE_1].set(rt::PROP::Tip, "Browsing Records");
}

class SelectCodesWindow : public LibraryWindow {
 public:
  // The window is built before CODES is added. Setting CancelControl to CLOSE makes Close end the
  // window as a cancel.
  SelectCodesWindow() : LibraryWindow(LXSMP::frame(), "PRO:SelectCodes", window_) {
    build_window(window_);
    AddFile(Relate::CODES());
    CancelControl = CLOSE;
  }

 protected:
  int TakeAccepted() override {
    // Help shows the topic stored in the window's Hlp property ("SelectCodes"). The base class
    // still handles the accept afterwards.
    if (rt::FIELD() == HELP) rt::HELP(window_.get(rt::PROP::Hlp));
    return LibraryWindow::TakeAccepted();
  }
  void SetupObjects() override {
    browse_.Init(BROWSE_1, Access::CODES(), *this);
    // Rows are listed in KCODE order, and the step locator searches on CODEX.
    browse_.AddSortOrder("KCODE");
    locator_.Init("CODEX");
    browse_.AddLocator(locator_);
    browse_.AddField("CODEX");
    browse_.AddField("DESCRIPTIONS");
    // CODEID is loaded with each row, although the format shows only two columns.
    browse_.AddField("CODEID");
    browse_.SelectControl = SELECT_2;
    // In selection mode, Select picks the highlighted code and ends the browse.
    browse_.Selecting = true;
    browse_.Popup.Init(&Frame().Translator());
    browse_.AddToolbarTarget(Toolbar);
    AddItem(browse_);
    highlighter_.INIT("lxsmp");
    AddItem(highlighter_);
  }

 private:
  rt::Window window_{"Browse the Codes File"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::StepLocatorClass locator_;
  kqSelect highlighter_;
};

}  // namespace

// The window is a temporary that lives only for the modal Run.
void SelectCodes() { SelectCodesWindow().Run(); }

}  // namespace lxsm::PRO
