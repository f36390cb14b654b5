/*
 * Builds each locale's Windows values from ICU once and caches them by LCID. Names come from the
 * plain ICU locale. Numbers, dates, times and calendar names come from a Gregorian variant with
 * Latin digits. Fixed Windows values then override the ICU values, and only after that are the
 * month and day names copied into the name arrays that date formatting uses. The cache is a
 * std::map that never erases, so returned references stay valid.
 */
#include "locale_data.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ulocdata.h>

#include <algorithm>
#include <map>
#include <memory>

#include "icu_text.h"
#include "rt/letter_case.h"
#include "windows_tables.h"

namespace rt::nls::detail {

namespace {

using Values = std::unordered_map<LCTYPE, std::string>;

// The English names of locales: the system's own language is English.
const icu::Locale& display_language() {
  static const icu::Locale english("en");
  return english;
}

// Windows' abbreviation, else the pattern Windows follows: two letters of the language and
// the first letter of the country.
std::string abbreviation(LCID lcid, const icu::Locale& locale) {
  // Without a fixed entry, de_AT gives "DEA". An empty or numeric region such as 419 falls back to
  // the three-letter language, e.g. "SPA" for es_419.
  if (const std::string_view fixed = windows_abbreviation(lcid); !fixed.empty()) return std::string(fixed);
  const std::string region = locale.getCountry();
  if (region.empty() || (region[0] >= '0' && region[0] <= '9')) return ascii_upper(locale.getISO3Language());
  return ascii_upper(std::string(locale.getLanguage()).substr(0, 2) + region[0]);
}

void add_names(Values& v, LCID lcid, const icu::Locale& locale) {
  icu::UnicodeString s;
  // s is reused; each result is converted before the next call overwrites it.
  v[LOCALE_SLANGUAGE] = windows_text(locale.getDisplayName(display_language(), s));
  v[LOCALE_SABBREVLANGNAME] = abbreviation(lcid, locale);
  v[LOCALE_SNATIVELANGNAME] = windows_text(locale.getDisplayLanguage(locale, s));
  v[LOCALE_SENGLANGUAGE] = ascii_text(locale.getDisplayLanguage(display_language(), s));
  v[LOCALE_SCOUNTRY] = windows_text(locale.getDisplayCountry(display_language(), s));
  v[LOCALE_SENGCOUNTRY] = ascii_text(locale.getDisplayCountry(display_language(), s));
  v[LOCALE_SNATIVECTRYNAME] = windows_text(locale.getDisplayCountry(locale, s));
  // A negative country code is written as 0.
  v[LOCALE_ICOUNTRY] = std::to_string(std::max(0, windows_country_code(locale.getCountry())));
}

void add_numbers(Values& v, const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(locale, status);
  std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
  std::unique_ptr<icu::NumberFormat> money(icu::NumberFormat::createCurrencyInstance(locale, status));
  // One failure among the three leaves every number value unset.
  if (U_FAILURE(status)) return;
  const icu::UnicodeString currency = symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol);
  v[LOCALE_SDECIMAL] = windows_text(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  v[LOCALE_STHOUSAND] = windows_text(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  // Windows lists with ";" where the comma is the decimal separator.
  v[LOCALE_SLIST] = v[LOCALE_SDECIMAL] == "," ? ";" : ",";
  v[LOCALE_IDIGITS] = "2";
  v[LOCALE_ILZERO] = number->getMinimumIntegerDigits() > 0 ? "1" : "0";
  icu::UnicodeString out;
  // A sample negative number is formatted and its layout classified; the same is done below with
  // the currency format.
  v[LOCALE_INEGNUMBER] = std::to_string(negative_number_format(number->format(-1.1, out)));
  v[LOCALE_SCURRENCY] = windows_text(currency);
  v[LOCALE_ICURRDIGITS] = std::to_string(money->getMaximumFractionDigits());
  // format appends to out, so it is cleared before the next sample.
  out.remove();
  v[LOCALE_ICURRENCY] = std::to_string(positive_currency_format(money->format(1.1, out), currency));
  out.remove();
  v[LOCALE_INEGCURR] = std::to_string(negative_currency_format(money->format(-1.1, out), currency));
  // 1 for U.S. measures, 0 otherwise.
  v[LOCALE_IMEASURE] = ulocdata_getMeasurementSystem(locale.getName(), &status) == UMS_US ? "1" : "0";
}

// A format that is not a SimpleDateFormat gives an empty pattern, and so an empty picture.
icu::UnicodeString pattern_of(icu::DateFormat* format) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
  return pattern;
}

void add_date_and_time(Values& v, const icu::Locale& locale) {
  std::unique_ptr<icu::DateFormat> short_date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  std::unique_ptr<icu::DateFormat> long_date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
  // One missing formatter leaves every date and time value unset.
  if (!short_date || !long_date || !time) return;
  const std::string short_picture = windows_date_picture(pattern_of(short_date.get()));
  v[LOCALE_SSHORTDATE] = short_picture;
  v[LOCALE_SLONGDATE] = windows_date_picture(pattern_of(long_date.get()));
  // The separator and date order both come from the short picture.
  v[LOCALE_SDATE] = date_separator(short_picture);
  v[LOCALE_IDATE] = std::to_string(date_order(short_picture));
  const TimeFacts facts = time_facts(pattern_of(time.get()));
  v[LOCALE_STIME] = facts.separator;
  v[LOCALE_ITIME] = facts.hours_24 ? "1" : "0";
  v[LOCALE_ITLZERO] = facts.hours_leading_zero ? "1" : "0";
}

void add_calendar_names(LocaleData& data, const icu::Locale& locale) {
  using Symbols = icu::DateFormatSymbols;
  UErrorCode status = U_ZERO_ERROR;
  const Symbols symbols(locale, status);
  if (U_FAILURE(status)) return;
  int32_t count = 0;
  const icu::UnicodeString* am_pm = symbols.getAmPmStrings(count);
  data.values[LOCALE_S1159] = count > 1 ? windows_text(am_pm[0]) : "";
  data.values[LOCALE_S2359] = count > 1 ? windows_text(am_pm[1]) : "";
  // ICU counts weekdays from 1 = Sunday; Windows' first day name is Monday.
  const icu::UnicodeString* days = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
  const icu::UnicodeString* short_days =
      symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
  for (int i = 0; i < 7; ++i) {
    data.values[LOCALE_SDAYNAME1 + i] = windows_text(days[(i + 1) % 7 + 1]);
    data.values[LOCALE_SABBREVDAYNAME1 + i] = windows_text(short_days[(i + 1) % 7 + 1]);
  }
  const icu::UnicodeString* months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
  const icu::UnicodeString* short_months =
      symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
  // The format-context month names are kept only for date writing, not as locale values.
  const icu::UnicodeString* genitive = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
  for (int i = 0; i < 12; ++i) {
    data.values[LOCALE_SMONTHNAME1 + i] = windows_text(months[i]);
    data.values[LOCALE_SABBREVMONTHNAME1 + i] = windows_text(short_months[i]);
    data.names.genitive_months[i] = windows_text(genitive[i]);
  }
}

// The names as the values hold them after Windows' fixes; Windows' day names start on Monday.
void collect_names(LocaleData& data) {
  for (int i = 0; i < 12; ++i) {
    data.names.months[i] = data.values[LOCALE_SMONTHNAME1 + i];
    data.names.abbreviated_months[i] = data.values[LOCALE_SABBREVMONTHNAME1 + i];
  }
  for (int i = 0; i < 7; ++i) {
    const LCTYPE monday_first = static_cast<LCTYPE>((i + 6) % 7);
    data.names.days[i] = data.values[LOCALE_SDAYNAME1 + monday_first];
    data.names.abbreviated_days[i] = data.values[LOCALE_SABBREVDAYNAME1 + monday_first];
  }
}

LocaleData build(const LocaleEntry& entry) {
  const icu::Locale names(entry.icu_id.c_str());
  // Windows writes Gregorian dates with ASCII digits in every locale.
  const icu::Locale formats((entry.icu_id + "@calendar=gregorian;numbers=latn").c_str());
  LocaleData data;
  add_names(data.values, entry.lcid, names);
  data.values[LOCALE_IDEFAULTANSICODEPAGE] = std::to_string(entry.ansi_code_page);
  add_numbers(data.values, formats);
  add_date_and_time(data.values, formats);
  add_calendar_names(data, formats);
  // Applied after all ICU values so they win, and before collect_names so the name arrays match.
  for (const FixedValue& fixed : windows_fixed_values())
    if (fixed.lcid == entry.lcid) data.values[fixed.lctype] = fixed.utf8;
  collect_names(data);
  return data;
}

}  // namespace

const LocaleData& locale_data(const LocaleEntry& entry) {
  static std::map<LCID, LocaleData> cache;
  auto it = cache.find(entry.lcid);
  // build runs only for an LCID not yet cached.
  if (it == cache.end()) it = cache.emplace(entry.lcid, build(entry)).first;
  return it->second;
}

}  // namespace rt::nls::detail
