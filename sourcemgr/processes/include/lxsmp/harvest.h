// Rules the harvest's imports share: which entry types carry a hot key, the framework's toolbar
// translation group, and how entries that could not be stored are reported.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lx/file_kinds.h"
#include "lx/translation_entry.h"

namespace lxsm {

struct HarvestRun;

// Whether a type, left-justified and upper-cased, is TEXT, MENU or MENUITEM: the types whose
// texts have their hot key taken out.
bool takes_hot_key(std::string_view entry_type);

// Whether a file is the framework's toolbar translation group ABTOOLBA.TRN (any folder, any
// letter case), whose texts are all tool tips.
bool is_toolbar_group(std::string_view file_name);

// Closes SOURCEFILE on the calling thread however often its manager opened it, so that the
// next open reads the file G:SOU names now rather than one left open before.
void close_source_file();

// While it lives, opening SOURCEFILE through its manager on the calling thread does not make a
// missing file: an import reads its source and reports one that is not there.
class MissingSourceNotMade {
 public:
  MissingSourceNotMade();
  ~MissingSourceNotMade();
  MissingSourceNotMade(const MissingSourceNotMade&) = delete;
  MissingSourceNotMade& operator=(const MissingSourceNotMade&) = delete;

 private:
  bool made_;
};

// Entries of one import that could not be stored (a duplicate is not a failure): how many, and
// the error text of the last one.
struct StoreFailures {
  std::int64_t count = 0;
  std::string error;

  void add(std::string_view why) {
    ++count;
    error = why;
  }
  // A write that failed at its end lost the entries added before it as well.
  void lost(std::int64_t added, std::string_view why) {
    count += added;
    error = why;
  }
};

// Where an import stores its entries: the language file (or string file) in the translation
// model's append mode, one commit for the whole import, made as the import ends, whatever ends
// it (the end of the source or Cancel). A key the thread's file-list run met already in that
// file goes no further; a duplicate is dropped silently; any other failure is counted, to be
// told once (a commit that fails loses the entries added before it, which are counted too).
class ImportTarget {
 public:
  // The language file (Typ) or string file (Str) of that name, which the failures' message
  // gives. A language file's key is the lookup and the entry type, a string file's the lookup
  // alone.
  ImportTarget(lx::FileKind kind, std::string name);

  void store(const lx::TranslationEntry& entry);
  // Commits what was stored.
  void commit();
  // Reports the failures once (during a file-list run: adds them to the run's).
  void report() const;

 private:
  std::unique_ptr<lx::TranslationWriter> writer_;
  std::string name_;
  bool keyed_by_type_;
  HarvestRun& run_;
  std::string key_;  // the key of the entry being stored
  std::int64_t added_ = 0;
  StoreFailures failures_;
};

// Reports an import's failures once, with their count, as the import ends. During a file-list
// run (G:ISBATCH) they are added to the run's, which the run reports once at its end.
void report_store_failures(const StoreFailures& failures, std::string_view file);
// The failures of the file-list run so far; the run empties them when it starts.
StoreFailures& batch_store_failures();
// Shows the message of failures that are there (nothing when there are none).
void show_store_failures(const StoreFailures& failures, std::string_view file);

}  // namespace lxsm
