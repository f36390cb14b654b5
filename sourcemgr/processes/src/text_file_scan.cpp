// PRO:SouP: the entries of a TLF text file ("Text=&Open", one a line) added to the project's
// language file, behind a progress window.
#include <memory>

#include "fw/constants.h"
#include "lx/path_tools.h"
#include "lx/tlf_file.h"
#include "lxsm/field_highlighter.h"
#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/harvest.h"
#include "lxsm/harvest_process.h"
#include "lxsm/library_window.h"
#include "lxsm/processes.h"
#include "lxsm/utilities.h"
#include "rt/accept.h"
#include "rt/errors.h"

namespace lxsm::PRO {

namespace {

class TextScanProcess : public HarvestProcess {
 public:
  int TakeRecord() override {
    const auto entry = lx::tlf_entry(SOURCEFILE.record().STR.padded());
    if (!entry) return fw::Level::Benign;
    LANGFILE.clear();
    LANGFILE->ENTRYTYPE = entry->entry_type;
    LANGFILE->LOOKUP = entry->lookup;
    if (takes_hot_key(LANGFILE->ENTRYTYPE)) UT::ExtractHotKey(LANGFILE->LOOKUP, LANGFILE->LUHOTKEY);
    // A duplicate is passed over silently; any other failure is the file manager's to report.
    rt::GET(LANGFILE, LANGFILE.key("LOOKUPKEY"));
    if (rt::ERRORCODE() == 0) return fw::Level::Benign;
    return after_reported_write(Access::LANGFILE().Insert());
  }
};

class TextScanWindow : public LibraryWindow {
 public:
  TextScanWindow() : LibraryWindow(LXSMP::frame(), "PRO:SouP", window_) {
    controls_ = build_progress_window(window_, {}, false);
    CancelControl = controls_.cancel;
    AddFile(Relate::CODES());
    AddFile(Relate::LANGFILE());
    AddFile(Relate::SOURCEFILE());
  }

  // The source file opened before the window starts (its failure reported under the procedure's
  // name), as its user-string line is set.
  void OpenSource() {
    NameProcedure();
    close_source_file();
    Relate::SOURCEFILE().Open();
    source_opened_ = true;
    window_[controls_.user_string].set(rt::PROP::Text, lx::EXTRACTNAME(G::SOU).substr(0, 40));
    window_.set(rt::PROP::Text, "Processing Records");
  }

 protected:
  int Open() override {
    files_open_ = true;
    rt::STREAM(LANGFILE);
    return LibraryWindow::Open();
  }
  void SetupObjects() override {
    window_.set(rt::PROP::Timer, 10);
    process_.Init(*this, Access::SOURCEFILE(), controls_.thermometer, controls_.percent, controls_.cancel);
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
      window_[controls_.user_string].set(rt::PROP::FontSize, 8);
      window_.set(rt::PROP::Text, lx::EXTRACTNAME(G::LANGFILE));
    }
    return LibraryWindow::TakeWindowEvent();
  }
  int Kill() override {
    if (files_open_) rt::FLUSH(LANGFILE);
    const int level = LibraryWindow::Kill();
    if (source_opened_) Relate::SOURCEFILE().Close();
    return level;
  }

 private:
  rt::Window window_{"Processing Text File..."};
  ProgressControls controls_;
  TextScanProcess process_;
  kqSelect highlighter_;
  bool source_opened_ = false;
  bool files_open_ = false;
};

}  // namespace

void SouP() {
  const MissingSourceNotMade reading;
  TextScanWindow window;
  window.OpenSource();
  window.Run();
}

}  // namespace lxsm::PRO
