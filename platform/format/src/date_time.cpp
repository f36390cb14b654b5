/*
 * Converts between the runtime's day numbers and calendar dates with std::chrono, counting from
 * day_zero, and reads the local clock for TODAY and CLOCK. The part accessors all go through
 * civil_date, which gives nothing for numbers outside first_date..last_date.
 */
#include "rt/date_time.h"

#include <sys/time.h>

#include <chrono>
#include <ctime>

namespace rt {

namespace {

namespace chr = std::chrono;

// Day number 0 of the runtime's count.
constexpr chr::sys_days day_zero = chr::sys_days(chr::year(1801) / 1 / 1) - chr::days(first_date);

// Fails the build if last_date and day_zero disagree.
static_assert(chr::sys_days(chr::year(9999) / 12 / 31) - day_zero == chr::days(last_date));

std::tm local_now(long* hundredths) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  const std::time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &tm);
  // Microseconds divided by 10000 give hundredths 0 to 99.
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
  // Months beyond December carry into the years, days beyond the month into the months.
  const auto first = chr::year_month_day(chr::year(static_cast<int>(year)) / 1 / 1) + chr::months(month - 1);
  // Adding months to the first of a month always gives a valid date, and the days are then added
  // as a plain count: DATE(13, 1, 2000) is 1 January 2001, and DATE(3, 0, 2000) is 29 February
  // 2000.
  const long date = (chr::sys_days(first) + chr::days(day - 1) - day_zero).count();
  return valid_date(date) ? date : 0;
}

std::optional<CivilDate> civil_date(long date) {
  if (!valid_date(date)) return std::nullopt;
  const chr::year_month_day ymd(day_zero + chr::days(date));
  return CivilDate{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))};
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

long time_of_day(int hours, int minutes, int seconds, int hundredths) {
  // No range check is made; 0:00:00.00 gives 1, and 23:59:59.99 gives 8640000, which is last_time.
  return hours * 360000L + minutes * 6000L + seconds * 100L + hundredths + 1;
}

}  // namespace rt
