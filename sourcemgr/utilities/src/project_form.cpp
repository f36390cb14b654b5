// UT:ProF: the form of a project record, its language file and its processing flags.
#include <cstdint>

#include "fw/constants.h"
#include "lxsm/browse_conventions.h"
#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/library_window.h"
#include "lxsm/utilities.h"
#include "lxsm/window_layout.h"
#include "rt/accept.h"

namespace lxsm::UT {

namespace {

enum Field : int {
  SHEET = 1, TAB1,
  PROJECTSET, PROJECTTEXT, PROJECTPROMPT, PRO_PROJECT,
  FILEGROUP, FILETEXT, BUTTON3, BUTTON4, FILEPROMPT, PRO_RESOURCEFILENAME,
  FLAGSGROUP, TAGGEDTEXT, PRO_TAGGEDFILES, CLEARTEXT, EXTRACTPICTURES, PRO_CLEARFILE,
  OK, CANCEL, ACTIONMESSAGE
};

void build_window(rt::Window& w, std::uint8_t& extract_pictures) {
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 250);
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 292, 222);
  add_at(w, rt::CREATE::tab, "Project and Language File", SHEET, 0, 0, 0, 0);

  add_at(w, rt::CREATE::group, "Project Set", TAB1, 10, 20, 280, 50);
  add_at(w, rt::CREATE::text,
         "Enter a name for a set of source code files.  Typically this would be a set for all source files in an "
         "application (including Mult-DLL applications).",
         PROJECTSET, 16, 30, 268, 20);
  add_at(w, rt::CREATE::prompt, "&Project:", PROJECTSET, 16, 54, 60, 10);
  add_at(w, rt::CREATE::entry, "@s20", rt::USE(PROJECTS->PROJECT), PROJECTSET, 80, 52, 100, 12);

  add_at(w, rt::CREATE::group, "Langauge Translationi File", TAB1, 10, 74, 280, 70);
  add_at(w, rt::CREATE::text,
         "Enter or select the target Language Translation File.  When parsing source code, all strings found will "
         "be placed in this file.",
         FILEGROUP, 16, 84, 268, 20);
  add_at(w, rt::CREATE::button, "&Select Existing File", FILEGROUP, 16, 106, 90, 14);
  add_at(w, rt::CREATE::button, "&New Language File", FILEGROUP, 110, 106, 90, 14);
  add_at(w, rt::CREATE::prompt, "Language File (LTF):", FILEGROUP, 16, 126, 76, 10);
  add_at(w, rt::CREATE::entry, "@s64", rt::USE(PROJECTS->RESOURCEFILENAME), FILEGROUP, 96, 124, 188, 12);
  w[PRO_RESOURCEFILENAME].set(rt::PROP::Msg, "Name of target resource file.");

  add_at(w, rt::CREATE::group, "Processing Flags", TAB1, 10, 148, 280, 74);
  add_at(w, rt::CREATE::text, "If check boxes, only flagged files will be merged into a Language Translation File.",
         FLAGSGROUP, 16, 158, 268, 16);
  add_at(w, rt::CREATE::check, "&Tagged Files Only", rt::USE(PROJECTS->TAGGEDFILES), FLAGSGROUP, 16, 176, 120, 10);
  w[PRO_TAGGEDFILES].set(rt::PROP::Tip, "Process tagged files only");
  add_at(w, rt::CREATE::text, "If checked, any existing data in the LTF file will be erased.", FLAGSGROUP, 16, 188,
         268, 10);
  add_at(w, rt::CREATE::check, "Extract &Pictures from Format Strings", rt::USE(extract_pictures), FLAGSGROUP, 16,
         200, 150, 10);
  add_at(w, rt::CREATE::check, "&Clear LTF File", rt::USE(PROJECTS->CLEARFILE), FLAGSGROUP, 170, 200, 100, 10);
  w[PRO_CLEARFILE].set(rt::PROP::Tip, "Clear existing resource file.");

  add_at(w, rt::CREATE::button, "&OK", 0, 190, 230, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 244, 230, 50, 14);
  add_at(w, rt::CREATE::string, {}, 0, 4, 232, 160, 10);
  w[OK].set(rt::PROP::Default, 1);
  w[CANCEL].set(rt::PROP::Std, 1);
}

class ProjectForm : public LibraryWindow {
 public:
  ProjectForm() : LibraryWindow(LXSMU::frame(), "UT:ProF", window_) {
    build_window(window_, extract_pictures_);
    AddFile(Relate::PROJECTS());
    AddUpdateFile(Relate::PROJECTS());
    OkControl = OK;
    CancelControl = CANCEL;
    ActionMessageControl = ACTIONMESSAGE;
    use_global_action_messages(*this);
  }

  int Init() override {
    if (const int level = LibraryWindow::Init(); level != fw::Level::Benign) return level;
    extract_pictures_ = (PROJECTS->FLAGS & ProjectFlag::ExtractPictures) != 0;
    window_.DISPLAY(EXTRACTPICTURES);
    colour_required(window_, {PRO_PROJECT, PRO_RESOURCEFILENAME});
    return fw::Level::Benign;
  }

  int TakeAccepted() override {
    // The new file is made when its button is pressed, not when the button gets the focus.
    if (rt::FIELD() == BUTTON3 || rt::FIELD() == BUTTON4) select_language_file(rt::FIELD() == BUTTON4);
    return LibraryWindow::TakeAccepted();
  }

  int TakeCompleted() override {
    // Only the bit the form shows changes; the other bits of the flag word stay as they were.
    if (extract_pictures_)
      PROJECTS->FLAGS |= ProjectFlag::ExtractPictures;
    else
      PROJECTS->FLAGS &= ~ProjectFlag::ExtractPictures;
    return LibraryWindow::TakeCompleted();
  }

 private:
  void select_language_file(bool create) {
    if (SelectFile(1, G::LANGFILE, create ? 1 : 0, &G::LANGFILEISOPEN) == 0) return;
    PROJECTS->RESOURCEFILENAME = G::LANGFILE;
    window_.DISPLAY(PRO_RESOURCEFILENAME);
  }

  rt::Window window_{"Project Name and Processing"};
  std::uint8_t extract_pictures_ = 0;
};

}  // namespace

void ProF() { ProjectForm().Run(); }

}  // namespace lxsm::UT
