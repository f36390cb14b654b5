/*
 * Tests splitting a command line into words and joining words back into a line. Each split case
 * runs under both QuoteInWord rules, which differ only when a quote stands inside an unquoted
 * word: Opens starts a quoted part there, while Kept keeps the quote as a character. Inside a
 * quoted part a doubled quote stands for one quote, and an unclosed quote runs to the end of the
 * line.
 */
#include "rt/command_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// Drops the positions each CommandWord carries, so only the texts are compared.
Words texts(std::string_view line, rt::QuoteInWord rule) {
  Words words;
  for (const rt::CommandWord& word : rt::split_command_line(line, rule)) words.push_back(word.text);
  return words;
}

struct SplitCase {
  const char* line;
  Words opens;  // a quote inside a word opens a quoted part
  Words kept;   // a quote inside a word stays
};

TEST(CommandWords, SplitByEitherRule) {
  const std::vector<SplitCase> cases = {
      {"", {}, {}},
      {"   ", {}, {}},
      {"  a  b   c  ", {"a", "b", "c"}, {"a", "b", "c"}},
      {"REG \"my tpl.tpl\"", {"REG", "my tpl.tpl"}, {"REG", "my tpl.tpl"}},
      {"\"  lead\" x", {"  lead", "x"}, {"  lead", "x"}},
      {"x \"\" y", {"x", "", "y"}, {"x", "", "y"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}, {"say \"hi\""}},
      {"\"\"\"q\"", {"\"q"}, {"\"q"}},
      {"\"open to the end  ", {"open to the end  "}, {"open to the end  "}},
      {"\"a\"b c", {"ab", "c"}, {"ab", "c"}},
      {"ab\"c d\"", {"abc d"}, {"ab\"c d"}},
      {"--name=\"a b\" x", {"--name=a b", "x"}, {"--name=\"a b", "x"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(texts(c.line, rt::QuoteInWord::Opens), c.opens) << c.line;
    EXPECT_EQ(texts(c.line, rt::QuoteInWord::Kept), c.kept) << c.line;
  }
}

TEST(CommandWords, AWordStandsWhereItsQuotesStand) {
  // Positions are byte offsets, start inclusive and end exclusive, and include the quotes: "my
  // tpl.tpl" runs from its opening quote at 5 to just past the closing quote at 16, so its end is
  // 17.
  const std::vector<rt::CommandWord> expected = {{"REG", 0, 3}, {"my tpl.tpl", 5, 17}, {"", 18, 20}};
  EXPECT_EQ(rt::split_command_line("REG  \"my tpl.tpl\" \"\""), expected);
}

TEST(CommandWords, AJoinedLineSplitsBackIntoTheSameWords) {
  // Blanks at either end, quotes, empty words, a tab and non-ASCII bytes must all survive a join
  // followed by a split under either rule.
  const std::vector<Words> cases = {
      {"REG", "my tpl.tpl"},
      {"", "empty", ""},
      {" lead", "trail ", "   "},
      {"\"q.tpl", "q\"", "a \"b\" c", "\"\"", "\""},
      {"ab\"c d", "--x=\"y\""},
      {"tab\there", "é ñ"},
  };
  for (const Words& words : cases) {
    const std::string line = rt::join_command_line(words);
    EXPECT_EQ(texts(line, rt::QuoteInWord::Opens), words) << line;
    EXPECT_EQ(texts(line, rt::QuoteInWord::Kept), words) << line;
  }
  // The join quotes words with a blank, a quote or no text, doubles their inner quotes, and leaves
  // REG bare.
  EXPECT_EQ(rt::join_command_line({"REG", "my tpl.tpl", "say \"hi\"", ""}), "REG \"my tpl.tpl\" \"say \"\"hi\"\"\" \"\"");
}

}  // namespace
