// PRO:FileListP and PRO:FileListP040705: every file of a project's file list (or only the
// tagged ones) harvested into the project's language file, Clarion sources by PRO:ImportSource
// and TLF text files by PRO:SouP, each file taken recorded in ".\KQSMLog.txt".
#include <string>

#include "fw/constants.h"
#include "lx/path_tools.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/harvest.h"
#include "lxsmp/harvest_logs.h"
#include "lxsmp/harvest_process.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxsm::PRO {

namespace {

// The variant differs in three ways: a row naming a missing file is imported (and fails there),
// SOURCEFILE is opened for the run, and its procedure name. That open is silent and makes no
// file: G:SOU names at that moment whatever file a run took last, or nothing, and every import
// opens its own file.
struct Variant {
  const char* procedure;
  bool passes_over_missing_files;
  bool opens_source_file;
};
constexpr Variant file_list_p{"PRO:FileListP", true, false};
constexpr Variant file_list_p040705{"PRO:FileListP040705", false, true};

// Two runs at once would share G:SOU, G:LANGFILE and G:ISBATCH.
bool run_in_progress = false;

class FileListProcess : public fw::ProcessClass {
 public:
  explicit FileListProcess(const Variant& variant) : variant_(variant) {}

  int TakeEvent() override {
    const int level = fw::ProcessClass::TakeEvent();
    // The first row follows the opening at once, as each row follows the one before.
    if (rt::event() == rt::EVENT::OpenWindow && rt::FIELD() == 0) rt::POST(rt::EVENT::Timer);
    return level;
  }
  int TakeRecord() override {
    take_row();
    take_next_row_at_once();
    return fw::Level::Benign;
  }

 private:
  void take_row() {
    G::SOU = FILELIST->FILENAME;
    if (variant_.passes_over_missing_files && !rt::EXISTS(G::SOU)) return;
    if (G::SOU.blank()) return;
    if (PROJECTS->TAGGEDFILES && FILELIST->TAG == 0) return;
    if (FILELIST->SOURCEFILE)
      ImportSource(1);
    else
      SouP();
    log_file_processed(FILELIST->FILENAME);
  }

  // The next row follows without waiting for the timer, unless input waits for the window once
  // the other threads have had their turn: Cancel is still seen between two files.
  static void take_next_row_at_once() {
    rt::YIELD();
    if (!rt::peek_event()) rt::POST(rt::EVENT::Timer);
  }

  const Variant& variant_;
};

class FileListWindow : public LibraryWindow {
 public:
  explicit FileListWindow(const Variant& variant)
      : LibraryWindow(LXSMP::frame(), variant.procedure, window_), variant_(variant), process_(variant) {
    CancelControl = progress_.cancel();
    AddFile(Relate::FILELIST());
    AddFile(Relate::LABELS());
    AddFile(Relate::PROJECTS());
    if (variant.opens_source_file) {
      const MissingSourceNotMade reading;
      Access::SOURCEFILE().TryOpen();
    }
  }
  ~FileListWindow() override {
    if (variant_.opens_source_file) close_source_file();
  }

 protected:
  void SetupObjects() override {
    window_.set(rt::PROP::Timer, 10);
    process_.Init(*this, Access::FILELIST(), progress_.bar(), progress_.percent(), progress_.cancel());
    process_.AddSortOrder("KFILEIDNAME");
    const std::int32_t project = PROJECTS->PROID;
    process_.AddRange("PROID", [project] { return fw::RangeValue(std::int64_t{project}); });
    // One file at a time: each ends by asking for the next at once.
    process_.RecordsPerCycle = 1;
    AddItem(process_);
    highlighter_.INIT("lxsmp");
    AddItem(highlighter_);
    rt::SEND(FILELIST, "QUICKSCAN=on");
  }

 private:
  rt::Window window_;
  const Variant& variant_;
  lx::ProgressWindow progress_{window_,
                               progress_layout("Processing Records", PROJECTS->PROJECT.str().substr(0, 40), true)};
  FileListProcess process_;
  kqSelect highlighter_;
};

// The project the caller's thread holds, confirmed by the user in the project form; false when
// it is not found or the form is not completed.
bool confirm_project() {
  fw::GLOBALREQUEST() = fw::Request::Change;
  if (Access::PROJECTS().TryFetch("KPROID") != fw::Level::Benign) return false;
  UT::ProF();
  return fw::GLOBALRESPONSE() == fw::Response::Completed;
}

// The project's language file, emptied first when the project asks for it, opened for the whole
// run. False, reported once, when it could not be made or opened: every import of the run would
// report it again.
bool open_language_file(bool clearing) {
  if (clearing) {
    while (Access::LANGFILE().UseCount() > 0) Relate::LANGFILE().Close();
    rt::CREATE(LANGFILE);
    if (rt::ERRORCODE() != 0) {
      LXSMP::frame().Errors().FileError(fw::Msg::CreateFailed, "LANGFILE");
      return false;
    }
  }
  return Access::LANGFILE().Open() == fw::Level::Benign;
}

// While a run goes: the flag that keeps a second one out, and G:ISBATCH, which the imports
// read; both are given back however the run ends.
class RunScope {
 public:
  RunScope() { run_in_progress = true; }
  ~RunScope() {
    G::ISBATCH = 0;
    run_in_progress = false;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
};

void run_file_list(const Variant& variant) {
  if (run_in_progress) {
    LXTrn.MESSAGE(LXTrn.TRANSLATE("A file list is being processed already."), LXTrn.TRANSLATE("Processing Records"),
                  rt::ICON::Exclamation);
    fw::GLOBALRESPONSE() = fw::Response::Cancelled;
    return;
  }
  const RunScope run;
  const lx::ProcedureName named(LXSMP::frame().Errors(), variant.procedure);
  Relate::PROJECTS().Open();
  if (confirm_project()) {
    G::LANGFILE = PROJECTS->RESOURCEFILENAME;
    if (open_language_file(PROJECTS->CLEARFILE != 0)) {
      batch_store_failures() = {};
      start_harvest_run();
      G::ISBATCH = 1;
      FileListWindow(variant).Run();
      G::LABELSQ().FREE();
      Relate::LANGFILE().Close();
      show_store_failures(batch_store_failures(), G::LANGFILE);
    }
  }
  Relate::PROJECTS().Close();
}

}  // namespace

void FileListP() { run_file_list(file_list_p); }

void FileListP040705() { run_file_list(file_list_p040705); }

}  // namespace lxsm::PRO
