// UT:Setup, the source manager's preferences window: the user language and its translation file,
// the restart that applies a new language, the extension of language files, the hot-key option
// and the dictionary. Its controls are bound to the G: globals, so changes take effect at once.
#include "fw/constants.h"
#include "lx/program_start.h"
#include "lx/setup_tree.h"
#include "lx/user_language_tab.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxsm::UT {

namespace {

enum Field : int {
  LIST = 1, OKBUTTON, CANCELBUTTON, SHEET,
  KQTATFTAB, LANGUAGEPROMPT, G_USERLANGUAGE, RADIO_ENU, RADIO_ENG, RADIO_FRA, RADIO_DEU, RADIO_OTH,
  FILEGRP, FILEPROMPT, G_LXSMLF, LOOKUPFILE, G_RESTART,
  PROCESSTAB, EXTENSIONTEXT, EXTENSIONPROMPT, G_LTFEXT, HOTKEYTEXT, G_EXTRACTHOTKEYS,
  DCTTAB, DCTTEXT, DCTPROMPT, G_DCT, SELECTDCTBTN
};

static_assert(G_RESTART - KQTATFTAB == lx::user_language_tab::RESTART);

// The globals the window's controls change, as they were when it opened: Cancel puts them back.
struct BoundGlobals {
  rt::text<20> user_language = G::USERLANGUAGE;
  rt::text<255> translation_file = G::LXSMLF;
  rt::text<3> extension = G::LTFEXT;
  std::uint8_t hot_keys = G::EXTRACTHOTKEYS;
  rt::text<255> dictionary = G::DCT;

  void restore() const {
    G::USERLANGUAGE = user_language;
    G::LXSMLF = translation_file;
    G::LTFEXT = extension;
    G::EXTRACTHOTKEYS = hot_keys;
    G::DCT = dictionary;
  }
};

// The rows of the tree list and the page each one brings forward (0: the pages hidden).
constexpr lx::SetupTree::Row tree_rows[] = {
    {"Setup", 0}, {"Language", KQTATFTAB}, {"Processing Options", PROCESSTAB}, {"Dictionary File", DCTTAB}};

void build_window(rt::Window& w, lx::UserLanguageTab& language_tab) {
  w.set(rt::PROP::Width, 330);
  w.set(rt::PROP::Height, 170);
  add_at(w, rt::CREATE::list, {}, 0, 4, 4, 90, 140);
  add_at(w, rt::CREATE::button, "OK", 0, 4, 150, 42, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 52, 150, 42, 14);
  add_at(w, rt::CREATE::sheet, {}, 0, 100, 4, 226, 160);
  language_tab.Build(w, SHEET);
  add_at(w, rt::CREATE::tab, "Processing", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::string,
         "Enter the prefered file extension when opening language files.  The default extension is LTF.",
         PROCESSTAB, 106, 20, 214, 20);
  add_at(w, rt::CREATE::prompt, "Ltf Ext:", PROCESSTAB, 106, 46, 40, 10);
  add_at(w, rt::CREATE::entry, "@s3", rt::USE(G::LTFEXT), PROCESSTAB, 150, 44, 24, 12);
  add_at(w, rt::CREATE::string,
         "Check the box below to separate accelator keys from text.  This is an option when using the Typ Class "
         "Component.",
         PROCESSTAB, 106, 66, 214, 20);
  add_at(w, rt::CREATE::check, "&Extract Hot Keys", rt::USE(G::EXTRACTHOTKEYS), PROCESSTAB, 106, 90, 120, 10);

  add_at(w, rt::CREATE::tab, "Dct", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::string,
         "Enter the path to the default dictionary.  Note that KQ Lorvane uses an extension of LDF for dictionary "
         "files.",
         DCTTAB, 106, 20, 214, 20);
  add_at(w, rt::CREATE::prompt, "&Dictionary &File:", DCTTAB, 106, 46, 60, 10);
  add_at(w, rt::CREATE::entry, "@s255", rt::USE(G::DCT), DCTTAB, 106, 58, 196, 12);
  add_at(w, rt::CREATE::button, "...", DCTTAB, 304, 58, 14, 12);

  w[OKBUTTON].set(rt::PROP::Default, 1);
  w[CANCELBUTTON].set(rt::PROP::Std, 1);
}

class SetupWindow : public LibraryWindow {
 public:
  SetupWindow() : LibraryWindow(LXSMU::frame(), "UT:Setup", window_) {
    build_window(window_, language_tab_);
    tree_.Attach(window_, LIST, SHEET);
    AddItem(language_tab_);
    AddItem(tree_);
  }

  int Init() override;
  int TakeAccepted() override;
  int TakeWindowEvent() override;

 private:
  void select_dictionary();
  void complete();

  rt::Window window_{"KQ Translation Assistant Setup"};
  lx::UserLanguageTab language_tab_{{rt::USE(G::USERLANGUAGE), rt::USE(G::LXSMLF), G::RESTART, rt::CREATE::prompt}};
  BoundGlobals at_opening_;
  std::uint8_t dictionary_open_ = 0;
  lx::SetupTree tree_{tree_rows};
};

int SetupWindow::Init() {
  NameProcedure();
  GetPreferences();
  at_opening_ = BoundGlobals();
  language_tab_.KeepLanguage();
  if (const int level = LibraryWindow::Init(); level != fw::Level::Benign) return level;
  tree_.Fill();
  language_tab_.PrepareFileDialog("*.ltf", "LTF Files", "TopSpeed File");
  if (lx::refuse_while_other_windows_open()) return fw::Level::Notify;
  return fw::Level::Benign;
}


int SetupWindow::TakeWindowEvent() {
  // Closed without OK (Cancel or the close box) nothing is applied: the globals the user changed
  // are put back, and a restart ticked would otherwise happen at the frame's next close.
  if (rt::event() == rt::EVENT::CloseWindow && Response != fw::Response::Completed) {
    at_opening_.restore();
    G::RESTART = 0;
  }
  return LibraryWindow::TakeWindowEvent();
}

int SetupWindow::TakeAccepted() {
  switch (rt::FIELD()) {
    case LOOKUPFILE:
      language_tab_.LookUpFile();
      break;
    case SELECTDCTBTN:
      select_dictionary();
      break;
    case OKBUTTON:
      complete();
      break;
    case CANCELBUTTON:
      rt::POST(rt::EVENT::CloseWindow);
      break;
  }
  return LibraryWindow::TakeAccepted();
}

void SetupWindow::select_dictionary() {
  const int answer = rt::MESSAGE("Create a new dictioary file?", "Create File", rt::ICON::Asterisk,
                                 rt::BUTTON::YES + rt::BUTTON::NO);
  if (SelectFile(4, G::DCT, answer == rt::BUTTON::YES ? 1 : 0, &dictionary_open_)) window_.DISPLAY(G_DCT);
}

// A new user language with "Apply Language Change" closes the frame on thread 1, which the main
// program opens again in that language. Without a restart posted the flag is cleared, so that
// the frame does not reopen at its next close.
void SetupWindow::complete() {
  SetPreferences();
  Response = fw::Response::Completed;
  const bool restart = language_tab_.TakeRestart();
  if (!restart || rt::THREAD() != 1) rt::POST(rt::EVENT::CloseWindow);
}

}  // namespace

void Setup() { SetupWindow().Run(); }

}  // namespace lxsm::UT
