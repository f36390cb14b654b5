/*
 * Turns raw records of Clarion source into logical lines and expands the escapes inside their
 * texts. LogicalLine trims a record, cuts it to a capacity and, through JoinLines, pulls further
 * records from the caller's read_next to join continuations by the translation library's rule.
 * ExpandCharCodes replaces each group of codes such as "<13,10>" with its characters, using a
 * parser split at "<" and ">". ExpandRepeats turns "x{3}" into "xxx". Trailing blanks are clipped
 * after each step.
 */
#include "lxsmp/source_lines.h"

#include <algorithm>

#include "lx/source_lines.h"
#include "lxsmf/parser.h"
#include "rt/text.h"

namespace lxsm {

namespace {

// Resizes in place to the length clip_view keeps, so the trailing blanks go without a copy.
void clip(std::string& s) { s.resize(rt::clip_view(s).size()); }

// Cutting comes first, so blanks exposed at the cut point are clipped too.
void cut(std::string& s, std::size_t capacity) {
  if (s.size() > capacity) s.resize(capacity);
  clip(s);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// One rule for every reader of Clarion source: the translation library's (the TRN reader's).
void StripComment(std::string& line) {
  lx::StripComment(line);
  clip(line);
}

void JoinLines(std::string& line, std::size_t capacity, const ReadNextRecord& read_next) {
  lx::JoinLines(
      line,
      [&read_next](std::string& next) {
        // Adapts read_next's optional to the out-parameter form lx::JoinLines takes: false at the
        // end of the records, with next left untouched.
        const std::optional<std::string_view> record = read_next();
        if (record) next.assign(*record);
        return record.has_value();
      },
      capacity);
  clip(line);
}

bool LogicalLine(std::string_view record, std::string& line, std::size_t capacity,
                 const ReadNextRecord& read_next) {
  line.assign(rt::trim_left(record));
  cut(line, capacity);
  // A blank record reads no further records, so the caller moves on to the next one.
  if (line.empty()) return false;
  JoinLines(line, capacity, read_next);
  return !line.empty();
}

namespace {

// The characters of a group of codes such as "<13,10>"; empty when the token is no such group.
std::string codes_of(std::string_view token) {
  // Shorter than two characters, or opening with "<<", yields no codes. Any character other than
  // digits, commas and ">" also empties the result: "<65>x" gives nothing.
  if (token.size() < 2 || token[0] != '<' || token[1] == '<') return {};
  std::string codes;
  unsigned value = 0;
  bool digits = false;
  for (std::size_t i = 1; i < token.size(); ++i) {
    const char c = token[i];
    if (is_digit(c)) {
      // Each code is kept within one byte: "<300>" gives the character 44.
      value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
      digits = true;
    } else if (c == ',' || c == '>') {
      // A separator with no digits before it adds nothing, so "<>" and "<,>" come out empty and
      // are left in the text.
      if (digits) codes += static_cast<char>(value);
      value = 0;
      digits = false;
    } else {
      return {};
    }
  }
  return codes;
}

}  // namespace

void ExpandCharCodes(PARSERCT& code_parser, std::string& text) {
  constexpr std::size_t token_width = 39;
  constexpr std::size_t codes_width = 79;
  // Every group of codes opens with "<": a text without one is left as it is, unparsed.
  if (text.find('<') == std::string::npos) return;
  code_parser.RESET();
  code_parser.SETSTRING(text);
  // Walking from the last token down means a replacement only alters tokens that have already been
  // visited.
  for (std::int32_t k = code_parser.GETTOKENCOUNT(); k >= 1; --k) {
    const std::string_view token = code_parser.GETDELIMTOKEN(k).substr(0, token_width);
    if (rt::clip_view(token).empty()) continue;
    std::string codes = codes_of(token);
    if (codes.empty()) continue;
    if (codes.size() > codes_width) codes.resize(codes_width);
    code_parser.PUTDELIMITEDTOKEN(k, codes);
  }
  text = code_parser.GETSTRING();
}

void ExpandRepeats(std::string& text, std::size_t width) {
  clip(text);
  std::size_t closing = std::string::npos;
  for (std::size_t i = text.size(); i-- > 0;) {
    // For example, "x{0}" shrinks "x{0}" to "", leaving i past the end.
    if (i >= text.size()) continue;  // an expansion to nothing shortened the text
    if (text[i] == '}') {
      closing = i;
      continue;
    }
    // Scanning right to left, closing holds the nearest "}" to the right of i, so "a{2}b{3}"
    // expands "b{3}" first.
    if (text[i] != '{' || closing == std::string::npos) continue;
    const std::string_view count(text.data() + i + 1, closing - i - 1);
    const bool number = !count.empty() && std::all_of(count.begin(), count.end(), is_digit);
    // "{{" and a group at the very start are not expanded. For example, "ab{3}c" gives "a" + "bbb"
    // + "c" = "abbbc".
    if (i > 0 && text[i - 1] != '{' && number) {
      std::size_t times = 0;
      // Capping at width each step bounds the count and keeps it from overflowing: "{99999999999}"
      // with width 80 repeats 80 times.
      for (const char c : count) times = std::min(width, times * 10 + static_cast<std::size_t>(c - '0'));
      const std::string tail = text.substr(closing + 1);
      const char repeated = text[i - 1];
      text.resize(i - 1);
      text.append(times, repeated);
      text += tail;
    }
    // An unexpanded "{" also drops the pending "}", so each "}" pairs only with the nearest "{" to
    // its left.
    closing = std::string::npos;
  }
  // Expansions can grow the text past width, hence the final cut.
  cut(text, width);
}

}  // namespace lxsm
