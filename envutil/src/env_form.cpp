/*
 * Edits one Env record on a sheet of tabs: general and locale values, month names, button captions
 * and error texts. A new record takes the system's default locale. Picking a locale fills month
 * names, AM/PM, language code, LCID and a default file name, but the locale is refused when the
 * code page cannot hold its texts. The collating option decides the sequence. Writing the
 * environment file goes through EnvP and Env's one buffer, and the form's edits are put back
 * afterwards. When an insert is given up, Kill deletes the further error texts stored under its
 * number.
 */
#include "lxev/env_form.h"

#include <array>

#include "fw/constants.h"
#include "fw/select_file.h"
#include "lx/error_class.h"
#include "lx/lcid_text.h"
#include "lx/locale_tools.h"
#include "lx/procedure_window.h"
#include "lx/program_start.h"
#include "lx/string_tools.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lx/unheld_locale.h"
#include "lxev/env_writer.h"
#include "lxev/error_texts.h"
#include "lxev/files.h"
#include "lxev/globals.h"
#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/nls.h"
#include "rt/number_text.h"
#include "rt/record_file.h"
#include "rt/window.h"
#include "tab_colours.h"

namespace lxev {

// Joins the clipped data path and language code, adding a backslash when the path does not already
// end in '\\' or '/'. For example, "C:\\data" and "de" give "C:\\data\\de.env", and an empty path
// gives "\\de.env".
std::string default_environment_file(std::string_view data_path, std::string_view language_code) {
  std::string name(rt::clip_view(data_path));
  if (name.empty() || (name.back() != '\\' && name.back() != '/')) name += '\\';
  return name + std::string(rt::clip_view(language_code)) + ".env";
}

namespace env_form {

namespace {

// The captions in the order of their tab (OK, No, Retry, Cancel, Yes, Abort, Ignore, Help), as
// indexes of caption_fields, with their prompts.
constexpr std::array<std::pair<int, const char*>, 8> caption_tab = {{{0, "&Ok Button:"},
                                                                     {2, "&No Button:"},
                                                                     {4, "&Retry Button:"},
                                                                     {6, "C&ancel Button:"},
                                                                     {1, "&Yes Button:"},
                                                                     {3, "&Abort Button:"},
                                                                     {5, "&Ignore Button:"},
                                                                     {7, "&Help Button:"}}};

// The error texts on each of the three error tabs: the first entry's field number and the
// range of error_fields it shows.
struct ErrorRun {
  int first_prompt;
  int from;
  int to;  // past the last
};
constexpr ErrorRun error_runs[] = {
    {FIRSTERROR, 0, 12}, {FIRSTERROR2, 12, 23}, {FIRSTERROR3, 23, 30}, {FIRSTERROR4, 30, 36}};

}  // namespace

// Each row on the button tab is a prompt followed by its entry, so the entry of the caption at tab
// place p is FIRSTCAPTION + 2p + 1. For example, caption 1 (Yes) sits at place 4 and gives
// FIRSTCAPTION + 9. A caption not in the table gives 0.
int caption_entry(int caption) {
  for (std::size_t place = 0; place < caption_tab.size(); ++place)
    if (caption_tab[place].first == caption) return FIRSTCAPTION + 2 * static_cast<int>(place) + 1;
  return 0;
}

int error_entry(int error) {
  for (const ErrorRun& run : error_runs)
    if (error >= run.from && error < run.to) return run.first_prompt + 2 * (error - run.from) + 1;
  return 0;
}

}  // namespace env_form

namespace {

using namespace env_form;

// Same order as the drop list's From text, so the option at index i is row i + 1.
constexpr const char* CollatingOptions[] = {"None", "Windows", "Auto", "Other"};
constexpr int InstalledLocales = 1;  // GetLocales: the installed locales, English names
constexpr int LastLetterPlace = 65;  // the width of the case tables
constexpr const char* MonthPrompts[] = {
    "&January:", "&February:", "&March:",     "&April:",   "&May:",      "&June:",
    "&July:",    "&August:",   "&September:", "&October:", "&November:", "&December:"};

EnvRecord& env() { return Env().record(); }

// Whether a file name fits ENV:ENVIRONMENTFILE: cut, it would name another file.
bool fits_file_field(std::string_view name) {
  // Compares the clipped length with the field's size, so a name longer than the field is refused
  // rather than cut.
  return rt::clip_view(name).size() <= decltype(EnvRecord::ENVIRONMENTFILE)::size;
}

// The default file name of the record's language code, or blank when it does not fit.
std::string default_file_of(const EnvRecord& r) {
  // Built from the global data path and the record's clipped language code.
  const std::string name = default_environment_file(G::DataPath.view(), r.LANGUAGECODE.clipped());
  return fits_file_field(name) ? name : std::string();
}

using LocaleList = rt::Queue<lx::LocaleEntry>;

class EnvFManager : public lx::ProcedureWindow {
 public:
  EnvFManager() : lx::ProcedureWindow("EnvF", window_, &INIMgr) {
    AddFile(Relate().Env, false);
    AddUpdateFile(Relate().Env);
    OkControl = OK;
    CancelControl = CANCEL;
  }
  int Init() override;
  int Kill() override;
  int TakeEvent() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;
  int TakeWindowEvent() override;

 private:
  void build_window();
  void build_general_tab();
  void build_month_tab();
  void build_button_tab();
  void build_error_tabs();

  void fill_new_record();
  std::vector<std::uint32_t> read_locale(std::uint32_t lcid);
  void take_locale_values();
  void tell_unheld(const std::vector<std::uint32_t>& unheld, std::string_view name, std::uint32_t lcid,
                   std::string_view outcome);
  std::size_t locale_row();
  void select_locale_row();
  void take_locale();
  void take_collating_option();
  void show_collating_option(std::string_view option);
  bool system_language_agrees();
  void build_case_tables();
  void change_month_names(std::string (lx::LXCHRCT::*change)(std::string_view), bool full);
  void look_up_file();
  void write_environment_file(bool ask);
  void forget_further_errors();

  rt::Window window_{"Environment Record"};
  LocaleList locales_;
  // Feeds the locale drop list three columns, in the order of its format: locale name, language
  // code and hex locale ID.
  rt::QueueSource<lx::LocaleEntry> locale_rows_{locales_, &lx::LocaleEntry::LOCALENAME, &lx::LocaleEntry::SLANGUAGE,
                                                &lx::LocaleEntry::LOCALEID};
  lx::LocaleGroup locale_;           // the values of the record's locale
  std::uint8_t enable_buttons_ = 0;  // ?BUTTONCK
  rt::text<20> collating_option_;    // the option before the last choice
  rt::text<35> country_;             // the locale name the record took last
  // True only when Init's TryOpen succeeded, so Kill closes only a dictionary this form opened.
  bool dictionary_open_ = false;
  fw::SelectFileClass file_lookup_;
};

void EnvFManager::build_general_tab() {
  EnvRecord& r = env();
  add_at(window_, rt::CREATE::tab, "General", SHEET, 0, 0, 0, 0);
  add_at(window_, rt::CREATE::prompt, "&Language Code", GENERALTAB, 12, 24, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s3", rt::USE(r.LANGUAGECODE), GENERALTAB, 90, 22, 30, 12);
  add_at(window_, rt::CREATE::prompt, "L&ocale", GENERALTAB, 12, 40, 70, 10);
  add_at(window_, rt::CREATE::droplist, "@s35", rt::USE(r.COUNTRY), GENERALTAB, 90, 38, 160, 12);
  // Three columns, matching the three members given to locale_rows_.
  window_[ENV_COUNTRY].set(rt::PROP::Format, "110L(2)|M~LocaleName~@s25@24L(2)|M~Code~@s3@36L(2)|M~LocaleID~@s8@");
  window_[ENV_COUNTRY].set_source(&locale_rows_);
  add_at(window_, rt::CREATE::prompt, "&Environment File:", GENERALTAB, 12, 56, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s64", rt::USE(r.ENVIRONMENTFILE), GENERALTAB, 90, 54, 260, 12);
  add_at(window_, rt::CREATE::button, "...", GENERALTAB, 354, 54, 14, 12);
  add_at(window_, rt::CREATE::prompt, "&Collating Options:", GENERALTAB, 12, 72, 70, 10);
  add_at(window_, rt::CREATE::droplist, "@s20", rt::USE(r.COLLATINGDROP), GENERALTAB, 90, 70, 70, 12);
  // Must stay in CollatingOptions' order, because show_collating_option selects rows by that
  // array's index.
  window_[ENV_COLLATINGDROP].set(rt::PROP::From, "None|Windows|Auto|Other");
  add_at(window_, rt::CREATE::prompt, "Collating &Sequence:", GENERALTAB, 12, 88, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s224", rt::USE(r.COLLATINGSEQUENCE), GENERALTAB, 90, 86, 280, 12);
  add_at(window_, rt::CREATE::prompt, "&AM:", GENERALTAB, 12, 104, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s10", rt::USE(r.AM), GENERALTAB, 90, 102, 50, 12);
  add_at(window_, rt::CREATE::prompt, "&PM:", GENERALTAB, 150, 104, 20, 10);
  add_at(window_, rt::CREATE::entry, "@s10", rt::USE(r.PM), GENERALTAB, 174, 102, 50, 12);
  add_at(window_, rt::CREATE::prompt, "&Digraphs:", GENERALTAB, 12, 120, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s80", rt::USE(r.DIGRAPHS), GENERALTAB, 90, 118, 280, 12);
  add_at(window_, rt::CREATE::prompt, "&Upper Case:", GENERALTAB, 12, 136, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s65", rt::USE(r.UPPERCASE), GENERALTAB, 90, 134, 200, 12);
  add_at(window_, rt::CREATE::button, "'ABCDE...,abcde...'", GENERALTAB, 294, 134, 76, 12);
  add_at(window_, rt::CREATE::prompt, "Lo&wer Case:", GENERALTAB, 12, 152, 70, 10);
  add_at(window_, rt::CREATE::entry, "@s65", rt::USE(r.LOWERCASE), GENERALTAB, 90, 150, 200, 12);
}

void EnvFManager::build_month_tab() {
  EnvRecord& r = env();
  add_at(window_, rt::CREATE::tab, "Month Names", SHEET, 0, 0, 0, 0);
  for (int m = 0; m < 12; ++m) {
    // Month rows are 13 units apart, from y 22 for January to y 165 for December.
    const int y = 22 + 13 * m;
    add_at(window_, rt::CREATE::prompt, MonthPrompts[m], MONTHTAB, 12, y + 2, 60, 10);
    add_at(window_, rt::CREATE::entry, "@s13", rt::USE(r.FULLMONTHNAME[m]), MONTHTAB, 76, y, 70, 12);
    add_at(window_, rt::CREATE::entry, "@s13", rt::USE(r.SHORTMONTHNAME[m]), MONTHTAB, 152, y, 70, 12);
  }
  int y = 22;
  for (const char* text : {"&AAA", "&Baa", "&CAA", "&Daa"}) {
    add_at(window_, rt::CREATE::button, text, MONTHTAB, 240, y, 40, 14);
    y += 18;
  }
}

void EnvFManager::build_button_tab() {
  add_at(window_, rt::CREATE::tab, "Button Text", SHEET, 0, 0, 0, 0);
  add_at(window_, rt::CREATE::check, "&Enable Button Entries", rt::USE(enable_buttons_), BUTTONTAB, 12, 22, 120, 10);
  window_[BUTTONCK].set(rt::PROP::TrueValue, 1);
  window_[BUTTONCK].set(rt::PROP::FalseValue, 0);
  int y = 38;
  // Rows follow caption_tab's order, and each entry is bound to the BUTTONGROUP member that
  // caption_fields names for that caption.
  for (const auto& [caption, prompt] : caption_tab) {
    add_at(window_, rt::CREATE::prompt, prompt, BUTTONTAB, 12, y + 2, 70, 10);
    add_at(window_, rt::CREATE::entry, "@s20", rt::USE(env().BUTTONGROUP.*caption_fields[caption].field), BUTTONTAB,
           90, y, 90, 12);
    y += 15;
  }
  add_at(window_, rt::CREATE::button, "&Translate Buttons", BUTTONTAB, 200, 38, 80, 14);
}

void EnvFManager::build_error_tabs() {
  const auto add_texts = [this](int tab, int from, int to, int y) {
    // One prompt and entry per text, 13 units down from the previous one.
    for (int i = from; i < to; ++i, y += 13) {
      add_at(window_, rt::CREATE::prompt, error_fields[i].english, tab, 12, y + 2, 130, 10);
      add_at(window_, rt::CREATE::entry, "@s40", rt::USE(env().ERRORGROUP.*error_fields[i].field), tab, 146, y, 180,
             12);
    }
  };
  add_at(window_, rt::CREATE::tab, "Errors", SHEET, 0, 0, 0, 0);
  add_texts(ERRORSTAB, 0, 12, 22);
  add_at(window_, rt::CREATE::button, "&Translate Errors", ERRORSTAB, 12, 182, 80, 14);
  add_at(window_, rt::CREATE::button, "&Error &Defaults", ERRORSTAB, 96, 182, 80, 14);
  add_at(window_, rt::CREATE::tab, "Errors Continued", SHEET, 0, 0, 0, 0);
  add_texts(ERRORS2TAB, 12, 23, 22);
  add_at(window_, rt::CREATE::tab, "Errors Continued", SHEET, 0, 0, 0, 0);
  add_texts(ERRORS3TAB, 23, 30, 22);
  add_at(window_, rt::CREATE::string, "Enter further error numbers and their texts through the \"More Errors\" button.",
         ERRORS3TAB, 12, 114, 320, 10);
  // The third error tab shows two runs, 23..30 from y 22 and 30..36 from y 126, with the note
  // between them.
  add_texts(ERRORS3TAB, 30, 36, 126);
  add_at(window_, rt::CREATE::button, "&More Errors", ERRORS3TAB, 12, 206, 80, 14);
}

void EnvFManager::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::Hlp, "~CREATING_ENVIRONMENT_FILES");
  w.set(rt::PROP::Width, 400);
  w.set(rt::PROP::Height, 256);
  add_at(window_, rt::CREATE::sheet, {}, 0, 4, 4, 392, 226);
  build_general_tab();
  build_month_tab();
  build_button_tab();
  build_error_tabs();
  add_at(window_, rt::CREATE::button, "OK", 0, 230, 236, 50, 14);
  add_at(window_, rt::CREATE::button, "Cancel", 0, 284, 236, 50, 14);
  add_at(window_, rt::CREATE::button, "Create Environment File", 0, 100, 236, 100, 14);
  add_at(window_, rt::CREATE::string, "", 0, 8, 238, 80, 10);
  const int menubar = w.add(rt::CREATE::menubar);
  w.add(rt::CREATE::item, "&Create Environment File", w.add(rt::CREATE::menu, "&Actions", menubar));
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

// The dictionary is tried before the window opens, and a failed open returns Notify. Locales are
// listed before fill_new_record and select_locale_row, because both look up rows in that list.
// country_ and collating_option_ are taken only after the record is filled, so a refused locale or
// a cancelled Auto falls back to these values.
int EnvFManager::Init() {
  StartWindow();
  InsertAction = "";
  ChangeAction = "";
  ViewAction = "View Record";
  ActionMessageControl = ACTIONMESSAGE;
  build_window();
  // Kept open for the look-ups; a dictionary that cannot be opened is told when one is made.
  dictionary_open_ = Access().DictFile.TryOpen() == fw::Level::Benign;
  if (OpenAtPlace() != fw::Level::Benign) return fw::Level::Notify;
  lx::GetLocales(locales_, InstalledLocales);
  colour_tabs(window_, SHEET);
  file_lookup_.Init();
  file_lookup_.WindowTitle = "Choose a File";
  file_lookup_.AddMask("Environment File (*.env)", "*.env");
  file_lookup_.AddMask("All Files", "*.*");
  if (Request == fw::Request::Insert) {
    fill_new_record();
  } else {
    // A stored record with a blank Help caption starts with its button entries disabled.
    enable_buttons_ = env().BUTTONGROUP.HELPBUTTON.blank() ? 0 : 1;
    select_locale_row();
  }
  country_ = env().COUNTRY;
  collating_option_ = env().COLLATINGDROP;
  show_collating_option(collating_option_.clipped());
  window_.DISPLAY();
  return fw::Level::Benign;
}

// A new record takes the system's locale: its language code, file name, native name, month names
// and AM/PM designators; those the code page cannot hold are told and left blank.
void EnvFManager::fill_new_record() {
  EnvRecord& r = env();
  const std::uint32_t lcid = rt::nls::GetSystemDefaultLCID();
  // The LCID is kept as decimal text; locale_row converts it to hex to compare with the list.
  r.LCID = std::to_string(lcid);
  const std::vector<std::uint32_t> unheld = read_locale(lcid);
  take_locale_values();
  r.LANGUAGECODE = locale_.SABBREVLANGNAME;  // also when the locale list lacks the locale
  // When the list has this LCID, its row also overwrites COUNTRY and LANGUAGECODE.
  select_locale_row();
  // Derived only after the language code is settled; it is blank when the name would not fit the
  // field.
  r.ENVIRONMENTFILE = default_file_of(r);
  r.LANGUAGE = locale_.SNATIVELANGNAME;
  enable_buttons_ = 1;
  if (!unheld.empty()) tell_unheld(unheld, locale_.SENGCOUNTRY.clipped(), lcid, "They were left blank.");
}

// Reads the locale's values; gives those of the values the record takes that the code page
// cannot hold.
std::vector<std::uint32_t> EnvFManager::read_locale(std::uint32_t lcid) {
  namespace nls = rt::nls;
  // Fills locale_ and records which values the code page could not hold.
  lx::LXPic.READLOCALEINFO(locale_, lcid);
  std::vector<std::uint32_t> unheld = lx::LXPic.unheld_values;
  // Keeps only the month names, AM/PM designators and native language name, the values the record
  // takes; other unheld values are ignored.
  std::erase_if(unheld, [](std::uint32_t lctype) {
    // Relies on the month-name constants forming one numeric range, from the first full name to
    // the last abbreviated name.
    const bool month = lctype >= nls::LOCALE_SMONTHNAME1 && lctype <= nls::LOCALE_SABBREVMONTHNAME12;
    return !month && lctype != nls::LOCALE_S1159 && lctype != nls::LOCALE_S2359 &&
           lctype != nls::LOCALE_SNATIVELANGNAME;
  });
  return unheld;
}

void EnvFManager::take_locale_values() {
  EnvRecord& r = env();
  for (int m = 0; m < 12; ++m) {
    r.FULLMONTHNAME[m] = locale_.MONTHARRAY[m];
    r.SHORTMONTHNAME[m] = locale_.MONARRAY[m];
  }
  r.AM = locale_.S1159;
  r.PM = locale_.S2359;
}

void EnvFManager::tell_unheld(const std::vector<std::uint32_t>& unheld, std::string_view name, std::uint32_t lcid,
                              std::string_view outcome) {
  lx::LXTrn.MESSAGE(lx::unheld_locale_text(unheld, name, lcid) + " " + std::string(outcome),
                    rt::CLIP(lx::LXTrn.TRANSLATE("Code Page")), rt::ICON::Exclamation, rt::BUTTON::OK);
}

// The row of the record's LCID in the locale list, from 1; 0 when the list has none.
std::size_t EnvFManager::locale_row() {
  // Decimal LCID text is turned into four hex digits to match the list's IDs; for example, 1033
  // becomes 0409.
  const std::string lcid = lx::DecToHex(rt::integer_from_text<std::int32_t>(env().LCID.view()), 4, true);
  for (std::size_t row = 0; row < locales_.RECORDS(); ++row)
    if (locales_.rows()[row].LOCALEID.view() == lcid) return row + 1;
  return 0;
}

// The row of the record's LCID becomes the chosen one and gives the record its locale name and
// language code; without such a row nothing changes.
void EnvFManager::select_locale_row() {
  const std::size_t row = locale_row();
  if (row == 0) return;
  EnvRecord& r = env();
  const lx::LocaleEntry& locale = locales_.rows()[row - 1];
  // The drop list's Selected property counts rows from 1.
  window_[ENV_COUNTRY].set(rt::PROP::Selected, static_cast<long>(row));
  r.COUNTRY = locale.LOCALENAME;
  r.LANGUAGECODE = locale.SLANGUAGE;
}

void EnvFManager::take_locale() {
  EnvRecord& r = env();
  // A blank locale sends focus back to the drop list without changing anything.
  if (r.COUNTRY.blank()) {
    rt::SELECT(ENV_COUNTRY);
    return;
  }
  // During accept-all the locale is not read again, so values typed into the record are not
  // overwritten on OK.
  if (InAcceptAll()) return;
  const int row = rt::CHOICE(ENV_COUNTRY);
  // A choice outside the list's rows is ignored.
  if (row < 1 || row > static_cast<int>(locales_.RECORDS())) return;
  const lx::LocaleEntry& locale = locales_.rows()[row - 1];
  const auto lcid = static_cast<std::uint32_t>(lx::HexToDec(locale.LOCALEID.view()));
  // A locale whose names the code page cannot hold is refused: the record keeps its own.
  if (const std::vector<std::uint32_t> unheld = read_locale(lcid); !unheld.empty()) {
    tell_unheld(unheld, locale.LOCALENAME.clipped(), lcid, "The locale was not taken.");
    // The locale name goes back to the one last taken, and that row is selected again if the list
    // has it.
    r.COUNTRY = country_;
    if (const std::size_t own = locale_row()) window_[ENV_COUNTRY].set(rt::PROP::Selected, static_cast<long>(own));
    window_.DISPLAY();
    return;
  }
  take_locale_values();
  r.LANGUAGECODE = locale.SLANGUAGE;
  // Stored as decimal text, in the same form fill_new_record uses.
  r.LCID = std::to_string(lcid);
  r.ENVIRONMENTFILE = default_file_of(r);
  r.LANGUAGE = locale_.SNATIVELANGNAME;
  // Updated only when a locale is taken, so a later refusal returns to this one.
  country_ = r.COUNTRY;
  window_.DISPLAY();
}

// The option in the drop list, and the sequence open for typing only with "Other".
void EnvFManager::show_collating_option(std::string_view option) {
  for (std::size_t row = 0; row < std::size(CollatingOptions); ++row)
    if (option == CollatingOptions[row]) window_[ENV_COLLATINGDROP].set(rt::PROP::Selected, static_cast<long>(row + 1));
  // The sequence is disabled for every option except "Other", including values that are not among
  // the four options.
  if (option == "Other") {
    window_.ENABLE(COLLATINGSEQUENCE_PROMPT, ENV_COLLATINGSEQUENCE);
  } else {
    window_.DISABLE(COLLATINGSEQUENCE_PROMPT, ENV_COLLATINGSEQUENCE);
  }
}

// "Auto" builds the sequence by the system's rules: for another language than the system's the
// user may still say no.
bool EnvFManager::system_language_agrees() {
  const std::string code = env().LANGUAGECODE.str();
  // Compared case-insensitively with the Intl sLanguage INI value, which defaults to "None".
  const std::string system = rt::GETINI("Intl", "sLanguage", "None", "");
  if (rt::UPPER(code) == rt::UPPER(system)) return true;
  const auto translated = [](std::string_view text) { return lx::GlobalTranslator.TranslateString(text); };
  // Cancel, the default button, means no; any other answer means yes.
  return lx::LXTrn.MESSAGE(translated("The selected langauge does not match the system language:") + " " + system +
                               " " + translated("The resulting sequency may not be appropriate."),
                           translated("Language Mismatch:") + " " + code, rt::ICON::WinLogo,
                           rt::BUTTON::OK + rt::BUTTON::CANCEL, rt::BUTTON::CANCEL) != rt::BUTTON::CANCEL;
}

void EnvFManager::take_collating_option() {
  EnvRecord& r = env();
  const std::string option = r.COLLATINGDROP.str();
  // "None" clears the sequence and "Windows" sets a fixed word. "Other" leaves whatever was typed,
  // and "Auto" during accept-all keeps the sequence as it is.
  if (option == "None") {
    r.COLLATINGSEQUENCE = "";
  } else if (option == "Windows") {
    r.COLLATINGSEQUENCE = "WINDOWS";
  } else if (option == "Auto" && !InAcceptAll()) {
    if (!system_language_agrees()) {
      // Cancelled: the option and the sequence stay as they were.
      r.COLLATINGDROP = collating_option_;
      show_collating_option(collating_option_.clipped());
      window_.DISPLAY(ENV_COLLATINGDROP);
      rt::SELECT(ENV_COLLATINGDROP);
      return;
    }
    r.COLLATINGSEQUENCE = lx::LXEnv.BUILDCOLLATINGSEQUENCE();
  }
  // Remembered only once the option is accepted, so a later cancelled "Auto" returns here.
  collating_option_ = r.COLLATINGDROP;
  show_collating_option(option);
  window_.DISPLAY(ENV_COLLATINGSEQUENCE);
}

// The system's lower-case letters from 32 to 255 and their upper-case forms, place by place; the
// tables hold 65, so a system with more is told so and the tables keep the first 65.
void EnvFManager::build_case_tables() {
  if (rt::MESSAGE("Press YES to use API upper and lower case functions.", "CLACASE", rt::ICON::Exclamation,
                  rt::BUTTON::YES + rt::BUTTON::CANCEL) != rt::BUTTON::YES)
    return;
  std::string lower;
  std::string upper;
  // Codes are walked in increasing order, and each upper-case form is appended at the same place
  // as its lower-case letter. If a 66th lower-case letter is found, the message shows J=66 and the
  // tables keep the first 65.
  for (int code = 32; code <= 255; ++code) {
    const char c = static_cast<char>(code);
    if (!rt::IsCharAlphaA(c) || !rt::IsCharLowerA(c)) continue;
    if (lower.size() == LastLetterPlace) {
      lx::LXTrn.MESSAGE(lx::GlobalTranslator.TranslateString("Subscript exceeds size of variable.") +
                            " J=" + std::to_string(lower.size() + 1) + " Cstr1=" + std::string(1, c),
                        lx::GlobalTranslator.TranslateString("Subscript Error"), rt::ICON::Asterisk);
      break;
    }
    lower += c;
    upper += lx::LXChr.UPPER(std::string(1, c));
  }
  env().LOWERCASE = lower;
  env().UPPERCASE = upper;
  window_.DISPLAY();
}

void EnvFManager::change_month_names(std::string (lx::LXCHRCT::*change)(std::string_view), bool full) {
  // All twelve names of one kind are changed; each is passed padded to full width.
  for (rt::text<13>& name : full ? env().FULLMONTHNAME : env().SHORTMONTHNAME)
    name = (lx::LXChr.*change)(name.padded());
  window_.DISPLAY();
}

void EnvFManager::look_up_file() {
  // Pushes the window's edits into the buffer first, so they are not lost when the chosen name is
  // displayed.
  Update();
  std::string chosen;
  if (!file_lookup_.Ask(chosen)) return;
  if (fits_file_field(chosen)) {
    env().ENVIRONMENTFILE = chosen;
    window_.DISPLAY(ENV_ENVIRONMENTFILE);
  } else {
    // A name too long for the field is refused with the bad-name error text, and the record keeps
    // its old file name.
    lx::LXTrn.MESSAGE(std::string(rt::error_text(rt::err::BadName)) + "|" + chosen,
                      lx::GlobalTranslator.TranslateString("File Error"), rt::ICON::Exclamation);
  }
}

// The stored record of the language code is written (the writer reads it through Env's one
// buffer): the form's edits and the record it changes are put back afterwards, so nothing typed
// is lost and OK saves over the right record.
void EnvFManager::write_environment_file(bool ask) {
  Update();
  const EnvRecord edited = env();
  // With no file name there is nothing to write, and nothing is asked.
  if (edited.ENVIRONMENTFILE.blank()) return;
  if (ask && lx::OkCancel(
                 lx::GlobalTranslator.TranslateString("Create Environment File:") + " " + edited.ENVIRONMENTFILE.str(),
                 lx::GlobalTranslator.TranslateString("Create File"), 0, 1) != rt::BUTTON::OK)
    return;
  // Only a changed record has a stored position; it is reloaded after writing so that OK updates
  // that record.
  const std::string changed = Request == fw::Request::Change ? rt::POSITION(Env()) : std::string();
  FileName::SourceFile = edited.ENVIRONMENTFILE;
  EnvP();
  if (!changed.empty()) rt::REGET(Env(), changed);
  // The edits replace whatever the writer left in the buffer.
  env() = edited;
  window_.DISPLAY();
}

// A new record given up gives its number back, so the further texts entered for it go too: the
// next new record would otherwise find them under its number.
void EnvFManager::forget_further_errors() {
  const std::int32_t number = env().ENVID;
  // A number of 0 means no further texts can belong to this record.
  if (number == 0) return;
  Relate().Errors.Open();
  ErrorsFile& errors = lxev::Errors();
  errors.clear();
  errors->ENVID = number;
  // Positioning on the KENVID key with ENVID set starts the reads at the first text of this
  // record.
  const rt::Key by_env = errors.key("KENVID");
  rt::SET(by_env, by_env);
  bool deleted = true;
  // Stops at the first failed delete, at a read error, or at the first text of another record.
  for (rt::NEXT(errors); deleted && rt::ERRORCODE() == 0 && errors->ENVID == number; rt::NEXT(errors))
    deleted = Access().Errors.Delete() == fw::Level::Benign;  // a failure is told by its manager
  // A text that could not be read would go to the next new record: that is told too.
  if (const int code = rt::ERRORCODE(); deleted && code != 0 && code != rt::err::RecordNotAvailable)
    lx::GlobalErrors.FileError(fw::Msg::ReadFailed, errors.name());
  Relate().Errors.Close();
}

int EnvFManager::Kill() {
  // Only an insert that was not completed gives up its number; changes and completed inserts keep
  // their texts.
  if (Request == fw::Request::Insert && Response != fw::Response::Completed) forget_further_errors();
  if (dictionary_open_) Access().DictFile.Close();
  locales_.FREE();
  return lx::ProcedureWindow::Kill();
}

int EnvFManager::TakeEvent() {
  const int level = lx::ProcedureWindow::TakeEvent();
  if (window_.is_open() && Request != fw::Request::View) {
    // Eight captions with a prompt and an entry each make sixteen controls, from FIRSTCAPTION to
    // FIRSTCAPTION + 15.
    const int last_caption = FIRSTCAPTION + 15;
    // Checked after every event, so toggling the check box takes effect at once; in View mode the
    // controls are left as the base sets them.
    enable_buttons_ ? window_.ENABLE(FIRSTCAPTION, last_caption) : window_.DISABLE(FIRSTCAPTION, last_caption);
  }
  return level;
}

int EnvFManager::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::OpenWindow) colour_tabs(window_, SHEET);
  return lx::ProcedureWindow::TakeWindowEvent();
}

int EnvFManager::TakeNewSelection() {
  if (rt::FIELD() == SHEET) colour_tabs(window_, SHEET);
  return lx::ProcedureWindow::TakeNewSelection();
}

int EnvFManager::TakeAccepted() {
  // The locale and collating choices are handled before the base's TakeAccepted; the buttons below
  // are handled after it.
  switch (rt::FIELD()) {
    case ENV_COUNTRY:
      take_locale();
      break;
    case ENV_COLLATINGDROP:
      take_collating_option();
      break;
  }
  const int level = lx::ProcedureWindow::TakeAccepted();
  switch (rt::FIELD()) {
    case CREATEENVFILE:
      write_environment_file(false);
      break;
    case ENVFORMBUTTON:
      write_environment_file(true);
      break;
    case LOOKUPFILE:
      look_up_file();
      break;
    case FILLCASE:
      build_case_tables();
      break;
    case MONTHUPPER:
      change_month_names(&lx::LXCHRCT::UPPER, true);
      break;
    case MONTHPROPER:
      change_month_names(&lx::LXCHRCT::PROPER, true);
      break;
    case MONUPPER:
      change_month_names(&lx::LXCHRCT::UPPER, false);
      break;
    case MONPROPER:
      change_month_names(&lx::LXCHRCT::PROPER, false);
      break;
    case BUTTON11:
      TranslateButtonTexts();
      window_.DISPLAY();
      break;
    case TRANSLATEERRORSBUTTON:
      TranslateErrorTexts();
      window_.DISPLAY();
      break;
    case ERRORDEFAULTSBUTTON:
      // The error defaults are set without a DISPLAY call here.
      DefaultErrorTexts();
      break;
    case BUTTON13:
      BrowseErrors();
      window_.DISPLAY();
      break;
  }
  return level;
}

}  // namespace

// Each call builds a fresh form and runs it for the Request set by the caller.
void EnvF() { EnvFManager().Run(); }

}  // namespace lxev
