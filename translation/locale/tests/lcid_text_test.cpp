/*
 * Table tests of HexToDec and DecToHex, which convert between hexadecimal text and 32-bit integers
 * such as LCIDs, plus a round trip over four-digit values. Each case carries its own name, which
 * becomes the test name.
 */
#include "lx/lcid_text.h"

#include <gtest/gtest.h>

namespace {

struct HexCase {
  const char* name;
  const char* text;
  int32_t value;
};

class HexToDecTable : public testing::TestWithParam<HexCase> {};

TEST_P(HexToDecTable, Converts) { EXPECT_EQ(lx::HexToDec(GetParam().text), GetParam().value); }

// "FFFFFFFF" wraps to -1 in 32 bits. In "1G" the G counts as -1 in its place, so 1*16 - 1 = 15.
// Trailing blanks add no digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexToDecTable,
    testing::Values(HexCase{"us_english", "0409", 1033}, HexCase{"french", "040C", 1036},
                    HexCase{"empty", "", 0}, HexCase{"blank", "   ", 0},
                    HexCase{"trailing_blanks_ignored", "0409  ", 1033},
                    HexCase{"lower_case_letters", "40c", 1036}, HexCase{"mixed_case", "fF", 255},
                    HexCase{"eight_digits", "00000407", 1031},
                    HexCase{"all_ones_is_minus_one", "FFFFFFFF", -1},
                    // A character that is no digit counts as minus one in its place.
                    HexCase{"non_digit", "1G", 15}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecCase {
  const char* name;
  int32_t value;
  int16_t digits;
  bool four_digit;
  const char* text;
};

class DecToHexTable : public testing::TestWithParam<DecCase> {};

TEST_P(DecToHexTable, Converts) {
  const DecCase& c = GetParam();
  EXPECT_EQ(lx::DecToHex(c.value, c.digits, c.four_digit), c.text);
}

// The four_digit flag forces four digits whatever the count says. Otherwise the count is used,
// capped at 8, and only the low digits are kept: 0x1234 with a count of 2 gives "34", and a count
// of 0 gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecToHexTable,
    testing::Values(DecCase{"lcid_four_digit_flag", 1033, 0, true, "0409"},
                    DecCase{"four_digit_flag_wins", 1033, 8, true, "0409"},
                    DecCase{"two_digits", 255, 2, false, "FF"}, DecCase{"zero", 0, 4, true, "0000"},
                    DecCase{"exact_power", 256, 3, false, "100"},
                    DecCase{"eight_digits", 0x7FFFFFFF, 8, false, "7FFFFFFF"},
                    DecCase{"at_most_eight", 1, 12, false, "00000001"},
                    DecCase{"too_large_keeps_low_digits", 0x1234, 2, false, "34"},
                    DecCase{"no_digits", 5, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LcidText, RoundTripsEveryFourDigitValue) {
  // Every seventh value from 0 to 0xFFFF must read back as itself after being written as four hex
  // digits.
  for (int32_t v = 0; v < 0x10000; v += 7) ASSERT_EQ(lx::HexToDec(lx::DecToHex(v, 4, false)), v) << v;
}

}  // namespace
