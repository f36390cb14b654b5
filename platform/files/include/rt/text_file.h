// Line files: each record is one line of a text file, read into a fixed-size record buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "rt/errors.h"
#include "rt/file_common.h"

namespace rt {

// How written lines end. Lines read may end either way.
enum class LineEnd { LF, CRLF };

struct TextFileOptions {
  LineEnd line_end = LineEnd::LF;
  BufferScope buffer = BufferScope::PerThread;
};

// A declared line file; the record type is erased here and given back by TextFile<R>.
class LineFile {
 public:
  LineFile(NameSource name, TextFileOptions options, RecordType type);
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  std::string name() const;
  std::size_t record_size() const;
  char* record_bytes();  // the calling thread's record buffer (or the process's one)

 private:
  struct Impl;
  friend struct FileState;  // the driver's own way to the file's state
  std::unique_ptr<Impl> impl_;
};

template <class R>
class TextFile : public LineFile {
 public:
  explicit TextFile(NameSource name, TextFileOptions options = {})
      : LineFile(std::move(name), options, RecordType::of<R>()) {}

  R& record() { return *std::launder(reinterpret_cast<R*>(record_bytes())); }
  R* operator->() { return &record(); }
  void clear() { record() = R(); }
};

// ---- Statements; each sets the calling thread's ERRORCODE(). ----

void OPEN(LineFile& file, int mode = ReadWrite | DenyWrite);
void CREATE(LineFile& file);  // makes the file anew, empty
void CLOSE(LineFile& file);   // writes what a STREAM holds
void SET(LineFile& file);     // back to the first line
// Reads the next line into the record: blank-padded, cut at the record's size. 33 at the end.
void NEXT(LineFile& file);
// Appends the record, without its trailing blanks, as one line.
void ADD(LineFile& file);
void APPEND(LineFile& file);
// Rewrites the line last read in place: cut at that line's length and blank-padded to it.
void PUT(LineFile& file);
// The byte offset of the line last read or added, as 4 bytes (least significant first).
std::string POSITION(LineFile& file);
void REGET(LineFile& file, std::string_view position);  // reads the line at that position
void RESET(LineFile& file, std::string_view position);  // NEXT reads that line
// The file's size before any line is read, then the bytes of the line last read or added
// (its line end included).
std::int64_t BYTES(LineFile& file);
void STREAM(LineFile& file);  // holds added lines until FLUSH or CLOSE
void FLUSH(LineFile& file);
// "QUICKSCAN=on|off" is accepted; reading is always buffered.
std::string SEND(LineFile& file, std::string_view option);

// ---- Whole files, for writers that make a new file beside their target ----

// The name for a new file written beside the file `target` names (rt::name_beside).
std::string name_beside(const LineFile& target);
// Erases a closed line file.
void REMOVE(LineFile& file);
// Puts the closed line file `written` in the place of the file that `target` names, in one
// rename, so the target is either its earlier file or the whole new one. Refused with 52 while
// either is open on this thread.
void replace_file(LineFile& target, LineFile& written);

}  // namespace rt
