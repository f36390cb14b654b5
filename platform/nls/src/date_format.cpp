#include <ctime>

#include "icu_text.h"
#include "locale_data.h"
#include "output_buffer.h"

namespace rt::nls {

namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// The range of dates Windows accepts in a SYSTEMTIME.
bool valid_date(const SYSTEMTIME& d) {
  return d.wYear >= 1601 && d.wYear <= 30827 && d.wMonth >= 1 && d.wMonth <= 12 && d.wDay >= 1 &&
         d.wDay <= days_in_month(d.wYear, d.wMonth);
}

// 0 = Sunday ... 6 = Saturday, computed from the date (a SYSTEMTIME's wDayOfWeek is ignored).
int weekday(const SYSTEMTIME& d) {
  const int y = d.wMonth <= 2 ? d.wYear - 1 : d.wYear;
  const int era = y / 400;
  const int year_of_era = y - era * 400;
  const int day_of_year = (153 * (d.wMonth + (d.wMonth > 2 ? -3 : 9)) + 2) / 5 + d.wDay - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  const long days_since_1970 = era * 146097L + day_of_era - 719468;
  return static_cast<int>((days_since_1970 % 7 + 11) % 7);  // 1970-01-01 was a Thursday
}

SYSTEMTIME today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SYSTEMTIME d;
  d.wYear = static_cast<WORD>(local.tm_year + 1900);
  d.wMonth = static_cast<WORD>(local.tm_mon + 1);
  d.wDay = static_cast<WORD>(local.tm_mday);
  return d;
}

// A value of the locale; empty only when ICU could not give it.
std::string value_of(const detail::LocaleData& data, LCTYPE lctype) {
  const auto it = data.values.find(lctype);
  return it == data.values.end() ? std::string() : it->second;
}

std::string two_digits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

std::string day_field(int count, const SYSTEMTIME& d, const detail::LocaleData& data) {
  if (count == 1) return std::to_string(d.wDay);
  if (count == 2) return two_digits(d.wDay);
  const int monday_first = (weekday(d) + 6) % 7;
  return value_of(data, (count == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + monday_first);
}

std::string month_field(int count, bool beside_day, const SYSTEMTIME& d, const detail::LocaleData& data) {
  if (count == 1) return std::to_string(d.wMonth);
  if (count == 2) return two_digits(d.wMonth);
  if (count == 3) return value_of(data, LOCALE_SABBREVMONTHNAME1 + d.wMonth - 1);
  return beside_day ? data.genitive_months[d.wMonth - 1] : value_of(data, LOCALE_SMONTHNAME1 + d.wMonth - 1);
}

std::string year_field(int count, const SYSTEMTIME& d) {
  if (count == 1) return std::to_string(d.wYear % 100);
  if (count == 2) return two_digits(d.wYear % 100);
  return std::to_string(d.wYear);
}

// The text of the quoted run that starts at picture[at] ('' inside it is one quote); at moves
// past its closing quote.
std::string quoted_text(const std::string& picture, std::size_t& at) {
  std::string text;
  for (++at; at < picture.size(); ++at) {
    if (picture[at] != '\'') {
      text += picture[at];
    } else if (at + 1 < picture.size() && picture[at + 1] == '\'') {
      text += '\'';
      ++at;
    } else {
      ++at;
      break;
    }
  }
  return text;
}

// The date written with a Windows date picture (UTF-8 in, UTF-8 out).
std::string write_date(const std::string& picture, const SYSTEMTIME& d, const detail::LocaleData& data) {
  const bool beside_day = detail::has_day_number(picture);
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      out += quoted_text(picture, i);
      continue;
    }
    if (c != 'd' && c != 'M' && c != 'y') {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < picture.size() && picture[end] == c) ++end;
    const int count = static_cast<int>(end - i);
    out += c == 'd'   ? day_field(count, d, data)
           : c == 'M' ? month_field(count, beside_day, d, data)
                      : year_field(count, d);
    i = end;
  }
  return out;
}

bool valid_flags(DWORD flags, const char* format) {
  if (format) return flags == 0;
  return flags == 0 || flags == DATE_SHORTDATE || flags == DATE_LONGDATE;
}

}  // namespace

int GetDateFormatA(LCID lcid, DWORD flags, const SYSTEMTIME* date, const char* format, char* buffer,
                   int len) {
  const detail::LocaleEntry* entry = detail::find_locale(detail::resolve_lcid(lcid));
  if (!entry) return detail::fail(ERROR_INVALID_PARAMETER);
  if (!valid_flags(flags, format)) return detail::fail(ERROR_INVALID_FLAGS);
  const SYSTEMTIME day = date ? *date : today();
  if (!valid_date(day)) return detail::fail(ERROR_INVALID_PARAMETER);
  const detail::LocaleData& data = detail::locale_data(*entry);
  const std::string picture =
      format ? rt::to_utf8(format)
             : value_of(data, flags == DATE_LONGDATE ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE);
  return detail::copy_out(rt::from_utf8(write_date(picture, day, data)), buffer, len);
}

}  // namespace rt::nls
