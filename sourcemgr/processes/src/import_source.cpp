// PRO:ImportSource: the user-interface texts of one Clarion text file (source, include, template,
// exported application, translation group) harvested into the project's language file (kind 1)
// or a string file (kind 2), behind a progress window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "fw/constants.h"
#include "lx/hot_keys.h"
#include "lx/path_tools.h"
#include "lxsm/field_highlighter.h"
#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/harvest.h"
#include "lxsm/harvest_logs.h"
#include "lxsm/harvest_process.h"
#include "lxsm/library_window.h"
#include "lxsm/processes.h"
#include "lxsm/source_lines.h"
#include "lxsm/source_recognition.h"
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
  const StoreFailures& Failures() const { return failures_; }

 protected:
  int Open() override;
  void SetupObjects() override;
  int Kill() override;

 private:
  void set_up_labels();
  void store(fw::FileManager& file, std::string key);

  std::uint8_t kind_;
  rt::Window window_{"Processing Records"};
  ProgressControls controls_;
  SourceParsers parsers_;
  std::string line_;
  std::unique_ptr<ImportProcess> process_;
  kqSelect highlighter_;
  bool files_open_ = false;
  std::int64_t added_ = 0;
  std::unordered_set<std::string> met_;  // keys this import tried to store
  StoreFailures failures_;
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
  controls_ = build_progress_window(window_, {}, true);
  CancelControl = controls_.cancel;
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
  files_open_ = true;
  if (kind_ == 1) rt::STREAM(LANGFILE);
  set_up_labels();
  log_import_started(G::SOU);
  window_[controls_.user_string].set(rt::PROP::Text, lx::EXTRACTNAME(G::SOU));
  const int level = LibraryWindow::Open();
  window_.set(rt::PROP::Width, window_.get_number(rt::PROP::Width) + 62);
  return level;
}

void ImportSourceWindow::SetupObjects() {
  window_.set(rt::PROP::Timer, 10);
  process_ = std::make_unique<ImportProcess>(*this);
  process_->Init(*this, Access::SOURCEFILE(), controls_.thermometer, controls_.percent, controls_.cancel);
  AddItem(*process_);
  highlighter_.INIT("lxsmp");
  AddItem(highlighter_);
}

int ImportSourceWindow::Kill() {
  parsers_.kill();
  if (files_open_) {
    if (kind_ == 1 || kind_ == 2) {
      rt::RecordFile& target = kind_ == 1 ? static_cast<rt::RecordFile&>(LANGFILE) : STRINGS;
      rt::FLUSH(target);
      if (rt::ERRORCODE() != 0) failures_.lost(added_, rt::ERROR());
    }
  }
  return LibraryWindow::Kill();
}

void ImportSourceWindow::TakeSourceRecord() {
  const ReadNextRecord read_next = [this] { return process_->ReadContinuation(); };
  if (!LogicalLine(SOURCEFILE.record().STR.padded(), line_, line_capacity, read_next)) return;
  const bool extract_pictures = (PROJECTS->FLAGS & ProjectFlag::ExtractPictures) != 0;
  Recognise(parsers_, line_, extract_pictures,
            [this](std::string_view text, std::string_view type) { AddSourceEntry(text, type); });
}

// The framework's silent insert: a duplicate is expected and dropped; any other failure is
// counted, to be reported once at the end. A key this import met already goes no further: it is
// in the file, or it failed and was counted (most texts of a source occur many times).
void ImportSourceWindow::store(fw::FileManager& file, std::string key) {
  if (!met_.insert(std::move(key)).second) return;
  if (file.TryInsert() == fw::Level::Benign)
    ++added_;
  else if (rt::ERRORCODE() != rt::err::DupKey)
    failures_.add(rt::ERROR());
}

void ImportSourceWindow::AddSourceEntry(std::string_view text, std::string_view entry_type) {
  if (rt::clip_view(text).empty()) return;
  if (kind_ == 1) {
    LANGFILE.clear();
    LANGFILE->ENTRYTYPE = is_toolbar_group(FILELIST->FILENAME) ? "ToolTip" : entry_type;
    std::string lookup(text.substr(0, text_width));
    ExpandCharCodes(parsers_.code, lookup);
    LANGFILE->LOOKUP = lookup;
    if (G::EXTRACTHOTKEYS && takes_hot_key(LANGFILE->ENTRYTYPE)) lx::EXTRACTHOTKEY(LANGFILE->LOOKUP, LANGFILE->LUHOTKEY);
    lookup = LANGFILE->LOOKUP.str();
    ExpandRepeats(lookup, text_width);
    LANGFILE->LOOKUP = lookup;
    store(Access::LANGFILE(), LANGFILE->LOOKUP.str() + '\0' + LANGFILE->ENTRYTYPE.str());
  } else if (kind_ == 2) {
    STRINGS.clear();
    std::string source(text);
    ExpandRepeats(source, text_width);
    STRINGS->SOURCE = source;
    store(Access::STRINGS(), STRINGS->SOURCE.str());
  }
}

}  // namespace

void ImportSource(std::uint8_t kind) {
  ImportSourceWindow window(kind);
  if (G::ISBATCH == 0 && !choose_source_file()) {
    fw::GLOBALRESPONSE() = fw::Response::Cancelled;
    return;
  }
  close_source_file();
  const MissingSourceNotMade reading;
  window.Run();
  report_store_failures(window.Failures(), kind == 2 ? G::STRINGS.str() : G::LANGFILE.str());
}

}  // namespace lxsm::PRO
