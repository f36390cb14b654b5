/*
 * Checks each time picture (@T1 to @T8, lower-case t7, and the separator suffixes '.', '`', '-',
 * '_' and 'B') both ways: rt::FORMAT turns a time value into text and rt::deformat_checked reads
 * text back into a time value. deformat_checked gives std::nullopt for text it rejects. The AM and
 * PM texts come from the CLAAMPM locale setting, which can point to the Windows locale. The
 * fixture resets both after each test so that no setting reaches the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"
#include "rt/windows_locale.h"

namespace {

class TimePicture : public ::testing::Test {
 protected:
  // Runs after every test, so a CLAAMPM or Windows AM/PM text set by one test never changes
  // another test's output.
  void TearDown() override {
    rt::reset_locale();
    rt::set_windows_locale({});
  }
};

// Gives the decimal text of a time value inside an optional, so it compares directly with what
// deformat_checked returns.
std::optional<std::string> time_text(int h, int m, int s) {
  return std::to_string(rt::time_of_day(h, m, s));
}

TEST_F(TimePicture, EveryNumberShowsItsLayoutAndReadsBack) {
  // The fourth argument never appears in any picture's output; @T4 shows this value as "17:30:05".
  const long evening = rt::time_of_day(17, 30, 5, 42);
  const long morning = rt::time_of_day(9, 5, 0);
  struct Case {
    const char* picture;
    const char* evening;
    const char* morning;
    bool seconds;
  } cases[] = {
      {"@T1", "17:30", "9:05", false},          {"@T2", "1730", "0905", false},
      {"@T3", "5:30PM", "9:05AM", false},       {"@T4", "17:30:05", "9:05:00", true},
      {"@T5", "173005", "090500", true},         {"@T6", "5:30:05PM", "9:05:00AM", true},
      {"@T7", "5:30 PM", "9:05 AM", false},     {"@T8", "5:30:05 PM", "9:05:00 AM", true},
      {"t7", "5:30 PM", "9:05 AM", false},      {"@T1.", "17.30", "9.05", false},
      {"@T1`", "17,30", "9,05", false},         {"@T4-", "17-30-05", "9-05-00", true},
      {"@T1_", "17 30", "9 05", false},         {"@T3.B", "5.30PM", "9.05AM", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(rt::FORMAT(evening, c.picture), c.evening);
    EXPECT_EQ(rt::FORMAT(morning, c.picture), c.morning);
    // A picture without seconds reads back to whole minutes, so "17:30" with @T1 gives the time
    // 17:30:00 and not 17:30:05.
    EXPECT_EQ(rt::deformat_checked(c.evening, c.picture), time_text(17, 30, c.seconds ? 5 : 0));
    EXPECT_EQ(rt::deformat_checked(c.morning, c.picture), time_text(9, 5, 0));
  }
}

// The file-list log's key: hours, minutes and seconds with colons on the
// 12-hour clock, then AM or PM.
TEST_F(TimePicture, TwelveHourClockAroundMidnightAndNoon) {
  // On the 12-hour pictures, hour 0 shows as 12 with AM, hour 12 shows as 12 with PM, and 23:59:59
  // shows as 11:59:59PM.
  EXPECT_EQ(rt::FORMAT(rt::time_of_day(0, 0, 0), "@T6"), "12:00:00AM");
  EXPECT_EQ(rt::FORMAT(rt::time_of_day(0, 59, 59), "@T6"), "12:59:59AM");
  EXPECT_EQ(rt::FORMAT(rt::time_of_day(12, 0, 1), "@T6"), "12:00:01PM");
  EXPECT_EQ(rt::FORMAT(rt::time_of_day(23, 59, 59, 99), "@T6"), "11:59:59PM");
  EXPECT_EQ(rt::deformat_checked("12:00:00AM", "@T6"), time_text(0, 0, 0));
  // Reading accepts the PM text in lower case.
  EXPECT_EQ(rt::deformat_checked("12:00:01pm", "@T6"), time_text(12, 0, 1));
}

TEST_F(TimePicture, AmPmFollowTheLocaleSetting) {
  // CLAAMPM holds the AM and PM texts, separated by a comma; "WINDOWS" takes them from the Windows
  // locale set next.
  ASSERT_TRUE(rt::LOCALE("CLAAMPM", "vorm.,nachm."));
  const long t = rt::time_of_day(17, 30, 0);
  EXPECT_EQ(rt::FORMAT(t, "@T3"), "5:30nachm.");
  EXPECT_EQ(rt::deformat_checked("5:30nachm.", "@T3"), time_text(17, 30, 0));
  ASSERT_TRUE(rt::LOCALE("CLAAMPM", "WINDOWS"));
  rt::WindowsLocale w;
  w.am = "a.m.";
  w.pm = "p.m.";
  rt::set_windows_locale(w);
  EXPECT_EQ(rt::FORMAT(t, "@T3"), "5:30p.m.");
  EXPECT_EQ(rt::FORMAT(t, "@T7"), "5:30 p.m.");
}

TEST_F(TimePicture, ReadsWhatAPersonTypes) {
  EXPECT_EQ(rt::deformat_checked("1730", "@T1"), time_text(17, 30, 0));
  // Digits typed without a separator still read: "930" becomes 9:30, and "5pm" becomes 17:00.
  EXPECT_EQ(rt::deformat_checked("930", "@T2"), time_text(9, 30, 0));
  EXPECT_EQ(rt::deformat_checked("5pm", "@T3"), time_text(17, 0, 0));
  EXPECT_EQ(rt::deformat_checked("5:30", "@T4"), time_text(5, 30, 0));
  // An empty text reads as "0". The value 0, and any value past last_time, format as empty text.
  EXPECT_EQ(rt::DEFORMAT("", "@T1"), "0");
  EXPECT_EQ(rt::FORMAT(0, "@T1"), "");
  EXPECT_EQ(rt::FORMAT(rt::last_time + 1, "@T4"), "");
}

TEST_F(TimePicture, RejectsTimesThatDoNotExist) {
  struct Case {
    const char* text;
    const char* picture;
  } cases[] = {{"25:00", "@T1"},   {"12:60", "@T1"},    {"13:00PM", "@T3"},   {"0:30AM", "@T3"},
               {"ab", "@T1"},      {"1:2:3:4", "@T4"},  {"17:30:61", "@T4"},  {"1234567", "@T5"},
               {"12:30x", "@T1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " with " << c.picture);
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), std::nullopt);
  }
}

}  // namespace
