// UT:ProF: the form of a project: its name, its language file (an existing one chosen, or a
// new one created) and the flags of its harvest.
#include <utility>

#include "fw/constants.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/record_file.h"
#include "rt/window.h"

namespace lxsm::UT {

namespace {

enum Field : int {
  SHEET = 1, TAB1, PROJECTGROUP, PROJECTNOTE, PROJECTPROMPT, PRO_PROJECT, LANGFILEGROUP, LANGFILENOTE, BUTTON3,
  BUTTON4, LANGFILEPROMPT, PRO_RESOURCEFILENAME, FLAGSGROUP, TAGGEDNOTE, PRO_TAGGEDFILES, CLEARNOTE,
  EXTRACTPICTURES, PRO_CLEARFILE, OK, CANCEL, ACTIONMESSAGE
};

void build_window(rt::Window& w, std::uint8_t& extract_pictures) {
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 254);
  add_at(w, rt::CREATE::sheet, {}, 0, 4, 4, 292, 224);
  add_at(w, rt::CREATE::tab, "Project and Language File", SHEET, 0, 0, 0, 0);
  add_at(w, rt::CREATE::group, "Project Set", TAB1, 10, 22, 280, 52);
  add_at(w, rt::CREATE::string,
         "Enter a name for a set of source code files.  Typically this would be a set for all source files in an "
         "application (including Mult-DLL applications).",
         PROJECTGROUP, 16, 32, 268, 20);
  add_at(w, rt::CREATE::prompt, "&Project:", PROJECTGROUP, 16, 56, 50, 10);
  add_at(w, rt::CREATE::entry, "@s20", rt::USE(PROJECTS->PROJECT), PROJECTGROUP, 70, 55, 100, 12);
  add_at(w, rt::CREATE::group, "Langauge Translationi File", TAB1, 10, 78, 280, 70);
  add_at(w, rt::CREATE::string,
         "Enter or select the target Language Translation File.  When parsing source code, all strings found will "
         "be placed in this file.",
         LANGFILEGROUP, 16, 88, 268, 20);
  add_at(w, rt::CREATE::button, "&Select Existing File", LANGFILEGROUP, 16, 110, 90, 14);
  add_at(w, rt::CREATE::button, "&New Language File", LANGFILEGROUP, 110, 110, 90, 14);
  add_at(w, rt::CREATE::prompt, "Language File (LTF):", LANGFILEGROUP, 16, 130, 80, 10);
  add_at(w, rt::CREATE::entry, "@s64", rt::USE(PROJECTS->RESOURCEFILENAME), LANGFILEGROUP, 100, 129, 184, 12);
  add_at(w, rt::CREATE::group, "Processing Flags", TAB1, 10, 152, 280, 72);
  // The first note takes two lines on the desktop.
  add_at(w, rt::CREATE::string, "If check boxes, only flagged files will be merged into a Language Translation File.",
         FLAGSGROUP, 16, 162, 268, 18);
  add_at(w, rt::CREATE::check, "&Tagged Files Only", rt::USE(PROJECTS->TAGGEDFILES), FLAGSGROUP, 16, 182, 120, 10);
  add_at(w, rt::CREATE::string, "If checked, any existing data in the LTF file will be erased.", FLAGSGROUP, 16, 194,
         268, 10);
  add_at(w, rt::CREATE::check, "Extract &Pictures from Format Strings", rt::USE(extract_pictures), FLAGSGROUP, 140,
         182, 148, 10);
  add_at(w, rt::CREATE::check, "&Clear LTF File", rt::USE(PROJECTS->CLEARFILE), FLAGSGROUP, 16, 206, 120, 10);
  add_at(w, rt::CREATE::button, "&OK", 0, 190, 234, 50, 14);
  add_at(w, rt::CREATE::button, "Cancel", 0, 244, 234, 50, 14);
  add_at(w, rt::CREATE::string, {}, 0, 6, 236, 160, 10);
  w[PRO_RESOURCEFILENAME].set(rt::PROP::Msg, "Name of target resource file.");
  w[PRO_TAGGEDFILES].set(rt::PROP::Tip, "Process tagged files only");
  w[PRO_CLEARFILE].set(rt::PROP::Tip, "Clear existing resource file.");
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

  int Kill() override;
  int TakeAccepted() override;
  int TakeCompleted() override;

 protected:
  bool PrimeUpdate() override;
  void SetupObjects() override { colour_required(window_, {PRO_PROJECT, PRO_RESOURCEFILENAME}); }

 private:
  void select_language_file(std::uint8_t flags);

  rt::Window window_{"Project Name and Processing"};
  std::uint8_t extract_pictures_ = 0;
  bool opened_language_file_ = false;  // a file button left LANGFILE open on this thread
};

bool ProjectForm::PrimeUpdate() {
  if (!LibraryWindow::PrimeUpdate()) return false;
  extract_pictures_ = (PROJECTS->FLAGS & ProjectFlag::ExtractPictures) != 0 ? 1 : 0;
  return true;
}

// Flags 0 opens an existing language file, 1 creates a new one. A name longer than the project
// holds is refused rather than cut into the name of another file.
void ProjectForm::select_language_file(std::uint8_t flags) {
  if (SelectFile(1, G::LANGFILE, flags, &G::LANGFILEISOPEN) == 0) return;
  opened_language_file_ = true;
  if (!name_fits(G::LANGFILE.clipped(), PROJECTS->RESOURCEFILENAME.size)) return;
  PROJECTS->RESOURCEFILENAME = G::LANGFILE;
  window_.DISPLAY(PRO_RESOURCEFILENAME);
}

// The form needs only the name of a file its buttons chose: the file is closed with the form, so
// that no later window on this thread takes it for the language file of another project.
int ProjectForm::Kill() {
  if (std::exchange(opened_language_file_, false)) {
    rt::CLOSE(LANGFILE);
    G::LANGFILEISOPEN = 0;
  }
  return LibraryWindow::Kill();
}

// Both file buttons act when they are pressed: merely tabbing onto one does nothing.
int ProjectForm::TakeAccepted() {
  switch (rt::FIELD()) {
    case BUTTON3:
      select_language_file(0);
      break;
    case BUTTON4:
      select_language_file(1);
      break;
  }
  return LibraryWindow::TakeAccepted();
}

// The form shows one bit of the project's flag word; the other bits are kept.
int ProjectForm::TakeCompleted() {
  if (InAcceptAll()) {
    window_.UPDATE();
    if (extract_pictures_ != 0)
      PROJECTS->FLAGS |= ProjectFlag::ExtractPictures;
    else
      PROJECTS->FLAGS &= ~ProjectFlag::ExtractPictures;
  }
  return LibraryWindow::TakeCompleted();
}

}  // namespace

void ProF() { ProjectForm().Run(); }

}  // namespace lxsm::UT
