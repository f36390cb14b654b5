/*
 * Tests LXPICCT::TRANSLATEPICTURE, which rewrites a picture written for the United States into the
 * picture for the object's locale, adding the '@' when it is missing. Table cases run against the
 * US and German fixtures and variants that each change one LocaleGroup field. Further tests cover
 * the entry and display flags, uninitialised objects, the warning for an oversized number,
 * NUMBERPICTURE, the date and time picture builders, and the flag bit helpers.
 */
#include <gtest/gtest.h>

#include "locale_fixtures.h"
#include "lx/locale_record.h"
#include "rt/message.h"
#include "rt/ui_equates.h"

namespace {

using lx::LocaleGroup;
using lx::LXPICCT;
using namespace lx::picflag;

struct PictureCase {
  const char* name;
  // A function rather than a value, so each case builds a fresh LocaleGroup from the fixtures.
  LocaleGroup (*locale)();
  const char* picture;
  uint32_t flags;
  const char* expected;
};

LocaleGroup us() { return lx::testing::us_group(); }
LocaleGroup german() { return lx::testing::german_group(); }
// With ICURRENCY 2 the symbol goes before the number with a space, as currency_before_spaced
// expects "~DM ~".
LocaleGroup german_symbol_before() {
  LocaleGroup g = german();
  g.ICURRENCY = 2;
  return g;
}
// With ICURRENCY 1 the US "$" goes after the number with no space: "@N10.2~$~".
LocaleGroup us_symbol_after() {
  LocaleGroup g = us();
  g.ICURRENCY = 1;
  return g;
}
LocaleGroup us_dot_date() {
  LocaleGroup g = us();
  g.SDATE = ".";
  return g;
}
// A symbol of several characters is written between tildes ("@N~EUR~10.2"), whereas the US "$"
// stays as it is.
LocaleGroup euro_symbol_before() {
  LocaleGroup g = us();
  g.SCURRENCY = "EUR";
  return g;
}
// A blank thousands separator turns the German grouping mark into '_': "@N10_`2" instead of
// "@N10.`2".
LocaleGroup blank_thousands() {
  LocaleGroup g = german();
  g.STHOUSAND = " ";
  return g;
}
LocaleGroup time_dot_24h() {
  LocaleGroup g = german();
  g.STIME = ".";
  return g;
}
// Year-first ordering with a '-' separator maps "@D1" to "@D9-" and "@D16" to "@D16-".
LocaleGroup year_first() {
  LocaleGroup g = german();
  g.IDATE = 2;
  g.SDATE = "-";
  g.SSHORTDATE = "yyyy-MM-dd";
  return g;
}

class TranslatePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(TranslatePicture, GivesThePictureOfTheLocale) {
  const PictureCase& c = GetParam();
  LXPICCT pic = lx::testing::locale_object(c.locale());
  // false means the entry flags are ignored; only the flags passed in apply.
  EXPECT_EQ(pic.TRANSLATEPICTURE(c.picture, c.flags, false), c.expected);
  EXPECT_EQ(pic.LASTERRORCODE, 0);
}

// The US cases show that most pictures pass through unchanged, while flags and separators alter
// them. four_digit_year turns D1 into D2, and D14 comes out as lowercase d14. A '.' date separator
// is appended, except after D13. T4 and T1 become T6 and T3, "@t2" is raised to "@T2", and a '_'
// grouping mark is dropped unless the no_grouping flag asks for it.
INSTANTIATE_TEST_SUITE_P(
    UnitedStates, TranslatePicture,
    testing::Values(PictureCase{"d1", us, "@D1", 0, "@D1"}, PictureCase{"d2", us, "@D2", 0, "@D2"},
                    PictureCase{"d2_blank", us, "@D2B", 0, "@D2B"},
                    PictureCase{"d1_flag_four_digit", us, "@D1", four_digit_year, "@D2"},
                    PictureCase{"d13_month_year", us, "@D13", 0, "@D13"},
                    PictureCase{"d14_month_year", us, "@D14", 0, "@d14"},
                    PictureCase{"d1_dot", us_dot_date, "@D1", 0, "@D1."},
                    PictureCase{"d13_dot_takes_no_separator", us_dot_date, "@D13", 0, "@D13"},
                    PictureCase{"d14_dot", us_dot_date, "@D14", 0, "@d14."},
                    PictureCase{"d3_abbrev_month", us, "@D3", 0, "@D3"},
                    PictureCase{"d4_full_month", us, "@D4", 0, "@D4"},
                    PictureCase{"d4_day_name", us, "@D4", day_name, "@D18"},
                    PictureCase{"d2_justified", us, "@D2<", 0, "@D2<"},
                    PictureCase{"d2_justified_blank", us, "@D2>B", 0, "@D2>B"},
                    PictureCase{"d17_unchanged", us, "@D17", 0, "@D17"},
                    PictureCase{"t3", us, "@T3", 0, "@T3"},
                    PictureCase{"t4_seconds_12h", us, "@T4", 0, "@T6"},
                    PictureCase{"t2_unchanged", us, "@t2", 0, "@T2"},
                    PictureCase{"t1_blank", us, "@T1B", 0, "@T3B"},
                    PictureCase{"currency", us, "@N$10.2", 0, "@N$10.2"},
                    PictureCase{"leading_minus", us, "@N-10.2", 0, "@N-10.2"},
                    PictureCase{"trailing_minus", us, "@N10.2-", 0, "@N10.2-"},
                    PictureCase{"parentheses", us, "@N(10.2)", 0, "@N(10.2)"},
                    PictureCase{"fill_zero", us, "@N010", 0, "@N010"},
                    PictureCase{"grouping_dropped", us, "@N12_.2", 0, "@N12.2"},
                    PictureCase{"blank_when_zero", us, "@N10.2B", 0, "@N10.2B"},
                    PictureCase{"flag_blank_when_zero", us, "@N10.2", blank_when_zero, "@N10.2B"},
                    PictureCase{"flag_no_symbol", us, "@N$10.2", no_symbol, "@N10.2"},
                    PictureCase{"flag_no_grouping", us, "@N10.2", no_grouping, "@N_10.2"},
                    PictureCase{"foreign_currency_kept", us, "@N~kr~10.2", 0, "@N~kr~10.2"},
                    PictureCase{"foreign_currency_after", us, "@N10.2~kr~", 0, "@N10.2~kr~"},
                    PictureCase{"foreign_currency_before_b", us, "@N10.2~kr~B", 0, "@N10.2~kr~B"},
                    PictureCase{"currency_symbol_after", us_symbol_after, "@N$10.2", 0, "@N10.2~$~"},
                    PictureCase{"long_symbol_before", euro_symbol_before, "@N$10.2", 0, "@N~EUR~10.2"},
                    PictureCase{"string_unchanged", us, "@S20", 0, "@S20"},
                    PictureCase{"string_unchanged_with_blank_flag", us, "@S20", blank_when_zero, "@S20"},
                    PictureCase{"without_at_sign", us, "D2", 0, "@D2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The German cases map the date codes (D1 to D5., D2 to D6., D3 to D8) and the time codes (T3 to
// T1, T6 to T4). The decimal part is written as "`2", and "$" becomes the trailing "~ DM~".
// currency_places adds the currency's two places to "@N$10".
INSTANTIATE_TEST_SUITE_P(
    German, TranslatePicture,
    testing::Values(PictureCase{"d1", german, "@D1", 0, "@D5."}, PictureCase{"d2", german, "@D2", 0, "@D6."},
                    PictureCase{"d2_blank", german, "@D2B", 0, "@D6.B"},
                    PictureCase{"d13_month_year", german, "@D13", 0, "@D13."},
                    PictureCase{"d3", german, "@D3", 0, "@D8"},
                    PictureCase{"d7", german, "@D7", 0, "@D7"},
                    PictureCase{"t3", german, "@T3", 0, "@T1"},
                    PictureCase{"t6", german, "@T6", 0, "@T4"},
                    PictureCase{"number", german, "@N10.2", 0, "@N10.`2"},
                    PictureCase{"currency_after_spaced", german, "@N$10.2", 0, "@N10.`2~ DM~"},
                    PictureCase{"currency_after_blank", german, "@N$10.2B", 0, "@N10.`2~ DM~B"},
                    PictureCase{"currency_no_symbol", german, "@N$10.2", no_symbol, "@N10.`2"},
                    PictureCase{"currency_before_spaced", german_symbol_before, "@N$10.2", 0, "@N~DM ~10.`2"},
                    PictureCase{"currency_places", german, "@N$10", currency_places, "@N10.`2~ DM~"},
                    PictureCase{"blank_thousands", blank_thousands, "@N10.2", 0, "@N10_`2"},
                    PictureCase{"time_dot", time_dot_24h, "@T1", 0, "@T1."},
                    PictureCase{"year_first", year_first, "@D1", 0, "@D9-"},
                    PictureCase{"year_first_no_day", year_first, "@D16", 0, "@D16-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslatePicture, UsesEntryFlagsWhenAsked) {
  LXPICCT pic = lx::testing::locale_object(lx::testing::german_group());
  pic.SETENTRYFLAGS(leading_minus | blank_when_zero);
  // Sign bits taken from the entry flags survive a picture without a sign.
  EXPECT_EQ(pic.TRANSLATEPICTURE("@N10.2", 0, true), "@N-10.`2B");
  EXPECT_EQ(pic.TRANSLATEPICTURE("@N10.2", 0, false), "@N10.`2");
}

TEST(TranslatePicture, UninitialisedObjectGivesThePictureWithItsAtSign) {
  LXPICCT pic;
  // Even uninitialised, the missing '@' is still added and the rest is left as it was.
  EXPECT_EQ(pic.TRANSLATEPICTURE("N10.2", 0, false), "@N10.2");
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_not_initialized);
  EXPECT_EQ(pic.TRANSLATEPICTURE("@D1", 0, false), "@D1");
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_not_initialized);
}

TEST(PictureOperations, UninitialisedObjectGivesBlank) {
  LXPICCT pic;
  EXPECT_EQ(pic.SHORTDATEPICTURE(0, false), "");
  EXPECT_EQ(pic.LONGDATEPICTURE(0, false), "");
  EXPECT_EQ(pic.TIMEPICTURE(0), "");
  EXPECT_EQ(pic.NUMBERPICTURE(9, 2, false, "", false, 0, false, false), "");
  EXPECT_EQ(pic.TIMETEXT(1, 0), "");
  EXPECT_EQ(pic.MONTHNAME(4, 0), "");
  // Only the last call's code is checked; every builder above returns an empty string.
  EXPECT_EQ(pic.LASTERRORCODE, LXPICCT::error_not_initialized);
}

// A global, because the hook is a plain function pointer and cannot capture state.
rt::MessageArgs last_message;
int record_message(const rt::MessageArgs& args) {
  last_message = args;
  return rt::BUTTON::OK;
}

TEST(TranslatePicture, SizeAboveThirtyTwoWarnsAndKeepsThePicture) {
  // The hook records the warning box instead of showing it, and it is removed after the call so
  // that later tests are not affected.
  rt::set_message_hook(&record_message);
  LXPICCT pic = lx::testing::locale_object(lx::testing::german_group());
  const std::string result = pic.TRANSLATEPICTURE("@N40.2", 0, false);
  rt::set_message_hook(nullptr);
  // 40 places exceeds the limit of 32, so the picture is returned unchanged after the warning.
  EXPECT_EQ(result, "@N40.2");
  EXPECT_EQ(last_message.text, "Too many places (40) specified.");
  EXPECT_EQ(last_message.caption, "Error Message");
  EXPECT_EQ(last_message.icon, std::string(rt::ICON::Exclamation));
  EXPECT_EQ(last_message.buttons, rt::BUTTON::OK);
}

TEST(NumberPicture, BuildsFromItsArguments) {
  LXPICCT pic = lx::testing::locale_object(lx::testing::us_group());
  // Locale places, fixed size and the currency's places.
  EXPECT_EQ(pic.NUMBERPICTURE(9, 0, false, "", false, no_sign, false, true), "@N9.2");
  EXPECT_EQ(pic.NUMBERPICTURE(9, 4, true, "", false, no_sign | source_currency, false, false), "@N$15.2");
  // The fill "*" is placed after the "$" taken from source_currency; in the next call, true as the
  // seventh argument drops both the symbol and the fill.
  EXPECT_EQ(pic.NUMBERPICTURE(9, 1, false, "*", false, no_sign | source_currency, false, false), "@N$*9.1");
  EXPECT_EQ(pic.NUMBERPICTURE(9, 1, false, "*", false, no_sign, true, false), "@N9.1");
  // With flags 0 the sign is not suppressed, and the US picture wraps the number in parentheses;
  // the fill "x" does not appear.
  EXPECT_EQ(pic.NUMBERPICTURE(9, 0, false, "x", false, 0, false, false), "@N(9)");
}

TEST(DatePictures, FollowTheFlags) {
  LXPICCT pic = lx::testing::locale_object(lx::testing::us_group());
  // two_digit_year keeps D1, no_day gives the month-year "@d14", and blank_when_zero adds "B" to
  // the default D2.
  EXPECT_EQ(pic.SHORTDATEPICTURE(two_digit_year, false), "@D1");
  EXPECT_EQ(pic.SHORTDATEPICTURE(no_day, false), "@d14");
  EXPECT_EQ(pic.SHORTDATEPICTURE(blank_when_zero, false), "@D2B");
  EXPECT_EQ(pic.LONGDATEPICTURE(abbrev_month_name, false), "@D3");
  pic.SETDISPLAYFLAGS(abbrev_month_name | blank_when_zero);
  // true makes LONGDATEPICTURE read the display flags set just above instead of the 0 passed in.
  EXPECT_EQ(pic.LONGDATEPICTURE(0, true), "@D3B");
}

TEST(TimePicture, ZeroFlagsMeanTheEntryFlags) {
  LXPICCT pic = lx::testing::locale_object(lx::testing::german_group());
  // Zero flags fall back to the entry flags: none give T1, seconds gives T4, and any nonzero
  // argument overrides them (hour_leading_zero gives T1).
  EXPECT_EQ(pic.TIMEPICTURE(0), "@T1");
  pic.SETENTRYFLAGS(seconds);
  EXPECT_EQ(pic.TIMEPICTURE(0), "@T4");
  EXPECT_EQ(pic.TIMEPICTURE(hour_leading_zero), "@T1");
}

TEST(PictureFlags, SetAndClearBits) {
  LXPICCT pic;
  uint32_t flags = day_name;
  // SETFLAGS ORs bits in and CLEARFLAGS removes them: day_name|blank_when_zero|no_symbol minus
  // day_name|no_symbol leaves blank_when_zero. Neither needs an initialised object.
  pic.SETFLAGS(flags, blank_when_zero | no_symbol);
  pic.CLEARFLAGS(flags, day_name | no_symbol);
  EXPECT_EQ(flags, blank_when_zero);
}

}  // namespace
