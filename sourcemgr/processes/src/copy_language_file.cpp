// PRO:CopyLangFile: a new language file for the current project: every entry of the project's
// language file with its source text, hot key and entry type, and a blank translation. The entries
// are read under a progress window; when it closes (at the end, or on Cancel with what was read)
// the user names the new file, which is written whole or not at all.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/constants.h"
#include "fw/process_class.h"
#include "lx/path_tools.h"
#include "lx/record_translation_files.h"
#include "lx/string_tools.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/harvest_process.h"
#include "lxsmp/processes.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/native_path.h"
#include "rt/paths.h"

namespace lxsm::PRO {

namespace {

constexpr std::uint8_t OkDefault = 1;
constexpr std::uint8_t QuestionIcon = 4;

// Whether a name is the existing file at the native path given.
bool same_file(std::string_view name, std::string_view native) {
  std::error_code ec;
  return std::filesystem::equivalent(rt::native_path(name), native, ec);
}

// True for Retry after a file that could not be made.
bool retry_after(const lx::FileFailure& failure) {
  const std::string text = LXTrn.TRANSLATE("An error occured opening this file") + "||" +
                           std::to_string(failure.code) + " " + rt::CLIP(failure.text);
  return LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Open Error"), rt::ICON::None, rt::BUTTON::RETRY + rt::BUTTON::CANCEL,
                       rt::BUTTON::RETRY) == rt::BUTTON::RETRY;
}

void report_write_failure(std::string_view name, const lx::FileFailure& failure) {
  LXTrn.MESSAGE(LXTrn.TRANSLATE("The new language file could not be written.") + "|" + std::string(name) + "|" +
                    LXTrn.TRANSLATEWITHPARAMETERS("Error %1: %2", std::to_string(failure.code), failure.text),
                LXTrn.TRANSLATE("File Error"), rt::ICON::Exclamation, rt::BUTTON::OK);
}

class CopyProcess;

class CopyLangFileWindow : public LibraryWindow {
 public:
  CopyLangFileWindow();

  int Init() override;
  int Kill() override;
  int TakeWindowEvent() override;
  void TakeEntry();

 protected:
  void SetupObjects() override;

 private:
  std::unique_ptr<lx::LangFileWriter> ask_new_file(std::string& name, std::string_view project_file);
  void save_copy();
  void write(lx::LangFileWriter& file, std::string_view name);

  rt::Window window_;
  lx::ProgressWindow progress_{window_, progress_layout("Progress...", "Preparing Language File", false)};
  std::unique_ptr<CopyProcess> process_;
  kqSelect highlighter_;
  std::vector<lx::TranslationEntry> entries_;  // CopyQueue
  bool language_file_open_ = false;
  bool saved_ = false;
};

class CopyProcess : public fw::ProcessClass {
 public:
  explicit CopyProcess(CopyLangFileWindow& window) : window_(window) { UsePace(pace_); }
  int TakeRecord() override {
    window_.TakeEntry();
    return fw::Level::Benign;
  }
  // The file's count of its records, before the reading starts; a count that fails is the run's
  // failure, which the process tells as it starts.
  void count_records() {
    counted_ = rt::RECORDS(LANGFILE);
    failure_ = rt::ERRORCODE();
    failure_told_ = failure_ != 0;
  }
  // The reading ends at the end of the file; a read that fails, or an end reached with a number
  // of records that neither the count before the reading nor a count now gives (36: a damaged
  // page hides records from the reading), is kept as the run's failure.
  int Next() override {
    const int level = fw::ProcessClass::Next();
    if (level == fw::Level::Benign) return level;
    if (rt::ERRORCODE() != rt::err::RecordNotAvailable) {
      failure_ = rt::ERRORCODE();
    } else if (RecordsProcessed() != counted_ && RecordsProcessed() != rt::RECORDS(LANGFILE)) {
      failure_ = rt::err::BadFile;
    }
    return level;
  }
  // The runtime's code of the failed read; 0 when the file was read as far as the run went.
  int failure() const { return failure_; }
  bool failure_told() const { return failure_told_; }

 private:
  CopyLangFileWindow& window_;
  std::int64_t counted_ = 0;
  int failure_ = 0;
  bool failure_told_ = false;
  fw::ProcessPace pace_;
};

CopyLangFileWindow::CopyLangFileWindow()
    : LibraryWindow(LXSMP::frame(), "PRO:CopyLangFile", window_), process_(std::make_unique<CopyProcess>(*this)) {}

// The project's language file is read as it is: a missing one is reported, not made.
int CopyLangFileWindow::Init() {
  NameProcedure();
  G::LANGFILE = PROJECTS->RESOURCEFILENAME;
  fw::FileManager& language_file = Access::LANGFILE();
  const bool creates = std::exchange(language_file.Create, false);
  language_file_open_ = Relate::LANGFILE().Open() == fw::Level::Benign;
  language_file.Create = creates;
  if (!language_file_open_) return fw::Level::Notify;
  return LibraryWindow::Init();
}

void CopyLangFileWindow::SetupObjects() {
  window_.set(rt::PROP::Text, "Processing Records");
  window_.set(rt::PROP::Timer, 10);
  process_->Init(*this, Access::LANGFILE(), progress_.bar(), progress_.percent(), progress_.cancel());
  AddItem(*process_);
  highlighter_.INIT("lxsmp");
  AddItem(highlighter_);
  rt::SEND(LANGFILE, "QUICKSCAN=on");
  process_->count_records();
}

void CopyLangFileWindow::TakeEntry() {
  lx::TranslationEntry entry;
  entry.lookup = LANGFILE->LOOKUP;
  entry.lookup_hot_key = LANGFILE->LUHOTKEY;
  entry.entry_type = LANGFILE->ENTRYTYPE;
  entries_.push_back(entry);
}

// The copy is saved while the progress window is still shown, whatever closes it.
int CopyLangFileWindow::TakeWindowEvent() {
  if (rt::event() == rt::EVENT::CloseWindow && !saved_) {
    saved_ = true;
    save_copy();
  }
  return LibraryWindow::TakeWindowEvent();
}

int CopyLangFileWindow::Kill() {
  LibraryWindow::Kill();
  if (language_file_open_) Relate::LANGFILE().Close();
  language_file_open_ = false;
  return fw::Level::Benign;
}

// The save dialog until the user names a file that can be made, or cancels. The project's own
// language file is refused (its translations would be lost) and an existing file is replaced
// only when the user says so.
std::unique_ptr<lx::LangFileWriter> CopyLangFileWindow::ask_new_file(std::string& name,
                                                                    std::string_view project_file) {
  const std::string extension = G::LTFEXT.str();
  const std::string filter = "Language File|*." + extension + "|All|*.*";
  for (;;) {
    name = "*." + extension;
    if (!rt::FILEDIALOG("Save File", name, filter,
                        rt::FileDialogFlag::Save | rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName))
      return nullptr;
    if (same_file(name, project_file)) {
      LXTrn.MESSAGE(name + "||" +
                        LXTrn.TRANSLATE("This is the project's own language file. Choose another file for the new "
                                        "language."),
                    LXTrn.TRANSLATE("Save File"), rt::ICON::Exclamation, rt::BUTTON::OK);
      continue;
    }
    if (!may_replace(name, "Save File")) continue;
    auto file = std::make_unique<lx::LangFileWriter>(name);
    if (!file->failure()) return file;
    if (!retry_after(file->failure())) return nullptr;
  }
}

// The dialog opens in the folder of the project's language file; the current directory is the
// same afterwards, so that names relative to it keep their files. A language file that could not
// be read whole is reported, and no copy is made of the part that was read.
void CopyLangFileWindow::save_copy() {
  G::LANGFILEISOPEN = 0;
  Relate::LANGFILE().Close();
  language_file_open_ = false;
  if (const int failure = process_->failure()) {
    if (process_->failure_told()) return;
    rt::set_error(failure, G::LANGFILE.clipped());
    Frame().Errors().FileError(fw::Msg::ReadFailed, G::LANGFILE.clipped());
    return;
  }
  const std::string remembered = rt::PATH();
  const std::string project_file = std::filesystem::absolute(rt::native_path(G::LANGFILE.clipped())).string();
  rt::SETPATH(lx::EXTRACTPATH(G::LANGFILE.clipped()));
  std::string name;
  if (const auto file = ask_new_file(name, project_file)) write(*file, name);
  rt::SETPATH(remembered);
}

// Every entry read, with a blank translation; an entry whose key the new file holds already is
// passed over. A failure is reported once and leaves no file behind.
void CopyLangFileWindow::write(lx::LangFileWriter& file, std::string_view name) {
  window_.set(rt::PROP::Text, LXTrn.TRANSLATE("Saving File"));
  window_[progress_.user_string()].set(rt::PROP::Text, name);
  window_.set_value(progress_.bar(), "0");
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (file.add(entries_[i]) == lx::AddResult::Failed) break;
    window_.set_value(progress_.bar(), std::to_string(lx::percent_of(static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(entries_.size()))));
  }
  entries_.clear();
  if (!file.failure() && file.commit()) {
    G::LANGFILEISOPEN = 1;
    return;
  }
  report_write_failure(name, file.failure());
}

}  // namespace

void CopyLangFile() {
  if (lx::OkCancel("This procedure will create a new Language Translation File (LTF).", "Create New File",
                   QuestionIcon, OkDefault) != rt::BUTTON::OK) {
    fw::GLOBALRESPONSE() = fw::Response::Cancelled;
    return;
  }
  CopyLangFileWindow().Run();
}

}  // namespace lxsm::PRO
