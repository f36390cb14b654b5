/*
 * Tests the helpers that turn ICU date, time and amount patterns into their Windows counterparts.
 * Date and time pictures are mapped, and the date order and separator are read back from Windows
 * pictures. Currency and negative-number layouts are classified into Windows format numbers, and
 * display text is normalised. Each test is a table of inputs with expected results, and each
 * failure is tagged with its expected value.
 */
#include "icu_text.h"

#include <gtest/gtest.h>

using namespace rt::nls::detail;

namespace {

// ICU pictures become Windows ones: any year field widens to "yyyy", E runs become d runs, the era
// (G) and hour fields are dropped, and quoted literals are kept with their doubled quotes.
// Non-breaking blanks become plain spaces and a leading right-to-left mark is removed.
TEST(WindowsPictures, FromIcuDatePatterns) {
  struct Case {
    const char16_t* icu;
    const char* windows;
  };
  for (const Case& c :
       {Case{u"M/d/yy", "M/d/yyyy"}, Case{u"dd.MM.y", "dd.MM.yyyy"},
        Case{u"EEEE, MMMM d, y", "dddd, MMMM d, yyyy"}, Case{u"EEE d MMM y", "ddd d MMM yyyy"},
        Case{u"d 'de' MMMM 'de' y", "d 'de' MMMM 'de' yyyy"}, Case{u"d MMMM y G", "d MMMM yyyy"},
        Case{u"y. MM. dd.", "yyyy. MM. dd."}, Case{u"h 'o''clock'", "'o''clock'"},
        Case{u"d\u00a0MMMM\u202fy", "d MMMM yyyy"}, Case{u"\u200fd/M/y", "d/M/yyyy"}})
    EXPECT_EQ(windows_date_picture(icu::UnicodeString(c.icu)), c.windows) << c.windows;
}

// Order follows the Windows date order numbers (0 month first, 1 day first, 2 year first). The
// separator is the first unquoted non-letter after a field, with a trailing blank trimmed, so
// "yyyy. MM. dd." gives ".". Quoted letters such as 'd' are ignored for both.
TEST(WindowsPictures, OrderAndSeparator) {
  struct Case {
    const char* picture;
    int order;
    const char* separator;
  };
  for (const Case& c : {Case{"M/d/yyyy", 0, "/"}, Case{"dd.MM.yyyy", 1, "."}, Case{"yyyy-MM-dd", 2, "-"},
                        Case{"yyyy. MM. dd.", 2, "."}, Case{"d MMM yyyy", 1, " "},
                        Case{"dddd, MMMM d, yyyy", 0, ","}, Case{"'d'M'y'-d", 0, "-"}}) {
    EXPECT_EQ(date_order(c.picture), c.order) << c.picture;
    EXPECT_EQ(date_separator(c.picture), c.separator) << c.picture;
  }
}

// H means 24 hours and h means 12; a doubled letter means a leading zero. The separator is the
// character right after the hours, so "HH 'h' mm" gives the blank.
TEST(WindowsPictures, TimeFacts) {
  struct Case {
    const char16_t* icu;
    bool hours_24;
    bool leading_zero;
    const char* separator;
  };
  for (const Case& c : {Case{u"h:mm\u202fa", false, false, ":"}, Case{u"HH:mm", true, true, ":"},
                        Case{u"H.mm", true, false, "."}, Case{u"a hh:mm", false, true, ":"},
                        Case{u"HH 'h' mm", true, true, " "}}) {
    const TimeFacts facts = time_facts(icu::UnicodeString(c.icu));
    EXPECT_EQ(facts.hours_24, c.hours_24) << c.separator;
    EXPECT_EQ(facts.hours_leading_zero, c.leading_zero) << c.separator;
    EXPECT_EQ(facts.separator, c.separator);
  }
}

// The Windows positive currency numbers: 0 is the symbol before with no gap, 1 is after with no
// gap, 2 is before with a gap, and 3 is after with a gap. A no-break space counts as a gap, and
// symbols of several letters work.
TEST(AmountFormats, PositiveCurrency) {
  struct Case {
    const char16_t* text;
    const char16_t* symbol;
    int format;
  };
  for (const Case& c :
       {Case{u"$1.10", u"$", 0}, Case{u"1,10\u20ac", u"\u20ac", 1}, Case{u"\u20ac 1,10", u"\u20ac", 2},
        Case{u"1,10\u00a0\u20ac", u"\u20ac", 3}, Case{u"CHF\u00a01.10", u"CHF", 2}})
    EXPECT_EQ(positive_currency_format(icu::UnicodeString(c.text), icu::UnicodeString(c.symbol)), c.format)
        << c.format;
}

// by_format[i] is the sample for Windows negative currency format i, so the loop checks all 16
// layouts in order. The last check shows that U+2212 counts as a minus sign and a no-break space
// counts as a gap.
TEST(AmountFormats, EveryNegativeCurrencyFormat) {
  const char16_t* by_format[] = {u"($1.1)", u"-$1.1",  u"$-1.1",   u"$1.1-",  u"(1.1$)", u"-1.1$",
                                 u"1.1-$",  u"1.1$-",  u"-1.1 $",  u"-$ 1.1", u"1.1 $-", u"$ 1.1-",
                                 u"$ -1.1", u"1.1- $", u"($ 1.1)", u"(1.1 $)"};
  for (int format = 0; format < 16; ++format)
    EXPECT_EQ(negative_currency_format(icu::UnicodeString(by_format[format]), icu::UnicodeString(u"$")),
              format)
        << format;
  EXPECT_EQ(
      negative_currency_format(icu::UnicodeString(u"\u22121,10\u00a0\u20ac"), icu::UnicodeString(u"\u20ac")),
      8);
}

// Formats 0 to 4 are parentheses, a leading minus, a leading minus with a blank, a trailing minus
// and a trailing minus with a blank; U+2212 is accepted as a minus.
TEST(AmountFormats, NegativeNumbers) {
  struct Case {
    const char16_t* text;
    int format;
  };
  for (const Case& c : {Case{u"(1.1)", 0}, Case{u"-1.1", 1}, Case{u"- 1.1", 2}, Case{u"1.1-", 3},
                        Case{u"1.1 -", 4}, Case{u"\u22121,1", 1}})
    EXPECT_EQ(negative_number_format(icu::UnicodeString(c.text)), c.format) << c.format;
}

// Both special blanks become ASCII spaces and the trailing direction mark is dropped, while the
// currency sign passes through.
TEST(WindowsText, PlainBlanksAndNoDirectionMarks) {
  EXPECT_EQ(windows_text(icu::UnicodeString(u"1\u202f234\u00a0\u20ac\u200f")), "1 234 \xe2\x82\xac");
}

}  // namespace
