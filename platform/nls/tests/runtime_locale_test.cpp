#include "rt/nls_runtime.h"

#include <gtest/gtest.h>

#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/windows_locale.h"

namespace {

struct LocaleDates {
  rt::nls::LCID lcid;
  const char* short_date;
  const char* long_date;
  const char* long_time;
};

TEST(RuntimeLocale, LocaleFormsReachTheWindowsPictures) {
  const long date = rt::DATE(3, 7, 2021);  // a Sunday
  const long time = (14 * 3600 + 5 * 60 + 9) * 100 + 1;
  const LocaleDates cases[] = {
      {1033, "3/7/2021", "Sunday, March 7, 2021", "2:05:09 PM"},
      {1031, "07.03.2021", "Sonntag, 7. M\xE4rz 2021", "14:05:09"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(rt::nls::apply_windows_locale(c.lcid));
    EXPECT_EQ(rt::FORMAT(date, "@D17"), c.short_date) << c.lcid;
    EXPECT_EQ(rt::FORMAT(date, "@D18"), c.long_date) << c.lcid;
    EXPECT_EQ(rt::FORMAT(time, "@T8"), c.long_time) << c.lcid;
  }
  rt::nls::apply_windows_locale(1033);
}

TEST(RuntimeLocale, WindowsCollationIsTheWordSort) {
  ASSERT_TRUE(rt::nls::apply_windows_locale(1033));
  EXPECT_GT(rt::windows_compare("co-op", "coon"), 0);  // the hyphen is ignored: "coop" after "coon"
  EXPECT_LT(rt::windows_compare("apple", "Banana"), 0);  // byte order would put B first
  EXPECT_FALSE(rt::nls::apply_windows_locale(0x7FFF));
}

}  // namespace
