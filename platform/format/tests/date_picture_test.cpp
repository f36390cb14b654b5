/*
 * Tests the @D date pictures from both directions. rt::FORMAT turns a day number into text.
 * rt::deformat_checked reads text back as the day number's decimal text, or as nullopt when the
 * text does not fit the picture. Most cases format fixed dates, read the expected text back and
 * compare the result with day_text of the intended day. Month names set by rt::LOCALE and the
 * forms installed by rt::set_windows_locale outlive a single test, so TearDown restores both
 * before the next test runs.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"
#include "rt/windows_locale.h"

namespace {

class DatePicture : public ::testing::Test {
 protected:
  // Runs after every test, failed ones included; without it, month names or Windows forms set by
  // one test would change the English texts that later tests expect.
  void TearDown() override {
    rt::reset_locale();
    // An empty WindowsLocale clears the short and long forms that @D17 and @D18 take from the
    // hook.
    rt::set_windows_locale({});
  }
  // jan5 % 7 is 0, the weekday number for Sunday, which the "Sunday" in the @D18 row depends on.
  const long jan5 = rt::DATE(1, 5, 2020);  // a Sunday
  const long oct31 = rt::DATE(10, 31, 1995);
};

// deformat_checked returns the day number as decimal text, so the expected value is built the same
// way, wrapped in optional so it compares directly with a nullopt failure.
std::optional<std::string> day_text(long date) { return std::to_string(date); }

TEST_F(DatePicture, EveryNumberShowsItsLayoutAndReadsBack) {
  // jan5 has a one-digit month and day and oct31 two-digit ones, so each row shows where a picture
  // pads with zeros: @D1 gives "1/05/20", with the month unpadded and the day padded to two
  // digits.
  struct Case {
    const char* picture;
    const char* jan5;
    const char* oct31;
  } cases[] = {
      {"@D1", "1/05/20", "10/31/95"},
      {"@D2", "1/05/2020", "10/31/1995"},
      {"@D3", "Jan 05,2020", "Oct 31,1995"},
      {"@D4", "January 05, 2020", "October 31, 1995"},
      {"@D5", "5/01/20", "31/10/95"},
      {"@D6", "5/01/2020", "31/10/1995"},
      {"@D7", "5 Jan 20", "31 Oct 95"},
      {"@D8", "5 Jan 2020", "31 Oct 1995"},
      {"@D9", "20/01/05", "95/10/31"},
      {"@D10", "2020/01/05", "1995/10/31"},
      {"@D11", "200105", "951031"},
      {"@D12", "20200105", "19951031"},
      {"@D17", "1/5/2020", "10/31/1995"},
      {"@D18", "Sunday, January 05, 2020", "Tuesday, October 31, 1995"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(rt::FORMAT(jan5, c.picture), c.jan5);
    EXPECT_EQ(rt::FORMAT(oct31, c.picture), c.oct31);
    // Reading each expected text back proves that the parse inverts the layout for both dates.
    EXPECT_EQ(rt::deformat_checked(c.jan5, c.picture), day_text(jan5));
    EXPECT_EQ(rt::deformat_checked(c.oct31, c.picture), day_text(oct31));
  }
}

// @D13 to @D16 hold no day, so the text "10/95" reads back as DATE(10, 1, 1995) and not as oct31.
TEST_F(DatePicture, MonthYearPicturesReadTheFirstOfTheMonth) {
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {{"@D13", "10/95"}, {"@D14", "10/1995"}, {"@D15", "95/10"}, {"@D16", "1995/10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(rt::FORMAT(oct31, c.picture), c.text);
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), day_text(rt::DATE(10, 1, 1995)));
  }
}

// Every picture the short-date translation can produce, with every separator
// suffix and with and without B.
TEST_F(DatePicture, ShortDatePicturesOfTheTranslationRoundTrip) {
  // The list includes a lower-case d, so the round trip must also hold for that spelling.
  const char* numbers[] = {"@d14", "@D2", "@D13", "@D1", "@D6", "@D5", "@D16", "@D10", "@D15", "@D9"};
  const char* suffixes[] = {"", ".", "`", "_", "-", "B", ".B", "`B", "_B", "-B"};
  // Every date is the first of its month, because the month-year pictures (@D13, @D15, @D16) read
  // back only the first; any other day would fail their round trip.
  const long dates[] = {rt::DATE(12, 1, 1999), rt::DATE(2, 1, 2024), rt::DATE(7, 1, 2031)};
  for (const char* number : numbers)
    for (const char* suffix : suffixes)
      for (long date : dates) {
        // 10 numbers by 10 suffixes by 3 dates make 300 checked pictures.
        const std::string picture = std::string(number) + suffix;
        SCOPED_TRACE(picture + " " + std::to_string(date));
        const std::string shown = rt::FORMAT(date, picture);
        EXPECT_EQ(rt::deformat_checked(shown, picture), day_text(date));
        // Day 0 formats as empty text even without the B suffix.
        EXPECT_EQ(rt::FORMAT(0, picture), "");
      }
}

// The suffixes . ` - _ set the separator to a full stop, comma, hyphen or blank; < and > add
// padding on the right or left, which the reader must skip, as in "@D2>" giving " 1/05/2020".
TEST_F(DatePicture, SeparatorSuffixesAndJustification) {
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {
      {"@D6.", "5.01.2020"},  {"@D6`", "5,01,2020"},  {"@D6-", "5-01-2020"},
      {"@D6_", "5 01 2020"},  {"@D5.", "5.01.20"},    {"@D2B", "1/05/2020"},
      {"@D2<", "1/05/2020 "}, {"@D2>", " 1/05/2020"}, {"@D6.<B", "5.01.2020 "},
      {"@D1>20", " 1/05/20"}, {"@D4>", "  January 05, 2020"}, {"@D5<", "5/01/20 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(rt::FORMAT(jan5, c.picture), c.text);
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), day_text(jan5));
  }
}

TEST_F(DatePicture, LongDatePicturesOfTheTranslationRoundTrip) {
  // Names and four-digit years carry the whole date, so these pictures must round-trip over the
  // full range from first_date to last_date.
  for (const char* picture : {"@D3", "@D4", "@D8", "@D18", "@D3B", "@D4B", "@D8B", "@D18B"}) {
    SCOPED_TRACE(picture);
    for (long date : {rt::first_date, jan5, oct31, rt::last_date})
      EXPECT_EQ(rt::deformat_checked(rt::FORMAT(date, picture), picture), day_text(date));
  }
  // @D7 keeps only two year digits, which are expanded relative to the current year, so distant
  // dates would not come back.
  for (long date : {jan5, oct31})  // two-digit years: dates near today only
    EXPECT_EQ(rt::deformat_checked(rt::FORMAT(date, "@D7"), "@D7"), day_text(date));
}

// Builds the expected @D12 text from the C library's local time with strftime "%Y%m%d", so TODAY
// must use the local calendar day.
TEST_F(DatePicture, TodayAsTheFileListLogWritesIt) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char expected[16];
  std::strftime(expected, sizeof expected, "%Y%m%d", &tm);
  const long today = rt::TODAY();
  // time() and TODAY() are read at different instants; if the day changed in between, the
  // comparison is skipped.
  if (rt::DAY(today) == tm.tm_mday) {  // unless midnight passed in between
    EXPECT_EQ(rt::FORMAT(today, "@D12"), expected);
  }
  // A clock-independent check that @D12 pads month and day to two digits: 3/7/2026 gives
  // "20260307".
  EXPECT_EQ(rt::FORMAT(rt::DATE(3, 7, 2026), "@D12"), "20260307");
}

TEST_F(DatePicture, MonthNamesFollowTheLocaleSetting) {
  // CLAMONTH replaces only the full names; the short names that @D3 uses come from CLAMON and stay
  // English here.
  ASSERT_TRUE(rt::LOCALE("CLAMONTH", "Januar,Februar,Maerz,April,Mai,Juni,Juli,August,September,"
                                     "Oktober,November,Dezember"));
  EXPECT_EQ(rt::FORMAT(oct31, "@D4"), "Oktober 31, 1995");
  EXPECT_EQ(rt::FORMAT(oct31, "@D3"), "Oct 31,1995");  // the short names are CLAMON's
  EXPECT_EQ(rt::deformat_checked("Oktober 31, 1995", "@D4"), day_text(oct31));
  // The reader accepts the leading letters of a full name, in any case: "okt" matches "Oktober".
  EXPECT_EQ(rt::deformat_checked("okt 31, 1995", "@D4"), day_text(oct31));
  ASSERT_TRUE(rt::LOCALE("CLAMON", "Jan,Feb,Mrz,Apr,Mai,Jun,Jul,Aug,Sep,Okt,Nov,Dez"));
  EXPECT_EQ(rt::FORMAT(oct31, "@D8"), "31 Okt 1995");
  EXPECT_EQ(rt::deformat_checked("31 Okt 1995", "@D8"), day_text(oct31));
}

// Names are read as the whole texts in force, full stops, hyphens and blanks included; a
// person may still type a name without its full stop, or its first letters.
TEST_F(DatePicture, NamesWithStopsHyphensAndBlanksReadBack) {
  ASSERT_TRUE(rt::LOCALE("CLAMON", "jan.,feb.,mrt.,apr.,mei,jun.,jul.,aug.,sep.,okt.,nov.,dec."));
  ASSERT_TRUE(rt::LOCALE("CLAMONTH", "Ean\xE1ir,Feabhra,M\xE1rta,Aibre\xE1n,Bealtaine,Meitheamh,I\xFAil,"
                                     "L\xFAnasa,Me\xE1n F\xF3mhair,Deireadh F\xF3mhair,Samhain,Nollaig"));
  // The long form puts the day name first and quotes literal words in single quotes; @D18 for
  // march5 takes days[5] and genitive_months[2] as set here.
  rt::WindowsLocale w;
  w.long_date = "dddd, d 'de' MMMM 'de' yyyy";
  w.names.days[5] = "sexta-feira";
  w.names.days[0] = "Dydd Sul";
  w.names.genitive_months[2] = "mar\xE7o";
  rt::set_windows_locale(w);
  const long march5 = rt::DATE(3, 5, 2021);  // a Friday
  // sep26 % 7 is 0, the index of the "Dydd Sul" day name set above.
  const long sep26 = rt::DATE(9, 26, 2021);  // a Sunday
  struct Case {
    const char* text;
    const char* picture;
    long date;
  } cases[] = {
      {"5 mrt. 2021", "@D8", march5},           {"5 mrt 2021", "@D8", march5},
      {"5 MRT. 21", "@D7", march5},             {"M\xE1rta 05, 2021", "@D4", march5},
      {"Me\xE1n F\xF3mhair 26, 2021", "@D4", sep26}, {"Me\xE1n 26, 2021", "@D4", sep26},
      {"Deireadh F\xF3mhair 26, 2021", "@D4", rt::DATE(10, 26, 2021)},
      {"sexta-feira, 5 de mar\xE7o de 2021", "@D18", march5},
      {"Dydd Sul, 26 de September de 2021", "@D18", sep26},
  };
  for (const auto& c : cases) {
    // testing::Message joins the text and picture so each failure names its row.
    SCOPED_TRACE(testing::Message() << c.text << " with " << c.picture);
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), day_text(c.date));
  }
  EXPECT_EQ(rt::FORMAT(march5, "@D18"), "sexta-feira, 5 de mar\xE7o de 2021");
  EXPECT_EQ(rt::FORMAT(sep26, "@D4"), "Me\xE1n F\xF3mhair 26, 2021");
}

TEST_F(DatePicture, WindowsFormsComeFromTheLocaleHook) {
  rt::WindowsLocale german;
  german.short_date = "dd.MM.yyyy";
  german.long_date = "dddd, d. MMMM yyyy";
  german.names.months[0] = german.names.genitive_months[0] = "Januar";
  german.names.days[0] = "Sonntag";
  rt::set_windows_locale(german);
  EXPECT_EQ(rt::FORMAT(jan5, "@D17"), "05.01.2020");
  EXPECT_EQ(rt::FORMAT(jan5, "@D18"), "Sonntag, 5. Januar 2020");
  EXPECT_EQ(rt::deformat_checked("05.01.2020", "@D17"), day_text(jan5));
  EXPECT_EQ(rt::deformat_checked("Sonntag, 5. Januar 2020", "@D18"), day_text(jan5));
  // The quoted 'de' words are copied as literal text; the changed form is installed again with
  // set_windows_locale before it is used.
  german.long_date = "d 'de' MMMM 'de' yyyy";
  rt::set_windows_locale(german);
  EXPECT_EQ(rt::FORMAT(jan5, "@D18"), "5 de Januar de 2020");
  EXPECT_EQ(rt::deformat_checked("5 de Januar de 2020", "@D18"), day_text(jan5));
}

TEST_F(DatePicture, TwoDigitYearsAndBlankInput) {
  const int this_year = rt::YEAR(rt::TODAY());
  // A two-digit year typed into a four-digit picture is expanded by an 80-year window: in 2024,
  // 2024 - 1995 = 29 < 80 gives 1995, while from 2075 on the same text would give 2095.
  EXPECT_EQ(rt::deformat_checked("1/05/95", "@D2"), day_text(rt::DATE(1, 5, this_year - 1995 < 80 ? 1995 : 2095)));
  EXPECT_EQ(rt::deformat_checked("1/05/20", "@D1"), day_text(rt::DATE(1, 5, 2020)));
  // Text without separators is split by digit positions: "010520" reads as month 01, day 05, year
  // 20.
  EXPECT_EQ(rt::deformat_checked("010520", "@D1"), day_text(rt::DATE(1, 5, 2020)));
  // DEFORMAT returns "0", the no-date value, for empty or all-blank input.
  EXPECT_EQ(rt::DEFORMAT("", "@D6"), "0");
  EXPECT_EQ(rt::DEFORMAT("   ", "@D17"), "0");
  EXPECT_EQ(rt::FORMAT(0, "@D2"), "");
  // Day 3 lies below first_date (day 4), so it is no date and shows as empty text.
  EXPECT_EQ(rt::FORMAT(3, "@D18"), "");
  EXPECT_EQ(rt::FORMAT(rt::last_date + 1, "@D2"), "");
}

// Each row breaks one rule: a day past the month's end, 2/29 in a non-leap year, month 13 or 0, a
// missing year, extra parts or trailing text, an unknown name, a year before 1801, a digit count
// that fits no layout, digits where a name belongs, or a missing month.
TEST_F(DatePicture, RejectsDatesThatDoNotExist) {
  struct Case {
    const char* text;
    const char* picture;
  } cases[] = {
      {"2/30/2020", "@D2"},  {"2/29/2021", "@D2"},    {"13/01/2020", "@D2"},  {"0/10/2020", "@D2"},
      {"1/05", "@D2"},       {"1/05/2020/1", "@D2"},  {"Foo 05,2020", "@D3"}, {"1/05/2020x", "@D2"},
      {"31.02.2020", "@D6."}, {"12/31/1800", "@D2"},  {"2020011", "@D12"},    {"1/5/2020", "@D4"},
      {"Monday, 5 2020", "@D18"}, {"1/5/20200", "@D17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " with " << c.picture);
    // Failure is nullopt, not an empty string, so it cannot be mistaken for day text.
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), std::nullopt);
  }
}

}  // namespace
