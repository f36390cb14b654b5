// CtlF: the form of the control record, whose path names the folder of the data files. It
// carries the library-source path of the INI file in the program's folder: read when the form
// opens, written back on OK.
#include <string>

#include "fw/constants.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

// The values follow the order of the add_at calls in build_window, one per control, and w[...]
// below reaches controls by these numbers. A control added or moved there must be matched here, or
// every later name points at the wrong control.
enum Field : int {
  SHEET = 1, TAB1, HEADING, PATHPROMPT, CTL_PATHTOFILES, SELECTDIRBTN, APPNAME, NOTICE, LOGO, HINT,
  ACTIONMESSAGE, OK, CANCEL
};

constexpr long TabColour = 0x808000;
constexpr long HighlightedFontColour = 0;  // black
// FontStyle weights: highlight gives the current tab 700 and puts the tab it replaces back to 100.
constexpr int HighlightedWeight = 700;
constexpr int PlainWeight = 100;

// Init's read and OK's write both go through this, so the path is read from and written back to
// the same file.
std::string ini_file() { return G::PROGRAMPATH.str() + "/LXSM.ini"; }

// Each add_at takes the control kind, its text, for an entry its bound variable, the parent
// control (0 for the window, SHEET or TAB1), then x, y, width and height.
void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 260);
  w.set(rt::PROP::Height, 150);
  w.set(rt::PROP::Hlp, "~RESOURCE_MANAGER");
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 252, 120);
  add_at(w, rt::CREATE::tab, "Setup", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::string, "Setup", TAB1, 10, 20, 100, 10);
  add_at(w, rt::CREATE::prompt, "&Path To Files:", TAB1, 10, 40, 56, 10);
  // The entry is bound to the record's field itself, so window_.UPDATE() in TakeAccepted is what
  // copies typed text into CTL->PATHTOFILES.
  add_at(w, rt::CREATE::entry, "@s52", rt::USE(CTL->PATHTOFILES), TAB1, 70, 38, 160, 12);
  add_at(w, rt::CREATE::button, "...", TAB1, 234, 38, 14, 12);
  add_at(w, rt::CREATE::string, "LX Source Manager", TAB1, 10, 64, 120, 10);
  add_at(w, rt::CREATE::string, "The data files live in this folder.", TAB1, 10, 76, 186, 10);
  add_at(w, rt::CREATE::image, G::PROGRAMPATH.str() + "/KESTRUM.JPG", TAB1, 200, 62, 40, 30);
  add_at(w, rt::CREATE::string, "Enter the path to you data files.", TAB1, 10, 92, 236, 10);
  // This string has no text of its own; the constructor makes it the ActionMessageControl, where
  // the global action messages appear.
  add_at(w, rt::CREATE::string, {}, 0, 4, 130, 120, 10);
  add_at(w, rt::CREATE::button, "OK", 0, 150, 130, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 204, 130, 50, 14);
  w[CTL_PATHTOFILES].set(rt::PROP::Msg, "Path resource app data files.");
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

class ControlForm : public LibraryWindow {
 public:
  // CTL is both opened and made the update file, so OK writes the record. Delete is turned off, so
  // the form only inserts, changes or views.
  ControlForm() : LibraryWindow(LXSMB::frame(), "CtlF", window_) {
    build_window(window_);
    AddFile(Relate::CTL());
    AddUpdateFile(Relate::CTL());
    AllowDelete = false;
    OkControl = OK;
    CancelControl = CANCEL;
    ActionMessageControl = ACTIONMESSAGE;
    use_global_action_messages(*this);
  }

  int Init() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;

 protected:
  bool PrimeUpdate() override;

 private:
  void highlight(int tab);
  void select_folder();

  rt::Window window_{"Data Path"};
  rt::text<120> library_source_;
  // Zero means no tab has been highlighted yet, so the first highlight has nothing to restore.
  // saved_font_colour_ holds that tab's colour from before it was highlighted.
  int highlighted_tab_ = 0;
  long saved_font_colour_ = 0;
};

int ControlForm::Init() {
  // Read for an insert too: OK writes it back, and a blank one would replace the stored path.
  library_source_ = rt::GETINI("Paths", "LibSrc", "", ini_file());
  // Any level other than Benign from the base is returned as it is, before the tab is coloured or
  // highlighted.
  if (const int level = LibraryWindow::Init(); level != fw::Level::Benign) return level;
  window_[TAB1].set(rt::PROP::Color, TabColour);
  highlight(TAB1);
  return fw::Level::Benign;
}

// A new control record names the folder "data" of the current directory.
bool ControlForm::PrimeUpdate() {
  if (!LibraryWindow::PrimeUpdate()) return false;
  // Only an insert is primed. A change keeps the stored path.
  if (Request == fw::Request::Insert) CTL->PATHTOFILES = rt::SHORTPATH(rt::PATH()) + "/data/";
  return true;
}

// The previous tab is restored before the new one's colour is saved. If the same tab is
// highlighted twice, its original colour is put back first and saved again, not the highlighted
// black.
void ControlForm::highlight(int tab) {
  if (highlighted_tab_ != 0) {
    window_[highlighted_tab_].set(rt::PROP::FontColor, saved_font_colour_);
    window_[highlighted_tab_].set(rt::PROP::FontStyle, PlainWeight);
  }
  highlighted_tab_ = tab;
  saved_font_colour_ = window_[tab].get_number(rt::PROP::FontColor);
  window_[tab].set(rt::PROP::FontColor, HighlightedFontColour);
  window_[tab].set(rt::PROP::FontStyle, HighlightedWeight);
}

int ControlForm::TakeNewSelection() {
  // The sheet's Selected value is passed straight to highlight as the control to restyle. The base
  // handler runs afterwards in every case.
  if (rt::FIELD() == SHEET) highlight(static_cast<int>(window_[SHEET].get_number(rt::PROP::Selected)));
  return LibraryWindow::TakeNewSelection();
}

// A folder whose path does not fit the record is refused rather than cut into another folder's.
void ControlForm::select_folder() {
  // The dialog opens at the current path. If the dialog is cancelled or the name does not fit, the
  // record keeps its old path, and the entry is redisplayed either way.
  std::string folder = CTL->PATHTOFILES.str();
  if (rt::FILEDIALOG(LXTrn.TRANSLATE("Select Data Path"), folder, std::nullopt,
                     rt::FileDialogFlag::Directory | rt::FileDialogFlag::KeepDir) &&
      name_fits(folder, CTL->PATHTOFILES.size))
    CTL->PATHTOFILES = folder;
  window_.DISPLAY(CTL_PATHTOFILES);
}

int ControlForm::TakeAccepted() {
  switch (rt::FIELD()) {
    case SELECTDIRBTN:
      select_folder();
      break;
    case OK:
      // In View the form writes nothing, so OK goes straight to the base without the blank check
      // or the INI write.
      if (Request == fw::Request::View) break;
      window_.UPDATE();
      // With a blank path the cursor goes to the entry and the base's handling of OK is skipped,
      // so no record is written and no INI value is saved.
      if (CTL->PATHTOFILES.blank()) {
        rt::SELECT(CTL_PATHTOFILES);
        return fw::Level::Benign;
      }
      // The form has no control for this value, so the text read in Init is written back without
      // its trailing spaces.
      rt::PUTINI("Paths", "LibSrc", library_source_.clipped(), ini_file());
      break;
  }
  return LibraryWindow::TakeAccepted();
}

}  // namespace

void CtlF() { ControlForm().Run(); }

}  // namespace lxsm::LXSMB
