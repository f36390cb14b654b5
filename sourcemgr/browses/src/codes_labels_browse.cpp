// BrowseCODES and UpdateCodes: the language codes, kept in lower case, and the selection window
// of the dictionary form's language. BrowseLabels and UpdateLabels: the labels whose literal
// texts the source import gives an entry type of their own or leaves out.
#include <string>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "rt/accept.h"
#include "rt/programs.h"
#include "rt/record_file.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

// The buttons every browse here ends with, from x = 4 on one row.
void add_buttons(rt::Window& w, std::initializer_list<const char*> texts, int y) {
  // Traced: buttons 48 wide with 4 between, so six buttons start at x 4, 56, 108, 160, 212 and
  // 264.
  int x = 4;
  for (const char* text : texts) {
    add_at(w, rt::CREATE::button, text, 0, x, y, 48, 14);
    x += 52;
  }
}

// A browse over one file by one key, with a step locator on its first field, the update
// buttons and the form run as procedure 1.
class SmallBrowse : public LibraryWindow {
 protected:
  // The sort key, the field the locator steps on, the fields the list shows, and the field numbers
  // of the list and its update buttons.
  struct Setup {
    const char* key;
    const char* locator_field;
    std::initializer_list<const char*> fields;
    int list, insert, change, remove;
  };
  SmallBrowse(std::string procedure, rt::Window& window, fw::FileManager& file)
      : LibraryWindow(LXSMB::frame(), std::move(procedure), window), file_(file) {}
  void set_up(const Setup& s) {
    // The browse is tied to its list and file before its sort order, locator and fields are added;
    // both browses here call set_up from SetupObjects.
    browse_.Init(s.list, file_, *this);
    browse_.AddSortOrder(s.key);
    locator_.Init(s.locator_field);
    browse_.AddLocator(locator_);
    for (const char* field : s.fields) browse_.AddField(field);
    browse_.InsertControl = s.insert;
    browse_.ChangeControl = s.change;
    browse_.DeleteControl = s.remove;
    // The update buttons run procedure 1, which each browse's constructor sets to its form.
    browse_.AskProcedure = 1;
    browse_.Popup.Init(&Frame().Translator());
    browse_.AddToolbarTarget(Toolbar);
    AddItem(browse_);
  }
  lx::KQTYPPICBROWSECLASS browse_;

 private:
  // Only a reference is kept: the file manager given by Access must outlive the window.
  fw::FileManager& file_;
  fw::StepLocatorClass locator_;
};

// ---- UpdateCodes and BrowseCODES ----

namespace codes {

// Field numbers follow the order of the add_at calls in the constructor: nine controls, SHEET 1 to
// HELP 9.
enum FormField : int { SHEET = 1, TAB1, CODEPROMPT, COD_COD, DESCRIPTIONPROMPT, COD_DESCRIPTIONS, OK, CANCEL, HELP };

class UpdateCodesWindow : public LibraryWindow {
 public:
  UpdateCodesWindow() : LibraryWindow(LXSMB::frame(), "UpdateCodes", window_) {
    rt::Window& w = window_;
    w.set(rt::PROP::Width, 200);
    w.set(rt::PROP::Height, 90);
    add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 192, 62);
    add_at(w, rt::CREATE::tab, "Update Language Code", SHEET, 0, 0, 0, 0);
    add_at(w, rt::CREATE::prompt, "Code:", TAB1, 10, 22, 50, 10);
    add_at(w, rt::CREATE::entry, "@s3", rt::USE(CODES->CODEX), TAB1, 64, 20, 24, 12);
    add_at(w, rt::CREATE::prompt, "Description:", TAB1, 10, 40, 50, 10);
    add_at(w, rt::CREATE::entry, "@s25", rt::USE(CODES->DESCRIPTIONS), TAB1, 64, 38, 120, 12);
    add_at(w, rt::CREATE::button, "OK", 0, 38, 70, 50, 14);
    add_at(w, rt::CREATE::button, "Cancel", 0, 92, 70, 50, 14);
    add_at(w, rt::CREATE::button, "Help", 0, 146, 70, 50, 14);
    // Set on the code entry, which TakeNewSelection lower-cases on each change.
    w[COD_COD].set(rt::PROP::Imm, 1);
    w[COD_DESCRIPTIONS].set(rt::PROP::Tip, "Code Descriptions");
    w[OK].set(rt::PROP::Default, 1);
    // CODES is both opened for the window and the file the form updates.
    AddFile(Relate::CODES());
    AddUpdateFile(Relate::CODES());
    OkControl = OK;
    CancelControl = CANCEL;
    InsertAction = "Adding a Codes Record";
    ChangeAction = "Changing a Codes Record";
  }

 protected:
  void SetupObjects() override { colour_required(window_, {COD_COD}); }
  // Codes are kept in lower case: every change of the code's text is lower-cased at once.
  int TakeNewSelection() override {
    if (rt::FIELD() == COD_COD) {
      // UPDATE first, so CODEX holds the text just typed before it is lower-cased.
      window_.UPDATE(COD_COD);
      keep_code_in_lower_case(window_, COD_COD, CODES->CODEX);
    }
    return LibraryWindow::TakeNewSelection();
  }
  int TakeAccepted() override {
    if (rt::FIELD() == HELP) rt::HELP();
    return LibraryWindow::TakeAccepted();
  }

 private:
  rt::Window window_{"Update the Codes File"};
};

// Follows the list and then the button order of add_buttons: Select 2, Add 3, Edit 4, Delete 5,
// Exit 6, Help 7.
enum BrowseField : int { LIST = 1, SELECT_2, INSERT, CHANGE, REMOVE, EXIT, HELP_BUTTON };

class BrowseCODESWindow : public SmallBrowse {
 public:
  BrowseCODESWindow() : SmallBrowse("BrowseCODES", window_, Access::CODES()) {
    rt::Window& w = window_;
    w.set(rt::PROP::Width, 330);
    w.set(rt::PROP::Height, 180);
    add_at(w, rt::CREATE::list, {}, 0, 4, 4, 322, 150);
    add_buttons(w, {"&Select", "&Add", "&Edit", "&Delete", "E&xit", "Help"}, 160);
    w[LIST].set(rt::PROP::Format, "25L(2)|_M~Code~@s3@80L(2)|_M~Descriptions~@s25@");
    AddFile(Relate::CODES());
    CancelControl = EXIT;
    // Procedure 1 is the form, run for Add, Edit and Delete.
    SetProcedure(1, [] { UpdateCodesWindow().Run(); });
  }

 protected:
  void SetupObjects() override {
    set_up({"KCODE", "CODEX", {"CODEX", "DESCRIPTIONS", "CODEID"}, LIST, INSERT, CHANGE, REMOVE});
    // Set after set_up, once the browse is initialised; only this browse has a Select button.
    browse_.SelectControl = SELECT_2;
  }
  int TakeAccepted() override {
    if (rt::FIELD() == HELP_BUTTON) rt::HELP();
    return SmallBrowse::TakeAccepted();
  }

 private:
  rt::Window window_{"Language Codes"};
};

}  // namespace codes

// ---- UpdateLabels and BrowseLabels ----

namespace labels {

// Field numbers follow the add_at order in the constructor: eight controls, LABELPROMPT 1 to HELP
// 8.
enum FormField : int {
  LABELPROMPT = 1, LAB_LABEL, TYPEPROMPT, LAB_TYPE, EXCLUDE, SAVE, CANCEL, HELP
};

class UpdateLabelsWindow : public LibraryWindow {
 public:
  UpdateLabelsWindow() : LibraryWindow(LXSMB::frame(), "UpdateLabels", window_) {
    rt::Window& w = window_;
    w.set(rt::PROP::Width, 240);
    w.set(rt::PROP::Height, 120);
    add_at(w, rt::CREATE::prompt, "&Label", 0, 6, 6, 40, 10);
    add_at(w, rt::CREATE::text, "@s80", rt::USE(LABELS->LABEL), 0, 50, 6, 184, 30);
    add_at(w, rt::CREATE::prompt, "&Type:", 0, 6, 44, 40, 10);
    add_at(w, rt::CREATE::droplist, "@s19", rt::USE(LABELS->TYPE), 0, 50, 42, 90, 12);
    add_at(w, rt::CREATE::check, "&Exclude All Types For This Label", rt::USE(exclude_), 0, 50, 62, 180, 10);
    add_at(w, rt::CREATE::button, "&Save", 0, 76, 96, 50, 14);
    add_at(w, rt::CREATE::button, "Cancel", 0, 130, 96, 50, 14);
    add_at(w, rt::CREATE::button, "Help", 0, 184, 96, 50, 14);
    w[LAB_LABEL].set(rt::PROP::Msg, "Label containing literal string");
    w[LAB_LABEL].set(rt::PROP::Tip, "Function containing litgeral string");
    w[LAB_TYPE].set(rt::PROP::From, "WinTitle|HelpItem|Message|ToolTip|Text|LBoxFmt|MenuItem|Menu|String|Picture");
    w[SAVE].set(rt::PROP::Default, 1);
    AddFile(Relate::LABELS());
    AddUpdateFile(Relate::LABELS());
    OkControl = SAVE;
    CancelControl = CANCEL;
    // Unlike UpdateCodes, the texts for insert and change come from use_global_action_messages.
    use_global_action_messages(*this);
  }

  // The type is for labels whose texts are harvested: it is disabled while all are excluded.
  void Reset(bool force) override {
    LibraryWindow::Reset(force);
    // The base Reset runs first; enabling is left alone while all fields are accepted at once or
    // before the window is open.
    if (InAcceptAll() || !window_.is_open()) return;
    if (exclude_)
      window_.DISABLE(TYPEPROMPT, LAB_TYPE);
    else
      window_.ENABLE(TYPEPROMPT, LAB_TYPE);
  }

 protected:
  bool PrimeUpdate() override {
    if (!LibraryWindow::PrimeUpdate()) return false;
    // A new label starts with "String", one of the drop list's values.
    if (Request == fw::Request::Insert) LABELS->TYPE = "String";
    // The check box starts from the ExcludeAllTypes bit of FLAGS.
    exclude_ = (LABELS->FLAGS & LabelFlag::ExcludeAllTypes) ? 1 : 0;
    return true;
  }
  void SetupObjects() override { Reset(true); }
  int TakeAccepted() override {
    switch (rt::FIELD()) {
      case EXCLUDE:
        // Reset reads exclude_ again to disable or enable the type.
        Reset(true);
        break;
      case HELP:
        rt::HELP();
        break;
    }
    return LibraryWindow::TakeAccepted();
  }
  int TakeCompleted() override {
    // FLAGS is set to exclude_, 0 or 1, before the base completes the form.
    LABELS->FLAGS = exclude_;
    return LibraryWindow::TakeCompleted();
  }

 private:
  rt::Window window_{"Update the Labels File"};
  std::uint8_t exclude_ = 0;  // the check box: a field of the packed record cannot be bound itself
};

// The list, then the five buttons in add_buttons order: INSERT 2 to HELP_BUTTON 6.
enum BrowseField : int { LIST = 1, INSERT, CHANGE, REMOVE, CLOSE, HELP_BUTTON };

class BrowseLabelsWindow : public SmallBrowse {
 public:
  BrowseLabelsWindow() : SmallBrowse("BrowseLabels", window_, Access::LABELS()) {
    rt::Window& w = window_;
    w.set(rt::PROP::Width, 280);
    w.set(rt::PROP::Height, 180);
    add_at(w, rt::CREATE::list, {}, 0, 4, 4, 272, 150);
    add_buttons(w, {"&Add", "&Edit", "&Delete", "Close", "Help"}, 160);
    w[LIST].set(rt::PROP::Format, "80L(2)|_M~Label~@s20@80L(2)|_M~Type~@s19@");
    AddFile(Relate::LABELS());
    CancelControl = CLOSE;
    SetProcedure(1, [] { UpdateLabelsWindow().Run(); });
  }

 protected:
  // The locator steps on LABEL, the field of sort key KLABEL.
  void SetupObjects() override { set_up({"KLABEL", "LABEL", {"LABEL", "TYPE"}, LIST, INSERT, CHANGE, REMOVE}); }
  int TakeAccepted() override {
    if (rt::FIELD() == HELP_BUTTON) rt::HELP();
    return SmallBrowse::TakeAccepted();
  }

 private:
  rt::Window window_{"Browse the Labels File"};
};

}  // namespace labels

}  // namespace

// Each window lives only for its Run, which returns when it is closed.
void BrowseCODES() { codes::BrowseCODESWindow().Run(); }
void BrowseLabels() { labels::BrowseLabelsWindow().Run(); }

}  // namespace lxsm::LXSMB
