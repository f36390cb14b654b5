/*
 * Parses the body of a number picture into a NumberPicture and uses the result both to write a
 * double and to read typed text back. parse_number_picture reads the body left to right: currency,
 * leading sign, fill, a one- or two-digit size, grouping and places, trailing sign, currency, and
 * B for blank when zero; anything left over fails. format_number turns the value into exact
 * decimal digits, rounds them to the places and lays them out in the picture's width.
 * deformat_number strips currency, signs and fill from the text, checks the digits against the
 * grouping and the decimal mark, and returns the rounded number in plain form.
 */
#include <charconv>
#include <cmath>

#include "picture.h"

namespace rt::detail {

namespace {

bool is_decimal_mark(char c) { return c == '.' || c == '`'; }

// "$" or "~text~" at pos; false for an unterminated tilde text.
bool read_currency(std::string_view body, std::size_t& pos, std::string& currency) {
  // Running out of text is not an error here. Any character other than $ or ~ leaves pos and
  // currency untouched.
  if (pos >= body.size()) return true;
  if (body[pos] == '$') {
    currency = "$";
    ++pos;
  } else if (body[pos] == '~') {
    const auto close = body.find('~', pos + 1);
    if (close == std::string_view::npos) return false;
    currency = std::string(body.substr(pos + 1, close - pos - 1));
    pos = close + 1;
  }
  return true;
}

// Grouping and decimal mark after the size. "." is grouping unless places
// follow it; "-" only before a decimal mark or after a leading sign (else it
// is the trailing sign).
void read_grouping_and_places(std::string_view body, std::size_t& pos, NumberPicture& p) {
  const auto at = [&](std::size_t i) { return i < body.size() ? body[i] : '\0'; };
  const char c = at(pos);
  const char next = at(pos + 1);
  // In 12.2 the '.' is followed by a digit, so it is read below as the decimal mark with 2 places;
  // in 12. it is grouping. '_' means grouping by blanks.
  if ((c == '.' && !is_digit(next)) || c == '_' || (c == '-' && (is_decimal_mark(next) || p.sign_before))) {
    p.grouping = c == '_' ? ' ' : c;
    ++pos;
  }
  // The backquote asks for a comma as the decimal mark. Places are read until a non-digit or until
  // they reach 100, and parse_number_picture rejects 100 or more.
  if (is_decimal_mark(at(pos))) {
    p.decimal = at(pos) == '`' ? ',' : '.';
    ++pos;
    while (is_digit(at(pos)) && p.places < 100) p.places = p.places * 10 + (body[pos++] - '0');
  }
}

}  // namespace

std::optional<NumberPicture> parse_number_picture(std::string_view body) {
  NumberPicture p;
  std::size_t pos = 0;
  const auto at = [&](std::size_t i) { return i < body.size() ? body[i] : '\0'; };
  if (!read_currency(body, pos, p.currency_before)) return std::nullopt;
  if (at(pos) == '-' || at(pos) == '(') p.sign_before = body[pos++];
  // '0' counts as fill only when a digit follows it: 08.2 has fill '0' and size 8, while a lone 0
  // is a size of 0.
  if ((at(pos) == '0' && is_digit(at(pos + 1))) || at(pos) == '_' || at(pos) == '*') p.fill = body[pos++];
  if (!is_digit(at(pos))) return std::nullopt;
  // The size is one or two digits. In 123 the 3 is not consumed, so the end check fails.
  p.size = body[pos++] - '0';
  if (is_digit(at(pos))) p.size = p.size * 10 + (body[pos++] - '0');
  read_grouping_and_places(body, pos, p);
  // When the decimal mark is a comma, the default comma grouping becomes '.'. With 12`2, the value
  // 1234.5 is written as 1.234,50.
  if (p.fill) p.grouping = 0;  // a fill character suppresses grouping
  else if (p.decimal == ',' && p.grouping == ',') p.grouping = '.';
  if (at(pos) == '-' || at(pos) == ')') p.sign_after = body[pos++];
  if (!read_currency(body, pos, p.currency_after)) return std::nullopt;
  if (at(pos) == 'B' || at(pos) == 'b') {
    p.blank_when_zero = true;
    ++pos;
  }
  // Any text left unread makes the picture invalid.
  if (pos != body.size() || p.places >= 100) return std::nullopt;
  return p;
}

namespace {

// Holds a number as decimal digit strings, so rounding and layout never go back through floating
// point.
struct Decimal {
  bool negative = false;
  std::string integer = "0";  // without leading zeros
  std::string fraction;       // exactly the places asked for
  bool zero() const { return integer == "0" && fraction.find_first_not_of('0') == std::string::npos; }
};

// Rounds digits "integer.fraction" half away from zero to `places`.
Decimal rounded(bool negative, std::string integer, std::string fraction, int places) {
  const auto keep = static_cast<std::size_t>(places);
  // Only the first dropped digit decides the rounding. The carry then runs right to left through
  // the integer and the kept fraction together: 9.96 to one place gives digits 99 plus a carry,
  // which become 100, so integer 10 and fraction 0.
  bool carry = fraction.size() > keep && fraction[keep] >= '5';
  fraction.resize(keep, '0');
  std::string digits = integer + fraction;
  for (std::size_t i = digits.size(); carry && i-- > 0;) {
    carry = digits[i] == '9';
    digits[i] = carry ? '0' : static_cast<char>(digits[i] + 1);
  }
  if (carry) digits.insert(digits.begin(), '1');
  Decimal d;
  d.integer = digits.substr(0, digits.size() - keep);
  d.fraction = digits.substr(digits.size() - keep);
  const auto first = d.integer.find_first_not_of('0');
  d.integer = first == std::string::npos ? "0" : d.integer.substr(first);
  // A result that rounds to zero loses its sign, so -0.004 at two places gives 0.00 and not -0.00.
  d.negative = negative && !d.zero();
  return d;
}

std::optional<Decimal> decimal_of(double value, int places) {
  // Infinities and NaN give nullopt, which format_number shows as '#'s.
  if (!std::isfinite(value)) return std::nullopt;
  char buf[512];
  // With no precision given, std::to_chars in fixed format writes the shortest text that reads
  // back as the same double, with every integer digit written out; 512 bytes hold the largest
  // finite double in that form.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  const std::string_view s(buf, r.ptr);
  const auto point = s.find('.');
  // A whole number has no point. Its fraction is empty, and rounded pads it with zeros.
  if (point == std::string_view::npos) return rounded(value < 0, std::string(s), "", places);
  return rounded(value < 0, std::string(s.substr(0, point)), std::string(s.substr(point + 1)), places);
}

std::string grouped(const std::string& integer, char grouping) {
  if (!grouping) return integer;
  std::string out;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // A grouping mark goes before each digit that has a multiple of three digits after it: 1234567
    // with ',' becomes 1,234,567.
    if (i > 0 && (integer.size() - i) % 3 == 0) out += grouping;
    out += integer[i];
  }
  return out;
}

std::size_t full_width(const NumberPicture& p) {
  return static_cast<std::size_t>(p.size) + p.currency_before.size() + p.currency_after.size();
}

// Blanks go in front of everything; '0' and '*' fills go between sign and digits.
std::optional<std::string> layout(const Decimal& d, const NumberPicture& p) {
  std::string number = grouped(d.integer, p.grouping);
  if (p.places > 0) number += p.decimal + d.fraction;
  std::string sign_before, sign_after;
  // A '(' picture wraps negatives in parentheses and writes a blank where ')' would go for other
  // values, so they line up; a trailing '-' works the same way. Otherwise a negative value gets a
  // leading '-', even when the picture has no sign.
  if (p.sign_before == '(') {
    sign_before = d.negative ? "(" : "";
    sign_after = d.negative ? ")" : " ";
  } else if (p.sign_after == '-') {
    sign_after = d.negative ? "-" : " ";
  } else if (d.negative) {
    sign_before = "-";
  }
  const std::size_t used = sign_before.size() + number.size() + sign_after.size();
  // The sign, digits, grouping and decimal mark must fit in size; the currency texts lie outside
  // it.
  if (used > static_cast<std::size_t>(p.size)) return std::nullopt;
  const std::size_t free = p.size - used;
  // With picture -8.2, the value -12.5 uses 6 places, so 2 blanks go in front: '  -12.50'. With
  // 08.2, the value 12.5 gets its three free places as zeros after any sign: '00012.50'. A '_'
  // fill gives blanks in front.
  const bool fill_inside = p.fill == '0' || p.fill == '*';
  return std::string(fill_inside ? 0 : free, ' ') + p.currency_before + sign_before +
         std::string(fill_inside ? free : 0, p.fill) + number + sign_after + p.currency_after;
}

}  // namespace

std::string format_number(double value, const NumberPicture& p) {
  const auto d = decimal_of(value, p.places);
  // The zero test uses the rounded value, so 0.004 at two places also blanks. Both the blanks and
  // the '#' overflow text span the picture's full width, currency included.
  if (d && d->zero() && p.blank_when_zero) return std::string(full_width(p), ' ');
  const auto shown = d ? layout(*d, p) : std::nullopt;
  return shown ? *shown : std::string(full_width(p), '#');
}

namespace {

// Removes only the first occurrence of the trimmed currency text, wherever it is; a currency of
// blanks only is skipped.
void erase_currency(std::string& s, std::string_view currency) {
  currency = trim(currency);
  if (currency.empty()) return;
  if (const auto at = s.find(currency); at != std::string::npos) s.erase(at, currency.size());
}

// Digits with grouping characters (between groups of three) and one decimal
// mark, as the picture shows them.
bool read_digits(std::string_view s, const NumberPicture& p, std::string& integer, std::string& fraction) {
  bool after_mark = false;
  int since_group = -1;  // digits since the last grouping character; -1 before the first
  // Digits before the first grouping character are not counted, so only the later groups must hold
  // exactly three digits. 1,234.5 passes, and 12,34 fails at the end with a group of two.
  const auto group_complete = [&] { return since_group == -1 || since_group == 3; };
  for (char c : s) {
    if (is_digit(c)) {
      (after_mark ? fraction : integer) += c;
      if (!after_mark && since_group >= 0) ++since_group;
    } else if (c == p.decimal && !after_mark && p.places > 0) {
      if (!group_complete()) return false;
      after_mark = true;
    } else if (p.grouping && c == p.grouping && !after_mark && !integer.empty() && group_complete()) {
      since_group = 0;
    } else {
      return false;
    }
  }
  // At least one digit is required, and an unfinished group is allowed only when a decimal mark
  // followed it.
  return (!integer.empty() || !fraction.empty()) && (after_mark || group_complete());
}

std::string canonical(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.integer;
  if (!d.fraction.empty()) out += "." + d.fraction;
  return out;
}

}  // namespace

std::optional<std::string> deformat_number(std::string_view text, const NumberPicture& p) {
  std::string s(trim(text));
  erase_currency(s, p.currency_before);
  erase_currency(s, p.currency_after);
  s = std::string(trim(s));
  bool negative = false;
  // One leading '-' or '(' and one trailing '-' or ')' each make the number negative; they need
  // not match each other.
  if (!s.empty() && (s.front() == '-' || s.front() == '(')) {
    negative = true;
    s.erase(0, 1);
  }
  if (!s.empty() && (s.back() == '-' || s.back() == ')')) {
    negative = true;
    s.pop_back();
  }
  // Leading '*' fill is dropped. A leading '0' fill stays and is read as digits, and rounded later
  // strips those zeros.
  std::string_view digits = trim(s);
  while (!digits.empty() && digits.front() == '*') digits.remove_prefix(1);
  std::string integer, fraction;
  // Blank text reads as zero.
  if (trim(text).empty()) integer = "0";
  else if (!read_digits(digits, p, integer, fraction)) return std::nullopt;
  // Typed digits are rounded to the picture's places: 1,234.567 with two places gives 1234.57.
  const Decimal d = rounded(negative, integer.empty() ? "0" : integer, fraction, p.places);
  NumberPicture check = p;
  check.blank_when_zero = false;
  if (!layout(d, check)) return std::nullopt;  // does not fit the picture's size
  // The plain form is an optional '-', the integer without leading zeros, then '.' and exactly the
  // picture's places, e.g. -1234.50.
  return canonical(d);
}

}  // namespace rt::detail
