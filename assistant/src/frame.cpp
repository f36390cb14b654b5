/*
 * Builds and runs the application frame: its menus, toolbar and status bar, and the commands that
 * start work on language files and dictionaries. StartUpManager sets up the locale, translator and
 * error handling, opens the dictionary named in the setup section, and may load the last language
 * file once the window opens. After every event it reads the shared G flags (file loaded or
 * changed, browse open or starting, dictionary open and its name) to retitle the window and enable
 * commands, so other threads steer the frame only through those flags. Longer tasks run on their
 * own threads started with rt::START.
 */
#include "lxta/frame.h"

#include "fw/window_resize.h"
#include "lx/error_class.h"
#include "lx/frame_bars.h"
#include "lx/locale_record.h"
#include "lx/path_tools.h"
#include "lx/procedure_window.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/about.h"
#include "lxta/dictionary.h"
#include "lxta/dictionary_browse.h"
#include "lxta/edit_lang_file.h"
#include "lxta/files.h"
#include "lxta/get_strings.h"
#include "lxta/globals.h"
#include "lxta/init_chooser.h"
#include "lxta/lang_file.h"
#include "lxta/language_code.h"
#include "lxta/preferences.h"
#include "lxta/printed_lists.h"
#include "lxta/setup.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/programs.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxta {

namespace frame {

namespace {

// Stack size given to each thread the frame starts.
constexpr std::size_t WindowStack = 25000;

// The bars in field order: menus, their commands, the toolbar and its buttons.
constexpr lx::BarControl bar_controls[] = {
    {rt::CREATE::menubar, "", ""},
    {rt::CREATE::menu, "&File", ""},
    {rt::CREATE::item, "P&rint Setup...", ""},
    {rt::CREATE::item, "&Preferences...", ""},
    {rt::CREATE::item, "E&xit", ""},
    {rt::CREATE::menu, "&Language", ""},
    {rt::CREATE::item, "&Set Language Code", ""},
    {rt::CREATE::item, "&Open Language File", ""},
    {rt::CREATE::item, "&Edit Language File", ""},
    {rt::CREATE::item, "&Close Language File", ""},
    {rt::CREATE::item, "&Save Language File", ""},
    {rt::CREATE::item, "&Print Language File", ""},
    {rt::CREATE::item, "&Import Strings from Source File", ""},
    {rt::CREATE::menu, "&Dictionary", ""},
    {rt::CREATE::item, "&New Dictionary File", ""},
    {rt::CREATE::item, "&Open Dictionary File", ""},
    {rt::CREATE::item, "&Edit Dictionary File", ""},
    {rt::CREATE::item, "&Print Dictionary File", ""},
    {rt::CREATE::menu, "&Edit", ""},
    {rt::CREATE::item, "&Copy", ""},
    {rt::CREATE::item, "Cu&t", ""},
    {rt::CREATE::item, "&Paste", ""},
    {rt::CREATE::menu, "&Window", ""},
    {rt::CREATE::item, "T&ile", ""},
    {rt::CREATE::item, "&Cascade", ""},
    {rt::CREATE::item, "&Arrange Icons", ""},
    {rt::CREATE::menu, "&Help", ""},
    {rt::CREATE::item, "&Contents", ""},
    {rt::CREATE::item, "&Search for Help On...", ""},
    {rt::CREATE::item, "&How to Use Help", ""},
    {rt::CREATE::item, "&About", ""},
    {rt::CREATE::toolbar, "", ""},
    {rt::CREATE::button, "Setup", "Setup"},
    {rt::CREATE::button, "Open", "Select languagge file"},
    {rt::CREATE::button, "Edit", "Edit language file"},
    {rt::CREATE::button, "Save", "Save language file"},
    {rt::CREATE::button, "Print", "Print language file"},
    {rt::CREATE::button, "New Dict", "New dictionary file"},
    {rt::CREATE::button, "Dict", "Select dictionary file"},
    {rt::CREATE::button, "Edit Dict", "Open dictionary file"},
    {rt::CREATE::button, "Print Dict", "Print dictionary file"},
    {rt::CREATE::button, "Language", "(Use by Dictionary)"},
};

// Enables or disables every listed control alike.
void set_enabled(rt::Window& w, std::initializer_list<int> commands, bool enabled) {
  for (int feq : commands) enabled ? w.ENABLE(feq) : w.DISABLE(feq);
}

// The language-file browse runs, or the frame has started it and it has not opened yet.
bool language_browse_running() { return G::LangBrowseOpen || G::LangBrowseStarting; }

// Status-bar form of a file name: its name part with blanks clipped, in upper case.
std::string name_zone(std::string_view file) { return rt::UPPER(lx::EXTRACTNAME(rt::clip_view(file))); }

void update_date(rt::Window& w) {
  w.set(rt::PROP::StatusText, lx::LXPic.LONGDATETEXT(rt::TODAY(), true, {}), DateZone);
}

void update_time(rt::Window& w) { w.set(rt::PROP::StatusText, rt::FORMAT(rt::CLOCK(), "t7"), TimeZone); }

}  // namespace

void build_window(rt::Window& w) {
  w.set(rt::PROP::Procedure, "StartUp");
  w.set(rt::PROP::Width, 420);
  w.set(rt::PROP::Height, 260);
  // The timer events refresh the date and time zones of the status bar.
  w.set(rt::PROP::Timer, 100);
  lx::add_bar_controls(w, bar_controls);
  w[EXIT].set(rt::PROP::Icon, "~BOOKS01.ICO");
  lx::set_window_commands(w, TILE, CASCADE, ARRANGE);
  lx::set_clipboard_commands(w, CUT, COPY, PASTE);
  // Each status zone from 1 through TimeZone starts out holding a space.
  for (int zone = 1; zone <= TimeZone; ++zone) w.set(rt::PROP::StatusText, " ", zone);
}

// Called after every event, so the enabled commands and the status text follow the G flags however
// they changed.
void update_commands(rt::Window& w) {
  set_enabled(w, {COPY, CUT, PASTE}, true);
  if (G::LangFileLoaded) {
    const bool browsing = language_browse_running();
    // While a browse runs or is starting, the commands that would change the loaded file are off.
    set_enabled(w, {EDITLANGFILE, ABANDONLANGFILE, GETSTRINGS, EDITLANGFILEBTN}, !browsing);
    // Save also needs unsaved changes.
    set_enabled(w, {SAVELANGFILE, SAVELANGFILEBTN}, !browsing && G::LangFileChanged);
    // Another language file can be opened only after this one is closed.
    set_enabled(w, {OPENLANGFILE, SELECTLANGFILEBTN}, false);
    set_enabled(w, {PRINTLANGFILE, PRINTLANGFILEBTN}, true);
    // A blank name leaves the zone's previous text.
    if (const std::string name = G::CurLangFile.name(); !rt::clip_view(name).empty())
      w.set(rt::PROP::StatusText, name_zone(name), LangFileZone);
  } else {
    set_enabled(w,
                {SAVELANGFILE, ABANDONLANGFILE, EDITLANGFILE, GETSTRINGS, PRINTLANGFILE, SAVELANGFILEBTN,
                 EDITLANGFILEBTN, PRINTLANGFILEBTN},
                false);
    set_enabled(w, {OPENLANGFILE, SELECTLANGFILEBTN}, true);
    w.set(rt::PROP::StatusText, lx::GlobalTranslator.TranslateString("No Language File Loaded"), LangFileZone);
  }
  update_date(w);
  if (G::DictFileOpen) {
    // Assigning, creating and editing a dictionary, and setting the language code, wait while the
    // dictionary browse is open.
    set_enabled(w, {EDITDICT, ASSIGNDICT, NEWDICT, SETLANGUAGECODE, EDITDICTFILEBTN, SELECTDICTFILEBTN, NEWDICTFILEBTN},
                !G::DictBrowseOpen);
    set_enabled(w, {PRINTDICTFILE, PRINTDICTFILEBTN}, true);
    w.set(rt::PROP::StatusText, name_zone(G::DICTFILE.view()), DictFileZone);
  } else {
    set_enabled(w, {EDITDICT, PRINTDICTFILE, EDITDICTFILEBTN, PRINTDICTFILEBTN}, false);
    set_enabled(w, {ASSIGNDICT, NEWDICT, SELECTDICTFILEBTN, NEWDICTFILEBTN}, true);
    w.set(rt::PROP::StatusText, lx::GlobalTranslator.TranslateString("No Dictionary Assigned"), DictFileZone);
  }
}

}  // namespace frame

namespace {

using namespace frame;


class StartUpManager : public lx::ProcedureWindow {
 public:
  StartUpManager() : lx::ProcedureWindow("StartUp", window_, &INIMgr) {}
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeEvent() override;
  int TakeWindowEvent() override;

 private:
  void set_title();
  void open_dictionary();
  void take_dictionary();
  void select_last_file();
  void take_open_window();
  bool take_close_request();
  void close_language_file();
  void start_language_browse();

  rt::Window window_{"KQ Translation Assistant", rt::CREATE::application};
  fw::WindowResizeClass resizer_;
  lx::HelpCommands help_{HELPINDEX, HELPSEARCH, HELPONHELP};
  // The current directory at start, which Kill restores.
  std::string remembered_directory_;
  // Whether to load the last file on opening: "NEVER", "ASK", or any other value to load it
  // without asking.
  std::string load_last_translation_;
  std::string dictionary_name_;  // the name G:DICTFILE had when thread 1 last took the dictionary
};

int StartUpManager::Init() {
  build_window(window_);
  remembered_directory_ = rt::SHORTPATH(rt::PATH());
  G::WorkingDirectory = lx::establish_working_directory(
      "lxta", "LXTA5",
      "The LXTA working directory could not be found.  Please run this program from its working direcotory "
      "before using it.",
      rt::ICON::Exclamation);
  // The picture and translator objects are set up before the chooser and the error class, which
  // are given them.
  lx::LXPic.INIT(Pref::Locale, 0, 0);
  lx::LXPic.SETENTRYFLAGS(2);
  lx::LXPic.SETDISPLAYFLAGS(42);
  lx::LXPic.SETSOURCECURR("$");
  lx::GlobalTranslator.INIT(lx::LXTrn, &lx::LXPic, 7);
  lx::LXTrn.INSTALLHOOKS(&KQ::MessageHook, &KQ::StopHook, &KQ::HaltHook, &KQ::ColorDialogHook, &KQ::FileDialogHook,
                         &KQ::FontDialogHook, &KQ::PrinterDialogHook);
  lx::LXTrn.REHOOK(lx::HOOK::All);
  LXInitChooser.Init(lx::LXTrn, lx::LXPic, 1, {});
  LXInitChooser.Ask();
  lx::GlobalErrors.INIT(lx::LXTrn, 1);
  lx::apply_environment_settings(lx::LXPic);
  StartWindow();
  // Read again once the window has started, from the directory current at that point.
  G::WorkingDirectory = rt::SHORTPATH(rt::PATH());
  ReadPreferences();
  open_dictionary();
  // This only selects the last file; it is loaded later, when the window opens.
  select_last_file();
  AddItem(resizer_);
  AddItem(help_);
  // The items are added before the window opens, and the resizer is bound to the window once it is
  // open.
  OpenWindow();
  resizer_.Init(window_);
  FetchPlace();
  set_title();
  // The start-up screen shows over the frame before its first event: the commands and the status
  // bar are right from the start.
  update_commands(window_);
  return fw::Level::Benign;
}

void StartUpManager::open_dictionary() {
  // The dictionary name comes from the setup section of the INI manager.
  G::DICTFILE = INIMgr.Fetch(SetupSection, "Dict File");
  take_dictionary();
}

// Thread 1 holds open the dictionary G:DICTFILE names. A name changed elsewhere (the preferences)
// is taken as at the start: one that does not open leaves no dictionary assigned, rather than
// the other threads' file managers making an empty dictionary of that name.
void StartUpManager::take_dictionary() {
  // The name is recorded even if the open fails, so TakeEvent does not retry the same name on
  // every event.
  dictionary_name_ = G::DICTFILE.str();
  if (G::DICTFILE.blank()) {
    if (G::DictFileOpen) rt::CLOSE(DictFile());
    G::DictFileOpen = 0;
    return;
  }
  // Closing before opening releases the old dictionary when switching from one to another.
  rt::CLOSE(DictFile());
  rt::OPEN(DictFile(), rt::ReadWrite | rt::DenyNone);
  // Opened without denying others read or write access; the flag follows the open's error code.
  G::DictFileOpen = rt::ERRORCODE() == 0 ? 1 : 0;
}

void StartUpManager::select_last_file() {
  INIMgr.Fetch(SetupSection, "LastFile", Pref::LastFile);
  INIMgr.Fetch(SetupSection, "LastType", Pref::LastType);
  const std::optional<lx::FileKind> last_kind = kind_of_last_type(Pref::LastType);
  if (!Pref::LastFile.blank() && last_kind) G::CurLangFile.select(*last_kind, Pref::LastFile.view());
  load_last_translation_ = ReadLoadLastTranslation();
}

int StartUpManager::Kill() {
  rt::SETPATH(remembered_directory_);
  LXInitChooser.Kill();
  return lx::ProcedureWindow::Kill();
}

void StartUpManager::set_title() {
  window_.set(rt::PROP::Text, "KQ Translation Assistant -- " + lx::GlobalTranslator.TranslateString("Language Code:") +
                                  " " + G::SLANGUAGE.str());
}

int StartUpManager::TakeEvent() {
  const int level = lx::ProcedureWindow::TakeEvent();
  // A dictionary change waits while the dictionary browse is open, and is taken at the first event
  // after it closes.
  if (G::DICTFILE.str() != dictionary_name_ && !G::DictBrowseOpen) take_dictionary();
  set_title();
  update_commands(window_);
  return level;
}

int StartUpManager::TakeWindowEvent() {
  switch (rt::event()) {
    case rt::EVENT::CloseWindow:
      // A refused close cycles the event and skips the base handler, so the frame stays open.
      if (!take_close_request()) {
        rt::CYCLE();
        return fw::Level::Benign;
      }
      break;
    case rt::EVENT::OpenWindow:
      take_open_window();
      break;
    case rt::EVENT::Timer:
      update_date(window_);
      update_time(window_);
      break;
  }
  return lx::ProcedureWindow::TakeWindowEvent();
}

// The save question; false keeps the frame open because the changes could not be written.
bool StartUpManager::take_close_request() {
  // After No, or after Yes with a successful save, the file is marked unloaded and unchanged.
  if (G::LangFileLoaded && G::LangFileChanged) {
    const int answer = rt::MESSAGE("Save Changes to Language File?", "File Changed", rt::ICON::Hand,
                                   rt::BUTTON::YES + rt::BUTTON::NO, rt::BUTTON::YES);
    // A failed save clears G::RESTART and keeps the frame open, so the changes are not lost.
    if (answer == rt::BUTTON::YES && !WriteLangFile()) {
      G::RESTART = 0;
      return false;
    }
    G::LangFileChanged = 0;
    G::LangFileLoaded = 0;
  }
  if (G::DictFileOpen) {
    rt::CLOSE(DictFile());
    G::DictFileOpen = 0;
  }
  return true;
}

void StartUpManager::take_open_window() {
  About();
  // The default language code, set before the value from the setup section is fetched over it.
  G::SLANGUAGE = "enu";
  INIMgr.Fetch(SetupSection, "sLanguage", G::SLANGUAGE);
  // The last file must have been selected from the setup values and must still exist. "ASK" asks
  // first, and any value other than "NEVER" or "ASK" loads it without asking.
  if (load_last_translation_ == "NEVER" || !G::CurLangFile.selected()) return;
  const std::string last = G::CurLangFile.name();
  if (!rt::EXISTS(last)) return;
  if (load_last_translation_ == "ASK" &&
      rt::MESSAGE("Would you like to load the last file you were editing?||Last File: " + rt::CLIP(last), "Last File",
                  rt::ICON::Asterisk, rt::BUTTON::YES + rt::BUTTON::NO, rt::BUTTON::YES) != rt::BUTTON::YES)
    return;
  LoadLastLangFile();
}

void StartUpManager::close_language_file() {
  // Nothing is closed while a browse of the file runs or is starting.
  if (language_browse_running()) return;
  // Answering No keeps the file and its changes.
  if (G::LangFileChanged &&
      rt::MESSAGE("Data has changed. Are you sure that you|wish to abandon changes?", "Confirmation Required",
                  rt::ICON::Hand, rt::BUTTON::YES + rt::BUTTON::NO, rt::BUTTON::NO) != rt::BUTTON::YES)
    return;
  // The queue, the selection, the file names and the flags are all cleared, so update_commands
  // shows that no file is loaded.
  LangFileQueue.FREE();
  G::CurLangFile.clear();
  G::TYPFILE = "";
  G::STRFILE = "";
  G::LangFileLoaded = 0;
  G::LangBrowseOpen = 0;
  G::LangFileChanged = 0;
}

// The browse's thread runs when this one gives way: its commands are disabled from now on (the
// browse tells when it opened, or that it did not).
void StartUpManager::start_language_browse() {
  if (language_browse_running()) return;
  // Set before the thread starts, so a second request made before the browse opens starts no
  // second browse.
  G::LangBrowseStarting = 1;
  rt::START(&EditLangFile, WindowStack);
}

int StartUpManager::TakeAccepted() {
  // Dialog commands run on this thread; setup, dictionary editing and the toolbar's print buttons
  // run on new threads with WindowStack.
  switch (rt::FIELD()) {
    case PRINTSETUP:
      rt::PRINTERDIALOG();
      break;
    case FILEPREFERENCES:
    case SETUPBUTTON:
      rt::START(&UT::Setup, WindowStack);
      break;
    case EXIT:
      rt::POST(rt::EVENT::CloseWindow);
      break;
    case SETLANGUAGECODE:
    case SETLANGUAGECODEBTN:
      SetLanguageCode();
      break;
    case OPENLANGFILE:
    case SELECTLANGFILEBTN:
      OpenLangFile();
      break;
    case EDITLANGFILE:
    case EDITLANGFILEBTN:
      start_language_browse();
      break;
    case ABANDONLANGFILE:
      close_language_file();
      break;
    case GETSTRINGS:
      GetStrings();
      break;
    case SAVELANGFILE:
    case SAVELANGFILEBTN:
      WriteLangFile();
      break;
    case PRINTLANGFILE:
      PrintLangFile();
      break;
    // The toolbar button prints on its own thread, while the menu item prints on this one.
    case PRINTLANGFILEBTN:
      rt::START(&PrintLangFile, WindowStack);
      break;
    case NEWDICT:
    case NEWDICTFILEBTN:
      NewDictFile();
      break;
    case ASSIGNDICT:
    case SELECTDICTFILEBTN:
      AssignDictFile();
      break;
    case EDITDICT:
    case EDITDICTFILEBTN:
      rt::START(&EditDictFile, WindowStack);
      break;
    case PRINTDICTFILE:
      PrintDictFile();
      break;
    case PRINTDICTFILEBTN:
      rt::START(&PrintDictFile, WindowStack);
      break;
    case HELPABOUT:
      About();
      break;
  }
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

// Runs the frame until it closes.
void StartUp() { StartUpManager().Run(); }

}  // namespace lxta
