// Dates and times as the runtime counts them.
//
// A date is a day number: day 4 is Thursday 1 January 1801 and `last_date` is
// 31 December 9999. A time is hundredths of a second since midnight plus one,
// so 1 is midnight and `last_time` is 23:59:59.99; 0 means "no time".
#pragma once

#include <optional>

namespace rt {

inline constexpr long first_date = 4;
inline constexpr long last_date = 2994626;
inline constexpr long last_time = 8640000;

struct CivilDate {
  int year;
  int month;
  int day;
};

bool valid_date(long date);
bool valid_time(long time);

// Today's local date and the local time of day.
long TODAY();
long CLOCK();

// The day number of a calendar date. Months and days outside their ranges
// carry over (month 13 is January of the next year, day 0 the last day of the
// previous month). 0 when the result lies outside first_date..last_date.
long DATE(long month, long day, long year);

// Parts of a day number; 0 for a number that is not a date.
int MONTH(long date);
int DAY(long date);
int YEAR(long date);
std::optional<CivilDate> civil_date(long date);

// A time from its parts: hours 0-23, minutes and seconds 0-59, hundredths 0-99.
long time_of_day(int hours, int minutes, int seconds, int hundredths = 0);

}  // namespace rt
