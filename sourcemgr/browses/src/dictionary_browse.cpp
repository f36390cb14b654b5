// BrowseDictFile and UpdateDictFile: the dictionary one language at a time, the language code
// checked against the language codes, and the form of one entry.
#include <string>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lx/dictionary_browse.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmf/lookup.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/programs.h"
#include "rt/record_file.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

// This is the record buffer that the form's entries are bound to. PrimeUpdate, TakeAccepted and
// TakeCompleted all work on it, so they see what the user typed.
lx::DictFileRecord& dictionary() { return DICTFILE.record(); }

// A lookup entry after whose selection the window is reset before the lookup's own step.
class ResettingLookup : public KQLOOKUPCT {
 public:
  explicit ResettingLookup(fw::WindowManager& window) : window_(window) {}
  void AFTERLOOKUP() override {
    // The window is reset first, so the chosen code is shown before the base lookup's own step
    // runs.
    window_.Reset(true);
    KQLOOKUPCT::AFTERLOOKUP();
  }

 private:
  // A reference that is not owned: the browse window passes itself, so this lives exactly as long
  // as that window.
  fw::WindowManager& window_;
};

// ---- UpdateDictFile ----

namespace form {

// The values follow the order of the add_at calls below. LOOKUP is the "..." button beside the
// language, while DCT_LOOKUP is the entry for the lookup text.
enum Field : int {
  SHEET = 1, TAB1, LANGUAGEPROMPT, DCT_LANGUAGE, LOOKUP, LOOKUPPROMPT, DCT_LOOKUP, LUHOTKEYPROMPT, DCT_LUHOTKEY,
  REPLACEMENTPROMPT, DCT_REPLACEMENT, REPHOTKEYPROMPT, DCT_REPHOTKEY, ADDEDPROMPT, DCT_ADDED, OK, CANCEL, HELP
};

// The date entry is bound to added, not to the record's ADDED field. PrimeUpdate fills added and
// TakeCompleted copies it back.
void build_window(rt::Window& w, long& added) {
  lx::DictFileRecord& r = dictionary();
  w.set(rt::PROP::Width, 320);
  w.set(rt::PROP::Height, 150);
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 312, 122);
  add_at(w, rt::CREATE::tab, "Update Dictionary Record", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::prompt, "Language:", TAB1, 10, 22, 70, 10);
  add_at(w, rt::CREATE::entry, "@s3", rt::USE(r.LANGUAGE), TAB1, 84, 20, 24, 12);
  add_at(w, rt::CREATE::button, "...", TAB1, 112, 20, 14, 12);
  add_at(w, rt::CREATE::prompt, "Lookup:", TAB1, 10, 38, 70, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(r.LOOKUP), TAB1, 84, 36, 226, 12);
  add_at(w, rt::CREATE::prompt, "L&ookup Hot Key", TAB1, 10, 54, 70, 10);
  add_at(w, rt::CREATE::entry, "@s1", rt::USE(r.LUHOTKEY), TAB1, 84, 52, 16, 12);
  add_at(w, rt::CREATE::prompt, "Replacement:", TAB1, 10, 70, 70, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(r.REPLACEMENT), TAB1, 84, 68, 226, 12);
  add_at(w, rt::CREATE::prompt, "R&eplacement Hot Key", TAB1, 10, 86, 74, 10);
  add_at(w, rt::CREATE::entry, "@s1", rt::USE(r.REPHOTKEY), TAB1, 84, 84, 16, 12);
  add_at(w, rt::CREATE::prompt, "Added:", TAB1, 10, 102, 70, 10);
  add_at(w, rt::CREATE::entry, "@d6", rt::USE(added), TAB1, 84, 100, 60, 12);
  add_at(w, rt::CREATE::button, "OK", 0, 158, 130, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 212, 130, 50, 14);
  add_at(w, rt::CREATE::button, "Help", 0, 266, 130, 50, 14);
  w[OK].set(rt::PROP::Default, 1);
}

class UpdateDictFileWindow : public LibraryWindow {
 public:
  UpdateDictFileWindow() : LibraryWindow(LXSMB::frame(), "UpdateDictFile", window_) {
    build_window(window_, added_);
    AddFile(Relate::DICTFILE());
    AddFile(Relate::CODES());
    // Only DICTFILE is written. CODES is opened so the language lookup can read it.
    AddUpdateFile(Relate::DICTFILE());
    OkControl = OK;
    CancelControl = CANCEL;
    InsertAction = "Adding a DictFile Record";
    ChangeAction = "Changing a DictFile Record";
    // Procedure 1 is the number also passed to the lookup's INIT, so the "..." button opens the
    // codes browse.
    SetProcedure(1, [] { BrowseCODES(); });
  }

 protected:
  // A new entry is added today.
  bool PrimeUpdate() override {
    if (!LibraryWindow::PrimeUpdate()) return false;
    if (Request == fw::Request::Insert) dictionary().ADDED = rt::TODAY();
    // On a change the stored date is copied, so the entry shows it rather than the previous
    // record's value.
    added_ = dictionary().ADDED;
    return true;
  }
  void SetupObjects() override {
    colour_required(window_, {DCT_LANGUAGE, DCT_LOOKUP, DCT_REPLACEMENT});
    // The language entry and its "..." button are tied to CODES through the KCODE key. The flags
    // here differ from the browse's lookup (0xA01).
    lookup_.INIT(*this, rt::USE(dictionary().LANGUAGE), Access::CODES(), "CODEX", "KCODE", LU_InitField | 0x800, 1,
                 DCT_LANGUAGE, LOOKUP);
    AddItem(lookup_);
  }
  // The language is taken in lower case, as the codes are kept and the browse's range reads it.
  int TakeAccepted() override {
    if (rt::FIELD() == DCT_LANGUAGE) keep_code_in_lower_case(window_, DCT_LANGUAGE, dictionary().LANGUAGE);
    // Help shows the help and then still falls through to the base handler.
    if (rt::FIELD() == HELP) rt::HELP();
    return LibraryWindow::TakeAccepted();
  }
  int TakeCompleted() override {
    // The entry's value is narrowed back into the record's 32-bit field before the base completes,
    // so the date that is written is the one shown.
    dictionary().ADDED = static_cast<std::int32_t>(added_);
    return LibraryWindow::TakeCompleted();
  }

 private:
  rt::Window window_{"Update the DictFile File"};
  long added_ = 0;  // the date's entry: a field of the packed record cannot be bound itself
  KQLOOKUPCT lookup_;
};

}  // namespace form

// ---- BrowseDictFile ----

namespace browse {

// As with the form, the values follow the creation order in build_window: prompt, entry, "...",
// filter button, list, then the five buttons of the loop.
enum Field : int {
  LANGUAGEPROMPT = 1, L_LANGUAGE, LOOKUP, FILTERBTN, LIST, INSERT, CHANGE, REMOVE, EXIT, HELP
};

// There are six columns, in the order of the browse's AddField calls: language, lookup, its hot
// key, replacement, its hot key, and the date with @d6. The two hot-key columns have no heading.
constexpr const char* ListFormat =
    "39L(2)|_M~Language~@s3@171L(2)|_M~Lookup~@s255@8L(2)|_M@s1@130L(2)|_M~Replacement~@s255@8L(2)|_M@s1@"
    "80R(2)|_M~Added~C(0)@d6@";

void build_window(rt::Window& w, rt::text<3>& language) {
  w.set(rt::PROP::Width, 440);
  w.set(rt::PROP::Height, 220);
  add_at(w, rt::CREATE::prompt, "&Language Code Filter:", 0, 4, 6, 80, 10);
  add_at(w, rt::CREATE::entry, "@s3", rt::USE(language), 0, 88, 4, 24, 12);
  add_at(w, rt::CREATE::button, "...", 0, 116, 4, 14, 12);
  add_at(w, rt::CREATE::button, "&Filter Off", 0, 140, 4, 60, 14);
  add_at(w, rt::CREATE::list, {}, 0, 4, 22, 432, 172);
  int x = 4;
  // The buttons are laid 54 apart, at x = 4, 58, 112, 166 and 220. Their order here must stay
  // INSERT, CHANGE, REMOVE, EXIT, HELP to match the enum.
  for (const char* text : {"&Add", "&Edit", "&Delete", "E&xit", "Help"}) {
    add_at(w, rt::CREATE::button, text, 0, x, 200, 50, 14);
    x += 54;
  }
  w[LOOKUP].set(rt::PROP::Tip, "Mouse Look Up Button");
  w[FILTERBTN].set(rt::PROP::Icon, "~FilterOff.ico");
  w[LIST].set(rt::PROP::Format, ListFormat);
}

class BrowseDictFileWindow : public LibraryWindow {
 public:
  // The lookup is given this window, so that it resets the browse after a code is chosen.
  // Procedure 2 is the entry form, which the browse runs through AskProcedure.
  BrowseDictFileWindow() : LibraryWindow(LXSMB::frame(), "BrowseDictFile", window_), lookup_(*this) {
    build_window(window_, language_);
    AddFile(Relate::CODES());
    AddFile(Relate::DICTFILE());
    CancelControl = EXIT;
    SetProcedure(1, [] { PRO::SelectCodes(); });
    SetProcedure(2, [] { form::UpdateDictFileWindow().Run(); });
  }

  // The languages of the dictionary that the language codes lack are added to them first.
  int Init() override {
    UT::GetDictCodes();
    return LibraryWindow::Init();
  }
  // A language typed is shown at once: the window is reset before the entry is handled further.
  int TakeEvent() override {
    if (rt::event() == rt::EVENT::Accepted && rt::FIELD() == L_LANGUAGE) Reset(true);
    return LibraryWindow::TakeEvent();
  }
  int TakeAccepted() override {
    if (rt::FIELD() == HELP) rt::HELP();
    return LibraryWindow::TakeAccepted();
  }

 protected:
  void SetupObjects() override {
    // The lookup writes the chosen code into language_, which is the variable the range below
    // reads.
    lookup_.INIT(*this, rt::USE(language_), Access::CODES(), "CODEX", "KCODE", LU_InitField | 0xA01, 1, L_LANGUAGE,
                 LOOKUP);
    AddItem(lookup_);
    browse_.Init(LIST, Access::DICTFILE(), *this);
    browse_.AddSortOrder("LOOKUPKEY");
    // Codes are kept in lower case (the code form and the synchronisation write them so), so a
    // code typed in capitals still shows its language.
    browse_.AddRange("LANGUAGE", [this] { return fw::RangeValue(rt::LOWER(language_.clipped())); });
    // The locator searches the LOOKUP field, the field that the LOOKUPKEY sort is set to order by.
    locator_.Init("LOOKUP");
    browse_.AddLocator(locator_);
    for (const char* field : {"LANGUAGE", "LOOKUP", "LUHOTKEY", "REPLACEMENT", "REPHOTKEY", "ADDED"})
      browse_.AddField(field);
    browse_.InsertControl = INSERT;
    browse_.ChangeControl = CHANGE;
    browse_.DeleteControl = REMOVE;
    // Add, Edit and Delete all go to procedure 2, the UpdateDictFile form.
    browse_.AskProcedure = 2;
    browse_.Popup.Init(&Frame().Translator());
    browse_.AddToolbarTarget(Toolbar);
    AddItem(browse_);
    // The filter matches against each record's text, with dates formatted as @d6. The filter
    // button opens UT::FilterWindow to edit that text.
    filter_.Init<lx::DictFileRecord>(
        browse_, FILTERBTN, [](const lx::DictFileRecord& r) { return lx::dictionary_record_text(r, "@d6"); },
        [](rt::UseVariable text) { UT::FilterWindow(std::move(text)); }, Frame().Translator());
    AddItem(filter_);
  }

 private:
  rt::Window window_{"Browse the DictFile File"};
  rt::text<3> language_;  // L:Language
  ResettingLookup lookup_;
  lx::KQTYPPICBROWSECLASS browse_;
  fw::IncrementalLocatorClass locator_;
  TextFilter filter_;
};

}  // namespace browse

}  // namespace

void BrowseDictFile() { browse::BrowseDictFileWindow().Run(); }

}  // namespace lxsm::LXSMB
