#include <algorithm>
#include <array>
#include <vector>

#include "picture.h"
#include "rt/codepage.h"
#include "rt/date_time.h"
#include "rt/locale.h"
#include "rt/text.h"
#include "rt/windows_locale.h"

namespace rt::detail {

namespace {

// Layouts of @D1 to @D16: M month, D day, y two-digit year, Y four-digit year,
// b abbreviated month name, N full month name, / the separator; any other
// character stands for itself.
constexpr std::array<std::string_view, 17> layouts{
    "",      "M/D/y", "M/D/Y", "b D,Y", "N D, Y", "D/M/y", "D/M/Y", "D b y", "D b Y",
    "y/M/D", "Y/M/D", "yMD",   "YMD",   "M/y",   "M/Y",    "y/M",   "Y/M"};

bool is_field(char c) { return c == 'M' || c == 'D' || c == 'y' || c == 'Y' || c == 'b' || c == 'N'; }

// The first number of a layout has no leading zero, the others two digits.
std::string two_digits(int n, bool first) {
  return n < 10 && !first ? "0" + std::to_string(n) : std::to_string(n);
}

std::string format_layout(const CivilDate& c, std::string_view layout, char separator) {
  std::string out;
  bool first = true;
  for (char f : layout) {
    switch (f) {
      case 'M': out += two_digits(c.month, first); break;
      case 'D': out += two_digits(c.day, first); break;
      case 'y': out += two_digits(c.year % 100, false); break;
      case 'Y': out += std::to_string(c.year); break;  // 1801 to 9999
      case 'b': out += short_month_names()[c.month - 1]; break;
      case 'N': out += month_names()[c.month - 1]; break;
      case '/': out += separator; break;
      default: out += f;
    }
    if (is_field(f)) first = false;
  }
  return out;
}

std::size_t longest(const std::array<std::string, 12>& names) {
  std::size_t n = 0;
  for (const auto& name : names) n = std::max(n, name.size());
  return n;
}

// The widest text a layout can show: what < and > justify in.
std::size_t layout_width(std::string_view layout) {
  std::size_t width = 0;
  for (char f : layout) {
    switch (f) {
      case 'Y': width += 4; break;
      case 'b': width += longest(short_month_names()); break;
      case 'N': width += longest(month_names()); break;
      default: width += is_field(f) ? 2 : 1;
    }
  }
  return width;
}

std::string justified(const std::string& s, char justify, std::size_t width) {
  if (!justify || s.size() >= width) return s;
  const std::string blanks(width - s.size(), ' ');
  return justify == '<' ? s + blanks : blanks + s;
}

}  // namespace

std::string format_date(long date, const DatePicture& p) {
  const auto c = civil_date(date);
  if (!c) return "";  // 0 and numbers outside the calendar show nothing
  if (p.number == 17) return format_windows_date(date, windows_locale().short_date);
  if (p.number == 18) return format_windows_date(date, windows_locale().long_date);
  const std::string_view layout = layouts[p.number];
  return justified(format_layout(*c, layout, p.separator), p.justify, layout_width(layout));
}

namespace {

struct Token {
  std::string text;
  bool digits;
};

// Runs of digits and runs of letters; everything else separates them.
std::vector<Token> tokens_of(std::string_view s) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < s.size();) {
    const bool digit = is_digit(s[i]);
    const bool letter = !digit && IsCharAlphaA(s[i]);
    if (!digit && !letter) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && (digit ? is_digit(s[j]) : IsCharAlphaA(s[j]))) ++j;
    tokens.push_back({std::string(s.substr(i, j - i)), digit});
    i = j;
  }
  return tokens;
}

int field_width(char f) { return f == 'Y' ? 4 : 2; }

// One run of digits typed for an all-numeric layout is split by the field widths.
void split_digit_run(std::vector<Token>& tokens, const std::string& fields) {
  if (tokens.size() != 1 || !tokens[0].digits || fields.size() < 2) return;
  std::size_t total = 0;
  for (char f : fields) {
    if (f == 'b' || f == 'N') return;
    total += field_width(f);
  }
  if (tokens[0].text.size() != total) return;
  const std::string run = tokens[0].text;
  tokens.clear();
  std::size_t at = 0;
  for (char f : fields) {
    tokens.push_back({run.substr(at, field_width(f)), true});
    at += field_width(f);
  }
}

std::optional<int> month_from_name(std::string_view word) {
  const std::string typed = UPPER(word);
  for (int m = 0; m < 12; ++m) {
    const std::string full = UPPER(month_names()[m]);
    if (typed == full || typed == UPPER(short_month_names()[m]) ||
        (typed.size() >= 3 && full.compare(0, typed.size(), typed) == 0))
      return m + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<long> checked_date(int month, int day, int year) {
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  if (day > DAY(DATE(month + 1, 0, year))) return std::nullopt;  // past the month's last day
  const long date = DATE(month, day, year);
  if (!date) return std::nullopt;
  return date;
}

std::optional<long> deformat_date(std::string_view text, const DatePicture& p) {
  if (trim(text).empty()) return 0;
  if (p.number == 17) return deformat_windows_date(text, windows_locale().short_date);
  if (p.number == 18) return deformat_windows_date(text, windows_locale().long_date);
  std::string fields;
  for (char f : layouts[p.number])
    if (is_field(f)) fields += f;
  auto tokens = tokens_of(text);
  split_digit_run(tokens, fields);
  if (tokens.size() != fields.size()) return std::nullopt;
  int month = 0, day = 1, year = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Token& t = tokens[i];
    const bool name = fields[i] == 'b' || fields[i] == 'N';
    if (t.digits == name || (t.digits && t.text.size() > 4)) return std::nullopt;
    const int n = t.digits ? std::stoi(t.text) : 0;
    switch (fields[i]) {
      case 'M': month = n; break;
      case 'D': day = n; break;
      case 'y':
      case 'Y': year = full_year(n, static_cast<int>(t.text.size())); break;
      default: {
        const auto m = month_from_name(t.text);
        if (!m) return std::nullopt;
        month = *m;
      }
    }
  }
  return checked_date(month, day, year);
}

int full_year(int year, int digits) {
  if (digits > 2) return year;
  const int this_year = YEAR(TODAY());
  int y = this_year - this_year % 100 + year;
  if (y > this_year + 20) y -= 100;
  else if (y <= this_year - 80) y += 100;
  return y;
}

}  // namespace rt::detail
