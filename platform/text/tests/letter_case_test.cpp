/*
 * Tests three ways of comparing text while ignoring case: by ASCII letters only, by the ANSI code
 * page, and by upper-casing through the runtime's case tables. set_case_ascii and set_case_pairs
 * switch those tables, which are global, so a test that changes them sets ASCII again before it
 * ends.
 */
#include "rt/letter_case.h"

#include <gtest/gtest.h>

#include "rt/codepage.h"
#include "rt/text.h"

namespace {

const std::string e_acute = rt::ansi_char(U'é', 1252);
const std::string E_acute = rt::ansi_char(U'É', 1252);

TEST(LetterCase, ThreeRules) {
  const struct {
    std::string a, b;
    bool ascii, ansi, upper_ascii_tables;
  } cases[] = {
      {"Setup", "SETUP", true, true, true},
      {"caf" + e_acute, "CAF" + E_acute, false, true, false},
      {e_acute, "E", false, false, false},
      {"ab", "abc", false, false, false},
      {"a[", "A{", false, false, false},  // '[' and '{' differ by the same bit as letters
  };
  // With ASCII tables, equal_as_upper gives the same answers as the ASCII rule for these cases.
  rt::set_case_ascii();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(rt::equal_ignoring_ascii_case(c.a, c.b), c.ascii);
    EXPECT_EQ(rt::equal_ignoring_ansi_case(c.a, c.b), c.ansi);
    EXPECT_EQ(rt::equal_as_upper(c.a, c.b), c.upper_ascii_tables);
  }
  rt::set_case_pairs(E_acute, e_acute);  // the runtime's tables follow CLACASE
  // After the pair is added, E acute and e acute match through the tables.
  EXPECT_TRUE(rt::equal_as_upper("CAF" + e_acute, "caf" + E_acute));
  rt::set_case_ascii();
}

TEST(LetterCase, AsciiUpperLeavesEveryByteButAToZ) {
  EXPECT_EQ(rt::ascii_upper("pstring(Ltf:Lookup_1) [x]"), "PSTRING(LTF:LOOKUP_1) [X]");
  EXPECT_EQ(rt::ascii_upper("caf" + e_acute), "CAF" + e_acute);
  EXPECT_EQ(rt::ascii_upper('{'), '{');
}

TEST(LetterCase, AnsiOrderUpperCasesEachByte) {
  EXPECT_LT(rt::compare_ignoring_ansi_case("apple", "BANANA"), 0);
  EXPECT_EQ(rt::compare_ignoring_ansi_case("caf" + e_acute, "CAF" + E_acute), 0);
  EXPECT_GT(rt::compare_ignoring_ansi_case(e_acute, "Z"), 0);  // bytes of the code page, unsigned
  // A text that is a prefix of the other sorts first, even though the other only adds a blank.
  EXPECT_LT(rt::compare_ignoring_ansi_case("ab", "AB "), 0);
}

}  // namespace
