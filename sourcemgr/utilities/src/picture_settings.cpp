// UT:OpenPicFile: the settings of picture translation (the language file whose Picture entries
// are translated, the target locale, the currency locale, the source currency symbol and the
// flag word), kept in section "LXSM" of LXSM.INI and handed back to the caller.
#include <array>
#include <string>

#include "fw/constants.h"
#include "fw/select_file.h"
#include "lx/lcid_text.h"
#include "lx/locale_tools.h"
#include "lx/path_tools.h"
#include "lx/string_tools.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/number_text.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/window.h"

namespace lxsm::UT {

namespace {

// These numbers are listed in the same order as the controls that build_window adds. FLAGSGROUP is
// 10, and the check boxes take the numbers from FIRST_FLAG (11) on.
enum Field : int {
  LANGFILEPROMPT = 1, G_LANGFILE, LANGFILEBTN, LOCALEPROMPT, LOCALEQUEUEENTRY, CURRENCYPROMPT, CURRENCY,
  SYMBOLPROMPT, SOURCECURRENCYSYMBOL, FLAGSGROUP, FIRST_FLAG
};

// The check boxes of the flag word, one per bit, in the window's order.
struct FlagBox {
  const char* text;
  std::uint32_t bit;
};
// An entry's index here is also its index in boxes_ and its place among the window's check boxes.
constexpr std::array<FlagBox, 12> flag_boxes{{{"&2 Digit Year", 0x1},
                                              {"&4 Digit Year", 0x2},
                                              {"&No Day Name", 0x4},
                                              {"&Day Name", 0x8},
                                              {"&Abbrev Day Name", 0x10},
                                              {"&Mon Name", 0x40},
                                              {"&No Day", 0x80},
                                              {"No &Symbol", 0x400},
                                              {"No &Minus", 0x800},
                                              {"&Add Curr Places", 0x1000},
                                              {"No &Separator", 0x2000},
                                              {"&Blank", 0x4000}}};
// Bit 0x20 has no box; a stored value of it is kept.
constexpr std::uint32_t unboxed_bit = 0x20;
// The OK button follows the last flag box: twelve boxes take 11 to 22, so OK is 23 and Cancel is
// 24.
constexpr int OKBUTTON = FIRST_FLAG + static_cast<int>(flag_boxes.size());
constexpr int CANCELBUTTON = OKBUTTON + 1;

constexpr std::string_view IniFile = "LXSM.INI";
constexpr std::string_view Section = "LXSM";

using LocaleList = rt::Queue<lx::LocaleEntry>;

// The locale rows the window preselects: the texts saved last, kept for the process.
rt::ctext<9> last_primary;
rt::ctext<9> last_currency;

// The window binds the symbol entry and the check boxes to the references passed in. Box i is
// placed in a three-column grid at x 14+92*(i%3), y 164+12*(i/3). For example, box 4 sits at x
// 106, y 176, and the fourth row, at y 200, stays inside the group, which ends at 216.
void build_window(rt::Window& w, rt::text<6>& symbol, std::array<std::uint8_t, flag_boxes.size()>& boxes) {
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 240);
  add_at(w, rt::CREATE::prompt, "Language &Translation File (LTF):", 0, 8, 8, 140, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(G::LANGFILE), 0, 8, 20, 264, 12);
  add_at(w, rt::CREATE::button, "...", 0, 276, 20, 16, 12);
  add_at(w, rt::CREATE::prompt, "&Locale:", 0, 8, 38, 60, 10);
  add_at(w, rt::CREATE::list, {}, 0, 8, 50, 136, 80);
  add_at(w, rt::CREATE::prompt, "&Currency Locale:", 0, 156, 38, 80, 10);
  add_at(w, rt::CREATE::list, {}, 0, 156, 50, 136, 80);
  add_at(w, rt::CREATE::prompt, "Source Currency &Symbol:", 0, 8, 138, 90, 10);
  add_at(w, rt::CREATE::entry, "@s6", rt::USE(symbol), 0, 100, 136, 40, 12);
  add_at(w, rt::CREATE::group, "Flags", 0, 8, 154, 284, 62);
  for (std::size_t i = 0; i < flag_boxes.size(); ++i)
    add_at(w, rt::CREATE::check, flag_boxes[i].text, rt::USE(boxes[i]), FLAGSGROUP, 14 + 92 * static_cast<int>(i % 3),
           164 + 12 * static_cast<int>(i / 3), 88, 10);
  add_at(w, rt::CREATE::button, "&OK", 0, 186, 222, 50, 14);
  add_at(w, rt::CREATE::button, "&Exit", 0, 242, 222, 50, 14);
  // Both locale lists get the same column format.
  for (int list : {LOCALEQUEUEENTRY, CURRENCY}) w[list].set(rt::PROP::Format, "100L(2)|M@s25@24L(2)@s8@");
  w[SOURCECURRENCYSYMBOL].set(rt::PROP::Msg, "Optional symbol to treat as currency");
  w[OKBUTTON].set(rt::PROP::Default, 1);
}

// Whether LANGFILE is open on the calling thread (the files' handles are per thread).
bool language_file_open_here() {
  // RECORDS is called only for the error code it leaves. Only NotOpen counts as closed; any other
  // code, an error included, counts as open on this thread.
  rt::RECORDS(LANGFILE);
  return rt::ERRORCODE() != rt::err::NotOpen;
}

// The window reads its settings from LXSM.INI and fills the locale lists when it opens. The
// caller's references are written only in take_ok, and only after the user confirms.
class PictureSettingsWindow : public LibraryWindow {
 public:
  PictureSettingsWindow(rt::UseVariable file_name, std::uint32_t& primary, std::uint32_t& currency,
                        rt::text<6>& symbol, std::uint32_t& flags, bool no_file)
      : LibraryWindow(LXSMU::frame(), "UT:OpenPicFile", window_),
        file_name_(std::move(file_name)),
        primary_(primary),
        currency_(currency),
        symbol_out_(symbol),
        flags_out_(flags),
        no_file_(no_file) {
    build_window(window_, symbol_, boxes_);
    // Each list shows the rows of its own queue, so the two lists keep separate selections.
    window_[LOCALEQUEUEENTRY].set_source(&locale_rows_);
    window_[CURRENCY].set_source(&currency_rows_);
    // The cancel button gets no handling of its own here; it is given to the base window as its
    // cancel control.
    CancelControl = CANCELBUTTON;
  }

  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;
  int TakeWindowEvent() override;

 private:
  void load_settings();
  void save_settings();
  void set_up_file_selection();
  void fill_locale_lists();
  void take_ok();
  std::uint32_t flag_word() const;

  rt::Window window_{"Translate Pictures"};
  rt::UseVariable file_name_;
  std::uint32_t& primary_;
  std::uint32_t& currency_;
  rt::text<6>& symbol_out_;
  std::uint32_t& flags_out_;
  bool no_file_;
  bool opened_file_ = false;  // this window opened LANGFILE, and closes it

  rt::text<6> symbol_;
  std::array<std::uint8_t, flag_boxes.size()> boxes_{};
  // This holds bit 0x20 between load_settings and flag_word, so a stored 0x20 survives a save.
  std::uint8_t unboxed_ = 0;
  LocaleList locales_;
  LocaleList currencies_;
  // Each row shows the entry's LOCALENAME and LOCALEID.
  rt::QueueSource<lx::LocaleEntry> locale_rows_{locales_, &lx::LocaleEntry::LOCALENAME, &lx::LocaleEntry::LOCALEID};
  rt::QueueSource<lx::LocaleEntry> currency_rows_{currencies_, &lx::LocaleEntry::LOCALENAME,
                                                  &lx::LocaleEntry::LOCALEID};
  lx::LocaleEntry locale_;    // the locale chosen: its name and LCID text
  // This is the currency counterpart of locale_.
  lx::LocaleEntry currency_locale_;
  fw::SelectFileClass file_selection_;
};

// The language file chosen in the file dialog and opened for reading and writing, shared; on
// failure the user may choose again. Returns with G:LANGFILEISOPEN telling whether it is open.
void open_language_file() {
  // Any file already open is closed first. If the user then cancels, the function returns with
  // LANGFILEISOPEN at 0 and no file open.
  if (G::LANGFILEISOPEN) {
    G::LANGFILEISOPEN = 0;
    rt::CLOSE(LANGFILE);
  }
  // The dialog starts in the folder of the current LANGFILE and offers its file name.
  rt::SETPATH(lx::EXTRACTPATH(G::LANGFILE.clipped()));
  const std::string default_name = lx::EXTRACTNAME(G::LANGFILE.clipped());
  // Title and filter are translated by the file dialog's hook.
  for (;;) {
    // Each pass offers the original default name again, not the name that just failed.
    std::string chosen = default_name;
    if (!rt::FILEDIALOG("Open File", chosen, "Language File|*.ltf|TopSpeed|*.tps|Clarion|*.dat|All|*.*",
                        rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName))
      return;
    G::LANGFILE = chosen;
    // The handle is closed before OPEN, so any file still open on it is not kept under the new
    // name.
    rt::CLOSE(LANGFILE);
    rt::OPEN(LANGFILE, rt::ReadWrite | rt::DenyNone);
    if (rt::ERRORCODE() == 0) {
      G::LANGFILEISOPEN = 1;
      return;
    }
    // The message shows the error code and its text. Retry goes back to the dialog; any other
    // answer returns with the file closed.
    const std::string text = LXTrn.TRANSLATE("An error occured opening this file") + "||" +
                             std::to_string(rt::ERRORCODE()) + " " + rt::ERROR();
    if (rt::MESSAGE(text, LXTrn.TRANSLATE("File Open Error"), rt::ICON::Exclamation,
                    rt::BUTTON::RETRY + rt::BUTTON::CANCEL, rt::BUTTON::RETRY) != rt::BUTTON::RETRY)
      return;
  }
}

// The language file is settled before LibraryWindow::Init. Returning Notify leaves the window
// unopened when no file is named or open here.
int PictureSettingsWindow::Init() {
  NameProcedure();
  if (!no_file_) {
    // The language file open on this thread (a browse's) serves. A file marked open and named is
    // opened on this thread for the window; one that cannot be, or none, is asked for.
    if (G::LANGFILEISOPEN && !G::LANGFILE.blank() && !language_file_open_here()) {
      rt::OPEN(LANGFILE, rt::ReadWrite | rt::DenyNone);
      // opened_file_ is set only when this OPEN succeeds, so Kill closes only a file that Init
      // itself opened.
      opened_file_ = rt::ERRORCODE() == 0;
    }
    if (G::LANGFILE.blank() || !language_file_open_here()) open_language_file();
    if (G::LANGFILE.blank() || !language_file_open_here()) return fw::Level::Notify;
  }
  // If the base Init fails, its level is returned and the settings are not loaded.
  if (const int level = LibraryWindow::Init(); level != fw::Level::Benign) return level;
  if (no_file_) window_.HIDE(LANGFILEPROMPT, LANGFILEBTN);
  load_settings();
  set_up_file_selection();
  return fw::Level::Benign;
}

int PictureSettingsWindow::Kill() {
  if (opened_file_) rt::CLOSE(LANGFILE);
  return LibraryWindow::Kill();
}

void PictureSettingsWindow::load_settings() {
  symbol_ = rt::GETINI(Section, "SourceCurrencySymbol", "", IniFile);
  // Flags is stored as decimal text, and the default "0" clears every box. For example, "4114" is
  // 0x1012, which checks "&4 Digit Year" (0x2), "&Abbrev Day Name" (0x10) and "&Add Curr Places"
  // (0x1000).
  const auto flags = rt::integer_from_text<std::uint32_t>(rt::GETINI(Section, "Flags", "0", IniFile));
  for (std::size_t i = 0; i < flag_boxes.size(); ++i) boxes_[i] = (flags & flag_boxes[i].bit) ? 1 : 0;
  unboxed_ = (flags & unboxed_bit) ? 1 : 0;
  // These key names, with their inner spaces, must match the ones written in save_settings
  // exactly.
  last_primary = rt::GETINI(Section, "Primary  (Hex)", "", IniFile);
  last_currency = rt::GETINI(Section, "Currency (Hex)", "", IniFile);
  window_.DISPLAY();
}

// This prepares the dialog behind the "..." button, masked to the configured language-file
// extension and starting in the current folder.
void PictureSettingsWindow::set_up_file_selection() {
  const std::string ext = G::LTFEXT.str();
  file_selection_.Init();
  file_selection_.WindowTitle = "Select Langauge File";
  file_selection_.AddMask(LXTrn.TRANSLATE("Language (LTF)"), "*." + ext);
  file_selection_.AddMask(LXTrn.TRANSLATE("ALL"), "*.*");
  file_selection_.InitDirectory = rt::SHORTPATH(rt::PATH());
  file_selection_.DefaultFile = "*." + ext;
}

// The row of the list whose LCID text is `stored`: the first row for a blank text, none when
// no row has it. A row found is the list's selection and the locale chosen.
void preselect(rt::Window& w, int list, LocaleList& rows, std::string_view stored, lx::LocaleEntry& chosen) {
  // Rows are counted from 1, and the loop stops at the first match. For example, with three rows
  // and stored equal to row 2's LOCALEID, found becomes 2 and chosen becomes rows()[1]. With no
  // match, Selected is 0 and chosen is cleared, so take_ok finds a blank LOCALENAME.
  std::size_t found = 0;
  for (std::size_t i = 1; i <= rows.RECORDS() && found == 0; ++i)
    if (stored.empty() || rows.rows()[i - 1].LOCALEID.view() == stored) found = i;
  w[list].set(rt::PROP::Selected, static_cast<long>(found));
  chosen = found != 0 ? rows.rows()[found - 1] : lx::LocaleEntry{};
}

void PictureSettingsWindow::fill_locale_lists() {
  lx::GetLocales(locales_, 1);
  preselect(window_, LOCALEQUEUEENTRY, locales_, last_primary.view(), locale_);
  // The currency queue is refilled as a copy of the locale rows, so both lists offer the same
  // locales.
  currencies_.FREE();
  for (const lx::LocaleEntry& row : locales_.rows()) {
    currencies_.buffer() = row;
    currencies_.ADD();
  }
  preselect(window_, CURRENCY, currencies_, last_currency.view(), currency_locale_);
  // Both lists are marked changed so that the filled queues and their selections are shown.
  window_.changed(LOCALEQUEUEENTRY);
  window_.changed(CURRENCY);
}

int PictureSettingsWindow::TakeWindowEvent() {
  // The lists are filled when the window opens, so their Selected property is set on live
  // controls.
  if (rt::event() == rt::EVENT::OpenWindow) {
    fill_locale_lists();
    rt::SELECT(G_LANGFILE);
  }
  return LibraryWindow::TakeWindowEvent();
}

int PictureSettingsWindow::TakeNewSelection() {
  // A selection outside 1..RECORDS, such as 0 when nothing is selected, keeps the earlier choice.
  const auto take_row = [this](int list, LocaleList& rows, lx::LocaleEntry& chosen) {
    const long row = window_[list].get_number(rt::PROP::Selected);
    if (row >= 1 && row <= static_cast<long>(rows.RECORDS())) chosen = rows.rows()[row - 1];
  };
  if (rt::FIELD() == LOCALEQUEUEENTRY) take_row(LOCALEQUEUEENTRY, locales_, locale_);
  if (rt::FIELD() == CURRENCY) take_row(CURRENCY, currencies_, currency_locale_);
  return LibraryWindow::TakeNewSelection();
}

int PictureSettingsWindow::TakeAccepted() {
  switch (rt::FIELD()) {
    case LANGFILEBTN: {
      std::string chosen;
      // When Ask is cancelled, G::LANGFILE is left unchanged. open_language_file still runs and
      // shows its own dialog.
      if (file_selection_.Ask(chosen)) G::LANGFILE = chosen;
      open_language_file();
      window_.DISPLAY(G_LANGFILE);
      break;
    }
    case OKBUTTON:
      take_ok();
      break;
  }
  return LibraryWindow::TakeAccepted();
}

std::uint32_t PictureSettingsWindow::flag_word() const {
  // This is the reverse of load_settings: bit 0x20 comes from unboxed_ and each checked box adds
  // its bit.
  std::uint32_t flags = unboxed_ ? unboxed_bit : 0;
  for (std::size_t i = 0; i < flag_boxes.size(); ++i)
    if (boxes_[i]) flags |= flag_boxes[i].bit;
  return flags;
}

void PictureSettingsWindow::save_settings() {
  const std::string flags = std::to_string(flag_word());
  // Setup=TRUE is written along with the settings in section "LXSM".
  const std::array<rt::IniEntry, 5> entries{{{"Setup", "TRUE"},
                                             {"Flags", flags},
                                             {"SourceCurrencySymbol", symbol_.clipped()},
                                             {"Primary  (Hex)", locale_.LOCALEID.view()},
                                             {"Currency (Hex)", currency_locale_.LOCALEID.view()}}};
  // put_ini_entries returning true ends the save. On failure the user is told, and a confirmed OK
  // still hands the values back to the caller.
  if (rt::put_ini_entries(Section, entries, IniFile)) return;
  LXTrn.MESSAGE(LXTrn.TRANSLATEWITHPARAMETERS("The settings could not be saved in %1.", rt::ini_path(IniFile)),
                LXTrn.TRANSLATE("Translate Pictures"), rt::ICON::Exclamation, rt::BUTTON::OK);
}

void PictureSettingsWindow::take_ok() {
  // UPDATE copies the entry and check-box values into symbol_ and boxes_ before they are read.
  window_.UPDATE();
  if (locale_.LOCALENAME.blank() || currency_locale_.LOCALENAME.blank() || (G::LANGFILE.blank() && !no_file_)) {
    // Focus goes to the first missing choice, and the window stays open.
    rt::SELECT(locale_.LOCALENAME.blank()            ? LOCALEQUEUEENTRY
               : currency_locale_.LOCALENAME.blank() ? CURRENCY
                                                     : G_LANGFILE);
    return;
  }
  const std::string question = LXTrn.TRANSLATE("Translate Pictures:") + "||File: " + G::LANGFILE.str() +
                               "|Locale: " + locale_.LOCALENAME.str() + "|Currency: " +
                               currency_locale_.LOCALENAME.str();
  if (lx::OkCancel(question, LXTrn.TRANSLATE("Translate Pictures"), 4, 1) == rt::BUTTON::OK) {
    save_settings();
    file_name_.write(G::LANGFILE.clipped());
    // The stored LCID texts are hexadecimal, and HexToDec turns them into the numbers handed back.
    primary_ = static_cast<std::uint32_t>(lx::HexToDec(locale_.LOCALEID.view()));
    currency_ = static_cast<std::uint32_t>(lx::HexToDec(currency_locale_.LOCALEID.view()));
    symbol_out_ = symbol_.clipped();
    flags_out_ = flag_word();
    // Completed makes OpenPicFile return 1.
    Response = fw::Response::Completed;
  }
  // The chosen rows are remembered whether or not the user confirmed, so the next window
  // preselects them. The window closes either way.
  last_primary = locale_.LOCALEID.view();
  last_currency = currency_locale_.LOCALEID.view();
  rt::POST(rt::EVENT::CloseWindow);
}

}  // namespace

std::uint8_t OpenPicFile(rt::UseVariable file_name, std::uint32_t& primary, std::uint32_t& currency,
                         rt::text<6>& symbol, std::uint32_t& flags, std::uint8_t no_file) {
  PictureSettingsWindow window(std::move(file_name), primary, currency, symbol, flags, no_file != 0);
  // This returns 1 only when the user confirmed with OK, and 0 for a cancel or a failed Init.
  return window.Run() == fw::Response::Completed ? 1 : 0;
}

}  // namespace lxsm::UT
