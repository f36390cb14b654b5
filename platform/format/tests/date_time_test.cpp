/*
 * Tests the day and time numbers behind the date pictures. rt::DATE maps a month, day and year to
 * a day count in which day 4 is 1 January 1801, and date % 7 gives the weekday. YEAR, MONTH and
 * DAY invert that mapping and return 0 outside the valid range. The clock tests check that
 * time_of_day counts hundredths of a second plus one, and that TODAY and CLOCK agree with the C
 * library's local time.
 */
#include "rt/date_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct DayCase {
  long date;
  int year, month, day, weekday;  // weekday 0 Sunday
};

TEST(DayNumbers, MatchTheCalendar) {
  // Worked check: 36163 % 7 = 36163 - 7 * 5166 = 1, a Monday; 36222 - 36163 = 59 = 31 + 28, so
  // February 1900 has 28 days.
  const DayCase cases[] = {
      {4, 1801, 1, 1, 4},              // first day: a Thursday
      {36163, 1900, 1, 1, 1},          // Monday; 1900 is no leap year
      {36222, 1900, 3, 1, 4},
      {72687, 2000, 1, 1, 6},          // Saturday
      {72746, 2000, 2, 29, 2},         // 2000 is a leap year
      {2994626, 9999, 12, 31, 5},      // last day: a Friday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(rt::DATE(c.month, c.day, c.year), c.date);
    EXPECT_EQ(rt::YEAR(c.date), c.year);
    EXPECT_EQ(rt::MONTH(c.date), c.month);
    EXPECT_EQ(rt::DAY(c.date), c.day);
    EXPECT_EQ(c.date % 7, c.weekday);
  }
}

TEST(DayNumbers, OutsideTheRangeAreNoDates) {
  // 2994627 is one past last_date; 0, 3 and negatives fall below day 4.
  for (long date : {0L, 3L, -5L, 2994627L}) {
    SCOPED_TRACE(date);
    EXPECT_FALSE(rt::valid_date(date));
    EXPECT_EQ(rt::YEAR(date), 0);
    EXPECT_EQ(rt::MONTH(date), 0);
    EXPECT_EQ(rt::DAY(date), 0);
  }
  EXPECT_EQ(rt::DATE(12, 31, 1800), 0);
  EXPECT_EQ(rt::DATE(1, 1, 10000), 0);
  // Year 95 stays year 95, which is out of range; two-digit years are expanded only when text is
  // read.
  EXPECT_EQ(rt::DATE(1, 1, 95), 0);
}

// Months and days beyond their ranges carry into the neighbouring units: day 0 of January 2021 is
// 31 December 2020, so day -1 is 30 December.
TEST(DateFunction, CarriesMonthsAndDaysOver) {
  struct Case {
    long month, day, year;
    int y, m, d;
  } cases[] = {
      {13, 1, 2020, 2021, 1, 1},    // month 13: January of the next year
      {0, 15, 2020, 2019, 12, 15},  // month 0: December of the year before
      {25, 1, 2020, 2022, 1, 1},
      {-1, 1, 2020, 2019, 11, 1},
      {3, 0, 2020, 2020, 2, 29},    // day 0: last day of the previous month
      {3, 0, 2021, 2021, 2, 28},
      {1, 32, 2021, 2021, 2, 1},
      {1, -1, 2021, 2020, 12, 30},
      {1, 366, 2020, 2020, 12, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year);
    EXPECT_EQ(rt::DATE(c.month, c.day, c.year), rt::DATE(c.m, c.d, c.y));
    const long date = rt::DATE(c.month, c.day, c.year);
    EXPECT_EQ(rt::YEAR(date), c.y);
    EXPECT_EQ(rt::MONTH(date), c.m);
    EXPECT_EQ(rt::DAY(date), c.d);
  }
}

TEST(Clock, TimesCountHundredthsFromOne) {
  EXPECT_EQ(rt::time_of_day(0, 0, 0), 1);
  EXPECT_EQ(rt::time_of_day(23, 59, 59, 99), rt::last_time);
  // 17 * 360000 + 30 * 6000 + 500 + 25 + 1 = 6300526; the + 1 leaves 0 free to mean no time.
  EXPECT_EQ(rt::time_of_day(17, 30, 5, 25), 17 * 360000 + 30 * 6000 + 5 * 100 + 25 + 1);
  EXPECT_FALSE(rt::valid_time(0));
  EXPECT_FALSE(rt::valid_time(rt::last_time + 1));
}

TEST(Clock, TodayAndClockAreTheLocalDateAndTime) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  const long today = rt::TODAY();
  const long clock = rt::CLOCK();
  // Unless midnight passed between the two readings.
  if (rt::DAY(today) == tm.tm_mday) {
    EXPECT_EQ(today, rt::DATE(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900));
    const long seconds_then = tm.tm_hour * 3600L + tm.tm_min * 60L + tm.tm_sec;
    // (clock - 1) / 100 turns hundredths back into whole seconds; the tolerance of 2 allows for
    // CLOCK being read after localtime.
    EXPECT_NEAR((clock - 1) / 100, seconds_then, 2);
  }
  EXPECT_TRUE(rt::valid_time(clock));
}

}  // namespace
