#include "rt/codepage.h"

#include <gtest/gtest.h>

namespace {

const std::string e_acute = rt::ansi_char(U'é', 1252);
const std::string sharp_s = rt::ansi_char(U'ß', 1252);
const std::string y_diaeresis = rt::ansi_char(U'ÿ', 1252);
const std::string s_caron = rt::ansi_char(U'Š', 1252);

TEST(CodePage, AnsiCharsAreSingleBytesOfTheCodePage) {
  EXPECT_EQ(e_acute, "\xE9");
  EXPECT_EQ(s_caron, "\x8A");
  EXPECT_EQ(rt::ansi_char(U'Ж', 1251), "\xC6");
  EXPECT_EQ(rt::ansi_char(U'Ж', 1252), "?");
}

TEST(CodePage, Windows1252RoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0x20; b < 0x100; ++b)
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
  const std::string utf8 = rt::to_utf8(all, 1252);
  EXPECT_NE(utf8, all);
  EXPECT_EQ(rt::from_utf8(utf8, 1252), all);
  EXPECT_EQ(rt::to_utf8("caf" + e_acute), "café");
}

TEST(CodePage, SelectableAnsiCodePage) {
  EXPECT_TRUE(rt::set_ansi_code_page(1251));
  EXPECT_EQ(rt::to_utf8("\xC6"), "Ж");
  EXPECT_TRUE(rt::IsCharUpperA('\xC6'));
  EXPECT_EQ(rt::CharLowerA('\xC6'), '\xE6');
  EXPECT_FALSE(rt::set_ansi_code_page(437));  // OEM pages are not ANSI pages
  EXPECT_FALSE(rt::set_ansi_code_page(65001));
  EXPECT_TRUE(rt::set_ansi_code_page(1252));
}

struct CharCase {
  const char* name;
  std::string ch;
  bool alpha, upper, lower;
  std::string to_upper, to_lower;
};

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
    const char ch = c.ch[0];
    EXPECT_EQ(rt::IsCharAlphaA(ch), c.alpha) << c.name;
    EXPECT_EQ(rt::IsCharUpperA(ch), c.upper) << c.name;
    EXPECT_EQ(rt::IsCharLowerA(ch), c.lower) << c.name;
    EXPECT_EQ(std::string(1, rt::CharUpperA(ch)), c.to_upper) << c.name;
    EXPECT_EQ(std::string(1, rt::CharLowerA(ch)), c.to_lower) << c.name;
  }
  EXPECT_TRUE(rt::IsCharAlphaNumericA('7'));
  EXPECT_FALSE(rt::IsCharAlphaNumericA('-'));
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
  EXPECT_EQ(rt::code_page_of_charset(255), rt::oem_code_page());
  // Far-eastern sets have no single-byte code page here: the ANSI one stands in.
  EXPECT_EQ(rt::code_page_of_charset(128), rt::ansi_code_page());
}

TEST(CodePage, OemConversions) {
  EXPECT_EQ(rt::oem_code_page(), 437);
  EXPECT_EQ(rt::CharToOemA(e_acute), "\x82");
  EXPECT_EQ(rt::OemToCharA("\x82"), e_acute);
  EXPECT_EQ(rt::CharToOemA("abc"), "abc");
  EXPECT_EQ(rt::CharToOemA(s_caron), "S");  // no S caron in 437: its base letter, as Windows' best fit
}

}  // namespace
