/*
 * Tests the locale tools. GetLocales fills a queue of LocaleEntry rows from the installed or
 * supported locales. GetNLSErrorText maps the last NLS error to a code and a text, and
 * GetLocaleString reads one locale value into a string. The checks expect the U.S. and German
 * locales to be present on the machine.
 */
#include "lx/locale_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rt/accept.h"
#include "rt/ui_equates.h"
#include "rt/window.h"
#include "rt/nls.h"

namespace {

using LocaleQueue = rt::Queue<lx::LocaleEntry>;

// A linear search by LOCALEID that returns null when no row has the id.
const lx::LocaleEntry* find_locale(const LocaleQueue& queue, std::string_view id) {
  const auto& rows = queue.rows();
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e.LOCALEID == id; });
  return it == rows.end() ? nullptr : &*it;
}

TEST(GetLocales, ListsEachInstalledLocaleOnceSortedByEnglishCountryName) {
  LocaleQueue list;
  list.LOCALEID = "FFFF";  // an old row of the caller goes
  list.ADD();
  // GetLocales empties the queue first, then adds each locale once. Each row is keyed by four
  // uppercase hex digits, and the rows are ordered by clipped English country name.
  lx::GetLocales(list, 1);
  ASSERT_GT(list.RECORDS(), 10u);
  EXPECT_EQ(find_locale(list, "FFFF"), nullptr);
  std::set<std::string> ids;
  for (const auto& e : list.rows()) {
    EXPECT_TRUE(ids.insert(e.LOCALEID.str()).second) << "twice: " << e.LOCALEID.str();
    EXPECT_EQ(e.LOCALEID.str().size(), 4u);
    EXPECT_EQ(e.LOCALEID.str().find_first_not_of("0123456789ABCDEF"), std::string::npos);
  }
  EXPECT_TRUE(std::is_sorted(list.rows().begin(), list.rows().end(), [](const auto& a, const auto& b) {
    return a.LOCALENAME.clipped() < b.LOCALENAME.clipped();
  }));
  const auto* us = find_locale(list, "0409");
  ASSERT_NE(us, nullptr);
  EXPECT_EQ(us->LOCALENAME, "United States");
  EXPECT_EQ(us->SLANGUAGE, "ENU");
  const auto* germany = find_locale(list, "0407");
  ASSERT_NE(germany, nullptr);
  EXPECT_EQ(germany->LOCALENAME, "Germany");
  EXPECT_EQ(germany->SLANGUAGE, "DEU");
}

TEST(GetLocales, NativeNamesAndSupportedLocales) {
  LocaleQueue installed;
  lx::GetLocales(installed, 1);
  LocaleQueue native;
  // locales_native_names gives each country's name in its own language. locales_supported lists at
  // least as many locales as flag 1 does.
  lx::GetLocales(native, lx::locales_native_names);
  ASSERT_NE(find_locale(native, "0407"), nullptr);
  EXPECT_EQ(find_locale(native, "0407")->LOCALENAME, "Deutschland");
  LocaleQueue supported;
  lx::GetLocales(supported, lx::locales_supported);
  EXPECT_GE(supported.RECORDS(), installed.RECORDS());
}

TEST(GetLocales, RedisplaysTheCurrentWindow) {
  std::string count = "none";
  rt::Window w("Locales");
  // The entry shows count. GetLocales must redisplay the open window, so the value changed to
  // "filled" appears afterwards.
  const int shown = w.add(rt::CREATE::entry, "@s10", rt::USE(count));
  rt::OPEN(w);
  w.DISPLAY();
  LocaleQueue list;
  count = "filled";
  lx::GetLocales(list, 1);
  EXPECT_EQ(w.value(shown), "filled");
  rt::CLOSE(w);
}

struct ErrorCase {
  uint32_t last_error;
  int16_t code;
  const char* text;
};

class NlsErrorText : public testing::TestWithParam<ErrorCase> {};

TEST_P(NlsErrorText, MapsTheLastError) {
  rt::nls::SetLastError(GetParam().last_error);
  std::string text;
  // Known NLS errors return their own code and text. Anything else, such as 0 or 5, returns 0 with
  // "Error: No NLS Error". The second call, made without a text pointer, must return the same
  // code.
  EXPECT_EQ(lx::GetNLSErrorText(&text), GetParam().code);
  EXPECT_EQ(text, GetParam().text);
  EXPECT_EQ(lx::GetNLSErrorText(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, NlsErrorText,
                         testing::Values(ErrorCase{122, 122, "Insufficient Buffer"},
                                         ErrorCase{1004, 1004, "Invalid Flags"},
                                         ErrorCase{87, 87, "Invalid Parameter"},
                                         ErrorCase{1009, 1009, "The configuration registry database is corrupt."},
                                         ErrorCase{120, 120, "This function is only valid in Win32 mode."},
                                         ErrorCase{0, 0, "Error: No NLS Error"},
                                         ErrorCase{5, 0, "Error: No NLS Error"}),
                         [](const auto& info) { return "last_error_" + std::to_string(info.param.last_error); });

TEST(GetLocaleString, ReadsOneValueCutToTheLength) {
  std::string target = "old";
  // Returns 0 and cuts the value to the given length, so 3 gives "Uni". An unknown LCID returns
  // 87, the invalid-parameter code, and empties the target.
  EXPECT_EQ(lx::GetLocaleString(1033, rt::nls::LOCALE_SENGCOUNTRY, 25, target), 0);
  EXPECT_EQ(target, "United States");
  EXPECT_EQ(lx::GetLocaleString(1033, rt::nls::LOCALE_SENGCOUNTRY, 3, target), 0);
  EXPECT_EQ(target, "Uni");
  EXPECT_EQ(lx::GetLocaleString(0x7FF0, rt::nls::LOCALE_SENGCOUNTRY, 25, target), 87);
  EXPECT_EQ(target, "");
}

}  // namespace
