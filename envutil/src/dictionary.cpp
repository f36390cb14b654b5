/*
 * Lets the user choose, open or create the dictionary file through a file dialog, and shows two
 * windows over its entries: a browse with two sorted tabs and a filter, and a form for one entry.
 * While each dialog is shown, the dictionary's own directory is current; the earlier directory
 * comes back when the scope ends. A relative choice becomes a full name, each failure offers a
 * retry, and when nothing opens the earlier name is kept. The browse's Insert and Change buttons
 * run the form as procedure number 1. Both windows read and write the one DictFile record buffer
 * through entry().
 */
#include "lxev/dictionary.h"

#include <string>

#include "fw/constants.h"
#include "fw/list_kit.h"
#include "fw/locator.h"
#include "fw/window_resize.h"
#include "lx/browse_class.h"
#include "lx/dictionary_browse.h"
#include "lx/path_tools.h"
#include "lx/procedure_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxev/files.h"
#include "lxev/globals.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/message.h"
#include "rt/number_text.h"
#include "rt/paths.h"
#include "rt/programs.h"
#include "rt/record_file.h"
#include "rt/window.h"
#include "tab_colours.h"

namespace lxev {

namespace {

// Both dialogs use these flags; SelectDictionaryFile adds Save when it creates a file.
constexpr int DialogFlags = rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName;
// Only this kind gets a proposed "*.ldf" name and file masks in SelectDictionaryFile; any other
// kind shows the dialog with an empty proposal and no masks.
constexpr std::uint8_t DictionaryKind = 1;

std::string translated(std::string_view text) { return lx::GlobalTranslator.TranslateString(text); }

// The dictionary's directory is current while its file dialog is shown; the earlier current
// directory comes back afterwards.
class DictionaryDirectory {
 public:
  // The current directory is remembered in its short form before it is changed, and the clipped
  // directory part of the dictionary's name becomes current.
  explicit DictionaryDirectory(std::string_view dictionary) : remembered_(rt::SHORTPATH(rt::PATH())) {
    rt::SETPATH(rt::CLIP(lx::EXTRACTPATH(dictionary)));
  }
  // Runs on every way out of the enclosing block, including each break of the dialog loops, so the
  // restore happens before the callers touch the INI file or the name.
  ~DictionaryDirectory() { rt::SETPATH(remembered_); }
  // Not copyable, so the remembered directory is set back exactly once.
  DictionaryDirectory(const DictionaryDirectory&) = delete;
  DictionaryDirectory& operator=(const DictionaryDirectory&) = delete;

  // A name chosen in the dialog, in the dialog's directory when it names none: the program's
  // own directory is current again when the file is opened later.
  static std::string full_name(const std::string& chosen) {
    const std::string name = rt::CLIP(chosen);
    // An empty name and a name starting with '/' are returned as they are. Any other name is
    // prefixed with the directory that is current while the dialog is open, e.g. "words.ldf   " is
    // clipped and becomes CURRENTPATH() + "words.ldf".
    return name.empty() || name.front() == '/' ? name : lx::CURRENTPATH() + name;
  }

 private:
  std::string remembered_;
};

// Opens read-write in shared mode; success is judged only by ERRORCODE() right after OPEN.
bool open_dictionary() {
  rt::OPEN(DictFile(), rt::ReadWrite | rt::DenyNone);
  return rt::ERRORCODE() == 0;
}

}  // namespace

// The dictionary is marked unavailable and closed first. A cancelled or failed choice therefore
// leaves it closed with DictAvailable at 0, and G::DICTFILE is set back to the earlier name.
void OpenDictionaryFile() {
  G::DictAvailable = 0;
  rt::CLOSE(DictFile());
  const std::string earlier = G::DICTFILE.str();
  bool opened = false;
  {
    // Kept in its own block so the earlier directory is current again before the INI file is
    // updated.
    const DictionaryDirectory directory(earlier);
    // Every round of the dialog proposes the earlier file's bare name again, not the name that
    // just failed.
    const std::string proposed = rt::CLIP(lx::EXTRACTNAME(earlier));
    for (;;) {
      std::string chosen = proposed;
      if (!rt::FILEDIALOG("Open Dictionary File", chosen, "Dictionary File|*.ldf|TopSpeed|*.tps|All|*.*", DialogFlags))
        break;
      rt::CLOSE(DictFile());
      // The chosen name is stored before the open is tried; if no attempt succeeds, the code after
      // the loop puts the earlier name back.
      G::DICTFILE = DictionaryDirectory::full_name(chosen);
      opened = open_dictionary();
      if (opened) break;
      // The message shows the error code and the clipped error text, separated by a space.
      const std::string failure = std::to_string(rt::ERRORCODE()) + " " + rt::CLIP(rt::ERROR());
      // Only Retry shows the dialog again; Cancel, or closing the message, leaves the loop with
      // opened still false.
      if (lx::LXTrn.MESSAGE(translated("An error occured opening this file") + "||" + failure,
                            translated("File Open Error"), rt::ICON::None, rt::BUTTON::RETRY + rt::BUTTON::CANCEL,
                            rt::BUTTON::RETRY) != rt::BUTTON::RETRY)
        break;
    }
  }
  // Only a successful open is recorded, under the DictFile section's Path key.
  if (opened) {
    G::DictAvailable = 1;
    INIMgr.Update("DictFile", "Path", G::DICTFILE.str());
  } else {
    G::DICTFILE = earlier;
  }
}

// Returns 1 and writes 1 through ok when a file was opened, and 0 otherwise; ok may be null. On
// failure name goes back to its value on entry. With create set, the chosen file must be allowed
// to be replaced, is created, and is then opened like an existing one.
std::uint8_t SelectDictionaryFile(std::uint8_t kind, rt::text<255>& name, std::uint8_t create, std::uint8_t* ok) {
  const std::string earlier = name.str();
  const std::string title = create ? "Create File" : "Open File";
  const int flags = DialogFlags | (create ? rt::FileDialogFlag::Save : 0);
  std::string proposed;
  std::string masks;
  if (kind == DictionaryKind) {
    proposed = "*.ldf";
    masks = "DCT File|*.ldf|TopSpeed File|*.tps|All|*.*";
  }
  // Retry after a failure, or give up.
  const auto retry = [&name] {
    return lx::LXTrn.MESSAGE(lx::LXTrn.TRANSLATEWITHPARAMETERS("Error: %1", rt::CLIP(rt::ERROR()) + "|" + name.str()),
                             translated("File Error"), rt::ICON::Asterisk, rt::BUTTON::RETRY + rt::BUTTON::CANCEL,
                             rt::BUTTON::RETRY) == rt::BUTTON::RETRY;
  };
  // Closed before the dialog, so a cancelled dialog leaves the dictionary closed.
  rt::CLOSE(DictFile());
  std::uint8_t result = 0;
  {
    const DictionaryDirectory directory(earlier);
    for (;;) {
      std::string chosen = proposed;
      if (!rt::FILEDIALOG(title, chosen, masks, flags)) break;
      rt::CLOSE(DictFile());
      name = DictionaryDirectory::full_name(chosen);
      if (create) {
        // If the user refuses to replace an existing file, the loop ends with result 0.
        if (!lx::may_replace_dictionary(name.str(), "Create File")) break;
        rt::CREATE(DictFile());
        // When CREATE fails and the user picks Retry, the open below is still tried, and a failed
        // open asks again.
        if (rt::ERRORCODE() != 0 && !retry()) break;
      }
      if (open_dictionary()) {
        result = 1;
        break;
      }
      if (!retry()) break;
    }
  }
  // The caller's name is left as it was unless a file was opened.
  if (result == 0) name = earlier;
  if (ok) *ok = result;
  return result;
}

namespace {

using namespace browse_dictionary;

// The filter gets the same date picture as the list's Added column.
constexpr std::string_view DatePicture = "@d17";
// Links the browse's AskProcedure to the form registered by SetProcedure; both must use the same
// number.
constexpr int UpdateDictFileNumber = 1;

// Both windows edit this one buffer: the browse loads the highlighted entry into it, and the form
// reads and writes it.
lx::DictFileRecord& entry() { return DictFile().record(); }

class BrowseDictionaryManager : public lx::ProcedureWindow {
 public:
  BrowseDictionaryManager() : lx::ProcedureWindow("BrowseDictionary", window_, &INIMgr) {
    AddFile(Relate().DictFile, false);
    // The Close button acts as the window's cancel control.
    CancelControl = CLOSE;
  }
  int Init() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;

 private:
  void build_window();

  rt::Window window_{"Browse the DictFile File"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::StepLocatorClass language_locator_;
  fw::StepLocatorClass lookup_locator_;
  lx::DictionaryFilter filter_;
  fw::ListKit list_kit_;
  fw::WindowResizeClass resizer_;
};

void BrowseDictionaryManager::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::MdiChild, 1);
  w.set(rt::PROP::Hlp, "~USING_THE_DICTIONARY");
  w.set(rt::PROP::Width, 415);
  w.set(rt::PROP::Height, 204);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "&Filter Off"), 4, 186, 60, 14);
  rt::SETPOSITION(w, w.add(rt::CREATE::list), 8, 22, 399, 140);
  w[BROWSE_1].set(rt::PROP::Format,
                  "20L(2)|M~Lang~@s3@110L(2)|M~Lookup~@s255@10L(2)|M@s1@110L(2)|M~Replacement~@s255@10L(2)|M@s1@"
                  "44L(2)|M~Added~@d17@");
  // The four action buttons start at x 176 and are spaced 58 apart, at 176, 234, 292 and 350.
  int x = 176;
  for (const char* text : {"&Select", "&Insert", "&Change", "&Delete"}) {
    rt::SETPOSITION(w, w.add(rt::CREATE::button, text), x, 166, 56, 14);
    x += 58;
  }
  rt::SETPOSITION(w, w.add(rt::CREATE::sheet), 4, 4, 407, 180);
  w.add(rt::CREATE::tab, "All Languages", CURRENTTAB);
  w.add(rt::CREATE::tab, "Current &Languages", CURRENTTAB);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "Close"), 292, 186, 56, 14);
  rt::SETPOSITION(w, w.add(rt::CREATE::button, "&Help"), 352, 186, 56, 14);
}

// The window is built before the browse is given BROWSE_1. Each locator is added right after its
// sort order. Both tabs sort by LOOKUPKEY: the all-languages tab is searched by language, and the
// current-language tab is limited to one language and searched by lookup text. The form is
// registered as procedure 1 for the Insert and Change buttons.
int BrowseDictionaryManager::Init() {
  StartWindow();
  build_window();
  browse_.LXTYPPIC = &lx::LXTrn;
  browse_.Init(BROWSE_1, Access().DictFile, *this);
  browse_.AddSortOrder("LOOKUPKEY");
  language_locator_.Init("LANGUAGE");
  browse_.AddLocator(language_locator_);
  browse_.AddSortTab(ALLTAB, 1);
  browse_.AddSortOrder("LOOKUPKEY");
  // The language of the entry highlighted when the tab is chosen (the browse keeps it in the
  // buffer).
  browse_.AddRange("LANGUAGE", [] { return fw::RangeValue(entry().LANGUAGE.str()); });
  lookup_locator_.Init("LOOKUP");
  browse_.AddLocator(lookup_locator_);
  browse_.AddSortTab(LANGUAGETAB, 2);
  for (const char* field : {"LANGUAGE", "LOOKUP", "LUHOTKEY", "REPLACEMENT", "REPHOTKEY", "ADDED"})
    browse_.AddField(field);
  browse_.SelectControl = SELECT_2;
  browse_.InsertControl = INSERT_3;
  browse_.ChangeControl = CHANGE_3;
  browse_.DeleteControl = DELETE_3;
  browse_.AskProcedure = UpdateDictFileNumber;
  SetProcedure(UpdateDictFileNumber, UpdateDictFile);
  AddItem(browse_);
  // The filter is bound to the filter button and the browse and given the date picture for the
  // Added column.
  filter_.Init(browse_, FILTERBTN, std::string(DatePicture), INIMgr);
  list_kit_.Init(browse_, INIMgr, Procedure(), "?Browse:1");
  AddItem(list_kit_);
  resizer_.Init(window_);  // the window's size as built is its minimum
  AddItem(resizer_);
  // Colours the sheet's tabs once at start; TakeNewSelection colours them again whenever the
  // selection changes.
  colour_tabs(window_, CURRENTTAB);
  return OpenAtPlace();
}

int BrowseDictionaryManager::TakeNewSelection() {
  if (rt::FIELD() == CURRENTTAB) colour_tabs(window_, CURRENTTAB);
  return lx::ProcedureWindow::TakeNewSelection();
}

int BrowseDictionaryManager::TakeAccepted() {
  // The base handles the field first. For Insert and Change, the form has therefore already run
  // when GLOBALRESPONSE() is read.
  const int level = lx::ProcedureWindow::TakeAccepted();
  switch (rt::FIELD()) {
    case FILTERBTN:
      filter_.TakeButton(rt::ICON::Asterisk);
      Reset();
      break;
    case INSERT_3:
    case CHANGE_3:
      // The filter hears of the edit only when the form was completed; Reset refreshes the browse
      // in either case.
      if (fw::GLOBALRESPONSE() == fw::Response::Completed) filter_.TakeUpdated();
      Reset();
      break;
    case HELP:
      rt::HELP();
      break;
  }
  return level;
}

// Form for one dictionary entry, adding or changing the DictFile record in the shared buffer.
class UpdateDictFileManager : public lx::ProcedureWindow {
 public:
  UpdateDictFileManager() : lx::ProcedureWindow("UpdateDictFile", window_, &INIMgr) {
    AddFile(Relate().DictFile, false);
    AddUpdateFile(Relate().DictFile);
    OkControl = update_dict_file::OK;
    CancelControl = update_dict_file::CANCEL;
  }
  int Init() override;
  int TakeAccepted() override;

 protected:
  bool PrimeUpdate() override;

 private:
  void build_window();

  rt::Window window_{"Update the DictFile File"};
};

void UpdateDictFileManager::build_window() {
  using namespace update_dict_file;
  // The colour given to the language, lookup and replacement entries.
  constexpr long EntryColour = 0x8080FF;
  rt::Window& w = window_;
  lx::DictFileRecord& r = entry();
  w.set(rt::PROP::Hlp, "~USING_THE_DICTIONARY");
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, 330);
  w.set(rt::PROP::Height, 146);
  rt::SETPOSITION(w, w.add(rt::CREATE::sheet), 4, 4, 322, 118);
  w.add(rt::CREATE::tab, "Edit the Dictionary File", SHEET);
  // Each row puts its prompt at x 10, two units below its entry at x 94, and binds the entry to a
  // record field.
  const auto row = [&w](std::string_view prompt, std::string_view picture, rt::UseVariable var, int y, int width) {
    add_at(w, rt::CREATE::prompt, prompt, TAB, 10, y + 2, 80, 10);
    add_at(w, rt::CREATE::entry, picture, std::move(var), TAB, 94, y, width, 12);
  };
  row("Language:", "@s3", rt::USE(r.LANGUAGE), 22, 24);
  row("Lookup:", "@s255", rt::USE(r.LOOKUP), 38, 226);
  row("L&ookup Hot Key", "@s1", rt::USE(r.LUHOTKEY), 54, 14);
  row("Replacement:", "@s255", rt::USE(r.REPLACEMENT), 70, 226);
  row("R&eplacement Hot Key", "@s1", rt::USE(r.REPHOTKEY), 86, 14);
  row("Added:", "@d17", rt::USE(&entry, &lx::DictFileRecord::ADDED), 102, 60);
  for (int feq : {DCT_LANGUAGE, DCT_LOOKUP, DCT_REPLACEMENT}) w[feq].set(rt::PROP::Color, EntryColour);
  // OK, Cancel and Help are placed at x 166, 220 and 274.
  int x = 166;
  for (const char* text : {"OK", "Cancel", "Help"}) {
    rt::SETPOSITION(w, w.add(rt::CREATE::button, text), x, 128, 50, 14);
    x += 54;
  }
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

int UpdateDictFileManager::Init() {
  using namespace update_dict_file;
  StartWindow();
  InsertAction = "Adding a DictFile Record";
  ChangeAction = "Changing a DictFile Record";
  ViewAction = "View Record";
  build_window();
  // Each entry control is paired with its record field for the field history.
  const std::pair<int, const char*> history[] = {{DCT_LANGUAGE, "LANGUAGE"},   {DCT_LOOKUP, "LOOKUP"},
                                                 {DCT_LUHOTKEY, "LUHOTKEY"},   {DCT_REPLACEMENT, "REPLACEMENT"},
                                                 {DCT_REPHOTKEY, "REPHOTKEY"}, {DCT_ADDED, "ADDED"}};
  for (const auto& [feq, field] : history) AddHistoryField(feq, field);
  return OpenAtPlace();
}

bool UpdateDictFileManager::PrimeUpdate() {
  // If the base fails to prime, the record is not touched.
  if (!lx::ProcedureWindow::PrimeUpdate()) return false;
  // Only a new entry is stamped with today's date; a changed entry keeps its Added value.
  if (Request == fw::Request::Insert) entry().ADDED = static_cast<std::int32_t>(rt::TODAY());
  return true;
}

int UpdateDictFileManager::TakeAccepted() {
  using update_dict_file::DCT_LANGUAGE;
  // After the language code is accepted, it is kept in lower case in both the window and the
  // buffer.
  if (rt::FIELD() == DCT_LANGUAGE) lx::keep_code_in_lower_case(window_, DCT_LANGUAGE, entry().LANGUAGE);
  if (rt::FIELD() == update_dict_file::HELP) rt::HELP();
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

// Each call builds a fresh manager on the stack and runs it until the window closes.
void BrowseDictionary() { BrowseDictionaryManager().Run(); }

void UpdateDictFile() { UpdateDictFileManager().Run(); }

}  // namespace lxev
