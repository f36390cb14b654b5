/*
 * Tests lstrcmpA's ordering of ANSI text. It checks the word order for the default locale, the
 * change in order that follows LORVANE_LCID, consistency over every single byte from 32 to 255,
 * and the exact results for empty and null texts. Before each test the fixture sets code page 1252
 * and an LORVANE_LCID of 1033, changing the environment through a ScopedEnvironment member.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "nls_test_support.h"
#include "rt/nls.h"

using namespace rt::nls;
using nls_test::ansi;

namespace {

class WordSort : public testing::Test {
 protected:
  void SetUp() override {
    rt::set_ansi_code_page(1252);
    // GetSystemDefaultLCID reads this variable on every call, so use_locale can switch locales in
    // the middle of a test.
    env_.set("LORVANE_LCID", "1033");
  }
  void use_locale(const char* lcid) { env_.set("LORVANE_LCID", lcid); }

  static std::vector<std::string> sorted(std::vector<std::string> words) {
    // Turns lstrcmpA's sign into the strict less-than that std::sort needs.
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
    return words;
  }

 private:
  nls_test::ScopedEnvironment env_;
};

TEST_F(WordSort, OrdersWordsAsWindowsDoes) {
  // Punctuation before digits before letters; digits compare as characters; lower case
  // before upper case, accents after case; hyphen and apostrophe only break ties.
  const std::vector<std::string> expected = {"#1",
                                             "10",
                                             "2",
                                             "apple",
                                             "Apple",
                                             "coop",
                                             "co-op",
                                             "Coop",
                                             "Co-op",
                                             "cooperative",
                                             "eclair",
                                             "Eclair",
                                             ansi(U"\u00e9clair"),
                                             "its",
                                             "it's",
                                             "zebra"};
  std::vector<std::string> shuffled(expected.rbegin(), expected.rend());
  // After the reversal and a rotation by five, the list starts at "eclair" and ends with "zebra",
  // "it's", "its", "éclair", "Eclair", so it is neither sorted nor simply reversed.
  std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
  EXPECT_EQ(sorted(shuffled), expected);
}

TEST_F(WordSort, FollowsTheUserLocale) {
  const std::vector<std::string> words = {"zebra", ansi(U"\u00c4pfel"), "Arzt", "Apfel"};
  use_locale("1031");
  // Under 1031 the umlaut sorts as a variant of A, right after the plain word and before "Arzt".
  EXPECT_EQ(sorted(words), (std::vector<std::string>{"Apfel", ansi(U"\u00c4pfel"), "Arzt", "zebra"}));
  use_locale("1053");  // Swedish: the letter after z
  EXPECT_EQ(sorted(words), (std::vector<std::string>{"Apfel", "Arzt", "zebra", ansi(U"\u00c4pfel")}));
}

TEST_F(WordSort, IsAConsistentOrderOverTheCharacters32To255) {
  std::vector<std::string> chars;
  for (int c = 32; c < 256; ++c) chars.emplace_back(1, static_cast<char>(c));
  for (const std::string& a : chars) {
    // Each character must equal itself, and swapping the arguments must negate the result for
    // every pair of bytes.
    EXPECT_EQ(lstrcmpA(a.c_str(), a.c_str()), 0);
    for (const std::string& b : chars)
      ASSERT_EQ(lstrcmpA(a.c_str(), b.c_str()), -lstrcmpA(b.c_str(), a.c_str()))
          << int(static_cast<unsigned char>(a[0])) << " " << int(static_cast<unsigned char>(b[0]));
  }
  // Spot checks across classes: space before punctuation, digits before letters, lower case before
  // upper case, case before the next letter, and an accented letter after its plain form but
  // before the next letter.
  EXPECT_LT(lstrcmpA(" ", "!"), 0);
  EXPECT_LT(lstrcmpA("9", "a"), 0);
  EXPECT_LT(lstrcmpA("a", "A"), 0);
  EXPECT_LT(lstrcmpA("A", "b"), 0);
  EXPECT_LT(lstrcmpA("e", ansi(U"\u00e9").c_str()), 0);
  EXPECT_LT(lstrcmpA(ansi(U"\u00e9").c_str(), "f"), 0);
}

TEST_F(WordSort, ResultsAndNullTexts) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // A null text orders before any text, even an empty one, and two nulls are equal; the results
  // must be exactly -1, 0 and 1, not merely of the right sign.
  for (const Case& c :
       {Case{"abc", "abd", -1}, Case{"abd", "abc", 1}, Case{"abc", "abc", 0}, Case{"", "a", -1},
        Case{nullptr, "", -1}, Case{"", nullptr, 1}, Case{nullptr, nullptr, 0}})
    EXPECT_EQ(lstrcmpA(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

}  // namespace
