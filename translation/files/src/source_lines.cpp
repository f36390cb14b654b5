#include "lx/source_lines.h"

#include "rt/text.h"

namespace lx {

namespace {

bool is_join_filler(char c) { return c == ' ' || c == '&'; }

// Merges the literal that ends before the break with the one that starts the continued text
// (at `join`): the closing quote, the blanks and ampersands between and the opening quote go.
void merge_literals(std::string& line, std::size_t join) {
  std::size_t opening = join;
  while (opening < line.size() && is_join_filler(line[opening])) ++opening;
  if (opening >= line.size() || line[opening] != '\'') return;
  std::size_t closing = join;
  while (closing > 0 && is_join_filler(line[closing - 1])) --closing;
  if (closing == 0 || line[closing - 1] != '\'') return;
  line = line.substr(0, closing - 1) + line.substr(opening + 1);
}

}  // namespace

void StripComment(std::string& line) {
  const std::size_t length = rt::clip_view(line).size();
  bool in_literal = false;
  for (std::size_t i = 0; i < length; ++i) {
    if (line[i] == '\'') {
      in_literal = !in_literal;
    } else if (line[i] == '!' && !in_literal) {
      line.resize(i);
      return;
    }
  }
}

void JoinLines(std::string& line, const ReadNextLine& read_next, std::size_t width) {
  for (;;) {
    StripComment(line);
    const std::size_t length = rt::clip_view(line).size();
    if (length == 0 || line[length - 1] != '|') return;
    std::string next;
    if (!read_next(next)) return;
    line.resize(length - 1);
    line += rt::clip_view(rt::trim_left(next));
    if (line.size() > width) line.resize(width);
    merge_literals(line, length - 1);
  }
}

}  // namespace lx
