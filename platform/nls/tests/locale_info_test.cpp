/*
 * Checks GetLocaleInfoA and IsValidLocale against values Windows gives, always reading through the
 * nls_test helpers: a size query, then the read, with failures shown as "<error N>". Several tests
 * switch the process-wide ANSI code page, because text values are refused when that code page
 * cannot hold them. Each such test resets the code page to 1252 at its end so later tests see the
 * default.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "nls_test_support.h"
#include "rt/nls.h"

using namespace rt::nls;
using nls_test::ansi;
using nls_test::locale_value;

namespace {

// One expected value, with the text given as code points so that ansi() can encode it into code
// page 1252.
struct Row {
  LCID lcid;
  LCTYPE lctype;
  std::u32string expected;
};

// Lets gtest print a failing parameter as "hexlcid/hexlctype" instead of raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << std::hex << row.lcid << "/" << row.lctype; }

class WindowsValues : public testing::TestWithParam<Row> {
 protected:
  // The expected texts are encoded with ansi() in its default code page 1252, so reads must happen
  // in 1252 or accented values like "français" would differ or be refused.
  void SetUp() override { rt::set_ansi_code_page(1252); }
};

TEST_P(WindowsValues, AreWindowsOwn) {
  const Row& row = GetParam();
  EXPECT_EQ(locale_value(row.lcid, row.lctype), ansi(row.expected));
}

// Windows' values for U.S. English, British English, French and German.
const Row windows_rows[] = {
    {1033, LOCALE_SLANGUAGE, U"English (United States)"},
    {1033, LOCALE_SABBREVLANGNAME, U"ENU"},
    {1033, LOCALE_SNATIVELANGNAME, U"English"},
    {1033, LOCALE_ICOUNTRY, U"1"},
    {1033, LOCALE_SCOUNTRY, U"United States"},
    {1033, LOCALE_SNATIVECTRYNAME, U"United States"},
    {1033, LOCALE_SLIST, U","},
    {1033, LOCALE_IMEASURE, U"1"},
    {1033, LOCALE_SDECIMAL, U"."},
    {1033, LOCALE_STHOUSAND, U","},
    {1033, LOCALE_IDIGITS, U"2"},
    {1033, LOCALE_ILZERO, U"1"},
    {1033, LOCALE_SCURRENCY, U"$"},
    {1033, LOCALE_ICURRDIGITS, U"2"},
    {1033, LOCALE_ICURRENCY, U"0"},
    {1033, LOCALE_INEGCURR, U"0"},
    {1033, LOCALE_SDATE, U"/"},
    {1033, LOCALE_STIME, U":"},
    {1033, LOCALE_SSHORTDATE, U"M/d/yyyy"},
    {1033, LOCALE_SLONGDATE, U"dddd, MMMM d, yyyy"},
    {1033, LOCALE_IDATE, U"0"},
    {1033, LOCALE_ITIME, U"0"},
    {1033, LOCALE_ITLZERO, U"0"},
    {1033, LOCALE_S1159, U"AM"},
    {1033, LOCALE_S2359, U"PM"},
    {1033, LOCALE_SDAYNAME1, U"Monday"},
    {1033, LOCALE_SDAYNAME7, U"Sunday"},
    {1033, LOCALE_SABBREVDAYNAME7, U"Sun"},
    {1033, LOCALE_SMONTHNAME1, U"January"},
    {1033, LOCALE_SMONTHNAME12, U"December"},
    {1033, LOCALE_SABBREVMONTHNAME1, U"Jan"},
    {1033, LOCALE_SABBREVMONTHNAME1 + 8, U"Sep"},
    {1033, LOCALE_SENGLANGUAGE, U"English"},
    {1033, LOCALE_SENGCOUNTRY, U"United States"},
    {1033, LOCALE_INEGNUMBER, U"1"},

    {2057, LOCALE_SLANGUAGE, U"English (United Kingdom)"},
    {2057, LOCALE_SABBREVLANGNAME, U"ENG"},
    {2057, LOCALE_ICOUNTRY, U"44"},
    {2057, LOCALE_SENGCOUNTRY, U"United Kingdom"},
    {2057, LOCALE_IMEASURE, U"0"},
    {2057, LOCALE_SCURRENCY, U"\u00a3"},
    {2057, LOCALE_ICURRENCY, U"0"},
    {2057, LOCALE_INEGCURR, U"1"},
    {2057, LOCALE_SSHORTDATE, U"dd/MM/yyyy"},
    {2057, LOCALE_SLONGDATE, U"dd MMMM yyyy"},
    {2057, LOCALE_IDATE, U"1"},
    {2057, LOCALE_ITIME, U"1"},
    {2057, LOCALE_ITLZERO, U"1"},
    {2057, LOCALE_S1159, U"AM"},
    {2057, LOCALE_S2359, U"PM"},
    {2057, LOCALE_SABBREVMONTHNAME1 + 8, U"Sep"},

    {1036, LOCALE_SLANGUAGE, U"French (France)"},
    {1036, LOCALE_SABBREVLANGNAME, U"FRA"},
    {1036, LOCALE_SNATIVELANGNAME, U"fran\u00e7ais"},
    {1036, LOCALE_ICOUNTRY, U"33"},
    {1036, LOCALE_SNATIVECTRYNAME, U"France"},
    {1036, LOCALE_SLIST, U";"},
    {1036, LOCALE_SDECIMAL, U","},
    {1036, LOCALE_STHOUSAND, U" "},
    {1036, LOCALE_SCURRENCY, U"\u20ac"},
    {1036, LOCALE_ICURRENCY, U"3"},
    {1036, LOCALE_INEGCURR, U"8"},
    {1036, LOCALE_SDATE, U"/"},
    {1036, LOCALE_SSHORTDATE, U"dd/MM/yyyy"},
    {1036, LOCALE_SLONGDATE, U"dddd d MMMM yyyy"},
    {1036, LOCALE_IDATE, U"1"},
    {1036, LOCALE_ITIME, U"1"},
    {1036, LOCALE_S1159, U""},
    {1036, LOCALE_S2359, U""},
    {1036, LOCALE_SDAYNAME7, U"dimanche"},
    {1036, LOCALE_SABBREVDAYNAME7, U"dim."},
    {1036, LOCALE_SMONTHNAME1 + 1, U"f\u00e9vrier"},
    {1036, LOCALE_SABBREVMONTHNAME1, U"janv."},
    {1036, LOCALE_SENGLANGUAGE, U"French"},

    {1031, LOCALE_SLANGUAGE, U"German (Germany)"},
    {1031, LOCALE_SABBREVLANGNAME, U"DEU"},
    {1031, LOCALE_SNATIVELANGNAME, U"Deutsch"},
    {1031, LOCALE_ICOUNTRY, U"49"},
    {1031, LOCALE_SNATIVECTRYNAME, U"Deutschland"},
    {1031, LOCALE_SENGCOUNTRY, U"Germany"},
    {1031, LOCALE_SLIST, U";"},
    {1031, LOCALE_IMEASURE, U"0"},
    {1031, LOCALE_SDECIMAL, U","},
    {1031, LOCALE_STHOUSAND, U"."},
    {1031, LOCALE_SCURRENCY, U"\u20ac"},
    {1031, LOCALE_ICURRENCY, U"3"},
    {1031, LOCALE_INEGCURR, U"8"},
    {1031, LOCALE_SDATE, U"."},
    {1031, LOCALE_STIME, U":"},
    {1031, LOCALE_SSHORTDATE, U"dd.MM.yyyy"},
    {1031, LOCALE_SLONGDATE, U"dddd, d. MMMM yyyy"},
    {1031, LOCALE_IDATE, U"1"},
    {1031, LOCALE_ITIME, U"1"},
    {1031, LOCALE_ITLZERO, U"1"},
    {1031, LOCALE_S1159, U""},
    {1031, LOCALE_SDAYNAME7, U"Sonntag"},
    {1031, LOCALE_SABBREVDAYNAME1, U"Mo"},
    {1031, LOCALE_SMONTHNAME1 + 2, U"M\u00e4rz"},
    {1031, LOCALE_SABBREVMONTHNAME1 + 2, U"Mrz"},
    {1031, LOCALE_INEGNUMBER, U"1"},
};

// Runs AreWindowsOwn once for each row of windows_rows.
INSTANTIATE_TEST_SUITE_P(FourLocales, WindowsValues, testing::ValuesIn(windows_rows));

// Every LCTYPE the suite reads.
std::vector<LCTYPE> listed_lctypes() {
  std::vector<LCTYPE> types = {
      LOCALE_SLANGUAGE, LOCALE_SABBREVLANGNAME, LOCALE_SNATIVELANGNAME, LOCALE_ICOUNTRY,
      LOCALE_SCOUNTRY,  LOCALE_SNATIVECTRYNAME, LOCALE_SLIST,           LOCALE_IMEASURE,
      LOCALE_SDECIMAL,  LOCALE_STHOUSAND,       LOCALE_IDIGITS,         LOCALE_ILZERO,
      LOCALE_SCURRENCY, LOCALE_ICURRDIGITS,     LOCALE_ICURRENCY,       LOCALE_INEGCURR,
      LOCALE_SDATE,     LOCALE_STIME,           LOCALE_SSHORTDATE,      LOCALE_SLONGDATE,
      LOCALE_IDATE,     LOCALE_ITIME,           LOCALE_ITLZERO,         LOCALE_S1159,
      LOCALE_S2359,     LOCALE_SENGLANGUAGE,    LOCALE_SENGCOUNTRY,     LOCALE_INEGNUMBER};
  // This relies on the day and month LCTYPEs forming one contiguous range from SDAYNAME1 to
  // SABBREVMONTHNAME12, the same layout that lets rows use LOCALE_SMONTHNAME1 + 8.
  for (LCTYPE t = LOCALE_SDAYNAME1; t <= LOCALE_SABBREVMONTHNAME12; ++t) types.push_back(t);
  return types;
}

// True only for one to six ASCII digits, so "44" passes, while "", "-1" and any "<error ...>" text
// fail.
bool is_number(const std::string& s) {
  return !s.empty() && s.size() <= 6 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Each locale read in its own code page (1252 for one without a single-byte code page): every
// value answers, but a text may hold what that code page cannot (the rouble sign, Japanese).
TEST(LocaleInfo, EverySupportedLocaleAnswersEveryListedValue) {
  const std::vector<LCID> lcids = nls_test::locale_ids(LCID_SUPPORTED);
  const std::vector<LCTYPE> numeric = {LOCALE_ICOUNTRY,    LOCALE_IMEASURE,  LOCALE_IDIGITS,   LOCALE_ILZERO,
                                       LOCALE_ICURRDIGITS, LOCALE_ICURRENCY, LOCALE_INEGCURR,  LOCALE_IDATE,
                                       LOCALE_ITIME,       LOCALE_ITLZERO,   LOCALE_INEGNUMBER};
  for (LCID lcid : lcids) {
    // Locales with code page 0 or a double-byte code page cannot be made the ANSI code page, so
    // the test falls back to 1252.
    if (!rt::set_ansi_code_page(nls_test::code_page_of(lcid)))
      rt::set_ansi_code_page(1252);
    for (LCTYPE t : listed_lctypes()) {
      const std::string value = locale_value(lcid, t);
      const bool is_numeric = std::find(numeric.begin(), numeric.end(), t) != numeric.end();
      // Error 1113 is the unrepresentable-text failure (see the ERROR_NO_UNICODE_TRANSLATION check
      // below). It is excused only for text values; numeric values must always convert, and any
      // other error stops this locale.
      if (value == "<error 1113>" && !is_numeric) continue;
      ASSERT_EQ(value.find("<error"), std::string::npos) << std::hex << lcid << "/" << t;
      if (is_numeric) {
        EXPECT_TRUE(is_number(value)) << std::hex << lcid << "/" << t << " = " << value;
      }
    }
    const std::string short_date = locale_value(lcid, LOCALE_SSHORTDATE);
    // The short date must carry a four-digit year unless the code page could not hold it.
    if (short_date != "<error 1113>") {
      EXPECT_NE(short_date.find("yyyy"), std::string::npos) << std::hex << lcid << " " << short_date;
    }
    // An error result also fails here, because "<error N>" is longer than three characters.
    EXPECT_EQ(locale_value(lcid, LOCALE_SABBREVLANGNAME).size(), 3u) << std::hex << lcid;
  }
  rt::set_ansi_code_page(1252);
}

TEST(LocaleInfo, SizeQueryThenReadAndBufferErrors) {
  // With a null buffer and size 0, the call returns the length needed, counting the terminator.
  const int size = GetLocaleInfoA(1033, LOCALE_SMONTHNAME1, nullptr, 0);
  EXPECT_EQ(size, 8);  // "January" and its terminator

  char exact[8];
  EXPECT_EQ(GetLocaleInfoA(1033, LOCALE_SMONTHNAME1, exact, 8), 8);
  EXPECT_STREQ(exact, "January");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  // One byte short of the 8 needed: the call fails and writes nothing, so the sentinel text
  // survives.
  char small[7] = "xxxxxx";
  EXPECT_EQ(GetLocaleInfoA(1033, LOCALE_SMONTHNAME1, small, 7), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(small, "xxxxxx");

  char buffer[41];
  // A null buffer with a nonzero size, or a negative size, is a parameter error, not a size query.
  EXPECT_EQ(GetLocaleInfoA(1033, LOCALE_SMONTHNAME1, nullptr, 41), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLocaleInfoA(1033, LOCALE_SMONTHNAME1, buffer, -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(LocaleInfo, UnknownLocaleOrValueFails) {
  char buffer[41];
  struct Case {
    LCID lcid;
    LCTYPE lctype;
    DWORD error;
  };
  // 0x9999 is no locale and 0x0009 carries only a primary language, so both are refused as
  // parameters; LCTYPEs the module does not list are refused as flags.
  for (const Case& c : {Case{0x9999, LOCALE_SLANGUAGE, ERROR_INVALID_PARAMETER},
                        Case{0x0009, LOCALE_SLANGUAGE, ERROR_INVALID_PARAMETER},
                        Case{1033, 0x0001, ERROR_INVALID_FLAGS}, Case{1033, 0x7777, ERROR_INVALID_FLAGS}}) {
    EXPECT_EQ(GetLocaleInfoA(c.lcid, c.lctype, buffer, 41), 0) << std::hex << c.lcid << "/" << c.lctype;
    EXPECT_EQ(GetLastError(), c.error) << std::hex << c.lcid << "/" << c.lctype;
  }
}

TEST(LocaleInfo, DefaultLocaleNamesFollowTheSystemDefault) {
  nls_test::ScopedEnvironment env;
  // LOCALE_NEUTRAL, LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT all resolve to the system
  // default, which here comes from LORVANE_LCID.
  env.set("LORVANE_LCID", "1031");
  for (LCID alias : {LOCALE_NEUTRAL, LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT}) {
    EXPECT_EQ(locale_value(alias, LOCALE_SABBREVLANGNAME), "DEU") << alias;
  }
}

// A value the code page cannot hold is refused, never handed out with characters lost; a best
// fit (Windows' "e" for "é" in 1251) counts as lost.
TEST(LocaleInfo, TextsComeInTheAnsiCodePageOrNotAtAll) {
  rt::set_ansi_code_page(1251);
  EXPECT_EQ(locale_value(0x0419, LOCALE_SMONTHNAME1), ansi(U"\u044f\u043d\u0432\u0430\u0440\u044c", 1251));
  EXPECT_EQ(locale_value(0x040C, LOCALE_SMONTHNAME1 + 1), "<error 1113>");  // f\u00E9vrier
  EXPECT_EQ(locale_value(0x0419, LOCALE_SCURRENCY), "<error 1113>");   // the rouble sign
  rt::set_ansi_code_page(1252);
  // In 1252 the Russian month name is refused, while the French one that failed in 1251 now reads.
  EXPECT_EQ(locale_value(0x0419, LOCALE_SMONTHNAME1), "<error 1113>");
  EXPECT_EQ(locale_value(0x040C, LOCALE_SMONTHNAME1 + 1), ansi(U"f\u00E9vrier"));
  char buffer[41] = "untouched";
  // The direct call shows what "<error 1113>" stands for, and that the caller's buffer is left
  // untouched on refusal.
  EXPECT_EQ(GetLocaleInfoA(0x0419, LOCALE_SMONTHNAME1, buffer, 41), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_STREQ(buffer, "untouched");
}

// As Windows, the English names keep to ASCII, so every code page holds them.
TEST(LocaleInfo, EnglishNamesAreAscii) {
  rt::set_ansi_code_page(1251);
  EXPECT_EQ(locale_value(0x300C, LOCALE_SENGCOUNTRY), "Cote d'Ivoire");
  EXPECT_EQ(locale_value(0x200C, LOCALE_SENGCOUNTRY), "Reunion");
  for (LCID lcid : nls_test::locale_ids(LCID_SUPPORTED)) {
    for (LCTYPE t : {LOCALE_SENGLANGUAGE, LOCALE_SENGCOUNTRY}) {
      const std::string name = locale_value(lcid, t);
      // The char is signed, so any byte of 0x80 or above is negative and fails the c >= 0x20 test,
      // catching non-ASCII letters as well as control characters.
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
          << std::hex << lcid << "/" << t << " " << name;
    }
  }
  rt::set_ansi_code_page(1252);
}

TEST(LocaleInfo, EachLocaleHasWindowsAnsiCodePage) {
  struct Case {
    LCID lcid;
    const char* code_page;
  };
  // "0" is the Windows value for a locale with no ANSI code page. The table also covers the Latin
  // and Cyrillic variants of the same languages, which differ in code page.
  const Case cases[] = {{0x0409, "1252"}, {0x0419, "1251"}, {0x0405, "1250"}, {0x0408, "1253"}, {0x041F, "1254"},
                        {0x040D, "1255"}, {0x0401, "1256"}, {0x0426, "1257"}, {0x042A, "1258"}, {0x041E, "874"},
                        {0x0411, "932"},  {0x0804, "936"},  {0x0412, "949"},  {0x0404, "950"},  {0x0439, "0"},
                        {0x241A, "1250"}, {0x281A, "1251"}, {0x042C, "1254"}, {0x082C, "1251"}, {0x0443, "1254"},
                        {0x141A, "1250"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(IsValidLocale(c.lcid, LCID_SUPPORTED)) << std::hex << c.lcid;
    EXPECT_EQ(locale_value(c.lcid, LOCALE_IDEFAULTANSICODEPAGE), c.code_page) << std::hex << c.lcid;
  }
  for (LCID lcid : nls_test::locale_ids(LCID_SUPPORTED)) {
    const int code_page = nls_test::code_page_of(lcid);
    // A locale counts as installed exactly when its code page is 874 or one of 1250 to 1258.
    // Double-byte code pages (932, 936, 949, 950) and 0 give supported-only locales.
    const bool single_byte = code_page == 874 || (code_page >= 1250 && code_page <= 1258);
    EXPECT_EQ(IsValidLocale(lcid, LCID_INSTALLED), single_byte) << std::hex << lcid << " code page " << code_page;
  }
}

}  // namespace
