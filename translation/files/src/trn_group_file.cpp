/*
 * Reads and writes TRN source files, whose groups hold PSTRING literals. For reading,
 * TrnLineReader takes physical lines, joins continued ones into logical lines and finds the
 * literals after PSTRING, or after EQUATE when no PSTRING word is on the line. TrnGroupReader then
 * makes entries of those texts: one per text or, in the Pairs layout, a lookup with the next text
 * as its replacement. For writing, TrnGroupWriter keeps entry lines until commit, then hands the
 * GROUP line, the Items count, the entries and END to TrnLinesWriter, which breaks each logical
 * line to trn_line_width.
 */
#include "lx/trn_group_file.h"

#include "lx/source_lines.h"
#include "rt/errors.h"
#include "rt/letter_case.h"

namespace lx {

namespace {

constexpr std::size_t keyword_column = 22;  // PSTRING( and USHORT( start in column 23
constexpr std::size_t group_column = 20;    // GROUP and END start in column 21
constexpr std::size_t no_replacement_width = 60;
// Where a continued literal goes on: under the opening quote of an entry line.
constexpr std::size_t continuation_indent = keyword_column + 8;
// Ends a line broken inside a literal: the quote closes it, & joins it to the literal the next
// line reopens, and | continues the line.
constexpr std::string_view literal_break = "' & |";
constexpr std::string_view line_break = " |";

bool is_word_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

// The literals after a keyword, from `from` up to a closing parenthesis outside them; `stop` is
// where the search for the next keyword goes on. No text when there is no literal or the last
// one is not closed.
std::optional<TrnText> literal_after(std::string_view line, std::size_t from, std::size_t& stop) {
  TrnText found;
  bool seen = false;
  bool in_literal = false;
  std::size_t i = from;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (in_literal) {
      if (c != '\'') {
        found.text += c;
      } else if (i + 1 < line.size() && line[i + 1] == '\'') {
        found.text += '\'';
        ++i;
      } else {
        in_literal = false;
        found.closing = i;
      }
    } else if (c == '\'') {
      in_literal = true;
      // Literals joined by & make one text: ('a' & 'b') gives "ab", with opening at the first
      // quote and closing at the last.
      if (!seen) found.opening = i;
      seen = true;
    } else if (c == ')') {
      ++i;
      break;
    }
  }
  stop = i;
  // "('ab" gives no text, while a missing closing parenthesis alone does not stop a closed literal
  // from counting.
  if (!seen || in_literal) return std::nullopt;
  return found;
}

// Every text after the keyword's occurrences; false when the keyword is not on the line.
bool texts_after(std::string_view line, std::string_view keyword, std::vector<TrnText>& texts) {
  bool occurs = false;
  bool in_literal = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '\'') in_literal = !in_literal;
    if (in_literal || !is_word_char(c)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && is_word_char(line[end])) ++end;
    // A word in the line's first column is never taken as the keyword, however it is spelled.
    if (i == 0 || !rt::equal_ignoring_ascii_case(line.substr(i, end - i), keyword)) {
      i = end;
      continue;
    }
    occurs = true;
    // literal_after sets i past the texts and any closing parenthesis, so the scan resumes there;
    // the keyword counts as found even when no text follows it.
    if (std::optional<TrnText> text = literal_after(line, end, i)) texts.push_back(std::move(*text));
  }
  return occurs;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A control character (a tab aside) cannot stand in a line of source: a line break would split
// the literal. It is written in the language's notation for a character code, "<13>".
bool written_as_code(char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; }

// The length of the character code ("<13>", "<13,10>") a literal's text starts with; 1 when it
// starts with none.
std::size_t code_length(std::string_view text) {
  const std::size_t end = text.find('>');
  // For "<13,10>x" end is 6, the digits and comma pass and 7 is returned; "<>", "<a>" or a text
  // with no '>' give 1.
  if (end == std::string_view::npos || end < 2) return 1;
  for (std::size_t i = 1; i < end; ++i)
    if (!(text[i] >= '0' && text[i] <= '9') && text[i] != ',') return 1;
  return end + 1;
}

// Where a line too long for one TRN line may be broken: the last place within the limits inside
// a literal (between two of its characters, never inside a character code) or at a blank outside
// one, before any comment; past the continuation's indent, so that every break shortens what is
// left.
struct BreakPoint {
  std::size_t at = 0;
  bool in_literal = false;
};

std::optional<BreakPoint> last_break(std::string_view line, std::size_t literal_limit, std::size_t blank_limit) {
  std::optional<BreakPoint> best;
  bool in_literal = false;
  std::size_t literal_start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!in_literal) {
      if (c == '!') break;
      if (c == '\'') {
        in_literal = true;
        literal_start = i + 1;
      } else if (c == ' ' && i > continuation_indent + 1 && i <= blank_limit) {
        best = BreakPoint{i, false};
      }
      continue;
    }
    const bool doubled = c == '\'' && i + 1 < line.size() && line[i + 1] == '\'';
    if (c == '\'' && !doubled) {
      in_literal = false;
      continue;
    }
    // A break at i keeps line[0, i) on this line; literal_limit leaves room for the "' & |"
    // ending, and i > literal_start keeps at least one character of the literal before the break.
    if (i > literal_start && i > continuation_indent + 1 && i <= literal_limit) best = BreakPoint{i, true};
    if (doubled) ++i;
    if (c == '<') i += code_length(line.substr(i)) - 1;  // a character code is not broken
  }
  return best;
}

}  // namespace

std::string trn_group_line(std::string_view name) {
  std::string line(rt::clip_view(name));
  // A name shorter than 19 characters is padded so that GROUP starts in column 21; a longer name
  // pushes it right.
  if (line.size() < group_column - 1) line.resize(group_column - 1, ' ');
  return line + " GROUP";
}

std::string trn_items_line(std::int64_t count) {
  std::string line = "Items";
  line.resize(keyword_column, ' ');
  return line + "USHORT(" + std::to_string(count) + ")";
}

// Control characters other than tab become codes and quotes are doubled: "it's" followed by a
// carriage return gives "it''s<13>".
std::string trn_literal_text(std::string_view text) {
  std::string literal;
  for (const char c : text) {
    if (written_as_code(c)) {
      literal += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
      continue;
    }
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal;
}

std::string trn_entry_line(std::string_view text) {
  return blanks(keyword_column) + "PSTRING('" + trn_literal_text(rt::clip_view(text)) + "')";
}

std::string trn_no_replacement_line() {
  // The empty entry line is 33 characters, 22 blanks and PSTRING(''), padded to 60 before the
  // comment.
  std::string line = trn_entry_line("");
  line.resize(no_replacement_width, ' ');
  return line + " ! *** No replacement";
}

std::string trn_end_line() { return blanks(group_column) + "END"; }

std::vector<std::string> trn_source_lines(std::string_view logical_line) {
  std::string rest(rt::clip_view(logical_line));
  std::string comment;
  bool in_literal = false;
  // The comment is split off first, at the first '!' outside a literal, and is never broken: it
  // ends the last line.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\'') in_literal = !in_literal;
    if (rest[i] == '!' && !in_literal) {
      comment = rest.substr(i);
      rest.resize(i);
      break;
    }
  }
  std::vector<std::string> lines;
  while (rest.size() + comment.size() > trn_line_width) {
    const std::optional<BreakPoint> at =
        last_break(rest, trn_line_width - literal_break.size(), trn_line_width - line_break.size());
    if (!at) break;  // no place to break: the line is cut like any other too long
    if (at->in_literal) {
      lines.push_back(rest.substr(0, at->at) + std::string(literal_break));
      // The continuation reopens the literal with a quote at index 30, under the opening quote of
      // an entry line, whose 22 blanks and PSTRING( come before it.
      rest = blanks(continuation_indent) + "'" + rest.substr(at->at);
    } else {
      lines.push_back(rest.substr(0, at->at) + std::string(line_break));
      rest = blanks(continuation_indent) + std::string(rt::trim_left(rest.substr(at->at)));
    }
  }
  lines.push_back(rest + comment);
  // When no break point is found, or a comment alone is too wide, the last line is cut at
  // trn_line_width.
  if (lines.back().size() > trn_line_width) lines.back().resize(trn_line_width);
  return lines;
}

TrnLineTexts find_trn_texts(std::string_view line) {
  TrnLineTexts found;
  if (texts_after(line, "PSTRING", found.texts)) {
    found.keyword = TrnKeyword::Pstring;
  } else if (texts_after(line, "EQUATE", found.texts)) {
    found.keyword = TrnKeyword::Equate;
  }
  return found;
}

// ---- TrnLineReader ----

TrnLineReader::TrnLineReader(std::string_view name) : name_(name), file_(rt::name_of(name_)) {
  rt::OPEN(file_, rt::ReadOnly | rt::DenyNone);
  // When opening fails, open_ stays false, so read_line returns false at once and the destructor
  // leaves the file alone.
  if (rt::ERRORCODE() != 0) {
    failure_ = {rt::ERRORCODE(), rt::ERROR()};
    return;
  }
  open_ = true;
  rt::SEND(file_, "QUICKSCAN=on");
  bytes_total_ = rt::BYTES(file_);
}

TrnLineReader::~TrnLineReader() {
  if (open_) rt::CLOSE(file_);
}

bool TrnLineReader::read_line(std::string& line) {
  if (!open_ || failure_) return false;
  rt::NEXT(file_);
  if (const int code = rt::ERRORCODE(); code != 0) {
    // Running out of records ends reading without a failure; any other error is kept and stops
    // every later read.
    if (code != rt::err::RecordNotAvailable) failure_ = {code, rt::ERROR()};
    return false;
  }
  bytes_read_ += rt::BYTES(file_);
  line = file_->STR.padded();
  return true;
}

std::optional<TrnLine> TrnLineReader::next() {
  TrnLine line;
  while (read_line(line.text)) {
    // Blank physical lines are skipped before joining; a line left empty once JoinLines strips its
    // comment is skipped too.
    if (rt::clip_view(line.text).empty()) continue;
    JoinLines(line.text, [this](std::string& next) { return read_line(next); }, trn_logical_line_width);
    line.text = rt::clip_view(line.text);
    if (line.text.empty()) continue;
    line.found = find_trn_texts(line.text);
    return line;
  }
  return std::nullopt;
}

int TrnLineReader::percent() const {
  return percent_of(bytes_read_, bytes_total_);
}

// ---- TrnGroupReader ----

TrnGroupReader::TrnGroupReader(std::string_view name, TrnLayout layout) : lines_(name), layout_(layout) {
  failure_ = lines_.failure();
}

std::optional<TranslationEntry> TrnGroupReader::next() {
  for (;;) {
    while (next_text_ >= line_.found.texts.size()) {
      std::optional<TrnLine> line = lines_.next();
      failure_ = lines_.failure();
      if (!line) {
        // At the end of the file, a lookup still waiting for its replacement is returned alone,
        // with its replacement unset.
        std::optional<TranslationEntry> last = std::move(waiting_);
        waiting_.reset();
        if (last) last_text_ = last->lookup.str();
        return last;
      }
      line_ = std::move(*line);
      next_text_ = 0;
    }
    const std::string& text = line_.found.texts[next_text_++].text;
    last_text_ = text;
    // A waiting lookup takes the next text as its replacement, whatever keyword precedes it and
    // even when that text is on a later line.
    if (waiting_) {
      TranslationEntry pair = std::move(*waiting_);
      waiting_.reset();
      pair.replacement = text;
      return pair;
    }
    TranslationEntry entry;
    entry.lookup = text;
    // In the Single layout, and for EQUATE texts with no lookup waiting, each text is an entry by
    // itself.
    if (layout_ == TrnLayout::Single || line_.found.keyword == TrnKeyword::Equate) return entry;
    waiting_ = std::move(entry);
  }
}

// ---- TrnLinesWriter ----

TrnLinesWriter::TrnLinesWriter(std::string_view target, WriteMode mode)
    : name_(target), target_(rt::name_of(name_)), writer_(target_, rt::LineEnd::LF) {
  // Only outside Replace mode are the earlier file's lines copied into the writer first, so that
  // new lines follow them; a missing earlier file is not a failure.
  if (mode == WriteMode::Replace || writer_.failure()) return;
  rt::TextFile<TrnLineRecord> earlier(rt::name_of(name_));
  rt::OPEN(earlier, rt::ReadOnly | rt::DenyNone);
  if (const int code = rt::ERRORCODE(); code != 0) {
    if (code != rt::err::NoFile) failure_ = {code, rt::ERROR()};
    return;
  }
  for (rt::NEXT(earlier); rt::ERRORCODE() == 0; rt::NEXT(earlier)) {
    writer_.record() = earlier.record();
    if (!writer_.add()) break;
  }
  // Copying normally ends with RecordNotAvailable; any other code is kept unless the writer's own
  // failure explains the stop.
  if (rt::ERRORCODE() != rt::err::RecordNotAvailable && !writer_.failure()) failure_ = {rt::ERRORCODE(), rt::ERROR()};
  rt::CLOSE(earlier);
}

bool TrnLinesWriter::add(std::string_view logical_line) {
  if (failure()) return false;
  for (const std::string& line : trn_source_lines(logical_line)) {
    writer_.record().STR = line;
    if (!writer_.add()) return false;
  }
  return true;
}

bool TrnLinesWriter::commit() { return !failure_ && writer_.commit(); }

const FileFailure& TrnLinesWriter::failure() const { return failure_ ? failure_ : writer_.failure(); }

// ---- TrnGroupWriter ----

TrnGroupWriter::TrnGroupWriter(std::string_view target, std::string_view group_name, TrnLayout layout, WriteMode mode)
    : lines_(target, mode), group_name_(group_name), layout_(layout) {
  failure_ = lines_.failure();
}

AddResult TrnGroupWriter::add(const TranslationEntry& entry) {
  if (failure_) return AddResult::Failed;
  // Lines are held until commit because the Items line, which comes before them, carries their
  // count.
  entry_lines_.push_back(trn_entry_line(entry.lookup));
  if (layout_ == TrnLayout::Pairs) {
    entry_lines_.push_back(entry.replacement.blank() ? trn_no_replacement_line() : trn_entry_line(entry.replacement));
  }
  ++written_;
  return AddResult::Added;
}

bool TrnGroupWriter::commit() {
  if (failure_) return false;
  // The && chain stops at the first line that fails to be added, and lines_.commit() is then not
  // reached.
  bool written = lines_.add(trn_group_line(group_name_)) && lines_.add(trn_items_line(written_));
  for (const std::string& line : entry_lines_) written = written && lines_.add(line);
  written = written && lines_.add(trn_end_line()) && lines_.commit();
  entry_lines_.clear();
  if (!written) failure_ = lines_.failure();
  return written;
}

}  // namespace lx
