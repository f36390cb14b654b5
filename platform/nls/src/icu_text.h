// Turning ICU's texts and patterns into the forms Windows gives.
#pragma once

#include <unicode/unistr.h>

#include <string>

namespace rt::nls::detail {

// UTF-8 of an ICU text with no-break and narrow spaces as plain blanks and
// direction marks dropped, as Windows writes its locale texts.
std::string windows_text(const icu::UnicodeString& text);

// windows_text in ASCII letters, as Windows gives English names ("Curacao", "Cote d'Ivoire").
std::string ascii_text(const icu::UnicodeString& text);

// The Windows date picture of an ICU date pattern: EEEE -> dddd, MMM -> MMM, y -> yyyy
// (years always four digits), quoted text kept quoted; era and other fields are dropped.
std::string windows_date_picture(const icu::UnicodeString& pattern);

// Date order of a Windows date picture: 0 month-day-year, 1 day-month-year, 2 year-month-day.
int date_order(const std::string& picture);

// The separator between the first two fields of a Windows date picture.
std::string date_separator(const std::string& picture);

struct TimeFacts {
  bool hours_24 = false;
  bool hours_leading_zero = false;
  std::string separator;  // between hours and minutes
};
TimeFacts time_facts(const icu::UnicodeString& pattern);

// Windows' numbers for where sign and currency symbol stand in formatted amounts.
int positive_currency_format(const icu::UnicodeString& formatted, const icu::UnicodeString& symbol);
int negative_currency_format(const icu::UnicodeString& formatted, const icu::UnicodeString& symbol);
int negative_number_format(const icu::UnicodeString& formatted);

}  // namespace rt::nls::detail
