#include "lx/record_translation_files.h"

namespace lx {

namespace {

// What differs between the record kinds: the layout, and how a record and an entry meet.
template <class R>
struct RecordKind;

template <>
struct RecordKind<LangFileRecord> {
  static const rt::Layout& layout() { return lang_file_layout(); }
  static TranslationEntry entry(const LangFileRecord& record) {
    TranslationEntry entry;
    entry.lookup = record.LOOKUP;
    entry.lookup_hot_key = record.LUHOTKEY;
    entry.replacement = record.REPLACEMENT;
    entry.replacement_hot_key = record.REPHOTKEY;
    entry.entry_type = record.ENTRYTYPE;
    return entry;
  }
  static void fill(LangFileRecord& record, const TranslationEntry& entry) { put_entry(record, entry); }
};

template <>
struct RecordKind<StrFileRecord> {
  static const rt::Layout& layout() { return str_file_layout(); }
  static TranslationEntry entry(const StrFileRecord& record) {
    TranslationEntry entry;
    entry.lookup = record.SOURCE;
    entry.replacement = record.REPLACEMENT;
    return entry;
  }
  static void fill(StrFileRecord& record, const TranslationEntry& entry) {
    record.SOURCE = entry.lookup;
    record.REPLACEMENT = entry.replacement;
  }
};

FileFailure thread_failure() { return {rt::ERRORCODE(), rt::ERROR()}; }

// The entry added as a record of the file; a writer's counts follow. Failed leaves the thread's
// error for the writer to take.
template <class R>
AddResult add_record(rt::File<R>& file, const TranslationEntry& entry, std::int64_t& written,
                     std::int64_t& duplicates) {
  file.clear();
  RecordKind<R>::fill(file.record(), entry);
  rt::ADD(file);
  switch (rt::ERRORCODE()) {
    case 0:
      ++written;
      return AddResult::Added;
    case rt::err::DupKey:
      ++duplicates;
      return AddResult::Duplicate;
    default:
      return AddResult::Failed;
  }
}

}  // namespace

void put_entry(LangFileRecord& record, const TranslationEntry& entry) {
  record.LOOKUP = entry.lookup;
  record.LUHOTKEY = entry.lookup_hot_key;
  record.REPLACEMENT = entry.replacement;
  record.REPHOTKEY = entry.replacement_hot_key;
  record.ENTRYTYPE = entry.entry_type;
}

template <class R>
RecordFileReader<R>::RecordFileReader(std::string_view name, std::string_view owner)
    : owner_(owner),
      file_(RecordKind<R>::layout(), rt::fixed_name(std::string(name)), {.owner = rt::name_of(owner_)}) {
  rt::OPEN(file_, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) {
    failure_ = thread_failure();
    return;
  }
  open_ = true;
  rt::SEND(file_, "QUICKSCAN=on");
  const std::int64_t counted = rt::RECORDS(file_);
  if (rt::ERRORCODE() == rt::err::BadFile) {
    // A file whose keys disagree with its records cannot count ahead: what can be read is read,
    // and the end of the scan tells the damage.
    records_ = -1;
    rt::SET(file_);
    return;
  }
  if (rt::ERRORCODE() != 0) {
    failure_ = thread_failure();
    return;
  }
  rt::SET(file_);
  if (counted == 0) {
    // A count of none that a record contradicts is a damaged key.
    rt::NEXT(file_);
    if (rt::ERRORCODE() != rt::err::RecordNotAvailable) {
      if (rt::ERRORCODE() == 0) {
        damaged();
      } else {
        failure_ = thread_failure();
      }
      return;
    }
    rt::SET(file_);
  }
  records_ = counted;
}

template <class R>
RecordFileReader<R>::~RecordFileReader() {
  if (open_) rt::CLOSE(file_);
}

template <class R>
std::optional<TranslationEntry> RecordFileReader<R>::next() {
  if (!open_ || failure_) return std::nullopt;
  rt::NEXT(file_);
  const int code = rt::ERRORCODE();
  if (code == 0) {
    ++read_;
    return RecordKind<R>::entry(file_.record());
  }
  if (code != rt::err::RecordNotAvailable) {
    failure_ = thread_failure();
  } else if (records_ < 0 || (read_ != records_ && read_ != rt::RECORDS(file_))) {
    // Neither the count at the start nor the count now (another handle may have written since):
    // records were passed over.
    damaged();
  }
  return std::nullopt;
}

template <class R>
void RecordFileReader<R>::damaged() {
  rt::set_error(rt::err::BadFile, file_.name());
  failure_ = thread_failure();
}

template <class R>
std::int64_t RecordFileReader<R>::records() {
  return records_;
}

template <class R>
int RecordFileReader<R>::percent() {
  return percent_of(read_, records());
}

template <class R>
RecordFileWriter<R>::RecordFileWriter(std::string_view target, std::string_view owner, WriteMode mode)
    : owner_(owner),
      target_(RecordKind<R>::layout(), rt::fixed_name(std::string(target)), {.owner = rt::name_of(owner_)}),
      beside_(RecordKind<R>::layout(), rt::fixed_name(rt::name_beside(target_)),
              rt::RecordFileOptions{.owner = rt::name_of(owner_), .new_file_beside = true}) {
  if (rt::clip_view(target).empty()) {
    failure_ = {rt::err::BadName, std::string(rt::error_text(rt::err::BadName))};
    return;
  }
  if (!beside_.start(rt::ReadWrite | rt::DenyWrite) || !hold_target()) {
    fail();
  } else if (mode == WriteMode::Append) {
    copy_earlier_entries(target);
  }
}

template <class R>
RecordFileWriter<R>::~RecordFileWriter() {
  rt::CLOSE(target_);
}

// The target's write lock, taken as a STREAM takes it (waiting for a writer at work). False, with
// the thread's error, when it stays taken (32). A target the driver cannot write in place (none
// yet, not a record file of this layout, one this process may not write) is not held.
template <class R>
bool RecordFileWriter<R>::hold_target() {
  rt::OPEN(target_, rt::ReadWrite | rt::DenyNone);
  if (rt::ERRORCODE() == 0) rt::STREAM(target_);
  if (rt::ERRORCODE() == rt::err::IsLocked) return false;
  if (rt::ERRORCODE() != 0) rt::CLOSE(target_);
  return true;
}

template <class R>
void RecordFileWriter<R>::copy_earlier_entries(std::string_view target) {
  RecordFileReader<R> earlier(target, owner_);
  if (earlier.failure().code == rt::err::NoFile) return;
  while (std::optional<TranslationEntry> entry = earlier.next()) {
    beside_.file().clear();
    RecordKind<R>::fill(beside_.file().record(), *entry);
    rt::ADD(beside_.file());
    if (rt::ERRORCODE() != 0) return fail();
  }
  if (earlier.failure()) {
    failure_ = earlier.failure();
    beside_.discard();
  }
}

template <class R>
AddResult RecordFileWriter<R>::add(const TranslationEntry& entry) {
  if (!beside_.open()) return AddResult::Failed;
  const AddResult added = add_record(beside_.file(), entry, written_, duplicates_);
  if (added == AddResult::Failed) fail();
  return added;
}

template <class R>
bool RecordFileWriter<R>::commit() {
  if (!beside_.open()) return false;
  if (beside_.put_over(target_)) {
    version_written_ = beside_.version_put_over();
    return true;
  }
  fail();
  return false;
}

template <class R>
void RecordFileWriter<R>::fail() {
  failure_ = thread_failure();
  beside_.discard();
  rt::CLOSE(target_);
}

template <class R>
RecordFileAppender<R>::RecordFileAppender(std::string_view target, std::string_view owner)
    : owner_(owner),
      target_(RecordKind<R>::layout(), rt::fixed_name(std::string(target)), {.owner = rt::name_of(owner_)}) {
  rt::OPEN(target_, rt::ReadWrite | rt::DenyNone);
  if (rt::ERRORCODE() == rt::err::NoFile) {
    rt::CREATE(target_);
    if (rt::ERRORCODE() == 0) rt::OPEN(target_, rt::ReadWrite | rt::DenyNone);
  }
  if (rt::ERRORCODE() == 0) {
    writing_ = true;
    rt::STREAM(target_);
  }
  if (rt::ERRORCODE() != 0) fail();
}

template <class R>
RecordFileAppender<R>::~RecordFileAppender() {
  if (writing_) commit_and_close();
}

template <class R>
AddResult RecordFileAppender<R>::add(const TranslationEntry& entry) {
  if (!writing_) return AddResult::Failed;
  const AddResult added = add_record(target_, entry, written_, duplicates_);
  if (added == AddResult::Failed) fail();
  return added;
}

template <class R>
bool RecordFileAppender<R>::commit() {
  if (!writing_) return false;
  if (FileFailure failed = commit_and_close()) {
    failure_ = std::move(failed);
    return false;
  }
  return true;
}

// The failure is kept; what was added before it stays when it can be committed.
template <class R>
void RecordFileAppender<R>::fail() {
  failure_ = thread_failure();
  if (writing_) commit_and_close();
}

// Why the commit failed, with nothing of this writer's left in the target then; none when it
// succeeded.
template <class R>
FileFailure RecordFileAppender<R>::commit_and_close() {
  writing_ = false;
  rt::FLUSH(target_);
  FileFailure failed = thread_failure();
  rt::CLOSE(target_);
  if (failed) written_ = 0;
  return failed;
}

template class RecordFileReader<LangFileRecord>;
template class RecordFileWriter<LangFileRecord>;
template class RecordFileAppender<LangFileRecord>;
template class RecordFileReader<StrFileRecord>;
template class RecordFileWriter<StrFileRecord>;
template class RecordFileAppender<StrFileRecord>;

}  // namespace lx
