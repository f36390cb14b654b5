// TRN group files: Clarion source that declares a translation group, a GROUP with an Items count
// and one PSTRING per text, compiled into an application. The lines the writers make, the rule by
// which texts are found in a line, and the kind's reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lx/line_file_writer.h"
#include "lx/translation_entry.h"
#include "rt/text.h"
#include "rt/text_file.h"

namespace lx {

#pragma pack(push, 1)
// One line of a TRN file as the source manager declares it (SOU:STR).
struct TrnLineRecord {
  rt::text<275> STR;
};
#pragma pack(pop)

inline constexpr std::size_t trn_line_width = sizeof(TrnLineRecord);
// A line with its continuation lines joined, as the reader takes it.
inline constexpr std::size_t trn_logical_line_width = 2000;

// How the texts of a group are laid out: every text a source text, or a source text followed by
// its replacement.
enum class TrnLayout { Single, Pairs };

// ---- Lines written ----

// The group's name padded so that GROUP starts in column 21 (a longer name is followed directly
// by " GROUP").
std::string trn_group_line(std::string_view name);
// "Items", USHORT( in column 23, the count.
std::string trn_items_line(std::int64_t count);
// PSTRING( in column 23 with the text as a literal (its apostrophes doubled). The line may be
// longer than a TRN line: writers fold it (trn_source_lines).
std::string trn_entry_line(std::string_view text);
// The entry line of a blank replacement, marked as such in a comment.
std::string trn_no_replacement_line();
// END in column 21.
std::string trn_end_line();
// What follows a line whose text the dictionary does not translate.
inline constexpr std::string_view trn_not_found_mark = " ! *** Replacement not found";

// A text as the inside of a literal: each apostrophe doubled, each control character but the tab
// written as its character code ("<13>").
std::string trn_literal_text(std::string_view text);
// A logical line as TRN lines of at most trn_line_width characters: where it is longer, a literal
// is continued on the next line ("' & |", then the rest of the literal), or the line is broken at
// a blank outside the literals, so that joining the lines gives the same source again.
std::vector<std::string> trn_source_lines(std::string_view logical_line);

// ---- Texts found in a line ----

enum class TrnKeyword { None, Pstring, Equate };

// A text and where its literal stands in the line: the opening quote of its first literal and
// the closing quote of its last one (indexes from 0).
struct TrnText {
  std::string text;  // doubled apostrophes undoubled, literals joined by '&' joined
  std::size_t opening = 0;
  std::size_t closing = 0;
};

struct TrnLineTexts {
  TrnKeyword keyword = TrnKeyword::None;  // PSTRING when it is declared on the line, else EQUATE
  std::vector<TrnText> texts;             // in the order of the line
};

// The texts of one logical line (comments already cut off). PSTRING is sought as a declaration's
// keyword (outside literals, a whole word, not a label in column 1); only when it is not on the
// line, EQUATE is sought the same way. Each occurrence takes the literals that follow it up to a
// closing parenthesis outside them; an occurrence without a literal, or whose literal is not
// closed on the line, gives no text.
TrnLineTexts find_trn_texts(std::string_view line);

// ---- Reading ----

// One logical line of a TRN file and its texts.
struct TrnLine {
  std::string text;
  TrnLineTexts found;
};

// Reads a TRN file's logical lines: blank lines passed over, continuation lines joined, comments
// cut off. Opened when made (read-only, shared); used on the thread that made it.
class TrnLineReader {
 public:
  explicit TrnLineReader(std::string_view name);
  ~TrnLineReader();
  TrnLineReader(const TrnLineReader&) = delete;
  TrnLineReader& operator=(const TrnLineReader&) = delete;

  // The next logical line that is not blank; none at the end or after a failure.
  std::optional<TrnLine> next();
  int percent() const;
  const FileFailure& failure() const { return failure_; }

 private:
  bool read_line(std::string& line);

  std::string name_;
  rt::TextFile<TrnLineRecord> file_;
  bool open_ = false;
  std::int64_t bytes_total_ = 0;
  std::int64_t bytes_read_ = 0;
  FileFailure failure_;
};

// The entries of a TRN file. Single: one entry per text, its lookup. Pairs: a text becomes the
// lookup, the next one its replacement; a text of an EQUATE is a single entry unless a lookup
// waits for its replacement, and a lookup left waiting at the end is an entry of its own. Hot
// keys and entry type stay blank: the ampersands stay in the texts.
class TrnGroupReader final : public TranslationReader {
 public:
  TrnGroupReader(std::string_view name, TrnLayout layout);

  std::optional<TranslationEntry> next() override;
  std::int64_t records() override { return -1; }  // a text file cannot count ahead
  int percent() override { return lines_.percent(); }
  // The text that completed the entry last yielded (its replacement, or its lookup when it had
  // none in the file).
  const std::string& last_text() const { return last_text_; }

 private:
  TrnLineReader lines_;
  TrnLayout layout_;
  TrnLine line_;
  std::size_t next_text_ = 0;
  std::optional<TranslationEntry> waiting_;  // a lookup waiting for its replacement
  std::string last_text_;
};

// ---- Writing ----

// Writes TRN lines for the target, whole: each logical line added is folded into TRN lines; the
// lines go into a new file beside the target that takes its place at commit. With
// WriteMode::Append the new file starts with the target's own lines.
class TrnLinesWriter {
 public:
  explicit TrnLinesWriter(std::string_view target, WriteMode mode = WriteMode::Replace);

  bool add(std::string_view logical_line);
  bool commit();
  const FileFailure& failure() const;

 private:
  std::string name_;
  rt::TextFile<TrnLineRecord> target_;
  LineFileWriter<TrnLineRecord> writer_;
  FileFailure failure_;
};

// Writes a translation group: the group line, the items line with the number of entries written,
// per entry its lookup's entry line (Pairs: then its replacement's, or the no-replacement line),
// the end line. The count is known at commit, so entries are held until then; the count and the
// entries written always agree. Hot keys and entry types are not written.
class TrnGroupWriter final : public TranslationWriter {
 public:
  TrnGroupWriter(std::string_view target, std::string_view group_name, TrnLayout layout,
                 WriteMode mode = WriteMode::Replace);

  AddResult add(const TranslationEntry& entry) override;
  bool commit() override;

 private:
  TrnLinesWriter lines_;
  std::string group_name_;
  TrnLayout layout_;
  std::vector<std::string> entry_lines_;
};

}  // namespace lx
