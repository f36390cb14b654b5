// The one model of a translation entry that every kind of translation file is read into and
// written from, and the reader and writer that each kind provides.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "rt/record_file.h"
#include "rt/text.h"

namespace lx {

// One entry: the fields as the shared record layouts hold them. A kind that stores fewer fields
// reads the others blank and does not write them.
struct TranslationEntry {
  rt::text<255> lookup;  // the source text; without its hot-key '&' where a hot-key field exists
  rt::text<1> lookup_hot_key;
  rt::text<255> replacement;  // blank: not translated
  rt::text<1> replacement_hot_key;
  rt::text<8> entry_type;  // the type's name as stored ("String", "Text" ...)

  bool operator==(const TranslationEntry&) const = default;
};

// A file's failure: the runtime's error code and text at the time (0 and blank: none).
struct FileFailure {
  int code = 0;
  std::string text;

  explicit operator bool() const { return code != 0; }
};

// done of total in percent, 0 to 100 (0 when the total is not known).
inline int percent_of(std::int64_t done, std::int64_t total) {
  return total > 0 ? static_cast<int>(std::min<std::int64_t>(100, done * 100 / total)) : 0;
}

// Reads one file's entries in file order. Opened when made; used on the thread that made it.
class TranslationReader {
 public:
  virtual ~TranslationReader() = default;
  // The next entry; none at the end of the file or after a failure.
  virtual std::optional<TranslationEntry> next() = 0;
  // The number of entries the file holds (for progress), 0 when it could not be opened, -1 when
  // the kind cannot count ahead (a text file).
  virtual std::int64_t records() = 0;
  // How much of the file has been read, 0 to 100.
  virtual int percent() = 0;
  // Why the file could not be opened or read to its end.
  const FileFailure& failure() const { return failure_; }

 protected:
  FileFailure failure_;
};

// What a writer does with what its target holds: the new file replaces it, or starts with it (the
// target is appended to, whole or not at all).
enum class WriteMode { Replace, Append };

enum class AddResult {
  Added,
  Duplicate,  // refused: the file already holds an entry with this key; the write goes on
  Failed,     // the write has failed (see failure()); nothing more is written
};

// Writes a whole file: entries are added in the order given to a new file beside the target,
// and commit puts it in the target's place. Until then, and whenever the write fails, the
// target keeps its earlier file; a writer destroyed without commit leaves nothing behind.
// Used on the thread that made it.
class TranslationWriter {
 public:
  virtual ~TranslationWriter() = default;
  virtual AddResult add(const TranslationEntry& entry) = 0;
  // True when the target now holds every entry added (less the duplicates).
  virtual bool commit() = 0;

  std::int64_t written() const { return written_; }
  std::int64_t duplicates() const { return duplicates_; }
  const FileFailure& failure() const { return failure_; }
  // What a record-file target is on disk right after commit() put the new file in its place: a
  // version of the target noted later equals it only while nobody has changed the target since.
  // None before the commit, and for the kinds that are text files.
  const std::optional<rt::FileVersion>& version_written() const { return version_written_; }

 protected:
  std::int64_t written_ = 0;
  std::int64_t duplicates_ = 0;
  FileFailure failure_;
  std::optional<rt::FileVersion> version_written_;
};

}  // namespace lx
