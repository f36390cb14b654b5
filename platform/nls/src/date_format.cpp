/*
 * Formats a date for a Windows locale. The locale is checked first, then the flags, then the date.
 * The picture is either the caller's format or the locale's short or long date value, taken from
 * the cached locale data. The date is written with the locale's names, then copied out in ANSI
 * with the usual size query and errors.
 */
#include <chrono>
#include <ctime>
#include <optional>

#include "locale_data.h"
#include "output_buffer.h"
#include "rt/windows_date.h"

namespace rt::nls {

namespace {

namespace chr = std::chrono;

// The date of a SYSTEMTIME in the range Windows accepts (1601 to 30827); wDayOfWeek is ignored.
std::optional<chr::year_month_day> date_of(const SYSTEMTIME& d) {
  // Built before the range check. ok() rejects impossible days, so 2026-02-30 gives nullopt and
  // the caller reports ERROR_INVALID_PARAMETER.
  const chr::year_month_day date(chr::year(d.wYear), chr::month(d.wMonth), chr::day(d.wDay));
  if (d.wYear < 1601 || d.wYear > 30827 || !date.ok()) return std::nullopt;
  return date;
}

// Today's date in the local time zone; tm_year counts from 1900 and tm_mon from 0.
chr::year_month_day today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return chr::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

// A value of the locale; empty only when ICU could not give it.
std::string value_of(const detail::LocaleData& data, LCTYPE lctype) {
  // An empty value gives an empty picture and so an empty date.
  const auto it = data.values.find(lctype);
  return it == data.values.end() ? std::string() : it->second;
}

// With a format, only 0 passes. Without one, 0, 1 or 2 pass, so DATE_SHORTDATE | DATE_LONGDATE (3)
// fails.
bool valid_flags(DWORD flags, const char* format) {
  if (format) return flags == 0;
  return flags == 0 || flags == DATE_SHORTDATE || flags == DATE_LONGDATE;
}

}  // namespace

int GetDateFormatA(LCID lcid, DWORD flags, const SYSTEMTIME* date, const char* format, char* buffer,
                   int len) {
  // Checked before the flags, so an unknown locale reports ERROR_INVALID_PARAMETER even when the
  // flags are bad too.
  const detail::LocaleEntry* entry = detail::find_locale(detail::resolve_lcid(lcid));
  if (!entry) return detail::fail(ERROR_INVALID_PARAMETER);
  if (!valid_flags(flags, format)) return detail::fail(ERROR_INVALID_FLAGS);
  const auto day = date ? date_of(*date) : today();
  if (!day) return detail::fail(ERROR_INVALID_PARAMETER);
  const detail::LocaleData& data = detail::locale_data(*entry);
  // The caller's ANSI format is turned into UTF-8 to match the locale pictures, which are stored
  // in UTF-8.
  const std::string picture =
      format ? rt::to_utf8(format)
             : value_of(data, flags == DATE_LONGDATE ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE);
  return detail::copy_out_ansi(write_windows_date(*day, picture, data.names), buffer, len);
}

}  // namespace rt::nls
