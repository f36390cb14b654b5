/*
 * Parses a list format into ListFormat columns and groups, and rewrites one column's header or
 * picture text inside a format. FormatReader reads once from left to right: a sequence of columns,
 * each opened by a width, and '[' ... ']' groups of columns that do not nest. Letters after a
 * column or group set its attributes, and each column is given consecutive field numbers. Any
 * error throws ListFormatError with the position reached. Headers and pictures keep their offsets
 * in the format so the two rewriters can replace just that text.
 */
#include "rt/list_format.h"

#include <cctype>

namespace rt {

namespace {

// The largest number a format holds, and the widest its columns are together: every sum of
// widths, in units or in pixels, then fits an int.
constexpr long kLargest = 1000000;

class FormatReader {
 public:
  explicit FormatReader(std::string_view s) : s_(s) {}

  ListFormat read() {
    read_sequence(false);
    if (format_.columns.empty()) fail("a format needs at least one column");
    long width = 0;
    // Each width has already passed read_number, but the total is checked too: widths 600000 and
    // 500000 fail together.
    for (const ListColumn& col : format_.columns)
      if ((width += col.width) > kLargest) fail("the columns are wider than " + std::to_string(kLargest) + " together");
    return std::move(format_);
  }

 private:
  bool at_end() const { return pos_ >= s_.size(); }
  char peek() const { return at_end() ? '\0' : s_[pos_]; }
  [[noreturn]] void fail(const std::string& what) const { throw ListFormatError(what, pos_); }

  static bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
  static bool is_alignment(char c) { return c == 'L' || c == 'R' || c == 'C' || c == 'D'; }

  int read_number() {
    if (!is_digit(peek())) fail("number expected");
    long n = 0;
    while (is_digit(peek())) {
      n = n * 10 + (s_[pos_++] - '0');
      // Checked after every digit, so a long run fails at the digit that passes kLargest, before n
      // can overflow: "1000001" fails on its seventh digit.
      if (n > kLargest) fail("number too large");
    }
    return static_cast<int>(n);
  }

  int read_parenthesised() {
    // Called with pos_ on '('.
    ++pos_;  // '('
    const int n = read_number();
    if (peek() != ')') fail("')' expected");
    ++pos_;
    return n;
  }

  std::string read_delimited(char delimiter, std::size_t* begin = nullptr) {
    const std::size_t open = pos_++;
    const std::size_t close = s_.find(delimiter, pos_);
    if (close == std::string_view::npos) {
      // The error is reported at the opening delimiter.
      pos_ = open;
      fail(std::string("unclosed '") + delimiter + "'");
    }
    // E.g. "~Name~" starting at offset 3 gives the text "Name" with begin 4, and the header's end
    // becomes 8.
    if (begin) *begin = pos_;
    std::string text(s_.substr(pos_, close - pos_));
    pos_ = close + 1;
    return text;
  }

  ListHeader read_header() {
    ListHeader h;
    h.present = true;
    h.text = read_delimited('~', &h.text_begin);
    h.text_end = h.text_begin + h.text.size();
    if (is_alignment(peek())) {
      h.align = s_[pos_++];
      if (peek() == '(') h.indent = read_parenthesised();
    }
    return h;
  }

  void read_sequence(bool in_group) {
    while (!at_end()) {
      const char c = peek();
      if (c == '[') {
        if (in_group) fail("groups do not nest");
        read_group();
      } else if (c == ']') {
        // ']' is left for read_group to consume; at top level it is an error.
        if (!in_group) fail("']' without '['");
        return;
      } else if (is_digit(c)) {
        read_column();
      } else {
        fail(std::string("unexpected '") + c + "'");
      }
    }
    if (in_group) fail("unclosed '['");
  }

  void read_group() {
    ++pos_;  // '['
    ListGroup g;
    // first_column is a 0-based column position. The group's own index is known now because groups
    // cannot nest, so it is pushed last at that same index.
    g.first_column = static_cast<int>(format_.columns.size());
    const int index = static_cast<int>(format_.groups.size());
    group_ = index;
    read_sequence(true);
    group_ = -1;
    ++pos_;  // ']'
    g.last_column = static_cast<int>(format_.columns.size()) - 1;
    // E.g. "[]" fails here, after its ']' has been consumed.
    if (g.last_column < g.first_column) fail("empty group");
    if (peek() == '(') g.width = read_parenthesised();
    for (;;) {
      const char c = peek();
      if (c == '|') { g.right_border = true; ++pos_; }
      else if (c == '_') { g.underline = true; ++pos_; }
      else if (c == 'M') { g.resizable = true; ++pos_; }
      else if (c == 'S' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '(') { ++pos_; g.scroll = read_parenthesised(); }
      else if (c == '~') { g.header = read_header(); }
      else break;
    }
    format_.groups.push_back(std::move(g));
  }

  void read_column() {
    ListColumn col;
    col.group = group_;
    col.width = read_number();
    if (!is_alignment(peek())) fail("alignment L, R, C or D expected");
    col.align = s_[pos_++];
    if (peek() == '(') col.indent = read_parenthesised();
    int explicit_field = 0;
    for (bool more = true; more && !at_end();) {
      const char c = peek();
      switch (c) {
        case '|': col.right_border = true; ++pos_; break;
        case '_': col.underline = true; ++pos_; break;
        case 'M': col.resizable = true; ++pos_; break;
        case 'I': col.icon = true; ++pos_; break;
        // 'J' sets icon as well, so a J column also gets an icon field.
        case 'J': col.icon = col.transparent_icon = true; ++pos_; break;
        case 'T': col.tree = true; ++pos_; break;
        case '*': col.colours = true; ++pos_; break;
        case 'S':
          ++pos_;
          if (peek() != '(') fail("'(' expected after S");
          col.scroll = read_parenthesised();
          break;
        case '~': col.header = read_header(); break;
        case '@':
          col.picture = read_delimited('@', &col.picture_begin);
          col.picture_end = col.picture_begin + col.picture.size();
          break;
        case '#': {
          const std::size_t start = pos_;
          const std::string n = read_delimited('#');
          // Allows one to six digits; "#0#" passes this test and is refused just below.
          if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 6) {
            pos_ = start;
            fail("field number expected between '#'");
          }
          explicit_field = std::stoi(n);
          if (explicit_field == 0) { pos_ = start; fail("field numbers start at 1"); }
          break;
        }
        // '/' closes the column; what follows begins the next one.
        case '/': col.new_line = true; ++pos_; more = false; break;
        default:
          // A digit, '[' or ']' ends the column without being consumed, so "10L20R" is two
          // columns.
          if (is_digit(c) || c == '[' || c == ']') more = false;
          else fail(std::string("unexpected '") + c + "' in a column");
      }
    }
    assign_fields(col, explicit_field);
    format_.columns.push_back(std::move(col));
  }

  void assign_fields(ListColumn& col, int explicit_field) {
    // E.g. "10L*I20L": column 1 has field 1, colours 2 to 5 and icon 6, column 2 has field 7, and
    // fields is 7; "10L#3#20L" gives fields 3 and 4.
    int next = explicit_field != 0 ? explicit_field : next_field_;
    col.field = next++;
    if (col.colours) { col.colour_field = next; next += 4; }
    if (col.icon) col.icon_field = next++;
    if (col.tree) col.tree_field = next++;
    next_field_ = next;
    // fields holds the highest field used, which after an explicit lower number can stay above
    // next_field_ - 1.
    if (next - 1 > format_.fields) format_.fields = next - 1;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int group_ = -1;
  int next_field_ = 1;
  ListFormat format_;
};

}  // namespace

ListFormat parse_list_format(std::string_view format) { return FormatReader(format).read(); }

namespace {

const ListColumn& column_of(const ListFormat& parsed, int column) {
  if (column < 1 || column > static_cast<int>(parsed.columns.size()))
    throw std::out_of_range("no list column " + std::to_string(column));
  return parsed.columns[column - 1];
}

std::string replaced(std::string_view format, std::size_t begin, std::size_t end, std::string_view by) {
  return std::string(format).replace(begin, end - begin, by);
}

}  // namespace

std::string with_column_header(std::string_view format, int column, std::string_view header) {
  const ListFormat parsed = parse_list_format(format);
  const ListHeader& h = column_of(parsed, column).header;
  // A '~' would close the header early and change how the format parses.
  if (header.find('~') != std::string_view::npos) throw std::invalid_argument("a header cannot hold '~'");
  // Only a header already present can be renamed; an empty new header is allowed.
  if (!h.present) throw std::invalid_argument("list column " + std::to_string(column) + " has no header");
  return replaced(format, h.text_begin, h.text_end, header);
}

std::string with_column_picture(std::string_view format, int column, std::string_view picture) {
  const ListFormat parsed = parse_list_format(format);
  const ListColumn& c = column_of(parsed, column);
  // A leading '@' is accepted and dropped, so "@P" and "P" both give P; any other '@' is refused.
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  if (picture.empty() || picture.find('@') != std::string_view::npos)
    throw std::invalid_argument("not a picture: " + std::string(picture));
  // A column with no picture cannot be given one this way.
  if (c.picture.empty()) throw std::invalid_argument("list column " + std::to_string(column) + " has no picture");
  return replaced(format, c.picture_begin, c.picture_end, picture);
}

}  // namespace rt
