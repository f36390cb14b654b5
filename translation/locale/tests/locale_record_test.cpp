/*
 * Tests LXPICCT, the locale record. READLOCALEINFO fills a LocaleGroup from the system's NLS data.
 * INIT, KILL, GETLOCALE and PUTLOCALE manage the record's group and its initialised state, and the
 * date and time texts are built from that group. Most tests initialise a record with the U.S. or
 * German LCID, or load a hand-set group from the fixtures, then compare fields or texts. A record
 * that was never initialised must give blank text and error_not_initialized.
 */
#include "lx/locale_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "locale_fixtures.h"
#include "rt/date_time.h"
#include "rt/locale.h"
#include "rt/codepage.h"
#include "rt/nls.h"

namespace {

using lx::LocaleGroup;
using lx::LXPICCT;
using namespace lx::picflag;

// 1033 and 1031 are the Windows LCIDs 0x0409 and 0x0407, U.S. English and German (Germany).
constexpr uint32_t us_lcid = 1033;
constexpr uint32_t german_lcid = 1031;
constexpr uint32_t unknown_lcid = 0x7FF0;

// READLOCALEINFO returns 0 on success. The currency fields follow CURRLCID, which is set here to
// the same locale.
TEST(ReadLocaleInfo, ReadsTheUnitedStates) {
  LXPICCT pic;
  LocaleGroup g;
  g.CURRLCID = us_lcid;
  EXPECT_EQ(pic.READLOCALEINFO(g, us_lcid), 0);
  EXPECT_EQ(g.ILANGUAGE, "0409");
  EXPECT_EQ(g.SABBREVLANGNAME, "ENU");
  EXPECT_EQ(g.DAYARRAY[0], "Sunday");
  EXPECT_EQ(g.DAYARRAY[6], "Saturday");
  EXPECT_EQ(g.ABBREVDAYARRAY[1], "Mon");
  EXPECT_EQ(g.MONARRAY[0], "Jan");
  EXPECT_EQ(g.MONTHARRAY[11], "December");
  EXPECT_EQ(g.SSHORTDATE, "M/d/yyyy");
  EXPECT_EQ(g.SDATE, "/");
  EXPECT_EQ(g.STIME, ":");
  EXPECT_EQ(g.IDATE, 0);
  EXPECT_EQ(g.ITIME, 0);
  EXPECT_EQ(g.SDECIMAL, ".");
  EXPECT_EQ(g.STHOUSAND, ",");
  EXPECT_EQ(g.ICOUNTRY, 1);
  EXPECT_EQ(g.IMEASURE, 1);
  EXPECT_EQ(g.SCURRENCY, "$");
  EXPECT_EQ(g.ICURRENCY, 0);
  EXPECT_EQ(g.S1159, "AM");
  EXPECT_EQ(g.SENGCOUNTRY, "United States");
  // With a currency LCID of its own, SLANGUAGE keeps the language's name.
  EXPECT_NE(g.SLANGUAGE, "ENU");
  EXPECT_FALSE(g.SLANGUAGE.blank());
}

// Dates and decimals come from the German locale, but the currency comes from the U.S. locale
// named by CURRLCID.
TEST(ReadLocaleInfo, CurrencyComesFromTheCurrencyLcid) {
  LXPICCT pic;
  LocaleGroup g;
  g.CURRLCID = us_lcid;
  pic.READLOCALEINFO(g, german_lcid);
  EXPECT_EQ(g.SDECIMAL, ",");
  EXPECT_EQ(g.IDATE, 1);
  EXPECT_EQ(g.SSHORTDATE, "dd.MM.yyyy");
  EXPECT_EQ(g.SCURRENCY, "$");
  EXPECT_EQ(g.ICURRENCY, 0);
}

TEST(ReadLocaleInfo, CurrencyLcidZeroTakesTheMainLocaleAndTheAbbreviatedLanguage) {
  LXPICCT pic;
  LocaleGroup g;
  g.CURRLCID = 0;
  pic.READLOCALEINFO(g, german_lcid);
  // The expected currency is read from the NLS data itself into a six-byte buffer. Comparing
  // through c_str drops the zero bytes after it.
  std::string euro(6, '\0');
  rt::nls::GetLocaleInfoA(german_lcid, rt::nls::LOCALE_SCURRENCY, euro.data(), 6);
  EXPECT_EQ(g.SCURRENCY, euro.c_str());
  EXPECT_EQ(g.ICURRENCY, 3);
  EXPECT_EQ(g.SLANGUAGE, "DEU");
}

// Russian read in code page 1252: its Cyrillic texts are left blank and listed, the rest is read
// and the currency still comes from the currency LCID (a refused value is no failed locale).
TEST(ReadLocaleInfo, TextsTheCodePageCannotHoldAreLeftBlankAndListed) {
  namespace nls = rt::nls;
  LXPICCT pic;
  LocaleGroup g = lx::testing::us_group();
  g.CURRLCID = us_lcid;
  EXPECT_EQ(pic.READLOCALEINFO(g, 1049), 0);
  EXPECT_EQ(g.SABBREVLANGNAME, "RUS");
  EXPECT_EQ(g.SSHORTDATE, "dd.MM.yyyy");
  EXPECT_TRUE(g.MONTHARRAY[0].blank());
  EXPECT_TRUE(g.SNATIVELANGNAME.blank());
  EXPECT_EQ(g.SCURRENCY, "$");
  const std::vector<uint32_t>& unheld = pic.unheld_values;
  EXPECT_EQ(unheld.front(), nls::LOCALE_SNATIVELANGNAME);
  for (uint32_t month = nls::LOCALE_SMONTHNAME1; month <= nls::LOCALE_SABBREVMONTHNAME12; ++month)
    EXPECT_NE(std::find(unheld.begin(), unheld.end(), month), unheld.end()) << month;
  EXPECT_EQ(std::find(unheld.begin(), unheld.end(), nls::LOCALE_SSHORTDATE), unheld.end());

  // Under the Cyrillic code page 1251 nothing is left unheld. Code page 1252 is set back at once
  // so later tests read in the usual page.
  ASSERT_TRUE(rt::set_ansi_code_page(1251));
  pic.READLOCALEINFO(g, 1049);
  rt::set_ansi_code_page(1252);
  EXPECT_TRUE(pic.unheld_values.empty());
  EXPECT_FALSE(g.MONTHARRAY[0].blank());
}

TEST(ReadLocaleInfo, UnknownLocaleStopsAfterTheAbbreviation) {
  LXPICCT pic;
  LocaleGroup g = lx::testing::us_group();
  // A nonzero return and LASTERRORCODE mark the failure, yet ILANGUAGE is still written as the
  // LCID's four hex digits.
  EXPECT_NE(pic.READLOCALEINFO(g, unknown_lcid), 0);
  EXPECT_NE(pic.LASTERRORCODE, 0);
  EXPECT_EQ(g.ILANGUAGE, "7FF0");
  EXPECT_TRUE(g.SABBREVLANGNAME.blank());
  EXPECT_EQ(g.SDATE, "/");  // the remaining fields keep their contents
}

TEST(LocaleRecord, InitReadsTheLocaleAndSetsBothFlagWords) {
  LXPICCT pic;
  // INIT returns 1 and copies the flag value 42 into both flag words. A currency LCID of 0 makes
  // CURRLCID the main LCID.
  EXPECT_EQ(pic.INIT(german_lcid, 42, 0, "$"), 1);
  EXPECT_EQ(pic.INITIALIZED, 1);
  EXPECT_EQ(pic.CURRENTLCID, german_lcid);
  EXPECT_EQ(pic.IG.CURRLCID, german_lcid);
  EXPECT_EQ(pic.IG.ENTRYFLAGS, 42u);
  EXPECT_EQ(pic.IG.DISPLAYFLAGS, 42u);
  EXPECT_EQ(pic.IG.SOURCECURRENCY, "$");
  EXPECT_EQ(pic.IG.SDATE, ".");
  // Initialising again kills first: the source currency set before is gone.
  pic.INIT(us_lcid, 0, german_lcid);
  EXPECT_TRUE(pic.IG.SOURCECURRENCY.blank());
  EXPECT_EQ(pic.IG.CURRLCID, german_lcid);
  EXPECT_EQ(pic.IG.SDATE, "/");
  EXPECT_EQ(pic.IG.SDECIMAL, ".");
}

TEST(LocaleRecord, GetLocaleNeedsAnInitialisedRecord) {
  LXPICCT pic;
  LocaleGroup g = lx::testing::german_group();
  // Before any INIT or PUTLOCALE, GETLOCALE sets error_not_initialized and leaves the caller's
  // group untouched.
  pic.GETLOCALE(g);
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_not_initialized);
  EXPECT_EQ(g.SDATE, ".");
  pic.PUTLOCALE(lx::testing::us_group());
  EXPECT_EQ(pic.INITIALIZED, 1);
  pic.GETLOCALE(g);
  EXPECT_EQ(pic.LASTERRORCODE, 0);
  EXPECT_EQ(g.SDATE, "/");
}

TEST(LocaleRecord, KillClearsTheGroupWithTheSourceCurrency) {
  LXPICCT pic;
  pic.INIT(us_lcid, 0, 0);
  pic.SETSOURCECURR("$");
  pic.SETENTRYFLAGS(7);
  // KILL clears the fields, including the source currency and entry flags, and marks the record
  // uninitialised.
  pic.KILL();
  EXPECT_EQ(pic.INITIALIZED, 0);
  EXPECT_TRUE(pic.IG.SOURCECURRENCY.blank());
  EXPECT_EQ(pic.IG.ENTRYFLAGS, 0u);
  EXPECT_TRUE(pic.IG.SDATE.blank());
  // SETSOURCECURR keeps at most six characters and works on a killed record, so "EURO-DOLLAR"
  // becomes "EURO-D".
  pic.SETSOURCECURR("EURO-DOLLAR");
  EXPECT_EQ(pic.IG.SOURCECURRENCY, "EURO-D");
}

TEST(DateTexts, DayAndMonthNames) {
  LXPICCT pic;
  pic.INIT(us_lcid, 0, 0);
  constexpr int32_t first_day = 4;  // Thursday, 1 January 1801
  // day_name asks for the full name. Adding abbrev_day_name, or passing no flag, gives the
  // abbreviation, and upper_names capitalises the result.
  EXPECT_EQ(pic.DAYNAME(first_day, day_name), "Thursday");
  EXPECT_EQ(pic.DAYNAME(first_day, day_name | abbrev_day_name), "Thu");
  EXPECT_EQ(pic.DAYNAME(first_day, day_name | upper_names), "THURSDAY");
  EXPECT_EQ(pic.DAYNAME(first_day, 0), "Thu");
  // -3 % 7 is -3; adding 7 gives 4, which is Thursday.
  EXPECT_EQ(pic.DAYNAME(-3, day_name), "Thursday");  // a negative remainder counts from 7
  EXPECT_EQ(pic.DAYNAME(0, day_name), "Sunday");
  // MONTHNAME gives the full name by default and the short one with abbrev_month_name; month_name
  // wins when both are set.
  EXPECT_EQ(pic.MONTHNAME(first_day, 0), "January");
  EXPECT_EQ(pic.MONTHNAME(first_day, abbrev_month_name), "Jan");
  EXPECT_EQ(pic.MONTHNAME(first_day, abbrev_month_name | month_name), "January");
  EXPECT_EQ(pic.MONTHNAME(rt::DATE(12, 25, 2020), abbrev_month_name | upper_names), "DEC");
}

TEST(DateTexts, UninitialisedRecordGivesBlank) {
  LXPICCT pic;
  EXPECT_EQ(pic.DAYNAME(4, day_name), "");
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_not_initialized);
  EXPECT_EQ(pic.LONGDATETEXT(4, true, ""), "");
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_not_initialized);
}

TEST(DateTexts, LongDateTextInTheLocaleFormat) {
  LXPICCT pic;
  pic.INIT(us_lcid, 0, 0);
  // true with an empty picture selects the locale's long date format; with false, the given
  // picture is used instead.
  EXPECT_EQ(pic.LONGDATETEXT(4, true, ""), "Thursday, January 1, 1801");
  EXPECT_EQ(pic.LASTERRORCODE, 0);
  EXPECT_EQ(pic.LONGDATETEXT(rt::last_date, false, "yyyy-MM-dd"), "9999-12-31");
  // Cut to 30 characters.
  EXPECT_EQ(pic.LONGDATETEXT(4, false, "dddd dddd dddd dddd"), "Thursday Thursday Thursday Thu");
  // An error left by an earlier call does not blank the date.
  rt::nls::SetLastError(rt::nls::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(pic.LONGDATETEXT(4, false, "yyyy"), "1801");
}

TEST(DateTexts, LongDateTextOutOfRange) {
  LXPICCT pic;
  pic.INIT(us_lcid, 0, 0);
  // Day 3 lies just before the first valid date, day 4, and last_date + 1 lies just after the last
  // one, 31 December 9999.
  EXPECT_EQ(pic.LONGDATETEXT(3, true, ""), "");
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_date_out_of_range);
  EXPECT_EQ(pic.LONGDATETEXT(rt::last_date + 1, true, ""), "");
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_date_out_of_range);
}

struct TimeCase {
  const char* name;
  // A factory function, so each case builds a fresh group.
  LocaleGroup (*locale)();
  long time;
  uint32_t flags;
  const char* expected;
};

LocaleGroup us() { return lx::testing::us_group(); }
LocaleGroup german() { return lx::testing::german_group(); }
LocaleGroup german_dot() {
  LocaleGroup g = german();
  g.STIME = ".";
  return g;
}

class TimeText : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, WritesTheTimeForTheLocale) {
  // The runtime locale is reset first so one case's settings cannot change the next.
  rt::reset_locale();
  const TimeCase& c = GetParam();
  LXPICCT pic = lx::testing::locale_object(c.locale());
  EXPECT_EQ(pic.TIMETEXT(c.time, c.flags), c.expected);
}

// U.S. times use a 12-hour clock with no leading hour zero unless hour_leading_zero is set. The
// German group's ITIME and ITLZERO give 24 hours with a leading zero. The hundredths flag also
// shows seconds, and the expected texts put the hundredths after the locale's decimal sign. STIME
// separates the other parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeText,
    testing::Values(TimeCase{"us_afternoon", us, rt::time_of_day(13, 5, 9, 7), 0, "1:05PM"},
                    TimeCase{"us_hour_zero_flag", us, rt::time_of_day(13, 5, 9, 7), hour_leading_zero, "01:05PM"},
                    TimeCase{"us_hundredths", us, rt::time_of_day(13, 5, 9, 7), hundredths, "1:05:09.07PM"},
                    TimeCase{"us_morning_seconds", us, rt::time_of_day(9, 30, 0, 0), seconds, "9:30:00AM"},
                    TimeCase{"german", german, rt::time_of_day(13, 5, 9, 7), 0, "13:05"},
                    TimeCase{"german_leading_zero", german, rt::time_of_day(9, 5, 0, 0), 0, "09:05"},
                    TimeCase{"german_separator", german_dot, rt::time_of_day(13, 5, 9, 7), seconds, "13.05.09"},
                    TimeCase{"german_hundredths", german, rt::time_of_day(13, 5, 9, 7), hundredths, "13:05:09,07"},
                    TimeCase{"midnight_hundredths", german, rt::time_of_day(0, 0, 0, 0), hundredths, "00:00:00,00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
