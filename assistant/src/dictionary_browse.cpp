/*
 * Browses and edits the dictionary records of the current language code. EditDictFile runs only
 * while a dictionary is assigned, and sets G:DictBrowseOpen for as long as it runs. It lists
 * records by LOOKUPKEY within the range of the lower-cased G:SLANGUAGE, and hands insert, change
 * and delete to UpdateDictFile as its ask procedure. UpdateDictFile edits one record in a modal
 * form, with the date going through a separate variable that is filled in PrimeUpdate and copied
 * back in TakeCompleted.
 */
#include "lxta/dictionary_browse.h"

#include <string>

#include "fw/constants.h"
#include "fw/list_kit.h"
#include "fw/window_resize.h"
#include "lx/browse_class.h"
#include "lx/dictionary_browse.h"
#include "lx/frame_bars.h"
#include "lx/procedure_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/programs.h"
#include "rt/record_file.h"

namespace lxta {

namespace {

// The same number is given to the browse as AskProcedure and bound to UpdateDictFile by
// SetProcedure; the two must agree.
constexpr int UpdateDictFileNumber = 1;

lx::DictFileRecord& dictionary() { return DictFile().record(); }

void build_browse(rt::Window& w) {
  using namespace edit_dict_file;
  w.set(rt::PROP::MdiChild, 1);
  w.set(rt::PROP::Hlp, "~Editing_Dictionary_Files");
  w.set(rt::PROP::Width, 330);
  w.set(rt::PROP::Height, 190);
  rt::SETPOSITION(w, w.add(rt::CREATE::list), 4, 4, 322, 160);
  // The five columns are lookup text, its hot key, replacement, its hot key and date added (@d6),
  // in the same order as the AddField calls in Init.
  w[BROWSE_1].set(rt::PROP::Format,
                  "118L(2)|M~Lookup~@s255@8L(2)|M@s1@118L(2)|~Replacement~@s255@8L(2)|@s1@40L(2)|~Added~@d6@");
  w[BROWSE_1].set(rt::PROP::Tip, "Browsing Records");
  int x = 4;
  // Six buttons in a row, each 50 wide with a 4 unit gap, at x 4, 58, 112, 166, 220 and 274; the
  // last ends at 324, inside the 330 wide window.
  for (const char* text : {"&Insert", "&Change", "&Delete", "&Filter Off", "Close", "Help"}) {
    rt::SETPOSITION(w, w.add(rt::CREATE::button, text), x, 170, 50, 14);
    x += 54;
  }
}

class EditDictFileManager : public lx::ProcedureWindow {
 public:
  EditDictFileManager() : lx::ProcedureWindow("EditDictFile", window_, &INIMgr) {
    AddFile(Access().RelateDictFile, false);
    CancelControl = edit_dict_file::CLOSE;
  }
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

 private:
  rt::Window window_{"Browse the Dictionary File"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::ListKit list_kit_;
  fw::WindowResizeClass resizer_;
  lx::DictionaryFilter filter_;
  bool running_ = false;
};

int EditDictFileManager::Init() {
  using namespace edit_dict_file;
  // With no dictionary assigned, Notify ends the procedure before running_ is set, so Kill leaves
  // G:DictBrowseOpen alone.
  if (!G::DictFileOpen) return fw::Level::Notify;
  StartWindow();
  running_ = true;
  G::DictBrowseOpen = 1;
  lx::post_flags_changed();
  build_browse(window_);
  browse_.LXTYPPIC = &lx::LXTrn;
  browse_.Init(BROWSE_1, Access().DictFile, *this);
  browse_.AddSortOrder("LOOKUPKEY");
  // The suite keeps language codes in lower case, as the synchronisation writes them.
  browse_.AddRange("LANGUAGE", [] { return fw::RangeValue(rt::LOWER(G::SLANGUAGE.clipped())); });
  for (const char* field : {"LOOKUP", "LUHOTKEY", "REPLACEMENT", "REPHOTKEY", "ADDED"}) browse_.AddField(field);
  browse_.InsertControl = INSERT_2;
  browse_.ChangeControl = CHANGE_2;
  browse_.DeleteControl = DELETE_2;
  browse_.AskProcedure = UpdateDictFileNumber;
  SetProcedure(UpdateDictFileNumber, UpdateDictFile);
  AddItem(browse_);
  filter_.Init(browse_, FILTERBTN, "@d6", INIMgr);
  list_kit_.Init(browse_, INIMgr, Procedure(), "?Browse:1");
  AddItem(list_kit_);
  OpenWindow();
  window_.set(rt::PROP::MinWidth, 320);
  window_.set(rt::PROP::MinHeight, 184);
  resizer_.Init(window_);
  AddItem(resizer_);
  FetchPlace();
  return fw::Level::Benign;
}

int EditDictFileManager::Kill() {
  // The base Kill runs first. Only a browse that got past the dictionary check clears
  // G:DictBrowseOpen and posts the change.
  const int level = lx::ProcedureWindow::Kill();
  if (running_) {
    G::DictBrowseOpen = 0;
    lx::post_flags_changed();
  }
  return level;
}

int EditDictFileManager::TakeWindowEvent() {
  // The title is translated with the window, before its first event; the code follows it.
  if (rt::event() == rt::EVENT::OpenWindow)
    window_.set(rt::PROP::Text, window_.get(rt::PROP::Text) + " " +
                                    lx::GlobalTranslator.TranslateString("Language Code:") + " " + G::SLANGUAGE.str());
  return lx::ProcedureWindow::TakeWindowEvent();
}

int EditDictFileManager::TakeAccepted() {
  using namespace edit_dict_file;
  // The base class handles the field first, and GLOBALRESPONSE is read only after it, for Insert
  // and Change.
  const int level = lx::ProcedureWindow::TakeAccepted();
  switch (rt::FIELD()) {
    case INSERT_2:
    case CHANGE_2:
      // A record saved while a filter is on may not pass it: the whole range is shown again.
      if (fw::GLOBALRESPONSE() == fw::Response::Completed) filter_.TakeUpdated();
      break;
    case FILTERBTN:
      filter_.TakeButton(rt::ICON::Exclamation);
      break;
    case HELP:
      rt::HELP();
      break;
  }
  return level;
}

// Builds the modal record form. Every entry binds straight to the dictionary record buffer except
// the date, which binds to `added` (see added_).
void build_form(rt::Window& w, long& added) {
  using namespace update_dict_file;
  w.set(rt::PROP::Hlp, "~Editing_Dictoinary_Files");
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 110);
  lx::DictFileRecord& r = dictionary();
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Language:"), 8, 8, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s3", rt::USE(r.LANGUAGE)), 72, 6, 24, 12);
  w[DCT_LANGUAGE].set(rt::PROP::Color, 0x8080FFL);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Lookup:"), 8, 24, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s255", rt::USE(r.LOOKUP)), 72, 22, 196, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s1", rt::USE(r.LUHOTKEY)), 272, 22, 16, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "&Replacement:"), 8, 40, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s255", rt::USE(r.REPLACEMENT)), 72, 38, 196, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@s1", rt::USE(r.REPHOTKEY)), 272, 38, 16, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::prompt, "Date &Added:"), 8, 56, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::entry, "@d6", rt::USE(added)), 72, 54, 60, 12);
  int x = 134;
  for (const char* text : {"OK", "Cancel", "Help"}) {
    rt::SETPOSITION(w, w.add(rt::CREATE::button, text), x, 88, 50, 14);
    x += 54;
  }
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

class UpdateDictFileManager : public lx::ProcedureWindow {
 public:
  UpdateDictFileManager() : lx::ProcedureWindow("UpdateDictFile", window_, &INIMgr) {
    AddFile(Access().RelateDictFile, false);
    // Registered as the update file, so completing the form writes the record the form edited.
    AddUpdateFile(Access().RelateDictFile);
    OkControl = update_dict_file::OK;
    CancelControl = update_dict_file::CANCEL;
  }
  int Init() override;
  int TakeAccepted() override;
  int TakeCompleted() override;

 protected:
  bool PrimeUpdate() override;

 private:
  rt::Window window_{"Update Dictionary"};
  long added_ = 0;  // the entry's variable: a field of the packed record cannot be bound itself
};

int UpdateDictFileManager::Init() {
  using namespace update_dict_file;
  StartWindow();
  InsertAction = "Record will be ADDED";
  ChangeAction = "Record will be CHANGED";
  ViewAction = "View Record";
  build_form(window_, added_);
  // A delete is done by Open without the window.
  return OpenAtPlace();
}

// A new record belongs to the language the browse shows, added today.
bool UpdateDictFileManager::PrimeUpdate() {
  if (!lx::ProcedureWindow::PrimeUpdate()) return false;
  if (Request == fw::Request::Insert) {
    dictionary().LANGUAGE = rt::LOWER(G::SLANGUAGE.clipped());
    dictionary().ADDED = rt::TODAY();
  }
  // Every request (insert, change or view) copies the record's date into the entry's variable
  // before the form shows it.
  added_ = dictionary().ADDED;
  return true;
}

int UpdateDictFileManager::TakeCompleted() {
  // The entry's date goes back into the record before the base class writes it; without this an
  // edited date would be lost.
  dictionary().ADDED = static_cast<std::int32_t>(added_);
  return lx::ProcedureWindow::TakeCompleted();
}

int UpdateDictFileManager::TakeAccepted() {
  using namespace update_dict_file;
  // A typed language code is put back in lower case, matching the range the browse shows.
  if (rt::FIELD() == DCT_LANGUAGE) lx::keep_code_in_lower_case(window_, DCT_LANGUAGE, dictionary().LANGUAGE);
  if (rt::FIELD() == HELP) rt::HELP();
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

void EditDictFile() { EditDictFileManager().Run(); }

void UpdateDictFile() { UpdateDictFileManager().Run(); }

}  // namespace lxta
