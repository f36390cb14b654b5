// Keyed record files: a declared layout stored in one database file, per-thread record
// buffers and file handles, and the runtime's file statements.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "rt/errors.h"
#include "rt/file_common.h"
#include "rt/layout.h"

namespace rt {

class RecordFile;

struct Key {
  RecordFile* file = nullptr;
  int index = -1;
};

struct RecordFileOptions {
  NameSource owner;  // owner password, read at OPEN and CREATE; unset or blank: none
  BufferScope buffer = BufferScope::PerThread;
  // A whole new file written beside its target, for replace_file to put in the target's place
  // (and removed when the write fails): its transactions keep their journal in memory and are not
  // synced to the disk, since a file cut short by a crash is thrown away; replace_file syncs the
  // finished file.
  bool new_file_beside = false;
};

// A declared record file. The record type is erased here; File<R> below gives it back.
class RecordFile {
 public:
  RecordFile(Layout layout, NameSource name, RecordFileOptions options, RecordType type);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const Layout& layout() const;
  std::string name() const;  // the name variable's value now
  // The calling thread's record buffer (the process's one for BufferScope::Process).
  char* record_bytes();
  // The record as one text: its bytes, every field at full width, numbers in binary.
  std::string_view record_text() { return {record_bytes(), layout().record_size}; }
  Key key(std::string_view name);  // by label or external name; LayoutError when unknown

 private:
  struct Impl;
  friend struct FileState;  // the driver's own way to the file's state
  std::unique_ptr<Impl> impl_;
};

template <class R>
class File : public RecordFile {
 public:
  File(Layout layout, NameSource name, RecordFileOptions options = {})
      : RecordFile(std::move(layout), std::move(name), std::move(options), RecordType::of<R>()) {}

  R& record() { return *std::launder(reinterpret_cast<R*>(record_bytes())); }
  R* operator->() { return &record(); }
  void clear() { record() = R(); }
};

// ---- Statements. Each sets the calling thread's ERRORCODE() (0 on success). ----

void OPEN(RecordFile& file, int mode = ReadWrite | DenyWrite);
// Makes the file anew, empty, with this declaration's layout and owner password.
void CREATE(RecordFile& file);
// Whether an OPEN of `file` that failed with `open_error` found nothing ever committed to open:
// no file (2), or a file of 0 bytes (36: a creation cut short) that no handle of this or another
// process holds. Where a program makes the file when it is missing, it makes such a file again.
// Not a statement: ERRORCODE() stays as it was.
bool nothing_to_open(const RecordFile& file, int open_error);
void CLOSE(RecordFile& file);  // commits an open STREAM

void SET(RecordFile& file);                   // record order, before the first record
void SET(const Key& key);                     // key order, before the first record
void SET(const Key& key, const Key& values);  // key order, at the key value in the record buffer
void NEXT(RecordFile& file);
void PREVIOUS(RecordFile& file);

void GET(RecordFile& file, const Key& key);        // first record whose key equals the buffer's
void GET(RecordFile& file, std::int64_t pointer);  // by record number
// The current record's position; REGET reads it again, RESET makes it the next one read.
std::string POSITION(RecordFile& file);
void REGET(RecordFile& file, std::string_view position);
void RESET(RecordFile& file, std::string_view position);
void RESET(const Key& key, std::string_view position);
std::int64_t POINTER(RecordFile& file);  // record number of the current record

void ADD(RecordFile& file);
void APPEND(RecordFile& file);
void PUT(RecordFile& file);
void DELETE(RecordFile& file);
std::int64_t RECORDS(RecordFile& file);
void EMPTY(RecordFile& file);

void STREAM(RecordFile& file);
void FLUSH(RecordFile& file);
void BUILD(RecordFile& file);
// Driver options "FULLBUILD=on|off" and "QUICKSCAN=on|off"; returns the option's value.
std::string SEND(RecordFile& file, std::string_view option);
void LOCK(RecordFile& file, int seconds = 0);
void UNLOCK(RecordFile& file);

// ---- Whole files, for writers that make a new file beside their target ----

// The name for a new file written beside the file `target` names, before replace_file puts it
// in the target's place (rt::name_beside of the name with its default extension).
std::string name_beside(const RecordFile& target);
// Erases a closed record file and its journals.
void REMOVE(RecordFile& file);
// Puts the closed record file `written` in the place of the file that `target` names, in one
// rename, so the target is either its earlier file or the whole new one. A target the calling
// thread holds (open, in a LOCK or STREAM that has written nothing) is replaced under its lock,
// so that nobody commits into it in between, and its handle is closed. Refused with 52 while
// `written` is open on this thread, or `target` is open without its lock or has written under
// it; with 32 while another handle has either open.
void replace_file(RecordFile& target, RecordFile& written);

// What a record file is on disk at one moment: which file it is, its size, the time of its last
// write and its database header, which every commit changes (also within one tick of the
// clock). Two equal versions of one name mean that nobody replaced the file or committed into
// it between them; a rename leaves a file's version as it was.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  std::array<char, 100> header{};

  bool operator==(const FileVersion&) const = default;
};
// The version of the record file a name gives (its default extension added, letter case found
// as OPEN finds it); none when there is no such file.
std::optional<FileVersion> version_on_disk(std::string_view name);

}  // namespace rt
