#include "rt/date_time.h"

#include <sys/time.h>

#include <ctime>

namespace rt {

namespace {

// Days since 1 January 1970 of a proleptic Gregorian date (month 1-12).
constexpr long days_from_civil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr CivilDate civil_from_days(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Day number 4 is 1 January 1801.
constexpr long epoch_offset = days_from_civil(1801, 1, 1) - first_date;

static_assert(days_from_civil(9999, 12, 31) - epoch_offset == last_date);

std::tm local_now(long* hundredths) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  const std::time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &tm);
  if (hundredths) *hundredths = tv.tv_usec / 10000;
  return tm;
}

}  // namespace

bool valid_date(long date) { return date >= first_date && date <= last_date; }
bool valid_time(long time) { return time >= 1 && time <= last_time; }

long TODAY() {
  const std::tm tm = local_now(nullptr);
  return DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

long CLOCK() {
  long hundredths = 0;
  const std::tm tm = local_now(&hundredths);
  return time_of_day(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(hundredths));
}

long DATE(long month, long day, long year) {
  // Far outside the calendar: no date, and no overflow in the arithmetic below.
  if (year < 1000 || year > 11000 || month < -120000 || month > 120000 || day < -4000000 ||
      day > 4000000)
    return 0;
  long months = year * 12 + (month - 1);
  long y = months >= 0 ? months / 12 : (months - 11) / 12;
  long m = months - y * 12 + 1;
  const long date = days_from_civil(y, m, 1) + (day - 1) - epoch_offset;
  return valid_date(date) ? date : 0;
}

std::optional<CivilDate> civil_date(long date) {
  if (!valid_date(date)) return std::nullopt;
  return civil_from_days(date + epoch_offset);
}

int MONTH(long date) {
  const auto c = civil_date(date);
  return c ? c->month : 0;
}

int DAY(long date) {
  const auto c = civil_date(date);
  return c ? c->day : 0;
}

int YEAR(long date) {
  const auto c = civil_date(date);
  return c ? c->year : 0;
}

int day_of_week(long date) {
  const long r = date % 7;
  return static_cast<int>(r < 0 ? r + 7 : r);
}

long time_of_day(int hours, int minutes, int seconds, int hundredths) {
  return hours * 360000L + minutes * 6000L + seconds * 100L + hundredths + 1;
}

}  // namespace rt
