// PRO:ImportSource: the user-interface texts of one Clarion text file (source, include, template,
// exported application, translation group) harvested into the project's language file (kind 1)
// or a string file (kind 2), behind a progress window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fw/constants.h"
#include "lx/hot_keys.h"
#include "lx/path_tools.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/harvest.h"
#include "lxsmp/harvest_logs.h"
#include "lxsmp/harvest_process.h"
#include "lxsmp/processes.h"
#include "lxsmp/source_lines.h"
#include "lxsmp/source_recognition.h"
#include "rt/accept.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/paths.h"

namespace lxsm::PRO {

namespace {

constexpr std::size_t line_capacity = 3000;
constexpr std::size_t text_width = 255;

// Interactive: the user chooses the source file, which must open. False when the user gives up.
bool choose_source_file() {
  if (G::TXTISUSED) G::TXTISUSED = 0;
  close_source_file();
  rt::SETPATH(lx::EXTRACTPATH(G::SOU));
  for (;;) {
    std::string name = G::SOU.str();
    if (!rt::FILEDIALOG(LXTrn.TRANSLATE("Open Source File"), name, "TXA|*.txa|CLW|*.clw|TPW|*.tpw|TPL|*.tpl|All|*.*",
                        rt::FileDialogFlag::KeepDir | rt::FileDialogFlag::LongName))
      return false;
    rt::CLOSE(SOURCEFILE);
    G::SOU = name;
    rt::OPEN(SOURCEFILE, rt::ReadWrite | rt::DenyNone);
    if (rt::ERRORCODE() == 0) {
      // Its manager opens it again with the other files.
      rt::CLOSE(SOURCEFILE);
      G::TXTISUSED = 1;
      return true;
    }
    const std::string text = LXTrn.TRANSLATE("An error occured opening this file") + "||" +
                             std::to_string(rt::ERRORCODE()) + " " + rt::CLIP(rt::ERROR());
    if (LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Open Error"), rt::ICON::None,
                      rt::BUTTON::RETRY + rt::BUTTON::CANCEL, rt::BUTTON::RETRY) != rt::BUTTON::RETRY)
      return false;
  }
}

class ImportProcess;

class ImportSourceWindow : public LibraryWindow {
 public:
  explicit ImportSourceWindow(std::uint8_t kind);
  ~ImportSourceWindow() override;

  // Stores one harvested text with its entry type.
  void AddSourceEntry(std::string_view text, std::string_view entry_type);
  void TakeSourceRecord();
  // Reports the entries that could not be stored (none when the window did not run).
  void ReportFailures() const;

 protected:
  int Open() override;
  void SetupObjects() override;
  int Kill() override;

 private:
  void set_up_labels();

  std::uint8_t kind_;
  rt::Window window_;
  lx::ProgressWindow progress_{window_, progress_layout("Processing Records", {}, true)};
  SourceParsers parsers_;
  std::string line_;
  lx::TranslationEntry entry_;  // the entry being stored, and the text it is made of
  std::string text_;
  std::unique_ptr<ImportProcess> process_;
  kqSelect highlighter_;
  std::optional<ImportTarget> target_;  // kind 1 or 2, while the files are open
};

// The record loop: each read of the loop is logged first; the reads that join continued lines
// go through the process's own read, unlogged.
class ImportProcess : public HarvestProcess {
 public:
  explicit ImportProcess(ImportSourceWindow& window) : window_(window) {}

  int Next() override {
    log_.write(++records_);
    return HarvestProcess::Next();
  }
  int TakeRecord() override {
    window_.TakeSourceRecord();
    return fw::Level::Benign;
  }
  std::optional<std::string_view> ReadContinuation() {
    if (HarvestProcess::Next() != fw::Level::Benign) return std::nullopt;
    return SOURCEFILE.record().STR.padded();
  }

 private:
  ImportSourceWindow& window_;
  RecordLog log_;
  std::int64_t records_ = 0;
};

ImportSourceWindow::ImportSourceWindow(std::uint8_t kind)
    : LibraryWindow(LXSMP::frame(), "PRO:ImportSource", window_), kind_(kind) {
  parsers_.set_up();
  CancelControl = progress_.cancel();
  AddFile(Relate::CTL());
  AddFile(Relate::CODES());
  AddFile(Relate::LABELS());
  AddFile(Relate::LANGFILE());
  AddFile(Relate::SOURCEFILE());
  if (kind_ == 2) AddFile(Relate::STRINGS());
}

ImportSourceWindow::~ImportSourceWindow() = default;

void ImportSourceWindow::set_up_labels() {
  LABELS.clear();
  const rt::Key by_label = LABELS.key("KLABEL");
  rt::SET(by_label, by_label);
  for (rt::NEXT(LABELS); rt::ERRORCODE() == 0; rt::NEXT(LABELS))
    parsers_.take_user_label(LABELS->LABEL.clipped(), LABELS->FLAGS, LABELS->TYPE.view());
  if (rt::ERRORCODE() != rt::err::RecordNotAvailable) Frame().Errors().FileError(fw::Msg::ReadFailed, "LABELS");
  if (!(PROJECTS->FLAGS & ProjectFlag::ExtractPictures)) parsers_.forget_pictures();
}

int ImportSourceWindow::Open() {
  if (kind_ == 1) target_.emplace(lx::FileKind::Typ, G::LANGFILE.str());
  if (kind_ == 2) target_.emplace(lx::FileKind::Str, G::STRINGS.str());
  set_up_labels();
  log_import_started(G::SOU);
  window_[progress_.user_string()].set(rt::PROP::Text, lx::EXTRACTNAME(G::SOU));
  const int level = LibraryWindow::Open();
  window_.set(rt::PROP::Width, window_.get_number(rt::PROP::Width) + 62);
  return level;
}

void ImportSourceWindow::SetupObjects() {
  window_.set(rt::PROP::Timer, 10);
  process_ = std::make_unique<ImportProcess>(*this);
  process_->Init(*this, Access::SOURCEFILE(), progress_.bar(), progress_.percent(), progress_.cancel());
  AddItem(*process_);
  highlighter_.INIT("lxsmp");
  AddItem(highlighter_);
}

int ImportSourceWindow::Kill() {
  parsers_.kill();
  if (target_) target_->commit();
  return LibraryWindow::Kill();
}

void ImportSourceWindow::ReportFailures() const {
  if (target_) target_->report();
}

void ImportSourceWindow::TakeSourceRecord() {
  const ReadNextRecord read_next = [this] { return process_->ReadContinuation(); };
  if (!LogicalLine(SOURCEFILE.record().STR.padded(), line_, line_capacity, read_next)) return;
  const bool extract_pictures = (PROJECTS->FLAGS & ProjectFlag::ExtractPictures) != 0;
  Recognise(parsers_, line_, extract_pictures,
            [this](std::string_view text, std::string_view type) { AddSourceEntry(text, type); });
}

// The framework's silent insert: a duplicate is dropped; any other failure is counted, to be
// reported once at the end.
void ImportSourceWindow::AddSourceEntry(std::string_view text, std::string_view entry_type) {
  if (rt::clip_view(text).empty() || !target_) return;
  if (kind_ == 1) {
    entry_.entry_type = is_toolbar_group(FILELIST->FILENAME) ? "ToolTip" : entry_type;
    entry_.lookup_hot_key.clear();
    text_.assign(text.substr(0, text_width));
    ExpandCharCodes(parsers_.code, text_);
    entry_.lookup = text_;
    if (G::EXTRACTHOTKEYS && takes_hot_key(entry_.entry_type)) lx::EXTRACTHOTKEY(entry_.lookup, entry_.lookup_hot_key);
    text_.assign(entry_.lookup.clipped());
  } else {
    text_.assign(text);
  }
  ExpandRepeats(text_, text_width);
  entry_.lookup = text_;
  target_->store(entry_);
}

}  // namespace

void ImportSource(std::uint8_t kind) {
  if (G::ISBATCH == 0) start_harvest_run();
  ImportSourceWindow window(kind);
  if (G::ISBATCH == 0 && !choose_source_file()) {
    fw::GLOBALRESPONSE() = fw::Response::Cancelled;
    return;
  }
  close_source_file();
  const MissingSourceNotMade reading;
  window.Run();
  window.ReportFailures();
}

}  // namespace lxsm::PRO
