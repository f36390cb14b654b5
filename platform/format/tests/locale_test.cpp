/*
 * Tests rt::LOCALE with one setting name and one value, and the behaviour each setting changes.
 * This covers button captions by bit value, runtime messages, the character set, AM and PM texts,
 * month names, the case tables behind UPPER and LOWER, text ordering through compare_text,
 * digraphs, and the Windows comparison installed with set_windows_collation. A rejected value must
 * leave every setting unchanged and name itself in the error. TearDown clears both the locale
 * settings and any installed comparison, so every test starts from the English defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rt/codepage.h"
#include "rt/locale.h"
#include "rt/text.h"
#include "rt/windows_locale.h"

namespace {

class Locale : public ::testing::Test {
 protected:
  void TearDown() override {
    rt::reset_locale();
    rt::set_windows_collation({});
  }
};

TEST_F(Locale, DefaultsAreEnglish) {
  EXPECT_EQ(rt::button_list(), "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
  // Values that are not a single bit, such as 3, or that are zero give an empty caption.
  const std::pair<int, const char*> buttons[] = {{1, "OK"},       {2, "&Yes"},    {4, "&No"},
                                                 {8, "&Abort"},   {16, "&Retry"}, {32, "&Ignore"},
                                                 {64, "Cancel"},  {128, "&Help"}, {3, ""}, {0, ""}};
  for (const auto& [button, caption] : buttons) EXPECT_EQ(rt::button_caption(button), caption);
  EXPECT_EQ(rt::character_set(), "WINDOWS");
  EXPECT_EQ(rt::collation(), rt::Collation::byte_order);
  EXPECT_EQ(rt::am_text(), "AM");
  EXPECT_EQ(rt::pm_text(), "PM");
  EXPECT_EQ(rt::month_names()[0], "January");
  EXPECT_EQ(rt::short_month_names()[11], "Dec");
  EXPECT_EQ(rt::case_setting(), "");
  EXPECT_EQ(rt::runtime_message(5), std::nullopt);
}

TEST_F(Locale, SettingsTakeTheirValues) {
  // The setting name is accepted in lower case.
  ASSERT_TRUE(rt::LOCALE("clabutton", "OK,&Oui,&Non,&Abandonner,&Recommencer,&Ignorer,Annuler,&Aide"));
  EXPECT_EQ(rt::button_caption(64), "Annuler");
  // ansi_char gives the single-byte form of each accented letter, so the message is stored and
  // compared as single-byte text.
  const std::string denied = "Acc" + rt::ansi_char(U'\u00E8') + "s refus" + rt::ansi_char(U'\u00E9');
  ASSERT_TRUE(rt::LOCALE("CLAMSG5", denied));
  EXPECT_EQ(rt::runtime_message(5), denied);
  EXPECT_EQ(rt::runtime_message(4), std::nullopt);  // only message 5 changed
  ASSERT_TRUE(rt::LOCALE("ClaMsg400", "Hors limites"));
  EXPECT_EQ(rt::runtime_message(400), "Hors limites");
  // Trailing blanks are cut from the value before it is stored.
  ASSERT_TRUE(rt::LOCALE("CLACASE", "XYZ,xyz      "));  // a lower-case field at its full width
  EXPECT_EQ(rt::case_setting(), "XYZ,xyz");
  // A named character set is stored in upper case; a number is kept as written.
  ASSERT_TRUE(rt::LOCALE("CLACHARSET", "oem"));
  EXPECT_EQ(rt::character_set(), "OEM");
  ASSERT_TRUE(rt::LOCALE("CLACHARSET", "204"));
  EXPECT_EQ(rt::character_set(), "204");
  ASSERT_TRUE(rt::LOCALE("CLAAMPM", "vorm.,nachm."));
  EXPECT_EQ(rt::am_text(), "vorm.");
  EXPECT_EQ(rt::pm_text(), "nachm.");
  ASSERT_TRUE(rt::LOCALE("CLAMON", "\"jan\",\"fev\",\"mar\",\"avr\",\"mai\",\"jun\",\"jul\",\"aou\","
                                   "\"sep\",\"oct\",\"nov\",\"dec\""));
  EXPECT_EQ(rt::short_month_names()[1], "fev");
  EXPECT_EQ(rt::short_month_names()[11], "dec");
}

TEST_F(Locale, BadValuesChangeNothingAndSayWhy) {
  // Rows break a count (12 months, 8 buttons), the pairing of case lists, a digraph's length, the
  // need for both AM and PM, the message number's form and digit count, non-empty input, the
  // 224-character limit on sequences, or the set of known names.
  const std::pair<const char*, std::string> cases[] = {
      {"CLAMONTH", "Jan,Feb"},
      {"CLAMON", ""},
      {"CLABUTTON", "OK,Yes"},
      {"CLACASE", "ABC,ab"},
      {"CLACASE", "ABC"},
      {"CLADIGRAPH", "Aae,B"},
      {"CLAAMPM", "AM"},
      {"CLAMSGx", "text"},
      {"CLAMSG1234", "text"},
      {"CLAMSG-5", "text"},
      {"CLACHARSET", ""},
      {"CLACOLSEQ", std::string(225, 'x')},
      {"CLAFONT", "Arial"},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    const rt::LocaleResult r = rt::LOCALE(name, value);
    EXPECT_FALSE(r);
    // The error text must name the setting that was refused.
    EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
  }
  // After all the refusals, every default checked here is still in force.
  EXPECT_EQ(rt::month_names()[1], "February");
  EXPECT_EQ(rt::button_caption(2), "&Yes");
  EXPECT_EQ(rt::am_text(), "AM");
  EXPECT_EQ(rt::collation(), rt::Collation::byte_order);
}

TEST_F(Locale, CaseTablesFollowTheSetting) {
  const std::string e_acute = rt::ansi_char(U'\u00E9');
  const std::string E_acute = rt::ansi_char(U'\u00C9');
  // By default only ASCII letters change case.
  EXPECT_EQ(rt::UPPER("a" + e_acute), "A" + e_acute);  // ASCII by default
  ASSERT_TRUE(rt::LOCALE("CLACASE", "windows"));
  EXPECT_EQ(rt::UPPER("a" + e_acute), "A" + E_acute);
  ASSERT_TRUE(rt::LOCALE("CLACASE", E_acute + "," + e_acute));
  EXPECT_EQ(rt::case_setting(), E_acute + "," + e_acute);
  EXPECT_EQ(rt::UPPER("a" + e_acute), "A" + E_acute);
  EXPECT_EQ(rt::LOWER(E_acute), e_acute);
  // reset_locale restores ASCII-only case mapping.
  rt::reset_locale();
  EXPECT_EQ(rt::UPPER(e_acute), e_acute);
}

// Sorts by compare_text, so the order follows the collation now in force.
std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return rt::compare_text(a, b) < 0; });
  return words;
}

TEST_F(Locale, CollatingSequenceOrdersTexts) {
  // Byte order puts every capital before every small letter.
  EXPECT_EQ(sorted({"b", "B", "a", "A"}), (std::vector<std::string>{"A", "B", "a", "b"}));
  EXPECT_EQ(rt::compare_text("abc  ", "abc"), 0);  // trailing blanks do not count
  // Letters by alphabet, each capital before its small letter; the rest after them by code.
  std::string sequence = " ";
  // Builds " AaBb...Zz", 1 + 52 = 53 characters; "1" is not listed, so it sorts after every listed
  // letter.
  for (char c = 'A'; c <= 'Z'; ++c) sequence += std::string{c, static_cast<char>(c + 32)};
  ASSERT_TRUE(rt::LOCALE("CLACOLSEQ", sequence));
  EXPECT_EQ(rt::collation(), rt::Collation::sequence);
  EXPECT_EQ(sorted({"b", "B", "a", "A", "ab", "1"}),
            (std::vector<std::string>{"A", "a", "ab", "B", "b", "1"}));
  // A text that is a prefix of another sorts first.
  EXPECT_LT(rt::compare_text("a", "ab"), 0);
}

TEST_F(Locale, DigraphsSortAsTheirTwoLetters) {
  const std::string AE = rt::ansi_char(U'\u00C6');
  EXPECT_GT(rt::compare_text(AE + "b", "AF"), 0);  // byte order: Æ after every ASCII letter
  ASSERT_TRUE(rt::LOCALE("CLADIGRAPH", AE + "AE"));
  // Compared as "AEb" against "AF", E comes before F, so the result is less than zero; against
  // "AEa", b after a makes it greater.
  EXPECT_LT(rt::compare_text(AE + "b", "AF"), 0);  // "AEb" before "AF"
  EXPECT_GT(rt::compare_text(AE + "b", "AEa"), 0);
  // Items in double quotes are read as the check reads them: without their quotes.
  const std::string OE = rt::ansi_char(U'\u0152');
  // Quoted items are stored without their quotes and joined with commas.
  ASSERT_TRUE(rt::LOCALE("CLADIGRAPH", "\"" + AE + "AE\",\"" + OE + "OE\""));
  EXPECT_EQ(rt::digraphs(), AE + "AE," + OE + "OE");
  EXPECT_LT(rt::compare_text(AE + "b", "AF"), 0);
  EXPECT_LT(rt::compare_text(OE + "b", "OF"), 0);
}

TEST_F(Locale, WindowsCollationUsesTheInstalledComparison) {
  ASSERT_TRUE(rt::LOCALE("CLACOLSEQ", "WINDOWS"));
  EXPECT_EQ(rt::collation(), rt::Collation::windows);
  // With WINDOWS chosen but no comparison installed, byte order applies: 'B' is 66 and 'a' is 97.
  EXPECT_LT(rt::compare_text("B", "a"), 0);  // byte order until a comparison is installed
  rt::set_windows_collation([](std::string_view a, std::string_view b) {
    // Comparing lower-cased copies orders "B" after "a".
    return rt::LOWER(a).compare(rt::LOWER(b));
  });
  EXPECT_GT(rt::compare_text("B", "a"), 0);
  ASSERT_TRUE(rt::LOCALE("CLACOLSEQ", ""));
  EXPECT_EQ(rt::collation(), rt::Collation::byte_order);
}

}  // namespace
