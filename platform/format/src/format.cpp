/*
 * Parses a picture string into the Picture variant, then sends FORMAT and DEFORMAT to the number,
 * date, time or string handler according to which alternative it holds. parse_picture strips
 * blanks and an optional '@', picks the kind by its first letter, and returns the empty monostate
 * for anything it cannot read to the end. Values bound for a date or time handler are cut to whole
 * numbers first, and an unrecognised picture shows or returns the value as plain text.
 */
#include "rt/format.h"

#include <charconv>
#include <cmath>

#include "picture.h"
#include "rt/text.h"

namespace rt {

namespace detail {

std::string_view trim(std::string_view s) { return clip_view(trim_left(s)); }

namespace {

int read_number(std::string_view s, std::size_t& pos) {
  int n = 0;
  while (pos < s.size() && is_digit(s[pos]) && n < 1000) n = n * 10 + (s[pos++] - '0');
  return n;
}

// A separator suffix of @D and @T: . ` - _ shown as . , - and a blank.
bool read_separator(std::string_view s, std::size_t& pos, char& separator) {
  if (pos >= s.size()) return false;
  switch (s[pos]) {
    case '.': separator = '.'; break;
    case '`': separator = ','; break;
    case '-': separator = '-'; break;
    case '_': separator = ' '; break;
    default: return false;
  }
  ++pos;
  return true;
}

bool read_blank_flag(std::string_view s, std::size_t& pos) {
  if (pos < s.size() && (s[pos] == 'B' || s[pos] == 'b')) {
    ++pos;
    return true;
  }
  return false;
}

// @Dn, separator, < or > with the digits that may follow, B.
Picture date_picture(std::string_view body) {
  DatePicture p;
  std::size_t pos = 0;
  p.number = read_number(body, pos);
  if (p.number < 1 || p.number > 18) return {};
  read_separator(body, pos, p.separator);
  if (pos < body.size() && (body[pos] == '<' || body[pos] == '>')) {
    p.justify = body[pos++];
    // Digits after < or > are read and dropped; the width comes from layout_width instead.
    read_number(body, pos);
  }
  p.blank_when_zero = read_blank_flag(body, pos);
  // Any character left over, such as a second separator, makes the picture unrecognised.
  if (pos != body.size()) return {};
  return p;
}

Picture time_picture(std::string_view body) {
  TimePicture p;
  std::size_t pos = 0;
  p.number = read_number(body, pos);
  if (p.number < 1 || p.number > 8) return {};
  read_separator(body, pos, p.separator);
  p.blank_when_zero = read_blank_flag(body, pos);
  if (pos != body.size()) return {};
  return p;
}

Picture string_picture(std::string_view body) {
  std::size_t pos = 0;
  StringPicture p{read_number(body, pos)};
  // pos == 0 means no digits were read, so a bare "@S" is rejected.
  if (pos == 0 || pos != body.size()) return {};
  return p;
}

}  // namespace

Picture parse_picture(std::string_view picture) {
  std::string_view s = trim(picture);
  if (!s.empty() && s.front() == '@') s.remove_prefix(1);
  if (s.empty()) return {};
  const std::string_view body = s.substr(1);
  switch (s.front()) {
    case 'S': case 's': return string_picture(body);
    case 'D': case 'd': return date_picture(body);
    case 'T': case 't': return time_picture(body);
    case 'N': case 'n': {
      const auto p = parse_number_picture(body);
      return p ? Picture(*p) : Picture();
    }
    default: return {};
  }
}

}  // namespace detail

namespace {

std::string plain_text(double value) {
  if (!std::isfinite(value)) return "";
  char buf[64];
  // Whole values below 1e15 print as integers, so 42.0 gives "42"; other values take to_chars's
  // shortest round-trip form.
  const auto r = std::fabs(value) < 1e15 && value == std::trunc(value)
                     ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value))
                     : std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// The number a text starts with (after blanks), 0 when none.
double number_in(std::string_view text) {
  text = detail::trim(text);
  // from_chars rejects a leading '+' and leaves value at 0 when it fails, so "abc" reads as 0 and
  // "12abc" as 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

long whole(double value) {
  // Non-finite or huge values become 0, which format_date shows as an empty text.
  return std::isfinite(value) && std::fabs(value) < 1e9 ? static_cast<long>(value) : 0;
}

}  // namespace

std::string FORMAT(double value, std::string_view picture) {
  const detail::Picture p = detail::parse_picture(picture);
  if (const auto* n = std::get_if<detail::NumberPicture>(&p)) return detail::format_number(value, *n);
  if (const auto* d = std::get_if<detail::DatePicture>(&p)) return detail::format_date(whole(value), *d);
  if (const auto* t = std::get_if<detail::TimePicture>(&p)) return detail::format_time(whole(value), *t);
  if (const auto* s = std::get_if<detail::StringPicture>(&p)) return pad(plain_text(value), s->size);
  return plain_text(value);
}

std::string FORMAT(std::string_view value, std::string_view picture) {
  const detail::Picture p = detail::parse_picture(picture);
  if (const auto* s = std::get_if<detail::StringPicture>(&p)) return pad(value, s->size);
  // An unrecognised picture returns the text unchanged instead of reading a number from it.
  if (std::holds_alternative<std::monostate>(p)) return std::string(value);
  return FORMAT(number_in(value), picture);
}

std::optional<std::string> deformat_checked(std::string_view text, std::string_view picture) {
  const detail::Picture p = detail::parse_picture(picture);
  if (const auto* n = std::get_if<detail::NumberPicture>(&p)) return detail::deformat_number(text, *n);
  std::optional<long> value;
  if (const auto* d = std::get_if<detail::DatePicture>(&p)) value = detail::deformat_date(text, *d);
  else if (const auto* t = std::get_if<detail::TimePicture>(&p)) value = detail::deformat_time(text, *t);
  else if (const auto* s = std::get_if<detail::StringPicture>(&p)) return std::string(text.substr(0, s->size));
  else return std::string(text);
  if (!value) return std::nullopt;
  // Dates and times come back as their number in decimal text.
  return std::to_string(*value);
}

std::string DEFORMAT(std::string_view text, std::string_view picture) {
  return deformat_checked(text, picture).value_or("");
}

}  // namespace rt
