#include "lxta/sync_dictionary.h"

#include <string>

#include "fw/constants.h"
#include "lx/error_class.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/lang_file_view.h"
#include "lxta/operation_progress.h"
#include "rt/date_time.h"
#include "rt/errors.h"
#include "rt/message.h"
#include "rt/record_file.h"

namespace lxta {

namespace {

lx::DictFileRecord& dictionary() { return DictFile().record(); }

// Both sides of a lookup text that the dictionary and the file translate differently.
void add_conflict(SyncQueue& conflicts, std::size_t position) {
  const lx::DictFileRecord& record = dictionary();
  conflicts.LOOKUP = record.LOOKUP;
  conflicts.REPLACEMENT = record.REPLACEMENT;
  conflicts.LANGUAGE = record.LANGUAGE;
  conflicts.LUHOTKEY = record.LUHOTKEY;
  conflicts.REPHOTKEY = record.REPHOTKEY;
  conflicts.ADDED = record.ADDED;
  conflicts.SYNCFIELD = LangFileQueue.REPLACEMENT;
  conflicts.SYNCFIELDHOTKEY = LangFileQueue.REPHOTKEY;
  conflicts.DICTPOSITION = rt::POSITION(DictFile());
  conflicts.LANGPOINTER = static_cast<std::int32_t>(position);
  conflicts.ADD();
}

// The dictionary's translation into the entry at `position`, which has none. (Storing an entry
// of the list in memory cannot fail.)
void fill_entry(std::size_t position) {
  LangFileQueue.REPLACEMENT = dictionary().REPLACEMENT;
  LangFileQueue.REPHOTKEY = dictionary().REPHOTKEY;
  store_translation(position);
  G::LangFileChanged = 1;
}

// The entry's translation as a new dictionary record of the language, added today. False when
// the dictionary could not take it (a record of its key already there is no failure: the key
// says it may be added only once).
bool add_record(const std::string& language) {
  fw::FileManager& file = Access().DictFile;
  file.PrimeRecord();
  lx::DictFileRecord& record = dictionary();
  record.LANGUAGE = language;
  record.LOOKUP = LangFileQueue.LOOKUP;
  record.LUHOTKEY = LangFileQueue.LUHOTKEY;
  record.REPLACEMENT = LangFileQueue.REPLACEMENT;
  record.REPHOTKEY = LangFileQueue.REPHOTKEY;
  record.ADDED = rt::TODAY();
  return file.TryInsert() == fw::Level::Benign || rt::ERRORCODE() == rt::err::DupKey;
}

// The first failure of the dictionary in a pass: the framework's file message that tells it and
// the runtime's error at the time.
struct DictionaryFailure {
  int message = 0;
  int code = 0;

  static DictionaryFailure now(int message) { return {message, rt::ERRORCODE()}; }
  explicit operator bool() const { return message != 0; }
  void report() const {
    rt::set_error(code, DictFile().name());
    lx::GlobalErrors.FileError(message, DictFile().name());
  }
};

// One pass over the entries shown: fills, additions and conflicts. The pass stops at the first
// record the dictionary cannot read or take; the additions are committed at the end in one
// transaction. False, after one message, when the dictionary failed.
bool synchronise(const std::string& language, SyncQueue& conflicts) {
  fw::FileManager& file = Access().DictFile;
  OperationProgress progress("Dictionary Consolidation", static_cast<std::int64_t>(LangFileQueue.RECORDS()));
  rt::STREAM(DictFile());
  DictionaryFailure failure;
  if (rt::ERRORCODE() != 0) failure = DictionaryFailure::now(fw::Msg::InsertFailed);
  for (std::size_t position = 1; !failure && LangFileQueue.GET(position); ++position) {
    progress.step();
    dictionary().LANGUAGE = language;
    dictionary().LOOKUP = LangFileQueue.LOOKUP;
    const bool found = file.TryFetch("LOOKUPKEY") == fw::Level::Benign;
    if (!found && rt::ERRORCODE() != rt::err::NoRecord) {
      failure = DictionaryFailure::now(fw::Msg::ReadFailed);
    } else if (found && !dictionary().REPLACEMENT.blank() && LangFileQueue.REPLACEMENT.blank()) {
      fill_entry(position);
    } else if (found && dictionary().REPLACEMENT != LangFileQueue.REPLACEMENT) {
      add_conflict(conflicts, position);
    } else if (!found && !LangFileQueue.REPLACEMENT.blank() && !add_record(language)) {
      failure = DictionaryFailure::now(fw::Msg::InsertFailed);
    }
  }
  rt::FLUSH(DictFile());
  if (!failure && rt::ERRORCODE() != 0) failure = DictionaryFailure::now(fw::Msg::InsertFailed);
  if (failure) failure.report();
  return !failure;
}

}  // namespace

void SyncDictionary() {
  if (G::SLANGUAGE.blank()) {
    rt::MESSAGE("Please select a langauge from the language selection menu item.", "No Language Code Selected",
                rt::ICON::Exclamation);
    return;
  }
  const std::string code = G::SLANGUAGE.str();
  if (lx::LXTrn.MESSAGE(
          rt::CLIP(lx::LXTrn.TRANSLATEWITHPARAMETERS(
              "This procedure syncronizes the translation file with the dictionary file using \"%1\" as the language "
              "code.  You may selectively replace any conflicting translations at the end of the process.",
              code)),
          rt::CLIP(lx::LXTrn.TRANSLATEWITHPARAMETERS("%1 Dictionary Sync", code)), rt::ICON::Asterisk,
          rt::BUTTON::OK + rt::BUTTON::CANCEL, rt::BUTTON::OK) == rt::BUTTON::CANCEL)
    return;
  fw::RelationManager& relate = Access().RelateDictFile;
  const bool opened = relate.Open() == fw::Level::Benign;
  SyncQueue dictionary_side;
  SyncQueue file_side;
  if (opened && G::DictFileOpen && G::LangFileLoaded) {
    if (synchronise(rt::LOWER(code), dictionary_side) && dictionary_side.RECORDS() > 0)
      SyncConflicts(dictionary_side, file_side);
  }
  if (opened) relate.Close();
}

}  // namespace lxta
