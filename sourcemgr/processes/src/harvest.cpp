/*
 * ImportTarget appends harvested entries to a TYP or STR file, and the other functions here
 * support the imports around it. Each store first checks the thread's harvest-run key set, so an
 * entry already met in the same target during the run never reaches the writer. Failures are
 * counted per target, then either shown at once or, in a batch, summed into one tally.
 */
#include "lxsmp/harvest.h"

#include "lx/path_tools.h"
#include "lx/record_translation_files.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/harvest_process.h"
#include "rt/text.h"
#include "rt/text_file.h"
#include "rt/ui_equates.h"

namespace lxsm {

// Each eight-character slot of the list, blanks included, is compared with the entry type's first
// eight characters upper-cased, so "MenuItem" matches the third slot.
bool takes_hot_key(std::string_view entry_type) {
  constexpr std::string_view slots = "TEXT    MENU    MENUITEM";
  const std::string slot = rt::UPPER(rt::LEFT(entry_type, 8));
  for (std::size_t at = 0; at < slots.size(); at += 8)
    if (slots.substr(at, 8) == slot) return true;
  return false;
}

bool is_toolbar_group(std::string_view file_name) {
  return rt::UPPER(lx::EXTRACTNAME(rt::clip_view(file_name))) == "ABTOOLBA.TRN";
}

void close_source_file() {
  while (Access::SOURCEFILE().UseCount() > 0) Access::SOURCEFILE().Close();
  rt::CLOSE(SOURCEFILE);
}

// Create stays cleared while this object lives, so opening a missing source fails instead of
// making an empty file; the destructor puts the saved flag back.
MissingSourceNotMade::MissingSourceNotMade() : made_(Access::SOURCEFILE().Create) {
  Access::SOURCEFILE().Create = false;
}

MissingSourceNotMade::~MissingSourceNotMade() { Access::SOURCEFILE().Create = made_; }

namespace {

std::unique_ptr<lx::TranslationWriter> appender(lx::FileKind kind, std::string_view name) {
  if (kind == lx::FileKind::Str) return std::make_unique<lx::StrFileAppender>(name);
  return std::make_unique<lx::LangFileAppender>(name);
}

}  // namespace

ImportTarget::ImportTarget(lx::FileKind kind, std::string name)
    : writer_(appender(kind, name)),
      name_(std::move(name)),
      keyed_by_type_(kind == lx::FileKind::Typ),
      run_(harvest_run()) {
  run_.meet_in(name_);
}

// The key is the clipped lookup, and in a TYP file it also takes a NUL and the clipped entry type,
// so one text under two entry types is stored twice in a TYP file but only once in an STR file.
void ImportTarget::store(const lx::TranslationEntry& entry) {
  key_.assign(entry.lookup.clipped());
  if (keyed_by_type_) key_.append(1, '\0').append(entry.entry_type.clipped());
  if (!run_.keys_met.insert(key_)) return;
  switch (writer_->add(entry)) {
    case lx::AddResult::Added:
      ++added_;
      break;
    case lx::AddResult::Duplicate:
      break;
    case lx::AddResult::Failed:
      failures_.add(writer_->failure().text);
      break;
  }
}

void ImportTarget::commit() {
  writer_->commit();
  // Entries counted as added but not written by the commit are lost; for example, 120 added and
  // 100 written give 20 lost.
  if (const std::int64_t lost = added_ - writer_->written(); lost > 0) failures_.lost(lost, writer_->failure().text);
  // The keys of entries that are not in the file are tried again by the run's next imports.
  if (failures_.count > 0) run_.keys_met.clear();
}

void ImportTarget::report() const { report_store_failures(failures_, name_); }

StoreFailures& batch_store_failures() {
  static StoreFailures failures;
  return failures;
}

void show_store_failures(const StoreFailures& failures, std::string_view file) {
  if (failures.count == 0) return;
  const std::string text = LXTrn.TRANSLATEWITHPARAMETERS("%1 entries could not be stored in %2.|%3",
                                                         std::to_string(failures.count), file, failures.error);
  LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Error"), rt::ICON::Exclamation);
}

void report_store_failures(const StoreFailures& failures, std::string_view file) {
  // In a batch, the latest error text replaces the earlier one.
  if (G::ISBATCH == 0) return show_store_failures(failures, file);
  if (failures.count == 0) return;
  StoreFailures& run = batch_store_failures();
  run.count += failures.count;
  run.error = failures.error;
}

}  // namespace lxsm
