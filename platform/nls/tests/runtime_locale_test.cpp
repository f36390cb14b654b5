#include "rt/nls_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "nls_test_support.h"
#include "rt/codepage.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"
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

// Names the code page cannot hold never reach the runtime with characters lost: the runtime keeps
// its own until a code page that holds them is in force.
TEST(RuntimeLocale, NamesTheCodePageCannotHoldStayTheRuntimesOwn) {
  rt::set_ansi_code_page(1252);
  ASSERT_TRUE(rt::nls::apply_windows_locale(1049));
  EXPECT_EQ(rt::windows_locale().names.months[0], "January");
  rt::set_ansi_code_page(1251);
  ASSERT_TRUE(rt::nls::apply_windows_locale(1049));
  EXPECT_EQ(rt::windows_locale().names.months[0], nls_test::ansi(U"\u044f\u043d\u0432\u0430\u0440\u044c", 1251));
  rt::set_ansi_code_page(1252);
  rt::nls::apply_windows_locale(1033);
}

std::string quoted_list(rt::nls::LCID lcid, rt::nls::LCTYPE first) {
  std::string list;
  for (rt::nls::LCTYPE i = 0; i < 12; ++i)
    list += (i ? ",\"" : "\"") + nls_test::locale_value(lcid, first + i) + "\"";
  return list;
}

// Whether the code page in force holds every day and month name of the locale.
bool names_held(rt::nls::LCID lcid) {
  for (rt::nls::LCTYPE t = rt::nls::LOCALE_SDAYNAME1; t <= rt::nls::LOCALE_SABBREVMONTHNAME12; ++t)
    if (nls_test::locale_value(lcid, t) == "<error 1113>") return false;
  return true;
}

// Every installed locale's names, as the environment settings hand them to the runtime, read
// back from what FORMAT shows in the locale's own code page: names with full stops, hyphens and
// blanks included. A locale whose names its code page cannot hold keeps the runtime's own.
TEST(RuntimeLocale, EveryLocalesDatesReadBack) {
  const std::vector<rt::nls::LCID> lcids = nls_test::locale_ids(rt::nls::LCID_INSTALLED);
  ASSERT_GT(lcids.size(), 100u);
  std::vector<long> dates;
  for (int month = 1; month <= 12; ++month) dates.push_back(rt::DATE(month, 10, 2021));
  for (int day = 1; day <= 7; ++day) dates.push_back(rt::DATE(3, day, 2021));
  std::vector<std::string> failures;
  std::vector<rt::nls::LCID> unheld;
  for (rt::nls::LCID lcid : lcids) {
    rt::set_ansi_code_page(nls_test::code_page_of(lcid));
    ASSERT_TRUE(rt::nls::apply_windows_locale(lcid));
    rt::reset_locale();
    if (names_held(lcid)) {
      ASSERT_TRUE(rt::LOCALE("CLAMONTH", quoted_list(lcid, rt::nls::LOCALE_SMONTHNAME1))) << lcid;
      ASSERT_TRUE(rt::LOCALE("CLAMON", quoted_list(lcid, rt::nls::LOCALE_SABBREVMONTHNAME1))) << lcid;
    } else {
      unheld.push_back(lcid);
    }
    for (const char* picture : {"@D3", "@D4", "@D7", "@D8", "@D17", "@D18"}) {
      for (long date : dates) {
        const std::string shown = rt::FORMAT(date, picture);
        if (rt::deformat_checked(shown, picture) != std::to_string(date))
          failures.push_back(std::to_string(lcid) + " " + picture + " \"" + rt::to_utf8(shown) + "\"");
      }
    }
  }
  rt::set_ansi_code_page(1252);
  rt::reset_locale();
  rt::nls::apply_windows_locale(1033);
  EXPECT_EQ(failures.size(), 0u);
  for (std::size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
  // Some locales write letters their Windows code page lacks (Kazakh, Azerbaijani, Maltese ...);
  // the main locale of each code page does not.
  for (rt::nls::LCID held : {1031, 1036, 1049, 1029, 1045, 1032, 1055, 1037, 1025, 1063, 1066, 1054})
    EXPECT_EQ(std::find(unheld.begin(), unheld.end(), held), unheld.end()) << held;
}

}  // namespace
