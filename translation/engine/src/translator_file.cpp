// Opening the translation file, loading it into the cache in timed batches behind a progress
// window, the cache entries, the export of the texts not found and the key rebuild.
#include <chrono>
#include <optional>

#include "load_progress.h"
#include "lx/record_translation_files.h"
#include "lx/translator.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/record_file.h"

namespace lx {

namespace {

constexpr std::string_view open_log = ".\\KQLXErr.LOG";
constexpr int budget_hundredths = 100;

int hundredths_since(std::chrono::steady_clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(rt::now() - start).count() / 10);
}

// Hands the reader's entries (`total` of them) to `take` in batches, one batch per timer event of
// the progress window: the batch doubles while an event's work stays under 80% of the budget, goes
// on in the same event under 50% and halves over 150%. The end of the file ends the load, and so
// does a read error.
template <class Take>
void load_in_batches(TranslationReader& reader, std::int64_t total, LoadProgress& progress, Take take) {
  std::int64_t batch = 1;
  std::int64_t count = 0;
  bool at_end = false;
  progress.open();
  while (!at_end && progress.next_timer()) {
    const std::int64_t first = count;
    const auto started = rt::now();
    for (;;) {
      while (count - first < batch) {
        const std::optional<TranslationEntry> entry = reader.next();
        if (!entry) {
          at_end = true;
          break;
        }
        take(*entry);
        ++count;
        progress.show(count, total);
      }
      if (at_end) break;
      const int elapsed = hundredths_since(started);
      if (5 * elapsed < 4 * budget_hundredths) batch *= 2;
      if (2 * elapsed < budget_hundredths) continue;
      if (2 * elapsed > 3 * budget_hundredths && batch > 1) batch /= 2;
      break;
    }
  }
}

}  // namespace

void LXSTRCT::log_open(std::string_view value) {
  rt::PUTINI("File Error", "File Open Error", value, open_log);
}

// The outcome of a load's read, beside the open's: a file that did not read whole is named with
// the error, and is not written into at export (its texts not found would join a damaged file).
void LXSTRCT::note_read(const std::string& name, const FileFailure& failure) {
  if (failure) {
    unread_file_ = name;
    rt::PUTINI("File Error", "File Read Error",
               name + ": Error " + std::to_string(failure.code) + ": " + failure.text, open_log);
    return;
  }
  if (name == unread_file_) unread_file_.clear();
  rt::PUTINI("File Error", "File Read Error", "None: " + name, open_log);
}

std::uint8_t LXSTRCT::OPENFILE(LangFile& file) {
  rt::CLOSE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  const int opened = rt::ERRORCODE();
  if (opened == 0 || opened == rt::err::IsOpen) {
    log_open("None: " + file.name());
    return 0;
  }
  if (!rt::nothing_to_open(file, opened)) {
    log_open(file.name() + ": " + rt::ERROR());
    return 1;
  }
  std::uint8_t result = 0;
  rt::CREATE(file);
  if (rt::ERRORCODE() != 0) {
    log_open(file.name() + ": " + rt::ERROR());
    result = 1;
  }
  rt::OPEN(file, rt::ReadWrite | rt::DenyWrite);
  log_open(file.name() + ": " + rt::ERROR());
  return rt::ERRORCODE() != 0 ? 1 : result;
}

void LXSTRCT::LOADFILE() {
  LoadProgress progress;
  if (OFFFLAG) return;
  SETFILENAMEVARIABLES();
  if (!INITIALIZED || !FILE || OPENFILE(*FILE) != 0) return;
  rt::CriticalSection::Guard guard(CRITSECT);
  // The records through the reader of the file's kind, as one snapshot: the load holds the object,
  // so nothing it could show changes meanwhile.
  {
    LangFileReader reader(FILE->name(), file_owner_.clipped());
    if (const std::int64_t total = reader.records(); total != 0) {
      if (total > 0) reserve_replacements(static_cast<std::size_t>(total));
      load_in_batches(reader, total, progress, [this](const TranslationEntry& entry) {
        put_entry(FILE->record(), entry);
        LOADRECORD();
      });
    }
    note_read(FILE->name(), reader.failure());
  }
  rt::CLOSE(*FILE);
  progress.close();
}

void LXSTRCT::EXPORTQUEUE(const NotFoundList& queue) {
  if (!EXPORTFLAG || !EXPORTFILE || EXPORTFILE->name() == unread_file_) return;
  rt::CLOSE(*EXPORTFILE);
  if (OPENFILE(*EXPORTFILE) != 0) return;
  rt::CriticalSection::Guard guard(CRITSECT);
  const rt::Key key = EXPORTFILE->key("LOOKUPKEY");
  rt::STREAM(*EXPORTFILE);
  for (const NotFound& entry : queue) {
    FILLEXPORTRECORD(entry);
    rt::GET(*EXPORTFILE, key);
    if (rt::ERRORCODE() == 0) continue;
    rt::ADD(*EXPORTFILE);
    if (rt::ERRORCODE() != 0)
      rt::PUTINI("File Error", "File Export Error", "Error exporting file " + rt::ERROR(),
                 open_log);
  }
  rt::FLUSH(*EXPORTFILE);
  rt::CLOSE(*EXPORTFILE);
}

void LXSTRCT::REBUILDKEYS() {
  const auto rebuild = [](LangFile& file) {
    rt::CLOSE(file);
    rt::OPEN(file, rt::ReadWrite | rt::DenyWrite);
    rt::SEND(file, "FULLBUILD=on");
    rt::BUILD(file);
    rt::CLOSE(file);
  };
  if (FILE) rebuild(*FILE);
  if (EXPORTFILE && EXPORTFILE != FILE) rebuild(*EXPORTFILE);
}

std::uint8_t LXTYPPICCT::LOADRECORD() {
  rt::CriticalSection::Guard guard(CRITSECT);
  const LangFileRecord& record = FILE->record();
  const std::string_view translation = record.REPLACEMENT.clipped();
  if (translation.empty()) return 0;
  REPLQ.put(record.LOOKUP.clipped(), entry_type_of_name(record.ENTRYTYPE.padded()),
            {record.LUHOTKEY[0], translation, record.REPHOTKEY[0], true});
  INITIALIZED = 1;
  return 0;
}

std::uint8_t LXTYPPICCT::ADDREPLACEMENT(std::string_view source, std::string_view replacement) {
  const std::string_view translation = rt::clip_view(replacement);
  if (!INITIALIZED || translation.empty()) return 1;
  rt::CriticalSection::Guard guard(CRITSECT);
  REPLQ.put(rt::clip_view(source).substr(0, 255), ENTRYTYPE::String, {' ', translation, ' '});
  return 0;
}

void LXTYPPICCT::reserve_replacements(std::size_t entries) {
  rt::CriticalSection::Guard guard(CRITSECT);
  REPLQ.reserve(REPLQ.size() + entries);
}

void LXTYPPICCT::FREEREPLACEMENTS() {
  rt::CriticalSection::Guard guard(CRITSECT);
  REPLQ.clear();
}

void LXTYPPICCT::EXPORT() {
  if (OFFFLAG) return;
  // Without a load, nothing has named the file yet: the texts go to the bound translation file
  // rather than being lost to an open of a blank name.
  if (file_name_.blank()) SETFILENAMEVARIABLES();
  if (EXPORTFULLPATH.bound()) file_name_ = EXPORTFULLPATH.clipped();
  if (EXPORTOWNER.bound()) file_owner_ = EXPORTOWNER.clipped();
  EXPORTQUEUE(NFQ);
}

void LXTYPPICCT::FILLEXPORTRECORD(const NotFound& entry) {
  LangFileRecord& record = EXPORTFILE->record();
  record.LOOKUP = entry.SOURCE;
  record.ENTRYTYPE = entry_type_name_of(entry.TYPE);
  record.LUHOTKEY = std::string_view(&entry.HOTKEY, 1);
  record.REPLACEMENT.clear();
  record.REPHOTKEY.clear();
}

}  // namespace lx
