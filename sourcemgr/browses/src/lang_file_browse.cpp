// BrowseLTF and UpdateLTF: the entries of the current project's language file, narrowed to one
// entry type or to untranslated entries, edited in a form, and a Picture entry's replacement
// filled with its picture translated for the locale of the picture-translation settings.
#include <array>
#include <string>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lx/entry_types.h"
#include "lx/lcid_text.h"
#include "lx/locale_record.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/number_text.h"
#include "rt/programs.h"
#include "rt/record_file.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

// The record buffer that every control, list field and check in this file reads and writes; the
// form's entries are bound to it, so whatever is fetched into it is what the form shows and what
// gets written.
lx::LangFileRecord& entry() { return LANGFILE.record(); }

// ---- UpdateLTF ----

namespace form {

// The numbers follow the order in which build_window creates the controls. SHEET is 1 and
// LTF_ENTRYTYPE is 12, so the ten radios take 13 to 22. A control added or moved there shifts
// every number after it.
enum Field : int {
  SHEET = 1, TAB1, NOTE, LOOKUPPROMPT, LTF_LOOKUP, LUHOTKEYPROMPT, LTF_LUHOTKEY, REPLACEMENTPROMPT,
  LTF_REPLACEMENT, REPHOTKEYPROMPT, LTF_REPHOTKEY, LTF_ENTRYTYPE, FIRST_RADIO
};

// A radio's value is what the option writes into ENTRYTYPE when that radio is chosen; its text is
// only the label.
struct TypeRadio {
  const char* value;
  const char* text;
};
// The position in this array places the radio: index i goes to column i % 2 and row i / 2. For
// example, "Picture" at index 9 sits at x 16 + 150 = 166, y 108 + 10 * 4 = 148.
constexpr std::array<TypeRadio, 10> type_radios{{{"String", "String"},
                                                 {"Text", "Text: Prompts and buttons"},
                                                 {"Message", "Messages (stutus bar text)"},
                                                 {"ToolTip", "Tooltips"},
                                                 {"Menu", "Window menus"},
                                                 {"MenuItem", "Menu items"},
                                                 {"WinTitle", "Window captions"},
                                                 {"HelpItem", "Help identifiers"},
                                                 {"LBoxFmt", "List box headers"},
                                                 {"Picture", "Clarion picture tokens"}}};
// The controls after the radios are numbered from the array's size. TYPENOTE is 13 + 10 = 23,
// which makes OK 24, CANCEL 25 and HELP 26, the order build_window creates them in.
constexpr int TYPENOTE = FIRST_RADIO + static_cast<int>(type_radios.size());
constexpr int OK = TYPENOTE + 1;
constexpr int CANCEL = OK + 1;
constexpr int HELP = CANCEL + 1;

void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 330);
  w.set(rt::PROP::Height, 212);
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 322, 184);
  add_at(w, rt::CREATE::tab, "Edit Language File", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::string, "Entries in this file can change text in windows and reports.", TAB1, 10, 20, 300, 10);
  add_at(w, rt::CREATE::prompt, "&Source String:", TAB1, 10, 36, 70, 10);
  // The entries bind straight to the record's fields through USE. What is typed lands in the
  // buffer without any copying code.
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(entry().LOOKUP), TAB1, 84, 34, 236, 12);
  add_at(w, rt::CREATE::prompt, "&Accelerator Key:", TAB1, 10, 52, 70, 10);
  // The "@s1" picture allows a single character, the accelerator key.
  add_at(w, rt::CREATE::entry, "@s1", rt::USE(entry().LUHOTKEY), TAB1, 84, 50, 16, 12);
  add_at(w, rt::CREATE::prompt, "&Replacemment", TAB1, 10, 68, 70, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(entry().REPLACEMENT), TAB1, 84, 66, 236, 12);
  add_at(w, rt::CREATE::prompt, "Rep. Accelerator Key:", TAB1, 10, 84, 74, 10);
  add_at(w, rt::CREATE::entry, "@s1", rt::USE(entry().REPHOTKEY), TAB1, 84, 82, 16, 12);
  // The option is bound to ENTRYTYPE, and its radios, created next with it as parent, carry the
  // string values from type_radios.
  add_at(w, rt::CREATE::option, "&Entry Type", rt::USE(entry().ENTRYTYPE), TAB1, 10, 98, 310, 62);
  for (std::size_t i = 0; i < type_radios.size(); ++i) {
    const int radio = add_at(w, rt::CREATE::radio, type_radios[i].text, LTF_ENTRYTYPE,
                             16 + 150 * static_cast<int>(i % 2), 108 + 10 * static_cast<int>(i / 2), 146, 10);
    w[radio].set(rt::PROP::RadioValue, type_radios[i].value);
  }
  add_at(w, rt::CREATE::string,
         "Entry Types are:  String, text, messages, tips, menus, menu items, window titles, help items, list box "
         "headers, and pictures.",
         TAB1, 10, 164, 310, 20);
  // Created after the type note, so these three buttons get the numbers OK, CANCEL and HELP.
  add_at(w, rt::CREATE::button, "OK", 0, 166, 192, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 220, 192, 50, 14);
  add_at(w, rt::CREATE::button, "Help", 0, 274, 192, 50, 14);
  w[OK].set(rt::PROP::Default, 1);
}

// The form for one language-file entry, run as procedure 1 of the browse.
class UpdateLTFWindow : public LibraryWindow {
 public:
  UpdateLTFWindow() : LibraryWindow(LXSMB::frame(), "UpdateLTF", window_) {
    build_window(window_);
    AddFile(Relate::LANGFILE());
    AddUpdateFile(Relate::LANGFILE());
    OkControl = OK;
    CancelControl = CANCEL;
    InsertAction = "Adding a KQCON Record";
    ChangeAction = "Changing a KQCON Record";
  }

 protected:
  // A new entry starts with the type String, the first radio. An entry being changed keeps its
  // stored type.
  bool PrimeUpdate() override {
    if (!LibraryWindow::PrimeUpdate()) return false;
    if (Request == fw::Request::Insert) entry().ENTRYTYPE = "String";
    return true;
  }
  // The lookup text is the one required field. The accelerator keys are shown or hidden to match
  // the entry the form opens with.
  void SetupObjects() override {
    colour_required(window_, {LTF_LOOKUP});
    show_hot_keys();
  }
  int TakeAccepted() override {
    switch (rt::FIELD()) {
      // Choosing another radio shows or hides the accelerator keys at once, for the new type.
      case LTF_ENTRYTYPE:
        show_hot_keys();
        break;
      case HELP:
        rt::HELP();
        break;
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  // The accelerator keys (prompts and entries) are shown for the types whose texts carry one,
  // hidden for the other types, and left as they are for a type of no known name.
  void show_hot_keys() {
    // The type is compared exactly, letter case included. A stored "text" matches neither list, so
    // the keys keep whatever state they had.
    const std::string_view type = entry().ENTRYTYPE.clipped();
    if (type == "Text" || type == "Menu" || type == "MenuItem") {
      window_.UNHIDE(LUHOTKEYPROMPT, LTF_LUHOTKEY);
      window_.UNHIDE(REPHOTKEYPROMPT, LTF_REPHOTKEY);
    } else if (type == "String" || type == "Message" || type == "ToolTip" || type == "WinTitle" ||
               type == "HelpItem" || type == "LBoxFmt" || type == "Picture") {
      window_.HIDE(LUHOTKEYPROMPT, LTF_LUHOTKEY);
      window_.HIDE(REPHOTKEYPROMPT, LTF_REPHOTKEY);
    }
  }

  // The window's title is the procedure's name.
  rt::Window window_{"UpdateLTF"};
};

}  // namespace form

// ---- BrowseLTF ----

namespace browse {

// The option's values, with each radio's text and the header column 1 shows for it.
struct TypeChoice {
  const char* value;
  const char* radio;
  const char* header;
};
// The option writes the chosen value into entry_type_. "All" is not an entry type: the filter lets
// every type through for it. Index i places radio i at y 8 + 13 * i, so "MenuItem", at index 10,
// sits at y 138.
constexpr std::array<TypeChoice, 11> type_choices{{
    {"All", "Display all source and replacement strings", "All Source Strings"},
    {"Picture", "Display \"Clarion Picture Tokens\"", "Clarion Picture Tokens"},
    {"String", "Display \"Strings\"", "Strings"},
    {"LBoxFmt", "Display \"List Box Headers\"", "List Box Headers"},
    {"Text", "Display \"Text Strings\"", "Text"},
    {"Message", "Display \"Message Strings\" ", "Messages"},
    {"HelpItem", "Display \"Help ID's\"", "Help ID's"},
    {"ToolTip", "Display \"Tool Tips\"", "Tips"},
    {"WinTitle", "Display \"Window  Titles\"", "Window Titles"},
    {"Menu", "Display \"Menus\"", "Menus"},
    {"MenuItem", "Dislay \"Menu Items\"", "Menu Items"},
}};

// The numbers follow build_window's order: the option is 1 and its eleven radios are 2 to 12. This
// makes REPLACEMENTGROUP 13, L_EMPTY 14, FILTERBTN 15, LIST 18, PICBUTTON 19 and HELP 24.
enum Field : int { L_ENTRYTYPE = 1, FIRST_RADIO };
constexpr int REPLACEMENTGROUP = FIRST_RADIO + static_cast<int>(type_choices.size());
constexpr int L_EMPTY = REPLACEMENTGROUP + 1;
constexpr int FILTERBTN = L_EMPTY + 1;
constexpr int SHEET = FILTERBTN + 1;
constexpr int TAB1 = SHEET + 1;
constexpr int LIST = TAB1 + 1;
constexpr int PICBUTTON = LIST + 1;
constexpr int INSERT = PICBUTTON + 1;
constexpr int CHANGE = INSERT + 1;
constexpr int REMOVE = CHANGE + 1;
constexpr int CLOSE = REMOVE + 1;
constexpr int HELP = CLOSE + 1;

// The first column's header, "All Source Strings", is the one show_type_header replaces with the
// header of the chosen type.
constexpr const char* ListFormat =
    "[176L(2)|_MJ~All Source Strings~@s255@20L(2)|_M~Acc~@s1@]|_M~Source Strings and Accelerator Keys~"
    "[176L(2)|_M~Replacement~@s255@20L(2)|_M~Acc~@s1@]|_M~Replacement Strings and Accelerator Keys~";

// Letter case is ignored here, unlike the exact comparisons made by show_hot_keys and by the
// filter.
bool is_picture(std::string_view type) { return rt::UPPER(type) == "PICTURE"; }

// Whether the entry in the record buffer is the one a row of the list shows (its key: the lookup
// text, field 1, and the entry type, field 6).
bool is_entry_shown(const fw::BrowseRow& row) {
  // The indexes follow the AddField order in SetupObjects: LOOKUP 0, ICON 1, LUHOTKEY 2,
  // REPLACEMENT 3, REPHOTKEY 4, ENTRYTYPE 5. at() throws when a row has fewer fields.
  return rt::clip_view(row.fields.at(0)) == entry().LOOKUP.clipped() &&
         rt::clip_view(row.fields.at(5)) == entry().ENTRYTYPE.clipped();
}

class BrowseLTFWindow : public LibraryWindow {
 public:
  BrowseLTFWindow() : LibraryWindow(LXSMB::frame(), "BrowseLTF", window_) {
    build_window();
    AddFile(Relate::LANGFILE(), false);  // a project without its file shows an empty list
    CancelControl = CLOSE;
    // AskProcedure 1 makes Add, Edit and Delete open this form on the highlighted entry.
    SetProcedure(1, [] { form::UpdateLTFWindow().Run(); });
  }
  // KILL is called only once INIT has run, which translate_picture records in picture_ready_.
  ~BrowseLTFWindow() override {
    if (picture_ready_) picture_.KILL();
  }

  int Init() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;

 protected:
  void SetupObjects() override;

 private:
  void build_window();
  void show_type_header();
  void follow_selection();
  bool picture_settings();
  void translate_picture();

  rt::Window window_{"Browse the Language Translation File"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::IncrementalLocatorClass locator_;
  TextFilter filter_;
  // Holds up to eight characters. "MenuItem", "HelpItem" and "WinTitle" fill it exactly.
  rt::text<8> entry_type_ = "All";  // L:EntryType
  std::uint8_t empty_ = 0;           // L:Empty

  // The picture object and the settings "&Pictures" initialises it with.
  lx::LXPICCT picture_;
  // Set after each INIT. translate_picture and the destructor both use it to call KILL before the
  // object is initialised again or dropped.
  bool picture_ready_ = false;
  // These are filled by picture_settings, either from the ini file or from the settings window,
  // and then passed to INIT.
  rt::text<32> settings_file_;
  std::uint32_t primary_ = 0;
  std::uint32_t currency_ = 0;
  std::uint32_t flags_ = 0;
  rt::text<6> symbol_;
};

void BrowseLTFWindow::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::Width, 450);
  w.set(rt::PROP::Height, 236);
  add_at(w, rt::CREATE::option, {}, rt::USE(entry_type_), 0, 4, 4, 170, 150);
  for (std::size_t i = 0; i < type_choices.size(); ++i) {
    const int radio = add_at(w, rt::CREATE::radio, type_choices[i].radio, L_ENTRYTYPE, 8,
                             8 + 13 * static_cast<int>(i), 164, 10);
    w[radio].set(rt::PROP::RadioValue, type_choices[i].value);
  }
  add_at(w, rt::CREATE::group, "&Replacement Filter", 0, 4, 158, 170, 24);
  // The check is bound to empty_. When it is ticked, the filter keeps only the entries whose
  // replacement is blank.
  add_at(w, rt::CREATE::check, "No &Replacement", rt::USE(empty_), REPLACEMENTGROUP, 10, 168, 90, 10);
  add_at(w, rt::CREATE::button, "Fi&lter Off", 0, 4, 188, 60, 14);
  add_at(w, rt::CREATE::sheet, {}, 0, 178, 4, 268, 200);
  add_at(w, rt::CREATE::tab, "Language File (Case Sensitive Sort)", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::list, {}, TAB1, 182, 20, 260, 180);
  // The six buttons stand 54 apart, at x 4, 58, 112, 166, 220 and 274. They take the numbers
  // PICBUTTON through HELP.
  int x = 4;
  for (const char* text : {"&Pictures", "&Add", "&Edit", "&Delete", "Close", "Help"}) {
    add_at(w, rt::CREATE::button, text, 0, x, 214, 50, 14);
    x += 54;
  }
  w[FILTERBTN].set(rt::PROP::Icon, "~FilterOff.ico");
  w[LIST].set(rt::PROP::Format, ListFormat);
  // Icon numbers start at 1, in the order of lx::entry_type_icons. The ICON list field supplies
  // those numbers through icon_number_of_type.
  for (std::size_t i = 0; i < lx::entry_type_icons.size(); ++i)
    w[LIST].set(rt::PROP::IconList, lx::entry_type_icons[i].icon, static_cast<int>(i) + 1);
  // The button stays disabled until follow_selection sees a Picture entry highlighted.
  w.DISABLE(PICBUTTON);
}

// The list shows the language file of the project in this thread's PROJECTS buffer.
int BrowseLTFWindow::Init() {
  // The language file is named from the current project before the base Init runs. The type is
  // reset to All on each opening, so the list starts unnarrowed.
  G::LANGFILE = PROJECTS->RESOURCEFILENAME.str();
  entry_type_ = "All";
  return LibraryWindow::Init();
}

void BrowseLTFWindow::SetupObjects() {
  browse_.Init(LIST, Access::LANGFILE(), *this);
  browse_.AddSortOrder("LOOKUPKEY");
  locator_.Init("LOOKUP");
  browse_.AddLocator(locator_);
  browse_.AddField("LOOKUP");
  browse_.AddField("ICON", [] { return std::to_string(lx::icon_number_of_type(entry().ENTRYTYPE)); });
  for (const char* field : {"LUHOTKEY", "REPLACEMENT", "REPHOTKEY", "ENTRYTYPE"}) browse_.AddField(field);
  // (L:EntryType='All' OR LTF:Entrytype=L:EntryType) AND (NOT L:Empty OR NOT LTF:Replacement)
  browse_.SetFilter(std::function<bool(const lx::LangFileRecord&)>([this](const lx::LangFileRecord& r) {
    // An example: with entry_type_ "Menu" and empty_ 1, a Menu entry whose replacement is filled
    // is hidden. A String entry is hidden whatever its replacement holds.
    return (entry_type_ == "All" || r.ENTRYTYPE == entry_type_) && (!empty_ || r.REPLACEMENT.blank());
  }));
  browse_.InsertControl = INSERT;
  browse_.ChangeControl = CHANGE;
  browse_.DeleteControl = REMOVE;
  browse_.AskProcedure = 1;
  browse_.Popup.Init(&Frame().Translator());
  browse_.AddToolbarTarget(Toolbar);
  AddItem(browse_);
  // The filter searches the record's raw bytes, so any field's text can match.
  filter_.Init<lx::LangFileRecord>(
      browse_, FILTERBTN,
      [](const lx::LangFileRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); },
      [](rt::UseVariable text) { UT::FilterWindow(std::move(text)); }, Frame().Translator());
  AddItem(filter_);
  // The type filter applies from the first fill, not only after a radio is accepted.
  browse_.ApplyFilter();
}

void BrowseLTFWindow::show_type_header() {
  // The header comes from the choice whose value equals entry_type_. If none matches, the header
  // stays as it was.
  for (const TypeChoice& choice : type_choices)
    if (entry_type_ == choice.value)
      window_[LIST].set(rt::PROP::ColumnHeader, LXTrn.TRANSLATETYPE(choice.header, lx::ENTRYTYPE::LBoxFmt), 1);
}

// "&Pictures" serves Picture entries only, whatever the letter case of their type.
void BrowseLTFWindow::follow_selection() {
  // With an empty list the buffer may still hold an entry that is not shown, so Records() is
  // checked first.
  const bool picture = browse_.Records() > 0 && is_picture(entry().ENTRYTYPE.clipped());
  picture ? window_.ENABLE(PICBUTTON) : window_.DISABLE(PICBUTTON);
}

int BrowseLTFWindow::TakeNewSelection() {
  if (rt::FIELD() == LIST) follow_selection();
  return LibraryWindow::TakeNewSelection();
}

int BrowseLTFWindow::TakeAccepted() {
  switch (rt::FIELD()) {
    // The header is changed and then Reset(true) refills the list under the new type. The
    // replacement check refills the list only.
    case L_ENTRYTYPE:
      show_type_header();
      Reset(true);
      break;
    case L_EMPTY:
      Reset(true);
      break;
    case PICBUTTON:
      translate_picture();
      break;
    case HELP:
      rt::HELP();
      break;
  }
  return LibraryWindow::TakeAccepted();
}

// The settings saved by the settings window, or the window itself when none are saved; false
// when the user cancelled it.
bool BrowseLTFWindow::picture_settings() {
  constexpr std::string_view File = "LXSM.ini";
  constexpr std::string_view Section = "LXSM";
  // Unless Setup reads exactly "TRUE", the settings window is opened. Its result of zero means the
  // user cancelled.
  if (rt::GETINI(Section, "Setup", "", File) != "TRUE")
    return UT::OpenPicFile(rt::USE(settings_file_), primary_, currency_, symbol_, flags_, 0) != 0;
  symbol_ = rt::GETINI(Section, "SourceCurrencySymbol", "", File);
  flags_ = rt::integer_from_text<std::uint32_t>(rt::GETINI(Section, "Flags", "", File));
  const auto lcid = [&](std::string_view key) {
    // Only the first five characters of each hexadecimal value are converted; anything after them
    // is ignored.
    return static_cast<std::uint32_t>(lx::HexToDec(rt::GETINI(Section, key, "", File).substr(0, 5)));
  };
  primary_ = lcid("Primary  (Hex)");
  currency_ = lcid("Currency (Hex)");
  return true;
}

// The highlighted entry's replacement becomes its picture translated for the settings' locale.
void BrowseLTFWindow::translate_picture() {
  // On a cancel, the object keeps its earlier settings and nothing is written.
  if (!picture_settings()) return;
  // The old object is released before INIT, because INIT runs on each press.
  if (picture_ready_) picture_.KILL();
  picture_.INIT(primary_, flags_, currency_, symbol_.clipped());
  picture_ready_ = true;
  const int row = browse_.Selected();
  // When no row is highlighted the object stays initialised, and picture_ready_ lets the
  // destructor release it.
  if (row < 1 || row > browse_.Records()) return;
  const fw::BrowseRow& shown = browse_.Rows()[row - 1];
  // The entry is fetched again by the row's position, so the write below goes to the record the
  // row came from.
  rt::REGET(LANGFILE, shown.position);
  if (rt::ERRORCODE() != 0) return;
  // Another file chosen in the settings window stands under the browse now: the row's position
  // names an entry of the file shown before, so nothing is written and the list shows the new file.
  if (!is_entry_shown(shown)) {
    browse_.ResetQueue();
    return;
  }
  // The replacement is derived from the lookup text alone. Any replacement typed earlier is
  // overwritten.
  entry().REPLACEMENT = picture_.TRANSLATEPICTURE(entry().LOOKUP.clipped(), 0, true);
  rt::PUT(LANGFILE);
  // A failed write is thrown as a file error rather than ignored.
  if (rt::ERRORCODE() != 0) Frame().Errors().ThrowFile(fw::Msg::UpdateFailed, "LANGFILE");
  // The list is refilled so the new replacement shows, and the beep signals that the entry was
  // written.
  browse_.ResetQueue();
  rt::BEEP();
}

}  // namespace browse

}  // namespace

// Each call runs a new browse window, which opens on the current project's language file.
void BrowseLTF() { browse::BrowseLTFWindow().Run(); }

}  // namespace lxsm::LXSMB
