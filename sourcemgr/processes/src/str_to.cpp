// PRO:StrTo: an STR file (G:STRINGS) exported to a TYP file (kind 1), to a TRN group in the
// paired layout (kind 3), or merged into another STR file (kind 2). The entries are first read
// into a list in order of their source texts, without two of one text; the target is written
// from that list when the window ends.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "converter_window.h"
#include "converters.h"
#include "fw/constants.h"
#include "lx/file_kinds.h"
#include "lx/record_translation_files.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"

namespace lxsm::PRO {

namespace {

class StrToWindow : public ConverterWindow {
 public:
  StrToWindow(std::string name, std::string_view kind)
      : ConverterWindow("PRO:StrTo", "Progress..."), name_(std::move(name)), kind_(lx::file_kind_of(kind)) {}

 protected:
  bool OpenFiles() override {
    const std::string source_name = G::STRINGS.str();
    source_ = std::make_unique<lx::StrFileReader>(source_name);
    if (source_->failure()) return open_failed(source_name, source_->failure());
    if (!kind_) return false;
    // A merge's target is made once its source is read and closed.
    if (kind_ != lx::FileKind::Str) target_ = make_target();
    if (target_ && target_->failure()) {
      report(fw::Msg::OpenFailed, target_name(), target_->failure());
      target_.reset();
      return false;
    }
    if (source_->records() != 0) return true;
    Frame().Errors().Throw(fw::Msg::NoRecords);
    return false;
  }

  // A source text already in the list keeps its first replacement.
  bool TakeRecord() override {
    std::optional<lx::TranslationEntry> entry = source_->next();
    if (!entry) return end_of_source(G::STRINGS.str(), source_->failure());
    entries_.try_emplace(entry->lookup.str(), entry->replacement);
    return true;
  }

  int Percent() override { return source_ ? source_->percent() : 0; }

  void CloseFiles() override {
    source_.reset();
    if (read_failed()) return;
    if (kind_ == lx::FileKind::Str) G::STRINGS = name_;  // names the target from now on
    // An empty list adds nothing, not even an empty TRN group.
    if (entries_.empty()) return;
    if (kind_ == lx::FileKind::Str) target_ = make_target();
    if (!target_) return;
    for (const auto& [source, replacement] : entries_)
      if (!write(source, replacement)) return;
    if (!target_->commit()) report_unwritten();
  }

 private:
  bool write(const std::string& source, const rt::text<255>& replacement) {
    lx::TranslationEntry entry;
    entry.lookup = source;
    entry.replacement = replacement;
    if (kind_ == lx::FileKind::Typ) entry.entry_type = entry_type_of(source);
    if (add_entry(*target_, entry, kind_ == lx::FileKind::Typ ? Access::LANGFILE() : Access::STRINGS())) return true;
    report_unwritten();
    return false;
  }

  void report_unwritten() { report(fw::Msg::InsertFailed, target_name(), target_->failure()); }

  // The merge target's name is this run's own.
  std::string target_name() const { return kind_ == lx::FileKind::Str ? name_ : name_of_kind(*kind_).str(); }

  std::unique_ptr<lx::TranslationWriter> make_target() const {
    return lx::make_writer(*kind_, target_name(), target_write_mode(target_name()), name_, lx::TrnLayout::Pairs);
  }

  std::string name_;
  std::optional<lx::FileKind> kind_;  // of the target
  std::unique_ptr<lx::StrFileReader> source_;
  std::unique_ptr<lx::TranslationWriter> target_;
  // Source text (trailing blanks aside, letter case counting) and its replacement.
  std::map<std::string, rt::text<255>> entries_;
};

}  // namespace

void StrTo(std::string name, std::string kind) { StrToWindow(std::move(name), kind).Run(); }

}  // namespace lxsm::PRO
