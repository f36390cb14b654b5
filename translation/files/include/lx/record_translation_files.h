// The kinds of translation file that are record files: the LangFile kinds (TYP, LTF and TPS
// files, one layout) and STR files, each with its reader and writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lx/file_beside.h"
#include "lx/shared_layouts.h"
#include "lx/translation_entry.h"
#include "rt/record_file.h"

namespace lx {

// Reads a record file in record order. It is opened read-only, sharing it with others, and
// read as one snapshot (QUICKSCAN); it closes when the reader goes. A read that ends with fewer
// or more records than the file counts, or a count that fails, is a failure (36 for a damaged
// file): the file is never taken as whole when it was not read whole.
template <class R>
class RecordFileReader final : public TranslationReader {
 public:
  explicit RecordFileReader(std::string_view name, std::string_view owner = {});
  ~RecordFileReader() override;
  RecordFileReader(const RecordFileReader&) = delete;
  RecordFileReader& operator=(const RecordFileReader&) = delete;

  std::optional<TranslationEntry> next() override;
  std::int64_t records() override;
  int percent() override;

 private:
  void damaged();

  std::string owner_;
  rt::File<R> file_;
  bool open_ = false;
  std::int64_t read_ = 0;
  std::int64_t records_ = 0;  // counted at the open; -1 when the count failed on a damaged file
};

// Writes a record file anew, with the layout's key: an entry whose key the file already holds
// is refused as a duplicate. The new file is made beside the target and renamed over it; with
// WriteMode::Append it starts with the target's entries (a missing target holds none). From its
// start to its commit the writer holds the target (its write lock), so that nobody commits into
// the file it replaces: a writer in place waits meanwhile.
template <class R>
class RecordFileWriter final : public TranslationWriter {
 public:
  explicit RecordFileWriter(std::string_view target, std::string_view owner = {},
                            WriteMode mode = WriteMode::Replace);
  ~RecordFileWriter() override;
  RecordFileWriter(const RecordFileWriter&) = delete;
  RecordFileWriter& operator=(const RecordFileWriter&) = delete;

  AddResult add(const TranslationEntry& entry) override;
  bool commit() override;

 private:
  bool hold_target();
  void fail();
  void copy_earlier_entries(std::string_view target);

  std::string owner_;
  rt::File<R> target_;  // names the target; open only while the writer holds it
  FileBeside<rt::File<R>> beside_;
};

// The entry's fields put into a LangFile record, for a process that takes its records one by one.
void put_entry(LangFileRecord& record, const TranslationEntry& entry);

// Adds entries to a record file in place, in one transaction (STREAM) that commit() commits:
// the target keeps what it held and gains the entries added. This is the append mode of the
// imports, which add to one language file source after source without copying it each time.
// A missing target is made. An entry whose key the file holds already is refused as a
// duplicate. Any other failure ends the write; the entries added before it are committed when
// that still can be done (written() counts them then, else it is 0). Going without commit()
// commits as well, as the record file commits a STREAM when it closes.
template <class R>
class RecordFileAppender final : public TranslationWriter {
 public:
  explicit RecordFileAppender(std::string_view target, std::string_view owner = {});
  ~RecordFileAppender() override;
  RecordFileAppender(const RecordFileAppender&) = delete;
  RecordFileAppender& operator=(const RecordFileAppender&) = delete;

  AddResult add(const TranslationEntry& entry) override;
  bool commit() override;

 private:
  void fail();
  FileFailure commit_and_close();

  std::string owner_;
  rt::File<R> target_;
  bool writing_ = false;  // the target is open, its transaction running
};

// LangFile: every field of the entry. Key: lookup and entry type.
using LangFileReader = RecordFileReader<LangFileRecord>;
using LangFileWriter = RecordFileWriter<LangFileRecord>;
using LangFileAppender = RecordFileAppender<LangFileRecord>;
// STR: the lookup (the text as the application holds it, hot-key '&' included) and the
// replacement; hot keys and entry type read blank and are not written. Key: the lookup (several
// blank lookups may be stored).
using StrFileReader = RecordFileReader<StrFileRecord>;
using StrFileWriter = RecordFileWriter<StrFileRecord>;
using StrFileAppender = RecordFileAppender<StrFileRecord>;

extern template class RecordFileReader<LangFileRecord>;
extern template class RecordFileWriter<LangFileRecord>;
extern template class RecordFileAppender<LangFileRecord>;
extern template class RecordFileReader<StrFileRecord>;
extern template class RecordFileWriter<StrFileRecord>;
extern template class RecordFileAppender<StrFileRecord>;

}  // namespace lx
