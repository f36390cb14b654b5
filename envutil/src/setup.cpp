/*
 * The setup dialog, plus the writing of preferences. SavePreferences stores the settings in
 * lxev.INI, and a known user language also chooses the translation file and the locale.
 * SetupManager builds an MDI child in which a navigation list picks tabs of one sheet through
 * lx::SetupTree. Init loads the preferences before the controls bound to them are built, and
 * returns Notify while other windows are open. OK saves the preferences and hands any restart to
 * the language tab.
 */
#include "lxev/setup.h"

#include <cstdint>
#include <string>
#include <utility>

#include "fw/constants.h"
#include "lx/procedure_window.h"
#include "lx/setup_tree.h"
#include "lx/user_language_tab.h"
#include "lx/program_start.h"
#include "lxev/dictionary.h"
#include "lxev/globals.h"
#include "lxev/preferences.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/programs.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxev {

// For a language listed in suite_languages, the translation file is built from the working
// directory and the code's first two letters, and the locale becomes its pair: "fra" gives
// "...\fr_LXSM.LTF" and 1036. Other languages keep both values as they were.
void SavePreferences() {
  constexpr std::pair<std::string_view, std::uint32_t> suite_languages[] = {
      {"enu", 1033}, {"fra", 1036}, {"eng", 2057}, {"deu", 1031}};
  INIMgr.Update(SetupSection, "UserLanguage", G::USERLANGUAGE.str());
  INIMgr.Update(SetupSection, "DictFile", G::DICTFILE.str());
  INIMgr.Update(SetupSection, "LxsmlF", G::LXSMLF.str());
  const std::string language = G::USERLANGUAGE.str();
  for (const auto& [code, lcid] : suite_languages) {
    if (language != code) continue;
    G::LXSMLF = std::string(G::WorkingDirectory.clipped()) + "\\" + language.substr(0, 2) + "_LXSM.LTF";
    Pref::Locale = lcid;
  }
  INIMgr.Update(SetupSection, "Locale", Pref::Locale);
  INIMgr.Update(SetupSection, "LxsmLF", G::LXSMLF.str());
  INIMgr.Update(SetupSection, "Hot Keys", Pref::HotKeys);
  INIMgr.Update(SetupSection, "LtfExt", G::LTFEXT.str());
}

// Clips the text and hands it to the shell to open.
void OpenLink(std::string_view link) { rt::shell_open(rt::clip_view(link)); }

namespace {

using namespace setup;

// Keeps the gap between KQTATFTAB and G_RESTART equal to the one lx::user_language_tab expects, so
// the controls its Build adds keep the ids setup names.
static_assert(G_RESTART - KQTATFTAB == lx::user_language_tab::RESTART);

// The rows of the navigation list and the tab each one shows.
constexpr lx::SetupTree::Row tree_rows[] = {
    {"Setup", TITLETAB}, {"Language", KQTATFTAB}, {"Processing Options", PROCESSINGTAB}, {"Dictionary File", DCTTAB}};

class SetupManager : public lx::ProcedureWindow {
 public:
  // Passing INIMgr, unlike the frame's nullptr, keeps this window's place in lxev.INI.
  SetupManager() : lx::ProcedureWindow("UT:Setup", window_, &INIMgr) {
    AddItem(language_tab_);
    AddItem(tree_);
  }
  int Init() override;
  int TakeAccepted() override;
  int TakeCompleted() override;

 private:
  void build_window();
  void build_title_tab();
  void build_other_tabs();
  void choose_dictionary();

  rt::Window window_{"KQ Environment Utility Setup"};
  // Bound to G::RESTART, the same flag LXEV's loop reads to run the frame again.
  lx::UserLanguageTab language_tab_{{rt::USE(G::USERLANGUAGE), rt::USE(G::LXSMLF), G::RESTART, rt::CREATE::string}};
  // The tree calls this back to redraw the window after it switches tabs.
  lx::SetupTree tree_{tree_rows, [this] { window_.DISPLAY(); }};
};

void SetupManager::build_title_tab() {
  add_at(window_, rt::CREATE::tab, "Title", SHEET, 0, 0, 0, 0);
  add_at(window_, rt::CREATE::string, "KQ Environment Utility", TITLETAB, 106, 24, 214, 10);
  add_at(window_, rt::CREATE::string, std::string(WebAddress), TITLETAB, 106, 50, 150, 10);
  add_at(window_, rt::CREATE::string, "Kestrum Support", TITLETAB, 106, 64, 150, 10);
  // Lays a 150 by 10 region, with a hand cursor, over each link text at its position. Clicks on
  // these regions reach TakeAccepted.
  for (int link : {KQWEB, KQEMAIL}) {
    const rt::Control& text = window_[link];
    const int region =
        add_at(window_, rt::CREATE::region, {}, TITLETAB, static_cast<int>(text.get_number(rt::PROP::Xpos)),
               static_cast<int>(text.get_number(rt::PROP::Ypos)), 150, 10);
    window_[region].set(rt::PROP::Cursor, "~hand.cur");
  }
}

void SetupManager::build_other_tabs() {
  add_at(window_, rt::CREATE::tab, "Processing", SHEET, 0, 0, 0, 0);
  add_at(window_, rt::CREATE::string,
         "Enter the prefered file extension when opening language files.  The default extension is \"Typ\"",
         PROCESSINGTAB, 106, 20, 214, 20);
  add_at(window_, rt::CREATE::prompt, "Language File Ext:", PROCESSINGTAB, 106, 46, 70, 10);
  // A three-character entry bound to G::LTFEXT; Init puts "Typ" back when it is blank.
  add_at(window_, rt::CREATE::entry, "@s3", rt::USE(G::LTFEXT), PROCESSINGTAB, 180, 44, 24, 12);
  add_at(window_, rt::CREATE::tab, "Dct", SHEET, 0, 0, 0, 0);
  add_at(window_, rt::CREATE::string,
         "Enter the path to the default dictionary.  Note that KQ Lorvane uses an extension of LDF for dictionary "
         "files.",
         DCTTAB, 106, 20, 214, 20);
  add_at(window_, rt::CREATE::prompt, "&Dictionary &File:", DCTTAB, 106, 46, 60, 10);
  add_at(window_, rt::CREATE::entry, "@s255", rt::USE(G::DICTFILE), DCTTAB, 106, 58, 196, 12);
  add_at(window_, rt::CREATE::button, "...", DCTTAB, 304, 58, 14, 12);
}

// The controls are added in field order: list, sheet, title tab, language tab, the other tabs,
// then OK and Cancel.
void SetupManager::build_window() {
  rt::Window& w = window_;
  w.set(rt::PROP::MdiChild, 1);
  w.set(rt::PROP::Width, 330);
  w.set(rt::PROP::Height, 170);
  add_at(window_, rt::CREATE::list, {}, 0, 4, 4, 90, 140);
  add_at(window_, rt::CREATE::sheet, {}, 0, 100, 4, 226, 160);
  build_title_tab();
  language_tab_.Build(window_, SHEET);
  build_other_tabs();
  add_at(window_, rt::CREATE::button, "OK", 0, 4, 150, 42, 14);
  add_at(window_, rt::CREATE::button, "Cancel", 0, 52, 150, 42, 14);
  tree_.Attach(w, LIST, SHEET);
  w[OKBUTTON].set(rt::PROP::Default, 1);
  w[CANCELBUTTON].set(rt::PROP::Std, 1);
}

// The preferences are loaded before build_window, so the bound entries show stored values, and
// KeepLanguage runs before any edit.
int SetupManager::Init() {
  StartWindow();
  LoadPreferences();
  language_tab_.KeepLanguage();
  build_window();
  OkControl = OKBUTTON;
  CancelControl = CANCELBUTTON;
  OpenAtPlace();
  tree_.Fill();
  // Keeps the file pattern from being just "*.".
  if (G::LTFEXT.blank()) G::LTFEXT = "Typ";
  language_tab_.PrepareFileDialog("*." + G::LTFEXT.str(), "Language Files", "TopSpeed");
  // When other windows are open, returns Notify before any tab is selected.
  if (lx::refuse_while_other_windows_open(rt::ICON::WinLogo)) return fw::Level::Notify;
  // Selecting row 1 and posting NewSelection makes the tree show the first tab.
  window_[LIST].set(rt::PROP::Selected, 1);
  rt::POST(rt::EVENT::NewSelection, LIST);
  return fw::Level::Benign;
}

void SetupManager::choose_dictionary() {
  const int answer =
      rt::MESSAGE("Create a new dictioary file?", "Create File", rt::ICON::WinLogo, rt::BUTTON::YES + rt::BUTTON::NO);
  // Yes asks SelectDictionaryFile to create the file (1); No passes 0. On success only the
  // dictionary entry is redrawn.
  if (SelectDictionaryFile(1, G::DICTFILE, answer == rt::BUTTON::YES ? 1 : 0)) window_.DISPLAY(G_DICTFILE);
}

int SetupManager::TakeAccepted() {
  // The base class runs first; the fields below then open links, look up a language file or pick a
  // dictionary.
  const int level = lx::ProcedureWindow::TakeAccepted();
  switch (rt::FIELD()) {
    case WEBREGION:
      OpenLink(WebAddress);
      break;
    case EMAILREGION:
      OpenLink("mailto:" + std::string(SupportAddress));
      break;
    case LOOKUPFILE:
      Update();  // the window's values taken before the dialog
      language_tab_.LookUpFile();
      break;
    case SELECTDCTBTN:
      choose_dictionary();
      break;
  }
  return level;
}

// OK: the preferences saved; a new user language with "Apply Language Change" closes the frame,
// which opens again in that language.
int SetupManager::TakeCompleted() {
  const bool completing = InAcceptAll();
  // The framework takes the window's values and closes the window.
  const int level = lx::ProcedureWindow::TakeCompleted();
  // Preferences are saved only when the window completes through accept-all with a Completed
  // response; Cancel saves nothing.
  if (completing && Response == fw::Response::Completed) {
    SavePreferences();
    language_tab_.TakeRestart();
  }
  return level;
}

}  // namespace

// Builds a fresh SetupManager for each call, on the thread that rt::START gave it.
void UT::Setup() { SetupManager().Run(); }

}  // namespace lxev
