/*
 * Fills blank button captions and error texts in Env's record, either from the translation
 * dictionary or with their English defaults, and lets the user browse and edit an environment's
 * further error texts. A DictionaryLookup opens the dictionary for one fill or one lookup, checks
 * that a dictionary is named and that the record has a language code, and closes the dictionary
 * when it goes out of scope. BrowseErrors lists the Errors records related to the current Env
 * record, and its insert, change and delete buttons run UpdateErrors through UpdateErrorsNumber.
 */
#include "lxev/error_texts.h"

#include <optional>

#include "fw/constants.h"
#include "fw/locator.h"
#include "fw/window_resize.h"
#include "lx/browse_class.h"
#include "lx/hot_keys.h"
#include "lx/procedure_window.h"
#include "lx/string_tools.h"
#include "lx/translator.h"
#include "lxev/globals.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/number_text.h"
#include "rt/record_file.h"
#include "rt/window.h"

namespace lxev {

// Same order as button_list's captions; the English texts carry & hot-key markers, which translate
// passes through EXTRACTHOTKEY before the lookup.
const CaptionField caption_fields[8] = {
    {&EnvButtons::OKBUTTON, "OK"},         {&EnvButtons::YESBUTTON, "&Yes"},     {&EnvButtons::NOBUTTON, "&No"},
    {&EnvButtons::ABORTBUTTON, "&Abort"},  {&EnvButtons::RETRYBUTTON, "&Retry"}, {&EnvButtons::IGNOREBUTTON, "&Ignore"},
    {&EnvButtons::CANCELBUTTON, "Cancel"}, {&EnvButtons::HELPBUTTON, "&Help"},
};

namespace {

constexpr long EntryColour = 0x8080FF;  // the suite's colour for the entry to fill in

// The dictionary opened for the look-ups of one fill, once it is known to be named and the record
// to have a language code; each missing one is told when the lookup is made.
class DictionaryLookup {
 public:
  // There are three outcomes. With no dictionary named, a message is shown and nothing is opened.
  // A failed open shows no message here. A blank language code shows a message and leaves the file
  // open for the destructor. ready_ is set only when all checks pass, and the record buffer is
  // cleared before the code check.
  DictionaryLookup() {
    if (G::DICTFILE.blank()) {
      rt::MESSAGE("No dictionary file has been specified.  Please select Setup from the File menu", "File Error",
                  rt::ICON::Asterisk);
      return;
    }
    opened_ = Relate().DictFile.Open() == fw::Level::Benign;
    if (!opened_) return;
    DictFile().record() = {};
    if (Env().record().LANGUAGECODE.blank()) {
      rt::MESSAGE("Language code must be specified.", "Language Code Error", rt::ICON::Asterisk);
      return;
    }
    ready_ = true;
  }
  // Close is called only after a successful Open, which is why copying is deleted: a copy would
  // close the same file a second time.
  ~DictionaryLookup() {
    if (opened_) Relate().DictFile.Close();
  }
  DictionaryLookup(const DictionaryLookup&) = delete;
  DictionaryLookup& operator=(const DictionaryLookup&) = delete;

  bool ready() const { return ready_; }

  // The translation under the record's code, else under its first two letters and "_". The
  // suite keeps the dictionary's codes in lower case, whatever case the record's code has.
  std::string translate(std::string_view english) {
    rt::text<255> text = english;
    rt::text<1> hot_key;
    lx::EXTRACTHOTKEY(text, hot_key);
    const std::string code = rt::LOWER(Env().record().LANGUAGECODE.padded());
    lx::DictFileRecord& entry = DictFile().record();
    bool found = false;
    // E.g. a code PT_BR is tried as pt_br, then as pt_; the first successful fetch stops the loop.
    for (const std::string& language : {code, code.substr(0, 2) + "_"}) {
      entry.LANGUAGE = language;
      entry.LOOKUP = text;
      found = Access().DictFile.TryFetch("LOOKUPKEY") == fw::Level::Benign;
      if (found) break;
    }
    // The hot key is put back only when the English had one and the entry names a replacement key;
    // entry.REPLACEMENT is returned whether or not a fetch succeeded.
    if (found && !entry.REPHOTKEY.blank() && !hot_key.blank()) lx::INSERTHOTKEY(entry.REPLACEMENT, entry.REPHOTKEY);
    return entry.REPLACEMENT.str();
  }

 private:
  bool opened_ = false;
  bool ready_ = false;
};

// Each blank field gets the dictionary's translation of its English text; the dictionary is
// checked and opened at the first blank field, once for the whole fill.
template <class Field, std::size_t N>
void fill_from_dictionary(const Field (&fields)[N], std::size_t count, auto& group) {
  // The dictionary is opened lazily at the first blank field, so a group with every field filled
  // never opens it or shows its messages; it closes when the function returns.
  std::optional<DictionaryLookup> dictionary;
  // count can be less than N: error texts translate only their first translated_error_fields
  // entries.
  for (std::size_t i = 0; i < count; ++i) {
    auto& value = group.*(fields[i].field);
    if (!value.blank()) continue;
    if (!dictionary) dictionary.emplace();
    // A dictionary that is not ready ends the fill and leaves the remaining blank fields blank;
    // its message is shown once.
    if (!dictionary->ready()) return;
    value = dictionary->translate(fields[i].english);
  }
}

}  // namespace

// Opens and closes the dictionary for this one call; an empty string means it was not ready.
std::string DictTranslate(std::string_view english) {
  DictionaryLookup dictionary;
  return dictionary.ready() ? dictionary.translate(english) : std::string();
}

void TranslateButtonTexts() {
  fill_from_dictionary(caption_fields, std::size(caption_fields), Env().record().BUTTONGROUP);
}

void TranslateErrorTexts() {
  fill_from_dictionary(error_fields, translated_error_fields, Env().record().ERRORGROUP);
  lx::D();
}

// Fields already filled, whether typed or translated, keep their text; only blanks get the English
// from error_fields.
void DefaultErrorTexts() {
  EnvErrors& errors = Env().record().ERRORGROUP;
  for (const ErrorField& each : error_fields)
    if ((errors.*each.field).blank()) errors.*each.field = each.english;
  lx::D();
}

namespace {

// Links the browse's AskProcedure to UpdateErrors through SetProcedure in Init.
constexpr int UpdateErrorsNumber = 1;

class BrowseErrorsManager : public lx::ProcedureWindow {
 public:
  BrowseErrorsManager() : lx::ProcedureWindow("BrowseErrors", window_, &INIMgr) {
    AddFile(Relate().Env, false);
  }
  int Init() override;
  int TakeAccepted() override;

 private:
  void build_window();

  rt::Window window_{"Browse the Errors File"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::StepLocatorClass locator_;
  fw::WindowResizeClass resizer_;
};

void BrowseErrorsManager::build_window() {
  using namespace browse_errors;
  rt::Window& w = window_;
  w.set(rt::PROP::Hlp, "BrowseErrors");
  w.set(rt::PROP::Width, 360);
  w.set(rt::PROP::Height, 190);
  rt::SETPOSITION(w, w.add(rt::CREATE::list), 4, 4, 352, 160);
  w[BROWSE_1].set(rt::PROP::Format, "24R(2)|M~Error~L(2)@n3@160L(2)|M~Source~@s255@160L(2)|M~Translation~@s255@");
  // Buttons step 58 across (54 wide plus a gap of 4): x is 124, 182, 240, 298, so the last ends at
  // 352, inside the 360-wide window.
  int x = 124;
  for (const char* text : {"&Insert", "&Change", "&Delete", "Close"}) {
    rt::SETPOSITION(w, w.add(rt::CREATE::button, text), x, 170, 54, 14);
    x += 58;
  }
}

int BrowseErrorsManager::Init() {
  using namespace browse_errors;
  StartWindow();
  build_window();
  browse_.LXTYPPIC = &lx::LXTrn;
  browse_.Init(BROWSE_1, Access().Errors, *this);
  // KENVID orders by ENVID, then ERRORNUMBER, and the relation range keeps the list to the current
  // Env record's texts.
  browse_.AddSortOrder("KENVID");
  browse_.AddRange(Relate().Env, Relate().Errors);
  locator_.Init("ERRORNUMBER");
  browse_.AddLocator(locator_);
  for (const char* field : {"ERRORNUMBER", "SOURCE", "TRANSLATION"}) browse_.AddField(field);
  browse_.InsertControl = INSERT_2;
  browse_.ChangeControl = CHANGE_2;
  browse_.DeleteControl = DELETE_2;
  browse_.AskProcedure = UpdateErrorsNumber;
  SetProcedure(UpdateErrorsNumber, UpdateErrors);
  AddItem(browse_);
  resizer_.Init(window_);
  AddItem(resizer_);
  return OpenAtPlace();
}

int BrowseErrorsManager::TakeAccepted() {
  const int level = lx::ProcedureWindow::TakeAccepted();
  // The base handling runs first; only the Close button posts the window's close.
  if (rt::FIELD() == browse_errors::CLOSE) rt::POST(rt::EVENT::CloseWindow);
  return level;
}

// The Errors record buffer, used as the form's record; the number entry is bound through this
// accessor.
ErrorsRecord& further_error() { return Errors().record(); }

class UpdateErrorsManager : public lx::ProcedureWindow {
 public:
  UpdateErrorsManager() : lx::ProcedureWindow("UpdateErrors", window_, &INIMgr) {
    AddFile(Relate().Errors, false);
    AddUpdateFile(Relate().Errors);
    OkControl = update_errors::OK;
    CancelControl = update_errors::CANCEL;
  }
  int Init() override;
  int TakeAccepted() override;

 protected:
  bool PrimeUpdate() override;

 private:
  void build_window();
  void keep_number_positive();
  void translate_source();

  rt::Window window_{"Update the Errors File"};
};

void UpdateErrorsManager::build_window() {
  using namespace update_errors;
  rt::Window& w = window_;
  ErrorsRecord& r = further_error();
  w.set(rt::PROP::Hlp, "UpdateErrors");
  w.set(rt::PROP::Modal, 1);
  w.set(rt::PROP::Width, 320);
  w.set(rt::PROP::Height, 120);
  rt::SETPOSITION(w, w.add(rt::CREATE::sheet), 4, 4, 312, 92);
  w.add(rt::CREATE::tab, "Edit Error Translation", SHEET);
  add_at(w, rt::CREATE::prompt, "&Error Number:", TAB, 10, 24, 60, 10);
  add_at(w, rt::CREATE::entry, "@n3b", rt::USE(&further_error, &ErrorsRecord::ERRORNUMBER), TAB, 74, 22, 24, 12);
  w[ERR_ERRORNUMBER].set(rt::PROP::Color, EntryColour);
  add_at(w, rt::CREATE::prompt, "Source:", TAB, 10, 40, 60, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(r.SOURCE), TAB, 74, 38, 236, 12);
  add_at(w, rt::CREATE::prompt, "&Translation:", TAB, 10, 56, 60, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(r.TRANSLATION), TAB, 74, 54, 236, 12);
  add_at(w, rt::CREATE::button, "&Get Translataion from Dictionary", TAB, 74, 72, 140, 14);
  add_at(w, rt::CREATE::button, "OK", 0, 208, 102, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 262, 102, 50, 14);
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

int UpdateErrorsManager::Init() {
  using namespace update_errors;
  StartWindow();
  InsertAction = "Adding a Errors Record";
  ChangeAction = "Changing a Errors Record";
  ViewAction = "View Record";
  build_window();
  AddHistoryField(ERR_ERRORNUMBER, "ERRORNUMBER");
  AddHistoryField(ERR_SOURCE, "SOURCE");
  AddHistoryField(ERR_TRANSLATION, "TRANSLATION");
  return OpenAtPlace();
}

// A new text belongs to the record in Env's buffer.
bool UpdateErrorsManager::PrimeUpdate() {
  // If the base refuses the update, ENVID is left untouched. On insert it takes the Env buffer's
  // ENVID, so the new text falls inside the browse's range.
  if (!lx::ProcedureWindow::PrimeUpdate()) return false;
  if (Request == fw::Request::Insert) further_error().ENVID = Env().record().ENVID;
  return true;
}

void UpdateErrorsManager::keep_number_positive() {
  // Zero and up pass; a negative number, e.g. -5, becomes 0, and the entry is redisplayed and
  // selected for another try.
  if (further_error().ERRORNUMBER >= 0) return;
  further_error().ERRORNUMBER = 0;
  window_.DISPLAY(update_errors::ERR_ERRORNUMBER);
  rt::SELECT(update_errors::ERR_ERRORNUMBER);
}

void UpdateErrorsManager::translate_source() {
  if (further_error().SOURCE.blank()) {
    rt::MESSAGE("Please enter the source string text", "", rt::ICON::None);
    return;
  }
  // The translation is overwritten even when DictTranslate returns empty because no dictionary is
  // ready.
  further_error().TRANSLATION = DictTranslate(further_error().SOURCE.clipped());
  window_.DISPLAY(update_errors::ERR_TRANSLATION);
}

int UpdateErrorsManager::TakeAccepted() {
  using namespace update_errors;
  const int level = lx::ProcedureWindow::TakeAccepted();
  switch (rt::FIELD()) {
    case ERR_ERRORNUMBER:
      keep_number_positive();
      break;
    case BUTTON4:
      translate_source();
      break;
  }
  return level;
}

}  // namespace

// Returns Run's level; UpdateErrors runs its form the same way but returns nothing.
int BrowseErrors() { return BrowseErrorsManager().Run(); }

void UpdateErrors() { UpdateErrorsManager().Run(); }

}  // namespace lxev
