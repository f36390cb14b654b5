// TLF text files: a language file written as text, one entry a line: an entry type name, "=",
// the text, and optionally ";" and a comment ("Text=&Open", "ToolTip=Print;old wording").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "lx/translation_entry.h"
#include "rt/text.h"
#include "rt/text_file.h"

namespace lx {

// A line of a TLF file as the text driver reads it.
struct TlfLineRecord {
  rt::text<275> LINE;
};

// The entry of one line: its type is the text before the first "=" cut to 8 characters, kept as
// written (letter case and leading blanks), and its lookup the text after it up to the first
// ";", hot-key '&' included. Nothing for a line without "=" or whose type, left-justified and
// upper-cased, is none of the ten entry type names.
std::optional<TranslationEntry> tlf_entry(std::string_view line);

// Reads a TLF file's entries in line order, passing over the lines that hold none.
class TlfFileReader final : public TranslationReader {
 public:
  explicit TlfFileReader(std::string_view name);
  ~TlfFileReader() override;
  TlfFileReader(const TlfFileReader&) = delete;
  TlfFileReader& operator=(const TlfFileReader&) = delete;

  std::optional<TranslationEntry> next() override;
  // Counted by reading the file through to its end.
  std::int64_t records() override;
  // By the bytes read.
  int percent() override;

 private:
  rt::text<255> name_;
  rt::TextFile<TlfLineRecord> file_;
  bool open_ = false;
  std::int64_t bytes_total_ = 0;
  std::int64_t bytes_read_ = 0;
};

}  // namespace lx
