/*
 * Tests reading a number from the start of a text and writing a double as text. It also tests
 * converting a double to integer and float types, with the value clamped to the target type's
 * range.
 */
#include "rt/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(NumberText, ReadsTheNumericPrefix) {
  // Leading blanks and a sign are accepted, and reading stops at the first byte that cannot
  // continue the number. A text with no numeric prefix, or an empty one, gives 0.
  EXPECT_EQ(rt::number_from_text("  +12.5kg"), 12.5);
  EXPECT_EQ(rt::number_from_text("-3"), -3);
  EXPECT_EQ(rt::number_from_text("kg 12"), 0);
  EXPECT_EQ(rt::number_from_text(""), 0);
  EXPECT_EQ(rt::number_from_text("1e300"), 1e300);
  EXPECT_EQ(rt::text_from_number(0.1), "0.1");
  // Enough digits are written for one third to read back exactly equal, while 0.1 stays short.
  EXPECT_EQ(rt::number_from_text(rt::text_from_number(1.0 / 3)), 1.0 / 3);
}

TEST(NumberText, IntegersAreHeldToTheirRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    int as_int;
    long long as_long_long;
    std::uint8_t as_byte;
  };
  // Fractions are cut toward zero (42.9 to 42, -42.9 to -42). Values beyond the range, infinities
  // included, clamp to its ends, and NaN gives 0. For uint8_t every negative value gives 0 and
  // anything from 256 up gives 255.
  const std::vector<Case> cases = {
      {42.9, 42, 42, 42},
      {-42.9, -42, -42, 0},
      {1e300, INT_MAX, LLONG_MAX, 255},
      {-1e300, INT_MIN, LLONG_MIN, 0},
      {inf, INT_MAX, LLONG_MAX, 255},
      {-inf, INT_MIN, LLONG_MIN, 0},
      {nan, 0, 0, 0},
      {2147483647.9, INT_MAX, 2147483647, 255},
      {2147483648.0, INT_MAX, 2147483648LL, 255},
      {-2147483648.9, INT_MIN, -2147483648LL, 0},
      {9223372036854775807.0, INT_MAX, LLONG_MAX, 255},  // 2^63: one beyond the largest
      {255.5, 255, 255, 255},
      {256.0, 256, 256, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::clamped<int>(c.value), c.as_int) << c.value;
    EXPECT_EQ(rt::clamped<long long>(c.value), c.as_long_long) << c.value;
    EXPECT_EQ(rt::clamped<std::uint8_t>(c.value), c.as_byte) << c.value;
  }
  // fits tells whether the cut value lies in range: -2147483648.9 cuts to INT_MIN and fits, while
  // 2147483648 does not.
  EXPECT_TRUE(rt::fits<int>(-2147483648.9));
  EXPECT_FALSE(rt::fits<int>(2147483648.0));
  EXPECT_FALSE(rt::fits<long>(nan));
  // The text is read as a double first and then clamped, so 1e300 gives LONG_MAX.
  EXPECT_EQ(rt::integer_from_text<long>(" 1e300"), LONG_MAX);
}

TEST(NumberText, AFloatIsTheNearestValueItHolds) {
  const float largest = std::numeric_limits<float>::max();
  const double inf = std::numeric_limits<double>::infinity();
  // A finite value beyond float's range clamps to the largest finite float, while infinity and NaN
  // pass through. A value too small for float becomes 0.
  EXPECT_EQ(rt::clamped<float>(1e300), largest);
  EXPECT_EQ(rt::clamped<float>(-1e300), -largest);
  EXPECT_EQ(rt::clamped<float>(2.5), 2.5f);
  EXPECT_EQ(rt::clamped<float>(1e-300), 0.0f);
  EXPECT_EQ(rt::clamped<float>(inf), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(rt::clamped<float>(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(rt::clamped<double>(1e300), 1e300);
}

}  // namespace
