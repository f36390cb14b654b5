// A translated picture still shows values and takes input through the runtime's pictures.
#include <gtest/gtest.h>

#include "locale_fixtures.h"
#include "lx/locale_record.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"

namespace {

// The runtime locale is reset before each test, so settings left by other tests cannot change how
// FORMAT and DEFORMAT read the translated picture.
class TranslatedPictureFormat : public testing::Test {
 protected:
  void SetUp() override { rt::reset_locale(); }
  // Initialised anew for each test, since gtest builds a new fixture object every time.
  lx::LXPICCT german_ = lx::testing::locale_object(lx::testing::german_group());
};

TEST_F(TranslatedPictureFormat, DateRule) {
  const std::string picture = german_.TRANSLATEPICTURE("@D2", 0, false);
  ASSERT_EQ(picture, "@D6.");
  // Arguments are month, day, year, giving the date's stored number.
  const long date = rt::DATE(12, 31, 2020);
  EXPECT_EQ(rt::FORMAT(static_cast<double>(date), picture), "31.12.2020");
  // DEFORMAT gives the stored date number back as text.
  EXPECT_EQ(rt::DEFORMAT("31.12.2020", picture), std::to_string(date));
}

TEST_F(TranslatedPictureFormat, TimeRule) {
  const std::string picture = german_.TRANSLATEPICTURE("@T6", 0, false);
  ASSERT_EQ(picture, "@T4");
  const long time = rt::time_of_day(17, 45, 30);
  EXPECT_EQ(rt::FORMAT(static_cast<double>(time), picture), "17:45:30");
  EXPECT_EQ(rt::DEFORMAT("17:45:30", picture), std::to_string(time));
}

TEST_F(TranslatedPictureFormat, NumberRule) {
  const std::string picture = german_.TRANSLATEPICTURE("@N$10.2B", 0, false);
  ASSERT_EQ(picture, "@N10.`2~ DM~B");
  const std::string shown = rt::FORMAT(1234.5, picture);
  // LEFT and CLIP remove the field padding; the result shows the dot grouping, the decimal comma
  // and the trailing " DM".
  EXPECT_EQ(rt::CLIP(rt::LEFT(shown)), "1.234,50 DM");
  // Because of the "B" in the picture, zero is shown as blanks.
  EXPECT_EQ(rt::CLIP(rt::FORMAT(0.0, picture)), "");
  // Read back as plain text with a decimal point and two places, without grouping or symbol.
  EXPECT_EQ(rt::DEFORMAT(shown, picture), "1234.50");
}

}  // namespace

namespace {

struct RoundTrip {
  const char* name;
  bool german;
  const char* picture;
  double value;
  const char* stored;  // what DEFORMAT gives back for the shown text
};

// Takes the group by value and returns the changed copy.
lx::LocaleGroup with_symbol_before(lx::LocaleGroup g) {
  g.ICURRENCY = 2;
  return g;
}

class TranslatedPictureRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(TranslatedPictureRoundTrip, ShowsAndReadsBackTheValue) {
  // Reset here because this parameterised test has no fixture SetUp.
  rt::reset_locale();
  const RoundTrip& c = GetParam();
  lx::LXPICCT pic = lx::testing::locale_object(c.german ? with_symbol_before(lx::testing::german_group())
                                                        : lx::testing::us_group());
  const std::string picture = pic.TRANSLATEPICTURE(c.picture, 0, false);
  const std::string shown = rt::FORMAT(c.value, picture);
  // On failure, the translated picture and the shown text are printed.
  EXPECT_EQ(rt::DEFORMAT(shown, picture), c.stored) << picture << " showed [" << shown << "]";
}

// Numbers come back as plain decimal text whatever their minus, parentheses, foreign symbol or
// fill, while dates and times come back as their stored integers.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslatedPictureRoundTrip,
    testing::Values(RoundTrip{"us_negative_currency", false, "@N$-12.2", -1234.5, "-1234.50"},
                    RoundTrip{"us_parentheses", false, "@N(10.2)", -1234.5, "-1234.50"},
                    RoundTrip{"us_foreign_currency", false, "@N~kr~10.2", 99.5, "99.50"},
                    RoundTrip{"us_grouping", false, "@N10.2", 1234.5, "1234.50"},
                    RoundTrip{"german_trailing_minus", true, "@N10.2-", -1234.5, "-1234.50"},
                    RoundTrip{"german_symbol_before", true, "@N$10.2", 1234.5, "1234.50"},
                    RoundTrip{"german_fill", true, "@N*12.2", 1234.5, "1234.50"},
                    RoundTrip{"us_month_year", false, "@D14", 80327, "80327"},
                    RoundTrip{"us_long_date", false, "@D4", 80357, "80357"},
                    RoundTrip{"german_short_date", true, "@D1", 80357, "80357"},
                    RoundTrip{"german_long_date", true, "@D3", 80357, "80357"},
                    RoundTrip{"german_month_year", true, "@D13", 80327, "80327"},
                    RoundTrip{"us_seconds", false, "@T4", 6393001, "6393001"},
                    RoundTrip{"german_time", true, "@T3", 6390001, "6390001"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
