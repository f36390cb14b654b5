/*
 * Tests locale enumeration, locale validity, the choice of system default locale from the
 * environment, and last-error handling. EnumSystemLocalesA reports each locale as a string through
 * a callback, and the helpers here collect those strings into vectors for set checks. The
 * system-default test rewrites LORVANE_LCID, LC_ALL and LANG through nls_test::ScopedEnvironment,
 * one case at a time. It then reads both GetSystemDefaultLCID and the code page that
 * use_system_code_page puts into force.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "nls_test_support.h"
#include "rt/nls.h"
#include "rt/nls_runtime.h"

using namespace rt::nls;

namespace {

std::vector<std::string> enumerate(DWORD flags) {
  std::vector<std::string> list;
  // The callback returns true to keep going, so the list holds every locale the flags select; the
  // EXPECT also checks that the enumeration reports success.
  EXPECT_TRUE(EnumSystemLocalesA(
      [&](const char* s) {
        list.emplace_back(s);
        return true;
      },
      flags));
  return list;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TEST(EnumSystemLocales, ListsEachLocaleOnceAsEightHexDigits) {
  for (DWORD flags : {LCID_INSTALLED, LCID_SUPPORTED}) {
    const std::vector<std::string> list = enumerate(flags);
    // A set of the strings that is as large as the list means no locale was reported twice.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    for (const std::string& s : list)
      EXPECT_EQ(s.find_first_not_of("0123456789ABCDEF"), std::string::npos) << s;
    for (const std::string& s : list) EXPECT_EQ(s.size(), 8u) << s;
    // U.S. English, British English, French and German must appear under both flags.
    for (const char* expected : {"00000409", "00000809", "0000040C", "00000407"})
      EXPECT_TRUE(contains(list, expected)) << expected;
  }
}

TEST(EnumSystemLocales, InstalledAreTheSupportedWithAnAnsiCodePage) {
  const std::vector<std::string> installed = enumerate(LCID_INSTALLED);
  const std::vector<std::string> supported = enumerate(LCID_SUPPORTED);
  for (const std::string& s : installed) EXPECT_TRUE(contains(supported, s)) << s;
  EXPECT_TRUE(contains(supported, "00000411"));  // Japanese: a double-byte code page
  EXPECT_FALSE(contains(installed, "00000411"));
  EXPECT_TRUE(contains(installed, "00000419"));  // Russian: code page 1251
  // Strictly fewer installed than supported, because double-byte locales like Japanese are only
  // supported.
  EXPECT_LT(installed.size(), supported.size());
}

TEST(EnumSystemLocales, CallbackStopsTheEnumeration) {
  int calls = 0;
  EXPECT_TRUE(EnumSystemLocalesA(
      [&](const char*) {
        ++calls;
        // Returning false ends the enumeration after the first locale, and EnumSystemLocalesA
        // still reports success.
        return false;
      },
      LCID_SUPPORTED));
  EXPECT_EQ(calls, 1);
}

TEST(EnumSystemLocales, RejectsBadFlagsAndMissingCallback) {
  // Neither flag, or both flags together, is a flags error; a null callback is a parameter error.
  EXPECT_FALSE(EnumSystemLocalesA([](const char*) { return true; }, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_FALSE(EnumSystemLocalesA([](const char*) { return true; }, LCID_INSTALLED | LCID_SUPPORTED));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_FALSE(EnumSystemLocalesA(nullptr, LCID_INSTALLED));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(IsValidLocale, InstalledAndSupported) {
  struct Case {
    LCID lcid;
    DWORD flags;
    bool valid;
  };
  for (const Case& c : {Case{1033, LCID_INSTALLED, true}, Case{1031, LCID_SUPPORTED, true},
                        Case{0x0411, LCID_SUPPORTED, true}, Case{0x0411, LCID_INSTALLED, false},
                        Case{0x9999, LCID_SUPPORTED, false}, Case{LOCALE_NEUTRAL, LCID_SUPPORTED, false},
                        Case{0x0009, LCID_SUPPORTED, false}})
    EXPECT_EQ(IsValidLocale(c.lcid, c.flags), c.valid) << std::hex << c.lcid << " flags " << c.flags;
  // A flags value of 3 is refused with ERROR_INVALID_FLAGS, like the combined flags above.
  EXPECT_FALSE(IsValidLocale(1033, 3));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

// The system locale and the ANSI code page it gives, as Windows: LORVANE_LCID, else LC_ALL or
// LANG. A locale without a single-byte code page (Japanese, Hindi) cannot be the system locale,
// as on a Windows without its language group.
TEST(SystemDefaultLocale, ComesFromTheEnvironmentWithItsCodePage) {
  struct Case {
    const char* lorvane_lcid;
    const char* lc_all;
    const char* lang;
    LCID expected;
    int code_page;
  };
  // Resolution order, as traced by these rows: LORVANE_LCID (decimal or 0x hex) wins, then a
  // nonempty LC_ALL, then LANG. Codeset and @modifier are stripped, and a bare language such as
  // "de" works. Unparsable or unknown values fall through to the next source, and 1033 is the last
  // fallback. So "garbage" with "en_GB" gives 2057, while "39321" with no LANG gives 1033.
  // Japanese and Hindi are skipped as having no single-byte code page.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 1033, 1252},
      {nullptr, nullptr, "C", 1033, 1252},
      {nullptr, nullptr, "POSIX", 1033, 1252},
      {nullptr, nullptr, "C.UTF-8", 1033, 1252},
      {nullptr, nullptr, "xx_YY", 1033, 1252},
      {nullptr, nullptr, "de_DE.UTF-8", 1031, 1252},
      {nullptr, nullptr, "fr_FR@euro", 1036, 1252},
      {nullptr, nullptr, "de", 1031, 1252},
      {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", 2057, 1252},
      {nullptr, "", "de_DE.UTF-8", 1031, 1252},
      {"1036", nullptr, "de_DE.UTF-8", 1036, 1252},
      {"0x0407", nullptr, nullptr, 1031, 1252},
      {"garbage", nullptr, "en_GB", 2057, 1252},
      {"39321", nullptr, nullptr, 1033, 1252},  // 0x9999: no such locale
      {"1049", nullptr, nullptr, 1049, 1251},
      {nullptr, nullptr, "ru_RU.UTF-8", 1049, 1251},
      {nullptr, nullptr, "uk_UA.UTF-8", 1058, 1251},
      {nullptr, nullptr, "cs_CZ.UTF-8", 1029, 1250},
      {"1045", nullptr, nullptr, 1045, 1250},  // Polish
      {nullptr, nullptr, "hu_HU", 1038, 1250},
      {nullptr, nullptr, "el_GR.UTF-8", 1032, 1253},
      {nullptr, nullptr, "tr_TR.UTF-8", 1055, 1254},
      {nullptr, nullptr, "he_IL.UTF-8", 1037, 1255},
      {nullptr, nullptr, "ar_SA.UTF-8", 1025, 1256},
      {nullptr, nullptr, "lt_LT.UTF-8", 1063, 1257},
      {nullptr, nullptr, "lv_LV", 1062, 1257},
      {nullptr, nullptr, "vi_VN.UTF-8", 1066, 1258},
      {nullptr, nullptr, "th_TH.UTF-8", 1054, 874},
      {nullptr, nullptr, "ja_JP.UTF-8", 1033, 1252},
      {"1041", nullptr, "ru_RU.UTF-8", 1049, 1251},  // Japanese is passed over for LANG
      {nullptr, nullptr, "hi_IN.UTF-8", 1033, 1252},
  };
  for (const Case& c : cases) {
    // Built inside the loop so that each case's variables are restored before the next case sets
    // its own.
    nls_test::ScopedEnvironment env;
    env.set("LORVANE_LCID", c.lorvane_lcid);
    env.set("LC_ALL", c.lc_all);
    env.set("LANG", c.lang);
    const std::string where = std::string(c.lorvane_lcid ? c.lorvane_lcid : "-") + " " + (c.lc_all ? c.lc_all : "-") +
                              " " + (c.lang ? c.lang : "-");
    EXPECT_EQ(GetSystemDefaultLCID(), c.expected) << where;
    // use_system_code_page both returns the code page and makes it the ANSI code page, which the
    // next line reads back.
    EXPECT_EQ(rt::nls::use_system_code_page(), c.code_page) << where;
    EXPECT_EQ(rt::ansi_code_page(), c.code_page) << where;
  }
  rt::set_ansi_code_page(1252);
}

TEST(LastError, IsSetByFailuresAndClearedBySuccess) {
  // A successful call must clear an error value set earlier, not leave it in place.
  SetLastError(1009);
  EXPECT_EQ(GetLastError(), 1009u);
  char buffer[41];
  EXPECT_GT(GetLocaleInfoA(1033, LOCALE_SLANGUAGE, buffer, 41), 0);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

}  // namespace
