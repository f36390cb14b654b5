/*
 * Tests LXCHRCT's case conversions (PROPER, UPPER, LOWER), the ANSI/OEM conversions and the letter
 * tests ISUPPER, ISLOWER, ISALPHA and ISALNUM. Accented letters built with rt::ansi_char show that
 * the single-byte ANSI forms are handled, and a table of member pointers drives the letter tests.
 */
#include "lx/string_case.h"

#include <gtest/gtest.h>

#include "rt/codepage.h"

namespace {

// Built from the code point, so the test carries no raw byte values for the letters.
const std::string e_acute = rt::ansi_char(U'\u00e9');
const std::string E_acute = rt::ansi_char(U'\u00c9');

TEST(StringCase, ProperCapitalisesAfterEachBlank) {
  lx::LXCHRCT chr;
  EXPECT_EQ(chr.PROPER("hELLO wORLD"), "Hello World");
  // Only the character right after a blank is raised, and here that is the second blank.
  EXPECT_EQ(chr.PROPER("a  b"), "A  b");
  // Trailing blanks are kept, not trimmed.
  EXPECT_EQ(chr.PROPER("abc   "), "Abc   ");
  // Every letter that is not raised is lowered, accented ones included.
  EXPECT_EQ(chr.PROPER(e_acute + "T" + E_acute), E_acute + "t" + e_acute);
  EXPECT_EQ(chr.PROPER(""), "");
}

TEST(StringCase, UpperAndLowerKeepTheArgumentsLength) {
  lx::LXCHRCT chr;
  EXPECT_EQ(chr.UPPER("abc   "), "ABC   ");
  EXPECT_EQ(chr.LOWER("ABC "), "abc ");
  EXPECT_EQ(chr.UPPER("caf" + e_acute), "CAF" + E_acute);
  EXPECT_EQ(chr.LOWER(E_acute), e_acute);
}

TEST(StringCase, ConversionsCutAt60000Bytes) {
  lx::LXCHRCT chr;
  const std::string long_text(60010, 'a');
  EXPECT_EQ(chr.UPPER(long_text), std::string(60000, 'A'));
  // The 60000-byte cut also applies to ANSITOOEM.
  EXPECT_EQ(chr.ANSITOOEM(long_text).size(), 60000u);
}

TEST(StringCase, AnsiAndOemRoundTrip) {
  lx::LXCHRCT chr;
  // The trailing blanks do not survive ANSITOOEM, and OEMTOANSI does not restore them.
  const std::string oem = chr.ANSITOOEM("caf" + e_acute + "  ");
  EXPECT_EQ(oem, "caf\x82");  // the OEM code of the letter in code page 437
  EXPECT_EQ(chr.OEMTOANSI(oem), "caf" + e_acute);
}

struct TestCase {
  const char* name;
  // A pointer to member lets one TEST_P call each test method on a fresh object.
  uint8_t (lx::LXCHRCT::*test)(std::string_view);
  std::string text;
  uint8_t expected;
};

class LetterTests : public testing::TestWithParam<TestCase> {};

TEST_P(LetterTests, Answers) {
  lx::LXCHRCT chr;
  const TestCase& c = GetParam();
  EXPECT_EQ((chr.*c.test)(c.text), c.expected);
}

// ISALPHA answers 1 for an empty or all-blank string and ignores trailing blanks, but fails on an
// inner blank; ISUPPER and ISLOWER accept digits and blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterTests,
    testing::Values(TestCase{"upper_with_digits", &lx::LXCHRCT::ISUPPER, "ABC 123", 1},
                    TestCase{"upper_fails_on_lower", &lx::LXCHRCT::ISUPPER, "ABc", 0},
                    TestCase{"upper_fails_on_accented_lower", &lx::LXCHRCT::ISUPPER, "AB" + e_acute, 0},
                    TestCase{"lower_with_digits", &lx::LXCHRCT::ISLOWER, "abc 123", 1},
                    TestCase{"lower_fails_on_accented_upper", &lx::LXCHRCT::ISLOWER, "ab" + E_acute, 0},
                    TestCase{"alpha_empty", &lx::LXCHRCT::ISALPHA, "", 1},
                    TestCase{"alpha_all_blank", &lx::LXCHRCT::ISALPHA, "   ", 1},
                    TestCase{"alpha_accented", &lx::LXCHRCT::ISALPHA, "caf" + e_acute + "  ", 1},
                    TestCase{"alpha_inner_blank", &lx::LXCHRCT::ISALPHA, "ab cd", 0},
                    TestCase{"alpha_digit", &lx::LXCHRCT::ISALPHA, "ab1", 0},
                    TestCase{"alnum_digits", &lx::LXCHRCT::ISALNUM, "ab1" + e_acute, 1},
                    TestCase{"alnum_punctuation", &lx::LXCHRCT::ISALNUM, "ab-1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
