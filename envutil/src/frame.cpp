/*
 * The application frame. It builds the main window with its menu bar and two status zones.
 * MainManager::Init runs the startup in order: working directory, preferences, the translator and
 * its hooks, the data path, opening the window and starting the splash on a thread of its own.
 * TakeAccepted turns menu choices into dialogs run in place or into windows started on their own
 * threads. The state these threads share is the G flags DictAvailable and EnvBrowseRunning, and
 * after events TakeEvent rewrites the status bar and the command states from them. Kill puts back
 * the directory that was current at Init.
 */
#include "lxev/frame.h"

#include "fw/window_resize.h"
#include "lx/error_class.h"
#include "lx/frame_bars.h"
#include "lx/path_tools.h"
#include "lx/procedure_window.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxev/dictionary.h"
#include "lxev/env_browse.h"
#include "lxev/files.h"
#include "lxev/globals.h"
#include "lxev/nls_window.h"
#include "lxev/preferences.h"
#include "lxev/setup.h"
#include "lxev/splash.h"
#include "rt/accept.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/programs.h"
#include "rt/thread.h"

namespace lxev {

namespace frame {

namespace {

// Stack sizes given to rt::START: WindowStack for the setup, environment browse and dictionary
// browse threads, and SplashStack for the splash thread.
constexpr std::size_t WindowStack = 25000;
constexpr std::size_t SplashStack = 50000;

// The menu bar in field order.
constexpr lx::BarControl menu_bar[] = {
    {rt::CREATE::menubar, ""},
    {rt::CREATE::menu, "&File"},
    {rt::CREATE::item, "&Preferences..."},
    {rt::CREATE::item, "P&rint Setup..."},
    {rt::CREATE::item, "E&xit"},
    {rt::CREATE::menu, "&Edit"},
    {rt::CREATE::item, "Cu&t"},
    {rt::CREATE::item, "&Copy"},
    {rt::CREATE::item, "&Paste"},
    {rt::CREATE::menu, "&International Files"},
    {rt::CREATE::item, "&Environment Files"},
    {rt::CREATE::item, "&NLS Files"},
    {rt::CREATE::menu, "&Dictionary"},
    {rt::CREATE::item, "&Open Dictionary File"},
    {rt::CREATE::item, "&Edit Dictionary File"},
    {rt::CREATE::menu, "&Window"},
    {rt::CREATE::item, "T&ile"},
    {rt::CREATE::item, "&Cascade"},
    {rt::CREATE::item, "&Arrange Icons"},
    {rt::CREATE::menu, "&Help"},
    {rt::CREATE::item, "&Contents"},
    {rt::CREATE::item, "&Search for Help On..."},
    {rt::CREATE::item, "&How to Use Help"},
    {rt::CREATE::item, "&About"},
};

}  // namespace

// Sets procedure name "Main", the size, a timer that drives the status refresh in TakeEvent, the
// menus from menu_bar and the Window and Edit command ids. It seeds zone 1 and DictionaryZone of
// the status bar with a space.
void build_window(rt::Window& w) {
  w.set(rt::PROP::Procedure, "Main");
  w.set(rt::PROP::Width, 440);  // the browses (417 units) fit inside with their borders
  w.set(rt::PROP::Height, 270);
  w.set(rt::PROP::Timer, 100);
  lx::add_bar_controls(w, menu_bar);
  lx::set_window_commands(w, TILE, CASCADE, ARRANGE);
  lx::set_clipboard_commands(w, CUT, COPY, PASTE);
  w.set(rt::PROP::StatusText, " ", 1);
  w.set(rt::PROP::StatusText, " ", DictionaryZone);
}

// With a dictionary available, shows the translated "Dictionary:" followed by the clipped name
// that lx::EXTRACTNAME takes from G::DICTFILE. Otherwise shows the translated "Dictionary: None".
void update_status(rt::Window& w) {
  w.set(rt::PROP::StatusText,
        G::DictAvailable ? lx::LXTrn.TRANSLATE("Dictionary:") + " " + rt::CLIP(lx::EXTRACTNAME(G::DICTFILE))
                         : rt::CLIP(lx::LXTrn.TRANSLATE("Dictionary: None")),
        DictionaryZone);
}

// Edit Dictionary is enabled only while G::DictAvailable is set. Environment Files is disabled
// while a browse runs, so the menu offers no second browse.
void update_commands(rt::Window& w) {
  G::DictAvailable ? w.ENABLE(DICTIONARYEDITDICTIONARY) : w.DISABLE(DICTIONARYEDITDICTIONARY);
  G::EnvBrowseRunning ? w.DISABLE(ENVIRONMENTFILES) : w.ENABLE(ENVIRONMENTFILES);
}

}  // namespace frame

namespace {

using namespace frame;

constexpr std::string_view Caption = "KQ Environment Utility";

// The environment browse on a thread of its own, one at a time.
void start_environment_browse() {
  // The flag is set on this thread before the browse thread starts, so a second choice that
  // arrives before the thread runs still returns here. The thread clears the flag only after EnvB
  // returns, then posts FlagsChanged so the frame's TakeEvent re-enables the command.
  if (G::EnvBrowseRunning) return;
  G::EnvBrowseRunning = true;
  rt::START(
      [] {
        EnvB();
        G::EnvBrowseRunning = false;
        lx::post_flags_changed();
      },
      WindowStack);
}

// The frame keeps no place in lxev.INI.
class MainManager : public lx::ProcedureWindow {
 public:
  // Registers the CTL file from Relate() with the procedure window when the manager is built,
  // before Init runs.
  MainManager() : lx::ProcedureWindow("Main", window_, nullptr) {
    AddFile(Relate().CTL, false);
  }
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeEvent() override;

 private:
  void start_translation();

  rt::Window window_{Caption, rt::CREATE::application};
  fw::WindowResizeClass resizer_;
  lx::HelpCommands help_{HELPINDEX, HELPSEARCH, HELPONHELP};
  // The current directory in short form, taken at Init and set back by Kill. Main can run again
  // when G::RESTART is set, and each run starts from the same directory.
  std::string remembered_directory_;
};

// The picture object, the translator with the user-interface translation file, the hooks, the
// error object and the environment settings, in the user's language.
void MainManager::start_translation() {
  // The picture object gets Pref::Locale before the translator is attached to it. The translation
  // file is named before it is loaded, the hooks are installed before REHOOK applies them all, and
  // the error object gets the translator last.
  lx::LXPic.INIT(Pref::Locale, 0, 0);
  lx::LXPic.SETENTRYFLAGS(0);
  lx::LXPic.SETDISPLAYFLAGS(0);
  lx::GlobalTranslator.INIT(lx::LXTrn, &lx::LXPic, 7);
  lx::LXTrn.SETFILE(G::LXSMLF);
  lx::LXTrn.FREEREPLACEMENTS();
  lx::LXTrn.LOADFILE();
  lx::LXTrn.SETEXPORTFILE(G::LXSMLF);
  lx::LXTrn.INSTALLHOOKS(&KQ::MessageHook, &KQ::StopHook, &KQ::HaltHook, &KQ::ColorDialogHook, &KQ::FileDialogHook,
                         &KQ::FontDialogHook, &KQ::PrinterDialogHook);
  lx::LXTrn.REHOOK(lx::HOOK::All);
  lx::GlobalErrors.INIT(lx::LXTrn, 1);
  lx::apply_environment_settings(lx::LXPic);
}

// Each step feeds a later one. LoadPreferences builds default paths from G::WorkingDirectory.
// start_translation reads Pref::Locale and G::LXSMLF. LoadDataPath needs the working directory and
// reloads the preferences so that the file paths use G::DataPath.
int MainManager::Init() {
  remembered_directory_ = rt::SHORTPATH(rt::PATH());
  G::WorkingDirectory = lx::establish_working_directory(
      "lxev", "LXEV5",
      "LXEV working directory could not be found.  Please run this program from its working direcotory before "
      "using it.",
      rt::ICON::Asterisk);
  LoadPreferences();
  // A locale of 0, such as when the INI holds no value, becomes 1033 before start_translation
  // hands it to the picture object.
  if (Pref::Locale == 0) Pref::Locale = 1033;
  start_translation();
  StartWindow();
  LoadDataPath();
  build_window(window_);
  AddItem(resizer_);
  AddItem(help_);
  OpenWindow();
  resizer_.Init(window_);
  // The splash runs on its own thread, so Init goes on to set the caption and return without
  // waiting for it.
  rt::START(Splash, SplashStack);
  window_.set(rt::PROP::Text, std::string(Caption));
  return fw::Level::Benign;
}

int MainManager::Kill() {
  rt::SETPATH(remembered_directory_);
  return lx::ProcedureWindow::Kill();
}

// The commands follow the flags after every event, and the status bar at every timer event and
// whenever another thread changed the flags.
int MainManager::TakeEvent() {
  // The base class handles the event first. The status text is rewritten only on timer ticks and
  // FlagsChanged posts, while the command states are rewritten after every event.
  const int level = lx::ProcedureWindow::TakeEvent();
  if (rt::event() == rt::EVENT::Timer || rt::event() == lx::FlagsChanged) update_status(window_);
  update_commands(window_);
  return level;
}

// Setup and the dictionary browse start on threads of their own. Print setup, the NLS file dialog
// and opening a dictionary run on the frame's thread until they return. The base TakeAccepted
// still runs for every field, help items included.
int MainManager::TakeAccepted() {
  switch (rt::FIELD()) {
    case PREFERENCES:
      rt::START(UT::Setup, WindowStack);
      break;
    case PRINTSETUP:
      rt::PRINTERDIALOG();
      break;
    case EXIT:
      // Exit posts a close to the frame, the same path the close box takes.
      rt::POST(rt::EVENT::CloseWindow);
      break;
    case ENVIRONMENTFILES:
      start_environment_browse();
      break;
    case ENVIRONMENTFILESNLSFILES:
      CreateNLSFile();
      break;
    case DICTIONARYFILE:
      OpenDictionaryFile();
      // Refreshes the zone at once rather than waiting for the next timer tick.
      update_status(window_);
      break;
    case DICTIONARYEDITDICTIONARY:
      rt::START(BrowseDictionary, WindowStack);
      break;
    case HELPABOUT:
      rt::HELP("~ABOUT");
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

// Builds a fresh MainManager on each call; LXEV calls it again while G::RESTART is set.
void Main() { MainManager().Run(); }

}  // namespace lxev
