/*
 * Tests the @N number pictures, together with the @S string pictures and unknown pictures. FORMAT
 * lays a value out at the picture's width, with currency, grouping, sign style and fill.
 * deformat_checked reads typed text back as plain decimal text, or as nullopt when the text does
 * not fit. expect_round_trip chains formatting, reading back and formatting again, so each
 * laid-out text must survive a full cycle.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rt/format.h"

namespace {

struct Shown {
  double value;
  const char* picture;
  const char* text;
};

// Formats, reads the text back and formats the value read again.
void expect_round_trip(const Shown& c) {
  SCOPED_TRACE(testing::Message() << c.picture << " " << c.value);
  EXPECT_EQ(rt::FORMAT(c.value, c.picture), c.text);
  const auto back = rt::deformat_checked(c.text, c.picture);
  // ASSERT stops the case here, so stod is never called on an empty optional.
  ASSERT_TRUE(back.has_value());
  // The read text, such as "1234.50", must convert back to the same double that was formatted.
  EXPECT_DOUBLE_EQ(std::stod(*back), c.value);
  // Formatting the value read back must give the same text again.
  EXPECT_EQ(rt::FORMAT(std::stod(*back), c.picture), c.text);
}

// The number pictures that picture translation writes for U.S. and German
// conventions, and the ones the programs show.
TEST(NumberPicture, TranslatedPicturesShowAndReadBack) {
  const Shown cases[] = {
      {1234.5, "@N$10.2", "  $1,234.50"},
      {-1234.5, "@N$10.2", " $-1,234.50"},
      {1234.5, "@N10.`2", "  1.234,50"},       // German: grouping full stop, decimal comma
      {1234567.25, "@N12.`2", "1.234.567,25"},
      {1234.5, "@N10.`2~ DM~", "  1.234,50 DM"},  // currency after the digits
      {1234.5, "@N~kr~10.2", "  kr1,234.50"},
      {1234.5, "@N~$ ~10.2", "  $ 1,234.50"},
      {-1234.5, "@N-10.2", " -1,234.50"},
      {1234.5, "@N-10.2", "  1,234.50"},
      {-1234.5, "@N10.2-", " 1,234.50-"},
      {1234.5, "@N10.2-", " 1,234.50 "},
      {-5, "@N(10.2)", "    (5.00)"},
      {5, "@N(10.2)", "     5.00 "},
      {-12, "@N6", "   -12"},
      {4550000, "@N9_", "4 550 000"},
      {4550000, "@N9.", "4.550.000"},
      {1234567.5, "@N12-.2", "1-234-567.50"},
      {4550.75, "@N_9`2", "  4550,75"},
      {4550, "@N*9", "*****4550"},
      {1234567, "@N12", "   1,234,567"},
      {1234567, "@n_12", "     1234567"},
      {1, "@n1", "1"},
      {0, "@n1", "0"},
      {5, "@n3", "  5"},
      {1, "@n4.2", "1.00"},
      {1, "@n04", "0001"},
      {1.5, "@n04.2", "1.50"},
      {1, "@n5.2", " 1.00"},
      {-7, "@N05", "-0007"},
  };
  for (const auto& c : cases) expect_round_trip(c);
}

TEST(NumberPicture, BlankWhenZero) {
  EXPECT_EQ(rt::FORMAT(0, "@N10.2B"), std::string(10, ' '));
  // B tests the rounded value: 0.001 at two decimals is 0.00, so the field is blank.
  EXPECT_EQ(rt::FORMAT(0.001, "@N10.2B"), std::string(10, ' '));  // zero once rounded
  EXPECT_EQ(rt::FORMAT(0, "@N$10.`2B"), std::string(11, ' '));
  EXPECT_EQ(rt::FORMAT(0, "@N3B"), "   ");
  EXPECT_EQ(rt::FORMAT(0, "@N3"), "  0");
  EXPECT_EQ(rt::DEFORMAT("   ", "@N3B"), "0");
  // Blank input reads as zero with the picture's decimals: "0.00".
  EXPECT_EQ(rt::DEFORMAT("", "@N10.2B"), "0.00");
  expect_round_trip({12, "@N3B", " 12"});
  expect_round_trip({7, "@N$10.2B", "      $7.00"});
}

TEST(NumberPicture, RoundsHalfAwayFromZero) {
  // The double nearest 2.675 lies a little below it, yet the text shows 2.68.
  EXPECT_EQ(rt::FORMAT(2.675, "@N6.2"), "  2.68");
  EXPECT_EQ(rt::FORMAT(-2.675, "@N6.2"), " -2.68");
  // Rounding adds a digit and a group separator, and "1,000.00" exactly fills the width of 8.
  EXPECT_EQ(rt::FORMAT(999.995, "@N8.2"), "1,000.00");
  EXPECT_EQ(rt::FORMAT(-0.004, "@N6.2"), "  0.00");  // no negative zero
  EXPECT_EQ(rt::FORMAT(2.5, "@N3"), "  3");
}

TEST(NumberPicture, TooWideShowsHashes) {
  EXPECT_EQ(rt::FORMAT(123456, "@N5"), "#####");
  EXPECT_EQ(rt::FORMAT(-1000, "@N4"), "####");
  // The hash count is the full laid-out width: 7 plus 1 for the currency sign makes 8.
  EXPECT_EQ(rt::FORMAT(1234.5, "@N$7.2"), "########");
}

// Typed text may leave out currency, grouping and padding, and may use either sign style.
TEST(NumberPicture, ReadsWhatAPersonTypes) {
  struct Typed {
    const char* text;
    const char* picture;
    const char* value;
  } cases[] = {
      {"1234.5", "@N$10.2", "1234.50"},  // without currency or grouping
      {"$1,234.567", "@N$10.2", "1234.57"},
      {"(5)", "@N(10.2)", "-5.00"},
      {"5-", "@N10.2-", "-5.00"},
      {"-5", "@N10.2-", "-5.00"},
      {"1.234,5", "@N10.`2", "1234.50"},
      {"  42 ", "@n3", "42"},
      {"***42", "@N*9", "42"},
      {"1 234 DM", "@N10_`2~ DM~", "1234.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " with " << c.picture);
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), std::optional<std::string>(c.value));
  }
}

TEST(NumberPicture, RejectsTextThatDoesNotFit) {
  struct Typed {
    const char* text;
    const char* picture;
  } cases[] = {
      {"12a", "@N10.2"},       {"abc", "@n04"},        {"1,23", "@N10"},   // a broken group
      {"123456", "@N5"},       {"1.5", "@N5"},         {"1,234.50", "@N10.`2"},
      {"$", "@N$10.2"},        {"1.2.3", "@N10.2"},    {"12345", "@n04"},
      {"#####", "@N5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " with " << c.picture);
    EXPECT_EQ(rt::deformat_checked(c.text, c.picture), std::nullopt);
    // DEFORMAT returns an empty string where deformat_checked returns nullopt.
    EXPECT_EQ(rt::DEFORMAT(c.text, c.picture), "");
  }
}

TEST(StringPicture, CutsAndPads) {
  EXPECT_EQ(rt::FORMAT("abc", "@s5"), "abc  ");
  EXPECT_EQ(rt::FORMAT("abcdefgh", "@S3"), "abc");
  // A number formatted with a string picture becomes its text, padded to 4.
  EXPECT_EQ(rt::FORMAT(12, "@s4"), "12  ");
  EXPECT_EQ(rt::DEFORMAT("abcdef", "@s3"), "abc");
}

TEST(Pictures, TextValuesAndUnknownPictures) {
  // Text given to a number picture is read by its leading number; " 1234.5xyz" shows as 1,234.50.
  EXPECT_EQ(rt::FORMAT(" 1234.5xyz", "@N10.2"), "  1,234.50");
  EXPECT_EQ(rt::FORMAT("", "@N3"), "  0");
  // An unknown picture returns the value's text without padding.
  EXPECT_EQ(rt::FORMAT(12.5, "@X9"), "12.5");
  EXPECT_EQ(rt::FORMAT("text", "@N$"), "text");  // a number picture without a size
  // Infinity fills the whole width with hashes.
  EXPECT_EQ(rt::FORMAT(std::numeric_limits<double>::infinity(), "@N10.2"), std::string(10, '#'));
}

}  // namespace
