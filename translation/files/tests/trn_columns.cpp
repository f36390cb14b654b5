/*
 * Checks a TRN file's bytes against its column layout and returns the first fault as text, or an
 * empty string when there is none. It checks line ends and widths first, then a GROUP line, an
 * "Items USHORT(n)" line, the entry lines and a closing END line. The entries are counted against
 * n: 2n for pairs, n for single.
 */
#include "trn_columns.h"

#include <vector>

namespace lx::test {

namespace {

// An entry starts with PSTRING(' at column 23; a continuation line starts with a quote at column
// 31.
const std::string entry_start = std::string(22, ' ') + "PSTRING('";
const std::string continuation_start = std::string(30, ' ') + "'";
// The line that stands in the replacement's place when a pair has none.
const std::string no_replacement =
    std::string(22, ' ') + "PSTRING('')" + std::string(27, ' ') + " ! *** No replacement";

std::vector<std::string> lines_of(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at '\n' only; "a\nb\n" gives {"a","b"}, with no empty last line, while a final piece
  // without a line end is kept.
  for (std::size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n', start)) {
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

bool ends_with(const std::string& line, std::string_view end) { return line.ends_with(end); }

std::string group_line_fault(const std::string& line) {
  if (!ends_with(line, " GROUP")) return "the first line is no group line";
  const std::string name = line.substr(0, line.size() - 6);
  const std::size_t clipped = name.find_last_not_of(' ') + 1;
  // A name under 20 characters must be padded so that GROUP starts at column 21, e.g. "Strings",
  // 13 blanks, "GROUP" makes 25 characters. A longer name must have exactly one blank before
  // GROUP.
  if (clipped < 20 ? line.size() != 25 : clipped != name.size()) return "GROUP is not in its column";
  return {};
}

// The count of the items line, or -1 when it is not one.
long items_count(const std::string& line) {
  // "Items" padded to 22 characters, so USHORT( starts at column 23.
  const std::string start = "Items" + std::string(17, ' ') + "USHORT(";
  if (!line.starts_with(start) || !ends_with(line, ")") || line.size() <= start.size() + 1) return -1;
  const std::string digits = line.substr(start.size(), line.size() - start.size() - 1);
  // Digits only and no leading zero: "USHORT(07)" is refused, while "USHORT(0)" gives 0.
  if (digits.find_first_not_of("0123456789") != std::string::npos || (digits.size() > 1 && digits[0] == '0')) return -1;
  return std::stol(digits);
}

}  // namespace

std::string trn_column_faults(std::string_view file_bytes, TrnLayout layout) {
  if (!file_bytes.ends_with('\n')) return "the last line has no line end";
  const std::vector<std::string> lines = lines_of(file_bytes);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].size() > trn_line_width) return "line " + std::to_string(n + 1) + " is too long";
    if (lines[n].find('\r') != std::string::npos) return "line " + std::to_string(n + 1) + " holds a CR";
  }
  // Fewer than three lines cannot hold a group line, an items line and an END line.
  if (lines.size() < 3) return "no group";
  if (std::string fault = group_line_fault(lines[0]); !fault.empty()) return fault;
  const long count = items_count(lines[1]);
  if (count < 0) return "the second line is no items line";
  if (lines.back() != std::string(20, ' ') + "END") return "the last line is no end line";
  long entries = 0;
  for (std::size_t n = 2; n + 1 < lines.size(); ++n) {
    const std::string where = "line " + std::to_string(n + 1);
    ++entries;
    if (lines[n] == no_replacement) {
      // In pairs each source is followed by its replacement, so a no-replacement line is allowed
      // only at even entry counts, in a replacement's place.
      if (layout != TrnLayout::Pairs || entries % 2 != 0) return where + ": a no-replacement line in a source's place";
      continue;
    }
    if (!lines[n].starts_with(entry_start)) return where + " is no entry line";
    // Each "' & |" line must be followed by a continuation line; this loop moves n on, so a
    // continued literal counts as one entry.
    while (ends_with(lines[n], "' & |")) {
      if (++n + 1 >= lines.size() || !lines[n].starts_with(continuation_start))
        return where + ": the literal is not continued";
    }
    if (!ends_with(lines[n], "')")) return where + ": the entry does not end with ')";
  }
  // For example, Items USHORT(3) needs 6 entry lines in pairs and 3 in single.
  const long expected = layout == TrnLayout::Pairs ? 2 * count : count;
  if (entries != expected)
    return std::to_string(entries) + " entry lines for the count " + std::to_string(count);
  return {};
}

}  // namespace lx::test
