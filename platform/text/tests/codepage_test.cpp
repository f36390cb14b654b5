/*
 * Tests conversion between single-byte code pages and UTF-8. It covers single characters, whole
 * strings both ways, a checked conversion that reports the first character a page cannot hold, and
 * the selectable ANSI page that the A-suffixed class and case functions follow. It also covers the
 * mapping from charset numbers to pages and the OEM page. The byte constants below are themselves
 * built with rt::ansi_char, so every later table rests on the first test's expectations. The
 * ANSI-page test changes a process-wide setting and ends by setting 1252 again, which the later
 * tests that pass no page rely on.
 */
#include "rt/codepage.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

namespace {

// Builds test input from UTF-32 literals through ICU, so cases can be written by code point
// instead of encoded bytes; the length is narrowed to ICU's int32_t.
std::string utf8(std::u32string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()))
      .toUTF8String(out);
  return out;
}

// The byte code page 1252 gives each character, made once at namespace scope and shared by every
// test below.
const std::string e_acute = rt::ansi_char(U'é', 1252);
const std::string sharp_s = rt::ansi_char(U'ß', 1252);
const std::string y_diaeresis = rt::ansi_char(U'ÿ', 1252);
const std::string s_caron = rt::ansi_char(U'Š', 1252);

TEST(CodePage, AnsiCharsAreSingleBytesOfTheCodePage) {
  EXPECT_EQ(e_acute, "\xE9");
  EXPECT_EQ(s_caron, "\x8A");
  EXPECT_EQ(rt::ansi_char(U'Ж', 1251), "\xC6");
  // A character the page lacks comes back as a single '?' instead of an error.
  EXPECT_EQ(rt::ansi_char(U'Ж', 1252), "?");
}

TEST(CodePage, Windows1252RoundTripsThroughUtf8) {
  std::string all;
  // Every byte from 0x20 up, minus five that this round trip leaves out, so no control bytes are
  // included.
  for (int b = 0x20; b < 0x100; ++b)
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
  const std::string utf8 = rt::to_utf8(all, 1252);
  // Bytes from 0x80 up become multi-byte UTF-8, so a conversion that passed bytes through
  // unchanged fails here.
  EXPECT_NE(utf8, all);
  EXPECT_EQ(rt::from_utf8(utf8, 1252), all);
  // With no page given, the current ANSI page, 1252 at this point, is used.
  EXPECT_EQ(rt::to_utf8("caf" + e_acute), "café");
}

TEST(CodePage, SelectableAnsiCodePage) {
  EXPECT_TRUE(rt::set_ansi_code_page(1251));
  EXPECT_EQ(rt::to_utf8("\xC6"), "Ж");
  EXPECT_TRUE(rt::IsCharUpperA('\xC6'));
  EXPECT_EQ(rt::CharLowerA('\xC6'), '\xE6');
  EXPECT_FALSE(rt::set_ansi_code_page(437));  // OEM pages are not ANSI pages
  // 65001 is UTF-8, which is not a single-byte page, and is refused as well.
  EXPECT_FALSE(rt::set_ansi_code_page(65001));
  EXPECT_TRUE(rt::set_ansi_code_page(1252));
}

// The code page holds a character it has, or has as a letter and combining marks; a best fit
// (S for S caron) is not held. What is held shows again as it was, composed.
TEST(CodePage, CheckedConversionFindsTheFirstCharacterNotHeld) {
  // unheld is 0 when every character of the text is held.
  struct Case {
    std::u32string text;
    int code_page;
    char32_t unheld;
    std::u32string shown_back;  // when held; empty: the text itself
  };
  // Example: "Cafe" plus a combining acute in 1252 is held because the page has the composed e
  // acute, so converting back gives the composed form listed in shown_back.
  const Case cases[] = {
      {U"Caf\u00E9", 1252, 0, {}},
      {U"Cafe\u0301", 1252, 0, U"Caf\u00E9"},  // a decomposed letter the code page has composed
      {U"\u0160koda", 1252, 0, {}},
      {U"\u0160koda", 1251, U'\u0160', {}},
      {U"\u0416\u0443\u043A", 1252, U'\u0416', {}},
      {U"\u0416\u0443\u043A", 1251, 0, {}},
      {U"100 \u20BD", 1251, U'\u20BD', {}},
      {U"Th\u1EE9 Hai", 1258, 0, {}},  // u horn with acute: a letter and a tone mark
      {U"Ch\u1EE7 Nh\u1EADt", 1258, 0, {}},
      {U"Ch\u1EE7 Nh\u1EADt", 1252, U'\u1EE7', {}},
      {U"\u65E5\u672C", 1252, U'\u65E5', {}},
      {U"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", 1255, 0, {}},  // pointed Hebrew
  };
  for (const Case& c : cases) {
    const std::string text = utf8(c.text);
    const rt::CodePageText ansi = rt::from_utf8_checked(text, c.code_page);
    EXPECT_EQ(ansi.unheld, c.unheld) << text << " in " << c.code_page;
    // The round trip is checked only when held: an unheld character was replaced by a best fit and
    // cannot come back equal.
    if (ansi.held()) {
      EXPECT_EQ(rt::to_utf8(ansi.bytes, c.code_page), c.shown_back.empty() ? text : utf8(c.shown_back));
    }
  }
  EXPECT_EQ(rt::from_utf8_checked(utf8(U"\u0160koda"), 1251).bytes, "Skoda") << "the lossy bytes are a best fit";
  // A letter with two marks is held as the page's e circumflex followed by one more byte for the
  // remaining mark.
  EXPECT_EQ(rt::from_utf8_checked(utf8(U"\u1EC7"), 1258).bytes, rt::ansi_char(U'\u00EA', 1258) + "\xF2");
}

// The message carries the character's Unicode name and its U+ number, which takes five hex digits
// beyond the first 65,536 code points.
TEST(CodePage, AnUnheldCharacterIsNamed) {
  EXPECT_EQ(rt::unheld_character_text(U'\u0416', 1252),
            "CYRILLIC CAPITAL LETTER ZHE (U+0416) is not a character of code page 1252");
  EXPECT_EQ(rt::unheld_character_text(U'\U0001F600', 1251),
            "GRINNING FACE (U+1F600) is not a character of code page 1251");
}

// Expected class and case results for one byte of code page 1252; the case results are one-byte
// strings so a failure prints readably.
struct CharCase {
  const char* name;
  std::string ch;
  bool alpha, upper, lower;
  std::string to_upper, to_lower;
};

// Sharp s is lower case with no one-byte upper case, so it stays as it is. Upper case for y
// diaeresis and lower case for S caron are bytes far from the letter, unlike e acute, whose upper
// case lies 0x20 below.
TEST(CodePage, CharacterClassesAndCaseAsWindows) {
  const CharCase cases[] = {
      {"e acute", e_acute, true, false, true, "\xC9", e_acute},
      {"sharp s", sharp_s, true, false, true, sharp_s, sharp_s},
      {"y diaeresis", y_diaeresis, true, false, true, "\x9F", y_diaeresis},
      {"S caron", s_caron, true, true, false, s_caron, "\x9A"},
      {"digit", "7", false, false, false, "7", "7"},
      {"blank", " ", false, false, false, " ", " "},
      {"multiplication sign", "\xD7", false, false, false, "\xD7", "\xD7"},
  };
  for (const auto& c : cases) {
    // Only the first byte is tested, since every case string holds one byte.
    const char ch = c.ch[0];
    EXPECT_EQ(rt::IsCharAlphaA(ch), c.alpha) << c.name;
    EXPECT_EQ(rt::IsCharUpperA(ch), c.upper) << c.name;
    EXPECT_EQ(rt::IsCharLowerA(ch), c.lower) << c.name;
    EXPECT_EQ(std::string(1, rt::CharUpperA(ch)), c.to_upper) << c.name;
    EXPECT_EQ(std::string(1, rt::CharLowerA(ch)), c.to_lower) << c.name;
  }
  EXPECT_TRUE(rt::IsCharAlphaNumericA('7'));
  EXPECT_FALSE(rt::IsCharAlphaNumericA('-'));
  // The string form converts each byte on its own, so a sharp s in the middle stays unchanged.
  EXPECT_EQ(rt::CharUpperA("stra" + sharp_s + "e"), "STRA" + sharp_s + "E");
}

TEST(CodePage, CharacterSetsSelectTheirCodePages) {
  struct Case {
    int charset;
    int code_page;
  };
  const Case cases[] = {{204, 1251}, {161, 1253}, {162, 1254}, {238, 1250}, {186, 1257},
                        {177, 1255}, {178, 1256}, {222, 874},  {0, 1252},   {1, 1252}};
  for (const Case& c : cases) EXPECT_EQ(rt::code_page_of_charset(c.charset), c.code_page) << "charset " << c.charset;
  // Charset 255 follows whatever the OEM page is, not a fixed number.
  EXPECT_EQ(rt::code_page_of_charset(255), rt::oem_code_page());
  // Far-eastern sets have no single-byte code page here: the ANSI one stands in.
  EXPECT_EQ(rt::code_page_of_charset(128), rt::ansi_code_page());
}

TEST(CodePage, OemConversions) {
  // The OEM page is 437 here, and the bytes expected below are that page's.
  EXPECT_EQ(rt::oem_code_page(), 437);
  EXPECT_EQ(rt::CharToOemA(e_acute), "\x82");
  EXPECT_EQ(rt::OemToCharA("\x82"), e_acute);
  EXPECT_EQ(rt::CharToOemA("abc"), "abc");
  EXPECT_EQ(rt::CharToOemA(s_caron), "S");  // no S caron in 437: its base letter, as Windows' best fit
}

}  // namespace
