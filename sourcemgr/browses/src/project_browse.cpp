// ProB: the list of projects and the hub of their work. The highlighted project is the current
// one for every action: its file list, the harvest into its language file, the language-file
// browse, a new language file from it, the merge of its text files by the main program, the
// default picture-translation settings and the rebuild of its language file's keys.
#include <algorithm>
#include <string>
#include <utility>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lx/frame_bars.h"
#include "lxsmb/browses.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/format.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

// The menu bar and the toolbar, numbered -1, -2 ... in the order they are declared.
enum BarField : int {
  MENUBAR = -1, ACTIONS = -2, FILELIST_ = -3, IRFP = -4, ITEM5 = -5, IRFB = -6, CREATENEWLANGUAGESET = -7,
  ACTIONSREBUILDHIGHLIGHTLANGUAGEFILE = -8, TOOLBAR = -9, FILES = -10, BROWSELANGFILEBUTTON = -11,
  NEWLANGUAGEBUTTON = -12, MERGEFILES = -13, PICDEFAULTBTN = -14, FILTERBTN = -15
};
enum Field : int { LIST = 1, SELECT, INSERT, CHANGE, DELETE, CLOSE };

// The commands that act on the highlighted project (and do nothing while none is highlighted).
constexpr int project_actions[] = {FILELIST_, FILES, IRFP, ITEM5, IRFB, BROWSELANGFILEBUTTON, CREATENEWLANGUAGESET,
                                   NEWLANGUAGEBUTTON, MERGEFILES, ACTIONSREBUILDHIGHLIGHTLANGUAGEFILE};

constexpr std::size_t LanguageBrowseStack = 25000;

// Key codes: F2 is 71h, Shift adds 100h.
constexpr int ShiftF2 = 0x171, ShiftF3 = 0x172, ShiftF4 = 0x173, ShiftF5 = 0x174, ShiftF6 = 0x175;

constexpr lx::BarControl bars[] = {
    {rt::CREATE::menubar, ""},
    {rt::CREATE::menu, "&Actions"},
    {rt::CREATE::item, "Browse &Text File List"},
    {rt::CREATE::item, "&Create Language File"},
    {rt::CREATE::item, "&Merge Source Files"},
    {rt::CREATE::item, "&Browse Language File"},
    {rt::CREATE::item, "Create &New Tps Language Records"},
    {rt::CREATE::item, "&Rebuild Highlight Language File"},
    {rt::CREATE::toolbar, ""},
    {rt::CREATE::button, "SH+F2 Files", "Browse Text Files"},
    {rt::CREATE::button, "SH+F4 View", "Browse Tps Resource File"},
    {rt::CREATE::button, "SH+F5 Copy", "Duplicate Tps Resource File"},
    {rt::CREATE::button, "SH+F3 Merge", "Merge Text Files"},
    {rt::CREATE::button, "SH+F6 Default"},
    {rt::CREATE::button, "&Filter Off"},
};

// Wide enough for the whole toolbar, whose last button is the filter's.
void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 350);
  w.set(rt::PROP::Height, 200);
  w.set(rt::PROP::Hlp, "~PROJECT_BROWSE");
  lx::add_bar_controls(w, bars);
  add_at(w, rt::CREATE::list, {}, 0, 4, 4, 342, 160);
  const char* buttons[] = {"&Select", "&Add", "&Edit", "&Delete", "E&xit"};
  for (int i = 0; i < 5; ++i) add_at(w, rt::CREATE::button, buttons[i], 0, 54 + i * 59, 180, 55, 14);
  w[LIST].set(rt::PROP::Format, "87L(2)|_M~Project Name~@s20@160L(2)|_M~Resource File Name~@s64@");
  w[LIST].set(rt::PROP::Msg, "Project list.");
  w[FILES].set(rt::PROP::Msg, "Browse and tag list of text resource files.");
  w[MERGEFILES].set(rt::PROP::Msg, "Merge Resource Files in tps file.");
  w[BROWSELANGFILEBUTTON].set(rt::PROP::Msg, "Browse tps resource file.");
  w[NEWLANGUAGEBUTTON].set(rt::PROP::Msg, "Create Variables for New Language");
  // The toolbar buttons whose texts name a key answer it: Shift+F2 to Shift+F6.
  const std::pair<int, int> keys[] = {{FILES, ShiftF2}, {MERGEFILES, ShiftF3}, {BROWSELANGFILEBUTTON, ShiftF4},
                                      {NEWLANGUAGEBUTTON, ShiftF5}, {PICDEFAULTBTN, ShiftF6}};
  for (const auto& [button, key] : keys) w[button].set(rt::PROP::Key, key);
}

// The text the filter searches: the record, then its numbers as the list would format them.
std::string record_text(const ProjectsRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r) + rt::FORMAT(r.PROID, "@N12") +
         rt::FORMAT(r.TAGGEDFILES, "@n1") + rt::FORMAT(r.CLEARFILE, "@n3") + rt::FORMAT(r.TAGGEDLANGUAGES, "@n3");
}

// Language-file browses started on threads of their own that have not returned yet: a project
// browse returns only after them, so that no window outlives the procedures of the library.
int language_browses = 0;

// The language-file browse on a thread of its own, for the project given: the new thread's
// record buffer is its own, so the project is handed over.
void start_language_browse(const ProjectsRecord& project) {
  ++language_browses;
  rt::START(
      [project] {
        PROJECTS.record() = project;
        BrowseLTF();
        --language_browses;
      },
      LanguageBrowseStack);
}

class ProjectBrowse : public LibraryWindow {
 public:
  ProjectBrowse() : LibraryWindow(LXSMB::frame(), "ProB", window_) {
    build_window(window_);
    AddFile(Relate::PROJECTS());
    CancelControl = CLOSE;
    SetProcedure(1, &UT::ProF);
  }

  int Kill() override;
  int TakeAccepted() override;

 protected:
  void SetupObjects() override;

 private:
  void take_action(int field);
  void rebuild_language_file();

  rt::Window window_{"Browse Projects"};
  lx::KQTYPPICBROWSECLASS browse_;
  fw::IncrementalLocatorClass locator_;
  TextFilter filter_;
  // The picture-translation settings the default button asks for; nothing here uses them.
  rt::text<1> picture_file_;
  std::uint32_t primary_locale_ = 0;
  std::uint32_t currency_locale_ = 0;
  rt::text<6> currency_symbol_;
  std::uint32_t picture_flags_ = 0;
};

void ProjectBrowse::SetupObjects() {
  G::PROISUSED = 1;
  browse_.Init(LIST, Access::PROJECTS(), *this);
  browse_.AddSortOrder("KPROJECT");
  locator_.Init("PROJECT");
  browse_.AddLocator(locator_);
  for (const char* field : {"PROJECT", "RESOURCEFILENAME", "PROID", "RESERVED"}) browse_.AddField(field);
  browse_.InsertControl = INSERT;
  browse_.ChangeControl = CHANGE;
  browse_.DeleteControl = DELETE;
  browse_.SelectControl = SELECT;
  browse_.AskProcedure = 1;
  browse_.Popup.Init(&Frame().Translator());
  browse_.AddToolbarTarget(Toolbar);
  AddItem(browse_);
  filter_.Init<ProjectsRecord>(browse_, FILTERBTN, &record_text, &UT::FilterWindow, Frame().Translator());
  AddItem(filter_);
}

int ProjectBrowse::Kill() {
  G::PROISUSED = 0;
  return LibraryWindow::Kill();
}

// The keys of the highlighted project's language file built again. A file that does not exist is
// left alone; a failure to open or build it is reported once.
void ProjectBrowse::rebuild_language_file() {
  if (!rt::EXISTS(PROJECTS->RESOURCEFILENAME.clipped())) return;
  rt::CLOSE(LANGFILE);
  G::LANGFILEISOPEN = 0;
  G::LANGFILE = PROJECTS->RESOURCEFILENAME;
  rt::OPEN(LANGFILE, rt::ReadWrite | rt::DenyWrite);
  if (rt::ERRORCODE() != 0) {
    Frame().Errors().FileError(fw::Msg::OpenFailed, Access::LANGFILE().Label());
    return;
  }
  rt::SEND(LANGFILE, "FULLBUILD=on");
  rt::BUILD(LANGFILE);
  if (rt::ERRORCODE() != 0)
    LXTrn.MESSAGE(LXTrn.TRANSLATE("The keys of the language file could not be rebuilt.") + "|" + G::LANGFILE.str() +
                      "|" + LXTrn.TRANSLATEWITHPARAMETERS("Error %1: %2", std::to_string(rt::ERRORCODE()), rt::ERROR()),
                  LXTrn.TRANSLATE("Rebuild Highlight Language File"), rt::ICON::Exclamation, rt::BUTTON::OK);
  rt::CLOSE(LANGFILE);
}

// An action for the highlighted project, which is in the PROJECTS buffer; the list shows the
// projects as they are afterwards.
void ProjectBrowse::take_action(int field) {
  switch (field) {
    case FILELIST_:
    case FILES:
      FileListB();
      break;
    case IRFP:
    case ITEM5:
      PRO::FileListP();
      break;
    case IRFB:
      start_language_browse(PROJECTS.record());
      break;
    case BROWSELANGFILEBUTTON:
      BrowseLTF();
      break;
    case CREATENEWLANGUAGESET:
    case NEWLANGUAGEBUTTON:
      PRO::CopyLangFile();
      break;
    case MERGEFILES:
      rt::POST(MergeEvent, PROJECTS->PROID, 1);
      return;
    case ACTIONSREBUILDHIGHLIGHTLANGUAGEFILE:
      rebuild_language_file();
      break;
  }
  Reset(true);
}

int ProjectBrowse::TakeAccepted() {
  const int field = rt::FIELD();
  if (field == PICDEFAULTBTN)
    UT::OpenPicFile(rt::USE(picture_file_), primary_locale_, currency_locale_, currency_symbol_, picture_flags_, 1);
  else if (std::ranges::count(project_actions, field) != 0 && browse_.UpdateBuffer() == fw::Level::Benign)
    take_action(field);
  return LibraryWindow::TakeAccepted();
}

}  // namespace

void ProB() {
  ProjectBrowse().Run();
  rt::wait_until([] { return language_browses == 0; }, "the language-file browses of the project browse");
}

}  // namespace lxsm::LXSMB
