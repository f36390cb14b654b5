// Dates written with a Windows date picture: the one writer behind @D17/@D18 and the locale
// module's GetDateFormatA.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace rt {

// The day and month names a picture writes; bytes in any encoding, copied as they are.
struct DateNames {
  std::array<std::string, 12> months{"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
  std::array<std::string, 12> abbreviated_months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Month names as they stand beside a day number ("1 января"); the plain names elsewhere.
  std::array<std::string, 12> genitive_months = months;
  // Sunday first.
  std::array<std::string, 7> days{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
  std::array<std::string, 7> abbreviated_days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

// Picture letters: d dd (day), ddd dddd (day name), M MM (month), MMM MMMM (month name; the
// genitive name when the picture also writes the day as a number), y yy (the year of the
// century), yyy and more (the full year); one letter writes a number without a leading zero.
// 'quoted text' is copied without its quotes, '' is a quote; every other character is copied.
// The date must be valid (ok()).
std::string write_windows_date(std::chrono::year_month_day date, std::string_view picture,
                               const DateNames& names);

}  // namespace rt
