// GetFromDirectory: the files of a folder that match a mask, listed for the user to mark; the
// marked ones are added to the current project's file list in batches on the window's timer.
#include <string>
#include <vector>

#include "fw/constants.h"
#include "lx/path_tools.h"
#include "lxsmb/browses.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/programs.h"
#include "rt/queue.h"
#include "rt/text.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxsm::LXSMB {

namespace {

enum Field : int {
  DIRBUTTON = 1, DIRECTORYVARIABLE, MASKPROMPT, MASK, FILEPATH, LISTGROUP, LIST1, MARKALL, HINT, OKBUTTON, UNMARKALL,
  CANCELBUTTON, PROGRESS
};

constexpr int Tick = 100;          // the window's timer: one second
constexpr int EntriesPerTick = 25;  // entries a run handles per timer event
constexpr int YieldEvery = 10;
constexpr const char* DefaultMask = "*.CLW";
constexpr long MarkedText = 0xFFFFFF;          // white on
constexpr long MarkedBackground = 0x800000;    // navy
constexpr long MarkedSelected = 0xC00000;      // a lighter blue when highlighted

// One file of the folder. The list shows the name (field 1, with the colours of a marked file in
// fields 2 to 5) and the type (field 7).
struct DirectoryRow {
  rt::text<256> NAME;
  long FOREGROUND = -1;
  long BACKGROUND = -1;
  long SELECTEDFOREGROUND = -1;
  long SELECTEDBACKGROUND = -1;
  long long SIZE = 0;
  rt::text<10> TYPE;
  std::uint8_t MARK = 0;
};

// The type of a file by its extension (up to three characters after the first "." of its name):
// the Clarion source kinds are "Source", TLF files "TLF", anything else "[Source]".
std::string type_of(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string extension = dot == std::string_view::npos ? std::string() : rt::UPPER(name.substr(dot + 1, 3));
  if (extension == "TLF") return "TLF";
  constexpr std::string_view sources = "TXACLWTPWTPLINCEQUINX";
  for (std::size_t slot = 0; extension.size() == 3 && slot < sources.size(); slot += 3)
    if (sources.substr(slot, 3) == extension) return "Source";
  return "[Source]";
}

bool ends_in_separator(std::string_view path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }

void build_window(rt::Window& w) {
  w.set(rt::PROP::Width, 320);
  w.set(rt::PROP::Height, 250);
  w.set(rt::PROP::Timer, Tick);
  add_at(w, rt::CREATE::button, "Select Path:", 0, 6, 6, 60, 14);
  add_at(w, rt::CREATE::entry, "@s255", 0, 70, 7, 244, 12);
  add_at(w, rt::CREATE::prompt, "&Mask:", 0, 6, 26, 60, 10);
  add_at(w, rt::CREATE::combo, "@s12", 0, 70, 24, 80, 12);
  add_at(w, rt::CREATE::entry, "@s255", 0, 6, 42, 308, 12);
  add_at(w, rt::CREATE::group, "Select Files from List", 0, 4, 58, 312, 140);
  add_at(w, rt::CREATE::list, {}, LISTGROUP, 10, 70, 300, 104);
  add_at(w, rt::CREATE::button, "Mark &All", LISTGROUP, 10, 178, 60, 14);
  add_at(w, rt::CREATE::string, "Enter path and mask to list files.  Press mouseleft or space bar to mark or unmark a file.",
         0, 6, 202, 308, 10);
  add_at(w, rt::CREATE::button, "&Update File List", 0, 6, 230, 80, 14);
  add_at(w, rt::CREATE::button, "&Unmark All", LISTGROUP, 74, 178, 60, 14);
  add_at(w, rt::CREATE::button, "Exit", 0, 264, 230, 50, 14);
  add_at(w, rt::CREATE::progress, {}, 0, 6, 214, 308, 10);
  w[MASK].set(rt::PROP::From, "*.CLW|*.TLF|*.TXA|*.TPL|*.TPW|*.TRN|*.INC");
  w[LIST1].set(rt::PROP::Format, "199L(2)|M*~Name~L(0)@s60@#1#48L(2)|M~Type~L(0)@s12@#7#");
}

class DirectoryWindow : public LibraryWindow {
 public:
  DirectoryWindow() : LibraryWindow(LXSMB::frame(), "GetFromDirectory", window_) {
    build_window(window_);
    window_[DIRECTORYVARIABLE].use(rt::USE(directory_));
    window_[MASK].use(rt::USE(mask_));
    window_[FILEPATH].use(rt::USE(path_));
    window_[LIST1].set_source(&rows_);
    AddFile(Relate::FILELIST());
  }

  int Init() override;
  int TakeAccepted() override;
  int TakeEvent() override;
  int TakeWindowEvent() override;

 private:
  void list_files();
  void set_mark(std::uint8_t mark);
  void mark_all(std::uint8_t mark);
  void start_run();
  void take_batch();
  bool add_file(std::string_view folder);
  void stop_run();
  void exit();
  void show_progress();

  rt::Window window_{"Select Files to Parse"};
  rt::text<255> directory_;
  rt::text<12> mask_ = DefaultMask;
  rt::text<255> path_;
  rt::Queue<DirectoryRow> queue_;
  rt::QueueSource<DirectoryRow> rows_{queue_,
                                      &DirectoryRow::NAME,
                                      &DirectoryRow::FOREGROUND,
                                      &DirectoryRow::BACKGROUND,
                                      &DirectoryRow::SELECTEDFOREGROUND,
                                      &DirectoryRow::SELECTEDBACKGROUND,
                                      &DirectoryRow::SIZE,
                                      &DirectoryRow::TYPE,
                                      &DirectoryRow::MARK};
  bool running_ = false;
  std::size_t index_ = 0;  // entries handled by the run so far
  double progress_ = 0;
  double step_ = 0;
  std::vector<std::string> refused_;  // names that do not fit a file-list record
};

// The folder of the project's language file, else of G:LANGFILE, else the current directory.
int DirectoryWindow::Init() {
  if (!PROJECTS->RESOURCEFILENAME.blank())
    directory_ = lx::EXTRACTPATH(PROJECTS->RESOURCEFILENAME.clipped());
  else if (!G::LANGFILE.blank())
    directory_ = lx::EXTRACTPATH(G::LANGFILE.clipped());
  else
    directory_ = rt::SHORTPATH(rt::PATH()) + "/";
  if (const int level = LibraryWindow::Init(); level != fw::Level::Benign) return level;
  window_.ALERT(rt::KEY::MouseLeft, LIST1);
  window_.ALERT(rt::KEY::Space, LIST1);
  list_files();
  return fw::Level::Benign;
}

void DirectoryWindow::list_files() {
  window_.UPDATE();
  if (directory_.blank()) directory_ = rt::SHORTPATH(rt::PATH());
  if (mask_.blank()) mask_ = DefaultMask;
  path_ = directory_.str() + (ends_in_separator(directory_.clipped()) ? "" : "/") +
          rt::UPPER(rt::LEFT(mask_.str()));
  queue_.FREE();
  for (const rt::DirectoryEntry& entry : rt::DIRECTORY(path_.clipped())) {
    queue_.buffer() = DirectoryRow();
    queue_.NAME = entry.name;
    queue_.SIZE = entry.size;
    queue_.TYPE = type_of(entry.name);
    queue_.ADD();
  }
  window_.DISPLAY();
  window_.changed(LIST1);
}

// The highlighted file's mark, shown in the colours of a marked file.
void DirectoryWindow::set_mark(std::uint8_t mark) {
  queue_.MARK = mark;
  queue_.FOREGROUND = mark ? MarkedText : -1;
  queue_.BACKGROUND = mark ? MarkedBackground : -1;
  queue_.SELECTEDFOREGROUND = mark ? MarkedText : -1;
  queue_.SELECTEDBACKGROUND = mark ? MarkedSelected : -1;
  queue_.PUT();
}

void DirectoryWindow::mark_all(std::uint8_t mark) {
  for (std::size_t row = 1; row <= queue_.RECORDS(); ++row) {
    queue_.GET(row);
    set_mark(mark);
  }
  window_.changed(LIST1);
}

void DirectoryWindow::start_run() {
  if (running_) return;
  step_ = queue_.RECORDS() > 0 ? 100.0 / static_cast<double>(queue_.RECORDS()) : 0;
  index_ = 0;
  progress_ = 0;
  refused_.clear();
  running_ = true;
}

void DirectoryWindow::show_progress() { window_.set_value(PROGRESS, std::to_string(static_cast<int>(progress_))); }

// A marked file not yet in the project's list is added; one already there is left as it is. False
// when the file list could not take it (its manager has said why).
bool DirectoryWindow::add_file(std::string_view folder) {
  const std::string name = std::string(folder) + queue_.NAME.str();
  if (name.size() > FILELIST->FILENAME.size) {
    refused_.push_back(name);
    return true;
  }
  FILELIST->PROID = PROJECTS->PROID;
  FILELIST->FILENAME = name;
  if (Access::FILELIST().TryFetch("KFILEIDNAME") == fw::Level::Benign) return true;
  FILELIST->PROID = PROJECTS->PROID;
  FILELIST->FILENAME = name;
  FILELIST->SOURCEFILE = queue_.TYPE == "TLF" ? 0 : 1;
  return Access::FILELIST().Insert() == fw::Level::Benign;
}

// Up to 25 entries after the last one handled; every entry handled is unmarked. A file the list
// cannot take ends the run: the next ones would fail the same way, each with its message.
void DirectoryWindow::take_batch() {
  std::string folder = lx::EXTRACTPATH(path_.clipped());
  if (!ends_in_separator(folder)) folder += '/';
  for (int n = 0; n < EntriesPerTick && index_ < queue_.RECORDS(); ++n) {
    ++index_;
    progress_ += step_;
    show_progress();
    if (n % YieldEvery == 0) rt::YIELD();
    queue_.GET(index_);
    if (queue_.MARK == 0) continue;
    if (!add_file(folder)) {
      window_.changed(LIST1);
      return stop_run();
    }
    set_mark(0);
  }
  window_.changed(LIST1);
  if (index_ >= queue_.RECORDS()) stop_run();
}

// The run ends; the files whose path and name do not fit a file-list record are named once.
void DirectoryWindow::stop_run() {
  running_ = false;
  index_ = 0;
  progress_ = 0;
  show_progress();
  if (refused_.empty()) return;
  std::string names;
  for (const std::string& name : refused_) names += "|" + name;
  refused_.clear();
  LXTrn.MESSAGE(LXTrn.TRANSLATEWITHPARAMETERS(
                    "These files were not added: their path and name are longer than the %1 characters a file list "
                    "holds.|",
                    std::to_string(FILELIST->FILENAME.size)) +
                    names,
                LXTrn.TRANSLATE("File Name Too Long"), rt::ICON::Exclamation, rt::BUTTON::OK);
}

// Exit closes the window; during a run it asks first, and No ends the run.
void DirectoryWindow::exit() {
  if (!running_) {
    rt::POST(rt::EVENT::CloseWindow);
    return;
  }
  window_.set(rt::PROP::Timer, 0);
  if (LXTrn.MESSAGE(LXTrn.TRANSLATE("Procedure interrupted. Continue?"), LXTrn.TRANSLATE("Procedure Interrupted"),
                    rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO, rt::BUTTON::NO) != rt::BUTTON::YES)
    stop_run();
  window_.set(rt::PROP::Timer, Tick);
}

int DirectoryWindow::TakeAccepted() {
  switch (rt::FIELD()) {
    case DIRBUTTON: {
      std::string folder = directory_.str();
      if (rt::FILEDIALOG("Select Directory", folder, std::nullopt,
                         rt::FileDialogFlag::Directory | rt::FileDialogFlag::KeepDir)) {
        directory_ = folder;
        window_.DISPLAY(DIRECTORYVARIABLE);
        list_files();
      }
      break;
    }
    case DIRECTORYVARIABLE:
    case MASK:
    case FILEPATH:
      list_files();
      break;
    case MARKALL:
      mark_all(1);
      break;
    case UNMARKALL:
      mark_all(0);
      break;
    case OKBUTTON:
      start_run();
      break;
    case CANCELBUTTON:
      exit();
      break;
  }
  return LibraryWindow::TakeAccepted();
}

// A click on a file, or the space bar, flips its mark.
int DirectoryWindow::TakeEvent() {
  if (rt::FIELD() == LIST1 && rt::event() == rt::EVENT::AlertKey &&
      (rt::KEYCODE() == rt::KEY::MouseLeft || rt::KEYCODE() == rt::KEY::Space)) {
    const long row = window_[LIST1].get_number(rt::PROP::Selected);
    if (row >= 1 && queue_.GET(static_cast<std::size_t>(row))) {
      set_mark(queue_.MARK ? 0 : 1);
      window_.changed(LIST1);
    }
    return fw::Level::Benign;
  }
  return LibraryWindow::TakeEvent();
}

int DirectoryWindow::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::Timer && running_) take_batch();
  return LibraryWindow::TakeWindowEvent();
}

}  // namespace

void GetFromDirectory() { DirectoryWindow().Run(); }

}  // namespace lxsm::LXSMB
