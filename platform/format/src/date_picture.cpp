/*
 * Shows day numbers through @D pictures and reads typed dates back into day numbers. Pictures 1 to
 * 16 go through the layouts table: format_layout writes each field, and justified pads to the
 * widest text the layout allows. Pictures 17 and 18 go to the Windows-locale writer and reader.
 * deformat_date walks the same layout's fields over a DateReader, splitting a bare digit run
 * first, and checked_date rejects dates that do not exist or fall outside the runtime's range.
 */
#include <algorithm>
#include <array>
#include <chrono>

#include "picture.h"
#include "rt/date_time.h"
#include "rt/locale.h"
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
  // Pads with a zero only below 10 and only for later fields: month 3 gives "3" when it comes
  // first and "03" when it follows a day.
  return n < 10 && !first ? "0" + std::to_string(n) : std::to_string(n);
}

std::string format_layout(const CivilDate& c, std::string_view layout, char separator) {
  std::string out;
  bool first = true;
  for (char f : layout) {
    switch (f) {
      case 'M': out += two_digits(c.month, first); break;
      case 'D': out += two_digits(c.day, first); break;
      // The two-digit year is always padded, even when it comes first, so year 2005 in layout
      // y/M/D starts with "05".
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
  // Numeric fields count two places and the year four, month names count their longest form in the
  // current locale settings, and literals count one.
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
  // A zero justify means the picture had no < or >, and text already that wide is left as is.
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

int field_width(char f) { return f == 'Y' ? 4 : 2; }

// A text of digits alone typed for an all-numeric layout ("010520" for m/dd/yy) is split by the
// layout's widths: the parts separated by blanks.
std::string split_digit_run(std::string_view text, std::string_view fields) {
  std::size_t total = 0;
  for (char f : fields) {
    if (f == 'b' || f == 'N') return std::string(text);
    total += field_width(f);
  }
  // Only a run of exactly the fields' total width is split, and never for a single field: for
  // M/D/y, "010520" becomes "01 05 20 ".
  if (fields.size() < 2 || text.size() != total ||
      !std::all_of(text.begin(), text.end(), is_digit))
    return std::string(text);
  std::string split;
  for (char f : fields) {
    split += text.substr(0, field_width(f));
    split += ' ';
    text.remove_prefix(field_width(f));
  }
  return split;
}

}  // namespace

std::optional<long> checked_date(int month, int day, int year) {
  namespace chr = std::chrono;
  // The ranges are checked first so the unsigned conversions below never see a negative month or
  // day.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const chr::year_month_day typed(chr::year(year), chr::month(static_cast<unsigned>(month)),
                                  chr::day(static_cast<unsigned>(day)));
  if (!typed.ok()) return std::nullopt;  // 31 April, 29 February 2021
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
  const std::string typed = split_digit_run(trim(text), fields);
  DateReader r{typed};
  // Day defaults to 1 so that month-and-year layouts such as M/Y read as the first of the month.
  int month = 0, day = 1, year = 0;
  for (char f : fields) {
    if (f == 'b' || f == 'N') {
      // Full and abbreviated names both match as typed; a beginning of three or more letters
      // matches only the full names.
      const auto m = r.take_name({month_names(), short_month_names()}, month_names());
      if (!m) return std::nullopt;
      month = *m + 1;
      continue;
    }
    r.skip_separators();
    const std::string_view digits = r.take_digits();
    // More than four digits fails here rather than overflowing stoi or running into the next
    // field.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    const int n = std::stoi(std::string(digits));
    if (f == 'M') month = n;
    else if (f == 'D') day = n;
    else year = full_year(n, static_cast<int>(digits.size()));
  }
  r.skip_separators();
  if (!r.rest.empty()) return std::nullopt;
  return checked_date(month, day, year);
}

int full_year(int year, int digits) {
  // Years typed with three or more digits stand as typed, so "995" later fails the range check in
  // DATE.
  if (digits > 2) return year;
  const int this_year = YEAR(TODAY());
  int y = this_year - this_year % 100 + year;
  // Two digits land after this year minus 80 and up to this year plus 20: with this year 2050, 75
  // gives 2075, past 2070, so 1975.
  if (y > this_year + 20) y -= 100;
  else if (y <= this_year - 80) y += 100;
  return y;
}

}  // namespace rt::detail
