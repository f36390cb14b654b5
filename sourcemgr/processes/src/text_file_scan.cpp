// PRO:SouP: the entries of a TLF text file ("Text=&Open", one a line) added to the project's
// language file, behind a progress window.
#include <optional>

#include "fw/constants.h"
#include "lx/path_tools.h"
#include "lx/tlf_file.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/harvest.h"
#include "lxsmp/harvest_process.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"

namespace lxsm::PRO {

namespace {

// A duplicate is passed over silently; any other failure is counted, to be reported once.
class TextScanProcess : public HarvestProcess {
 public:
  int TakeRecord() override {
    std::optional<lx::TranslationEntry> entry = lx::tlf_entry(SOURCEFILE.record().STR.padded());
    if (!entry || !target) return fw::Level::Benign;
    if (takes_hot_key(entry->entry_type)) UT::ExtractHotKey(entry->lookup, entry->lookup_hot_key);
    target->store(*entry);
    return fw::Level::Benign;
  }

  ImportTarget* target = nullptr;
};

class TextScanWindow : public LibraryWindow {
 public:
  TextScanWindow() : LibraryWindow(LXSMP::frame(), "PRO:SouP", window_) {
    CancelControl = progress_.cancel();
    AddFile(Relate::CODES());
    AddFile(Relate::LANGFILE());
    AddFile(Relate::SOURCEFILE());
  }

  // Reports the entries that could not be stored (none when the window did not run).
  void ReportFailures() const {
    if (target_) target_->report();
  }

  // The source file opened before the window starts (its failure reported under the procedure's
  // name), as its user-string line is set.
  void OpenSource() {
    NameProcedure();
    close_source_file();
    Relate::SOURCEFILE().Open();
    source_opened_ = true;
    window_[progress_.user_string()].set(rt::PROP::Text, lx::EXTRACTNAME(G::SOU).substr(0, 40));
    window_.set(rt::PROP::Text, "Processing Records");
  }

 protected:
  int Open() override {
    target_.emplace(lx::FileKind::Typ, G::LANGFILE.str());
    process_.target = &*target_;
    return LibraryWindow::Open();
  }
  void SetupObjects() override {
    window_.set(rt::PROP::Timer, 10);
    process_.Init(*this, Access::SOURCEFILE(), progress_.bar(), progress_.percent(), progress_.cancel());
    // A line without "=" holds no entry and goes no further.
    process_.SetFilter([](const char* record) {
      return std::string_view(record, sizeof(SourceFileRecord)).find('=') != std::string_view::npos;
    });
    AddItem(process_);
    highlighter_.INIT("lxsmp");
    AddItem(highlighter_);
  }
  int TakeWindowEvent() override {
    if (rt::event() == rt::EVENT::OpenWindow) {
      window_[progress_.user_string()].set(rt::PROP::FontSize, 8);
      window_.set(rt::PROP::Text, lx::EXTRACTNAME(G::LANGFILE));
    }
    return LibraryWindow::TakeWindowEvent();
  }
  int Kill() override {
    if (target_) target_->commit();
    const int level = LibraryWindow::Kill();
    if (source_opened_) Relate::SOURCEFILE().Close();
    return level;
  }

 private:
  rt::Window window_;
  lx::ProgressWindow progress_{window_, progress_layout("Processing Text File...", {}, false)};
  TextScanProcess process_;
  kqSelect highlighter_;
  std::optional<ImportTarget> target_;  // while the files are open
  bool source_opened_ = false;
};

}  // namespace

void SouP() {
  if (G::ISBATCH == 0) start_harvest_run();
  const MissingSourceNotMade reading;
  TextScanWindow window;
  window.OpenSource();
  window.Run();
  window.ReportFailures();
}

}  // namespace lxsm::PRO
