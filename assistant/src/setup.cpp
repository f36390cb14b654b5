/*
 * Provides the setup window, where a navigation list picks the sheet's tab for language,
 * translation files, dictionary or replacement font. Init copies the globals, stored preferences
 * and replacement font into working fields, and keeps the values that bound controls change in
 * memory at once. TakeAccepted handles the buttons. OK copies the fields back to the globals,
 * preferences and INI file and marks the response completed. Any other way of closing makes
 * TakeWindowEvent restore the kept values. UT::Setup builds one window and runs it.
 */
#include "lxta/setup.h"

#include <algorithm>
#include <utility>

#include "fw/select_file.h"
#include "lx/frame_bars.h"
#include "lx/procedure_window.h"
#include "lx/program_start.h"
#include "lx/setup_tree.h"
#include "lx/user_language_tab.h"
#include "lxta/globals.h"
#include "lxta/preferences.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/thread.h"

namespace lxta {

namespace setup {

// The weight is the style without the four mark bits, and it is named only when it is exactly 100,
// 400 or 700; otherwise previous stays. Marks are appended only when some bit below 0x800 is set.
// For example, 700|0x1000 gives "Bold Italic", while 500 alone gives previous, clipped.
std::string style_text(std::uint32_t style, std::string_view previous) {
  constexpr std::pair<std::uint32_t, std::string_view> weights[] = {{100, "Thin"}, {400, "Regular"}, {700, "Bold"}};
  constexpr std::pair<std::uint32_t, std::string_view> marks[] = {
      {0x800, "Fixed"}, {0x1000, "Italic"}, {0x2000, "Underline"}, {0x4000, "Strikeout"}};
  std::string text(previous);
  const std::uint32_t weight = style & ~(0x800u | 0x1000u | 0x2000u | 0x4000u);
  for (const auto& [value, name] : weights)
    if (weight == value) text = name;
  if ((style & 0x7FF) == 0) return text;
  text = rt::CLIP(text);
  for (const auto& [bit, name] : marks)
    if (style & bit) text += " " + std::string(name);
  return text;
}

// Looks the number up in the table; any number not listed gives "UNKNOWN".
std::string charset_text(std::int32_t charset) {
  constexpr std::pair<std::int32_t, std::string_view> names[] = {
      {0, "ANSI"},     {1, "DEFAULT"},   {2, "SYMBOL"},        {77, "MAC"},    {128, "SHIFTJIS"},   {129, "HANGEUL"},
      {130, "JOHAB"},  {134, ":GB2312"}, {136, "CHINESEBIG5"}, {161, "GREEK"}, {162, "TURKISH"},    {177, "HEBREW"},
      {178, "ARABIC"}, {186, "BALTIC"},  {204, "CYRILLIC"},    {222, "THAI"},  {238, "EASTEUROPE"}, {255, "OEM"}};
  for (const auto& [value, name] : names)
    if (value == charset) return std::string(name);
  return "UNKNOWN";
}

}  // namespace setup

namespace {

using namespace setup;

// The restart control must sit at the offset from KQTATFTAB that lx::user_language_tab expects, or
// the tab's control numbers would not line up with this window's.
static_assert(G_RESTART - KQTATFTAB == lx::user_language_tab::RESTART);

constexpr long LfExtColour = 0x8080FF;

// The rows of the navigation list and the tab each one shows (0: the sheet hidden).
constexpr lx::SetupTree::Row tree_rows[] = {{"Setup", 0},
                                            {"Language", KQTATFTAB},
                                            {"Translation Files", TRANSLATIONTAB},
                                            {"Dictionary", DICTTAB},
                                            {"Replacement Font", FONTTAB}};

class SetupManager : public lx::ProcedureWindow {
 public:
  SetupManager();
  int Init() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

 private:
  void build_window();
  void refresh();
  void choose_font();
  void complete();

  rt::Window window_{"KQ Translation Assistant Setup"};
  rt::text<3> slanguage_;
  rt::ctext<255> dictfile_;
  rt::text<6> langopenoption_;
  // Bound straight to the language and translation-file globals, so edits change memory at once;
  // this is why their opening values are kept below.
  lx::UserLanguageTab language_tab_{{rt::USE(G::USERLANGUAGE), rt::USE(G::KQTALF), G::RESTART, rt::CREATE::string}};
  // What the bound controls change in memory at once, as it was at the opening: given back when
  // the window is left without OK.
  rt::text<255> translation_file_at_opening_;
  rt::text<3> extension_at_opening_;
  lx::FontGroup font_;
  rt::text<80> style_;
  rt::text<40> charset_;
  // The tree calls refresh through this callback to rebuild the style and charset texts.
  lx::SetupTree tree_{tree_rows, [this] { refresh(); }};
  // The dictionary file picker, configured in Init with its title and masks.
  fw::SelectFileClass dictionary_lookup_;
};

// The language tab and the tree are added as items only after build_window has created the
// controls they use.
SetupManager::SetupManager() : lx::ProcedureWindow("UT:Setup", window_, &INIMgr) {
  build_window();
  AddItem(language_tab_);
  AddItem(tree_);
}

void SetupManager::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::MdiChild, 1);
  w.set(rt::PROP::Width, 330);
  w.set(rt::PROP::Height, 170);
  // Controls are addressed by constants such as LIST, OKBUTTON, CANCELBUTTON and SHEET, so the
  // order of the adds below has to keep to those numbers.
  rt::add_at(w, rt::CREATE::list, {}, 0, 4, 4, 90, 140);
  rt::add_at(w, rt::CREATE::button, "OK", 0, 4, 150, 42, 14);
  rt::add_at(w, rt::CREATE::button, "Cancel", 0, 52, 150, 42, 14);
  rt::add_at(w, rt::CREATE::sheet, {}, 0, 100, 4, 226, 160);
  // The language tab builds its own controls into the sheet before the translation, dictionary and
  // font tabs are added.
  language_tab_.Build(w, SHEET);

  rt::add_at(w, rt::CREATE::tab, "Translation", SHEET, 0, 0, 0, 0);
  rt::add_at(w, rt::CREATE::string,
             "Enter the default extension to use when selecting a language file, i.e. tps for TopSpeed Files or Ltf "
             "for KQ Lorvane (old version files).",
             TRANSLATIONTAB, 106, 20, 214, 30);
  rt::add_at(w, rt::CREATE::prompt, "&Extension:", TRANSLATIONTAB, 106, 56, 40, 10);
  // Bound directly to G::LFEXT, so typing changes the global at once; extension_at_opening_ lets a
  // cancel restore it.
  rt::add_at(w, rt::CREATE::entry, "@s3", rt::USE(G::LFEXT), TRANSLATIONTAB, 150, 54, 24, 12);
  w[G_LFEXT].set(rt::PROP::Tip, "Language File Extension");
  rt::add_at(w, rt::CREATE::option, "&Open Language File When Starting Program", rt::USE(langopenoption_),
             TRANSLATIONTAB, 106, 74, 214, 50);
  for (const char* option : {"ALWAYS", "ASK", "NEVER"}) {
    const int radio = rt::add_at(w, rt::CREATE::radio, option, L_LANGOPENOPTION, 112, 0, 80, 10);
    // Stacks the radios 12 apart, counting from RADIO_ALWAYS: ALWAYS at 86, ASK at 98 and NEVER at
    // 110.
    w[radio].set(rt::PROP::Ypos, 86 + 12 * (radio - RADIO_ALWAYS));
  }

  rt::add_at(w, rt::CREATE::tab, "Dictionary", SHEET, 0, 0, 0, 0);
  rt::add_at(w, rt::CREATE::string, "Language Code and Default Dictionary", DICTTAB, 106, 20, 214, 10);
  rt::add_at(w, rt::CREATE::prompt, "Dict File:", DICTTAB, 106, 40, 40, 10);
  rt::add_at(w, rt::CREATE::entry, "@s254", rt::USE(dictfile_), DICTTAB, 150, 38, 150, 12);
  rt::add_at(w, rt::CREATE::prompt, "&Language Code", DICTTAB, 106, 60, 60, 10);
  rt::add_at(w, rt::CREATE::entry, "@s3", rt::USE(slanguage_), DICTTAB, 170, 58, 24, 12);
  rt::add_at(w, rt::CREATE::button, "...", DICTTAB, 304, 38, 14, 12);

  rt::add_at(w, rt::CREATE::tab, "Fonts", SHEET, 0, 0, 0, 0);
  rt::add_at(w, rt::CREATE::string, "Select font for use with replacement strings.", FONTTAB, 106, 20, 214, 10);
  rt::add_at(w, rt::CREATE::button, "Font Dialog", FONTTAB, 106, 36, 60, 14);
  rt::add_at(w, rt::CREATE::prompt, "Face:", FONTTAB, 106, 60, 50, 10);
  // Display-only texts bound to the working copy font_; style and charset are shown through the
  // texts that refresh computes.
  rt::add_at(w, rt::CREATE::sstring, "@s30", rt::USE(font_.TYPEFACE), FONTTAB, 160, 60, 150, 10);
  rt::add_at(w, rt::CREATE::prompt, "Font Size:", FONTTAB, 106, 74, 50, 10);
  rt::add_at(w, rt::CREATE::sstring, "@n3", rt::USE(font_.SIZE), FONTTAB, 160, 74, 40, 10);
  rt::add_at(w, rt::CREATE::prompt, "Font Style:", FONTTAB, 106, 88, 50, 10);
  rt::add_at(w, rt::CREATE::sstring, "@s80", rt::USE(style_), FONTTAB, 160, 88, 150, 10);
  rt::add_at(w, rt::CREATE::prompt, "CharSet:", FONTTAB, 106, 102, 50, 10);
  rt::add_at(w, rt::CREATE::sstring, "@s40", rt::USE(charset_), FONTTAB, 160, 102, 150, 10);

  // The tree fills LIST and shows on SHEET the tab that tree_rows gives for the selected row.
  tree_.Attach(w, LIST, SHEET);
  // OK is the default button and Cancel the standard one.
  w[OKBUTTON].set(rt::PROP::Default, 1);
  w[CANCELBUTTON].set(rt::PROP::Std, 1);
}

int SetupManager::Init() {
  // ReadPreferences runs before the copies below, which take the globals and RepFont as they are
  // at that point.
  StartWindow();
  ReadPreferences();
  slanguage_ = G::SLANGUAGE;
  dictfile_ = G::DICTFILE.view();
  langopenoption_ = ReadLoadLastTranslation();
  // Remembers the current language so that LanguageAtOpening can give it back if the window is
  // cancelled.
  language_tab_.KeepLanguage();
  translation_file_at_opening_ = G::KQTALF;
  extension_at_opening_ = G::LFEXT;
  // A working copy; RepFont changes only in complete, and only after a font has been chosen in the
  // dialog.
  font_ = RepFont;
  OpenWindow();
  tree_.Fill();
  window_[G_LFEXT].set(rt::PROP::Color, LfExtColour);
  language_tab_.PrepareFileDialog("*.ltf", "LTF Files", "TopSpeed File");
  dictionary_lookup_.Init();
  dictionary_lookup_.LongNames = true;
  dictionary_lookup_.WindowTitle = "Select Dictionary File";
  dictionary_lookup_.AddMask("TopSpeed", "*.tps");
  dictionary_lookup_.AddMask("Dictionary", "*.ldf");
  dictionary_lookup_.AddMask("All Files", "*.*");
  FetchPlace();
  if (lx::refuse_while_other_windows_open()) return fw::Level::Notify;
  return fw::Level::Benign;
}

int SetupManager::TakeWindowEvent() {
  switch (rt::event()) {
    case rt::EVENT::OpenWindow:
      refresh();
      break;
    case rt::EVENT::CloseWindow:
      // Left without OK (Cancel or the close box): the settings in memory are as before.
      if (Response != fw::Response::Completed) {
        // Gives back the language that KeepLanguage recorded in Init.
        G::USERLANGUAGE = language_tab_.LanguageAtOpening();
        G::KQTALF = translation_file_at_opening_;
        G::LFEXT = extension_at_opening_;
      }
      break;
  }
  return lx::ProcedureWindow::TakeWindowEvent();
}

int SetupManager::TakeAccepted() {
  switch (rt::FIELD()) {
    case LOOKUPFILE:
      language_tab_.LookUpFile();
      break;
    case LOOKUPFILE2: {
      std::string chosen;
      // Only a confirmed choice replaces the path; the window is redrawn either way.
      if (dictionary_lookup_.Ask(chosen)) dictfile_ = chosen;
      window_.DISPLAY();
      break;
    }
    case FONTBTN:
      choose_font();
      break;
    case OKBUTTON:
      complete();
      break;
    case CANCELBUTTON:
      // Clears any restart request so that leaving by Cancel does not make LXTA run StartUp again.
      G::RESTART = 0;
      rt::POST(rt::EVENT::CloseWindow);
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

void SetupManager::refresh() {
  // Passes the text already shown, so a weight without a name keeps the name it had before.
  style_ = style_text(font_.STYLE, style_.clipped());
  charset_ = charset_text(font_.CHARSET);
  window_.DISPLAY();
}

// The dialog works on local copies. A cancel clears FLAG, which also drops a font chosen earlier
// in this window, so complete leaves RepFont as it was.
void SetupManager::choose_font() {
  std::string typeface = font_.TYPEFACE.str();
  int size = font_.SIZE;
  long colour = font_.COLOR;
  int style = static_cast<int>(font_.STYLE);
  int charset = font_.CHARSET;
  if (!rt::FONTDIALOG("Select Replacement String Fonts", typeface, &size, &colour, &style, &charset)) {
    font_.FLAG = 0;
    return;
  }
  font_.FLAG = 1;
  font_.TYPEFACE = typeface;
  // Clamped before narrowing to 8 bits, e.g. a size of 300 is stored as 255.
  font_.SIZE = static_cast<std::uint8_t>(std::clamp(size, 0, 255));
  font_.COLOR = static_cast<std::int32_t>(colour);
  font_.STYLE = static_cast<std::uint32_t>(style);
  font_.CHARSET = charset;
  refresh();
}

// Response is set before CloseWindow is posted, so TakeWindowEvent keeps the edited globals. The
// posted event is handled after this method returns, so the INI update below still runs first.
void SetupManager::complete() {
  G::SLANGUAGE = slanguage_;
  G::DICTFILE = dictfile_.view();
  lx::post_flags_changed();
  // Only a font confirmed in the dialog replaces the replacement font.
  if (font_.FLAG) RepFont = font_;
  WritePreferences();
  Response = fw::Response::Completed;
  language_tab_.TakeRestart();
  rt::POST(rt::EVENT::CloseWindow);
  INIMgr.Update(SetupSection, "Load Last Translation", langopenoption_.str());
}

}  // namespace

// Builds a temporary manager and runs it until the window closes.
void UT::Setup() { SetupManager().Run(); }

}  // namespace lxta
