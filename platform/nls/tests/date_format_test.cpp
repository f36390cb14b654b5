/*
 * Tests GetDateFormatA with a table of pictures and locale defaults and their expected text,
 * argument errors, the two-call size handshake, and today's date when none is given. Each row
 * holds UTF-32 expected text and a code page. The fixture sets that code page for the row and
 * restores 1252 afterwards, and ansi converts the expected text to the same code page before
 * comparing.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "nls_test_support.h"
#include "rt/nls.h"

using namespace rt::nls;
using nls_test::ansi;

namespace {

// Only year, month and day are filled in; the 1801 row expects the weekday to be worked out from
// them.
SYSTEMTIME day(int year, int month, int d) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(d);
  return t;
}

std::string date_text(LCID lcid, DWORD flags, const SYSTEMTIME& date, const char* format) {
  // The first call, with length 0, asks only for the size including the terminator; the second
  // fills a string of exactly that size.
  const int size = GetDateFormatA(lcid, flags, &date, format, nullptr, 0);
  if (size == 0) return "<error " + std::to_string(GetLastError()) + ">";
  std::string text(size, '\0');
  EXPECT_EQ(GetDateFormatA(lcid, flags, &date, format, text.data(), size), size);
  // Drops the terminator so the text compares equal to the expected string.
  text.resize(size - 1);
  return text;
}

struct Row {
  LCID lcid;
  DWORD flags;
  SYSTEMTIME date;
  const char* format;
  std::u32string expected;
  // Rows with Cyrillic text set 1251 so that ansi can convert it.
  int code_page = 1252;
};

// Lets GoogleTest name a failing row by its LCID and picture.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.lcid << " " << (row.format ? row.format : "(locale picture)");
}

class DatePictures : public testing::TestWithParam<Row> {
 protected:
  // Restores 1252 so that later tests start from it, whatever code page the row set.
  void TearDown() override { rt::set_ansi_code_page(1252); }
};

TEST_P(DatePictures, WriteTheDate) {
  const Row& row = GetParam();
  rt::set_ansi_code_page(row.code_page);
  EXPECT_EQ(date_text(row.lcid, row.flags, row.date, row.format), ansi(row.expected, row.code_page));
}

// A null format takes the locale's picture: DATE_LONGDATE gives the long one, while flags 0 or
// DATE_SHORTDATE give the short one, as the 3/5/2026 rows show.
const Row rows[] = {
    {1033, 0, day(2026, 12, 12), "dddd, MMMM d, yyyy", U"Saturday, December 12, 2026"},
    {1033, DATE_LONGDATE, day(2026, 12, 12), nullptr, U"Saturday, December 12, 2026"},
    {1033, 0, day(2026, 3, 5), nullptr, U"3/5/2026"},
    {1033, DATE_SHORTDATE, day(1999, 3, 5), nullptr, U"3/5/1999"},
    {2057, DATE_LONGDATE, day(2026, 3, 5), nullptr, U"05 March 2026"},
    {1036, DATE_LONGDATE, day(2026, 2, 1), nullptr, U"dimanche 1 f\u00e9vrier 2026"},
    {1031, DATE_LONGDATE, day(2026, 3, 1), nullptr, U"Sonntag, 1. M\u00e4rz 2026"},
    {1031, DATE_SHORTDATE, day(2026, 3, 1), nullptr, U"01.03.2026"},
    {1033, 0, day(2005, 7, 4), "y yy yyyy", U"5 05 2005"},
    {1033, 0, day(2005, 7, 4), "M MM MMM MMMM", U"7 07 Jul July"},
    {1033, 0, day(2005, 7, 4), "d dd ddd dddd", U"4 04 Mon Monday"},
    {1033, 0, day(1801, 1, 1), "dddd", U"Thursday"},  // the runtime's day 4
    {1033, 0, day(2000, 2, 29), "'day' d 'of' MMMM", U"day 29 of February"},
    {1033, 0, day(2000, 2, 29), "'It''s' d", U"It's 29"},
    {1033, 0, day(2000, 2, 29), "d.M", U"29.2"},
    // Beside a day number a month name takes the form the grammar needs.
    {0x0419, 0, day(2026, 1, 1), "d MMMM", U"1 \u044f\u043d\u0432\u0430\u0440\u044f", 1251},
    {0x0419, 0, day(2026, 1, 1), "MMMM", U"\u044f\u043d\u0432\u0430\u0440\u044c", 1251},
    {0x0419, 0, day(2026, 1, 1), "'d' MMMM", U"d \u044f\u043d\u0432\u0430\u0440\u044c", 1251},
    {0x0419, 0, day(2026, 1, 1), "dddd MMMM", U"\u0447\u0435\u0442\u0432\u0435\u0440\u0433 \u044f\u043d\u0432\u0430\u0440\u044c", 1251},
};

INSTANTIATE_TEST_SUITE_P(Windows, DatePictures, testing::ValuesIn(rows));

TEST(GetDateFormat, RejectsBadArguments) {
  struct Case {
    LCID lcid;
    DWORD flags;
    SYSTEMTIME date;
    const char* format;
    DWORD error;
  };
  // A picture with DATE_LONGDATE, or both date flags at once, gives ERROR_INVALID_FLAGS. An
  // unknown LCID or an impossible date, such as 1900-02-29 or April 31, gives
  // ERROR_INVALID_PARAMETER.
  const Case cases[] = {
      {0x9999, 0, day(2000, 1, 1), "d", ERROR_INVALID_PARAMETER},
      {1033, DATE_LONGDATE, day(2000, 1, 1), "d", ERROR_INVALID_FLAGS},
      {1033, DATE_SHORTDATE | DATE_LONGDATE, day(2000, 1, 1), nullptr, ERROR_INVALID_FLAGS},
      {1033, 0, day(1900, 2, 29), "d", ERROR_INVALID_PARAMETER},
      {1033, 0, day(1600, 12, 31), "d", ERROR_INVALID_PARAMETER},
      {1033, 0, day(2000, 13, 1), "d", ERROR_INVALID_PARAMETER},
      {1033, 0, day(2000, 4, 31), "d", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    char buffer[64];
    EXPECT_EQ(GetDateFormatA(c.lcid, c.flags, &c.date, c.format, buffer, 64), 0)
        << c.date.wYear << "-" << c.date.wMonth;
    EXPECT_EQ(GetLastError(), c.error) << c.date.wYear << "-" << c.date.wMonth;
  }
}

TEST(GetDateFormat, BufferSizes) {
  const SYSTEMTIME date = day(2026, 12, 12);
  // "December" has eight characters, so nine bytes with the terminator: a buffer of eight fails
  // and one of nine fits exactly.
  EXPECT_EQ(GetDateFormatA(1033, 0, &date, "MMMM", nullptr, 0), 9);
  char small[8];
  EXPECT_EQ(GetDateFormatA(1033, 0, &date, "MMMM", small, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char exact[9];
  EXPECT_EQ(GetDateFormatA(1033, 0, &date, "MMMM", exact, 9), 9);
  EXPECT_STREQ(exact, "December");
}

TEST(GetDateFormat, WithoutDateWritesToday) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  ASSERT_GT(GetDateFormatA(1033, 0, nullptr, "yyyy-M-d", today, sizeof today), 0);
  // Built with unpadded month and day to match "yyyy-M-d"; tm_year counts from 1900 and tm_mon
  // from 0.
  const std::string expected = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) +
                               "-" + std::to_string(local.tm_mday);
  EXPECT_EQ(today, expected);
}

}  // namespace
