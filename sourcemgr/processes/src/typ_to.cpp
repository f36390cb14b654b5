// PRO:TypTo: a TYP file (G:LANGFILE) exported to an STR file (kind 2), to a TRN group in the
// paired layout (kind 3), or merged into another TYP file (kind 1).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "converter_window.h"
#include "converters.h"
#include "fw/constants.h"
#include "lx/file_kinds.h"
#include "lx/hot_keys.h"
#include "lx/record_translation_files.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/native_path.h"
#include "rt/ui_equates.h"

namespace lxsm::PRO {

namespace {

class TypToWindow : public ConverterWindow {
 public:
  TypToWindow(std::string name, std::string_view kind)
      : ConverterWindow("PRO:TypTo", "Progress..."), name_(std::move(name)), kind_(lx::file_kind_of(kind)) {}

  int Init() override {
    const int level = ConverterWindow::Init();
    if (level == fw::Level::Benign && kind_ == lx::FileKind::Typ && reading()) ask_remove_duplicates();
    return level;
  }

 protected:
  bool OpenFiles() override {
    const std::string source_name = G::LANGFILE.str();
    source_ = std::make_unique<lx::LangFileReader>(source_name);
    if (source_->failure()) return open_failed(source_name, source_->failure());
    if (!kind_) return false;
    target_ = lx::make_writer(*kind_, target_name(), target_write_mode(target_name()), name_, lx::TrnLayout::Pairs);
    if (target_->failure()) {
      report_target_failure(fw::Msg::OpenFailed);
      return false;
    }
    if (source_->records() != 0) return true;
    Frame().Errors().Throw(fw::Msg::NoRecords);  // the target is still written: a TRN group of none
    return false;
  }

  bool TakeRecord() override {
    std::optional<lx::TranslationEntry> entry = source_->next();
    if (!entry) return end_of_source(G::LANGFILE.str(), source_->failure());
    if (kind_ == lx::FileKind::Typ) return merge(*entry);
    if (!entry->lookup_hot_key.blank()) {
      lx::INSERTHOTKEY(entry->lookup, entry->lookup_hot_key);
      if (!entry->replacement_hot_key.blank()) lx::INSERTHOTKEY(entry->replacement, entry->replacement_hot_key);
    }
    if (add_entry(*target_, *entry, Access::STRINGS())) return true;
    report_target_failure(fw::Msg::InsertFailed);
    return false;
  }

  int Percent() override { return source_ ? source_->percent() : 0; }

  // The source loses its duplicates only once the merge target holds them, and only when the
  // rest of it was read whole.
  void CloseFiles() override {
    const bool written = target_ && !read_failed() && !target_->failure() && target_->commit();
    if (target_ && !written && !stopped()) report_target_failure(fw::Msg::InsertFailed);
    const bool kept = kept_ && written && keep_rest_of_source();
    source_.reset();
    if (kept && !kept_->commit()) report(fw::Msg::DeleteFailed, G::LANGFILE.str(), kept_->failure());
  }

 private:
  void ask_remove_duplicates() {
    // A file merged into itself holds every entry already: removing them would empty it.
    std::error_code same_error;
    if (std::filesystem::equivalent(rt::native_path(name_), rt::native_path(G::LANGFILE.str()), same_error)) return;
    const int answer =
        LXTrn.MESSAGE(LXTrn.TRANSLATE("Would you like to remove duplicates from the source file"),
                    LXTrn.TRANSLATE("Remove Duplicates"), rt::ICON::Asterisk, rt::BUTTON::YES + rt::BUTTON::NO);
    if (answer != rt::BUTTON::YES) return;
    // The entries the merge does not remove are written back to the source as a whole new file.
    kept_ = std::make_unique<lx::LangFileWriter>(G::LANGFILE.str());
    if (kept_->failure()) {
      report(fw::Msg::DeleteFailed, G::LANGFILE.str(), kept_->failure());
      kept_.reset();
    }
  }

  // Every field copied, hot keys and entry type included. An entry the target holds already is
  // left out of it, and out of the source when duplicates are removed.
  bool merge(const lx::TranslationEntry& entry) {
    const lx::AddResult added = target_->add(entry);
    if (added == lx::AddResult::Failed) {
      report_target_failure(fw::Msg::InsertFailed);
      return false;
    }
    if (kept_ && added == lx::AddResult::Added && kept_->add(entry) == lx::AddResult::Failed) {
      report(fw::Msg::DeleteFailed, G::LANGFILE.str(), kept_->failure());
      kept_.reset();
      return false;
    }
    return true;
  }

  // After a Cancel the entries not read stay in the source. False when the rest could not be read
  // (reported) or kept.
  bool keep_rest_of_source() {
    while (std::optional<lx::TranslationEntry> entry = source_->next())
      if (kept_->add(*entry) == lx::AddResult::Failed) return false;
    return !source_->failure() || end_of_source(G::LANGFILE.str(), source_->failure());
  }

  // The merge target's name is this run's own.
  std::string target_name() const { return kind_ == lx::FileKind::Typ ? name_ : name_of_kind(*kind_).str(); }

  // One message for a target that cannot be opened or written; the run stops there.
  void report_target_failure(int error_id) {
    const lx::FileFailure& failure = target_->failure();
    if (kind_ == lx::FileKind::Typ) {
      LXTrn.MESSAGE(LXTrn.TRANSLATE("Error adding source: ") + failure.text, LXTrn.TRANSLATE("Add Error"));
    } else {
      report(error_id, target_name(), failure);
    }
    stop();
  }

  std::string name_;
  std::optional<lx::FileKind> kind_;  // of the target
  std::unique_ptr<lx::LangFileReader> source_;
  std::unique_ptr<lx::TranslationWriter> target_;
  std::unique_ptr<lx::LangFileWriter> kept_;  // the source without the duplicates removed
};

}  // namespace

void TypTo(std::string name, std::string kind) { TypToWindow(std::move(name), kind).Run(); }

}  // namespace lxsm::PRO
