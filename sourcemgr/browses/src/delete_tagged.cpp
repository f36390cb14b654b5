// DeleteTaggedFileList: the tagged files of the current project deleted from its file list,
// under a progress window.
#include "fw/constants.h"
#include "fw/process_class.h"
#include "lxsmb/browses.h"
#include "lxsmf/files.h"
#include "lxsmf/library_window.h"
#include "lxsmp/harvest_process.h"
#include "rt/record_file.h"

namespace lxsm::LXSMB {

namespace {

// A delete that fails is reported as the process view's and ends the run; the files deleted
// before it stay deleted.
class DeleteProcess : public fw::ProcessClass {
 public:
  int TakeRecord() override { return DeleteRecord(); }
};

class DeleteTaggedWindow : public LibraryWindow {
 public:
  DeleteTaggedWindow() : LibraryWindow(LXSMB::frame(), "DeleteTaggedFileList", window_) {
    AddFile(Relate::FILELIST());
    AddFile(Relate::PROJECTS());
    CancelControl = progress_.cancel();
  }

 protected:
  void SetupObjects() override {
    window_.set(rt::PROP::Text, "Processing Records");
    window_.set(rt::PROP::Timer, 10);
    process_.Init(*this, Access::FILELIST(), progress_.bar(), progress_.percent(), progress_.cancel());
    process_.AddSortOrder("KTAG");
    const std::int32_t project = PROJECTS->PROID;
    process_.SetFilter<FileListRecord>(
        [project](const FileListRecord& r) { return r.PROID == project && r.TAG != 0; });
    AddItem(process_);
    rt::SEND(FILELIST, "QUICKSCAN=on");
  }

 private:
  rt::Window window_;
  lx::ProgressWindow progress_{window_, progress_layout("Progress...", "Delete Tagged Files", false)};
  DeleteProcess process_;
};

}  // namespace

void DeleteTaggedFileList() { DeleteTaggedWindow().Run(); }

}  // namespace lxsm::LXSMB
