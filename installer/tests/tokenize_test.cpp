/*
 * Checks tokenize, which splits a command line into TokenRow spans, and token_text, which turns a
 * span back into its token with outer quotes dropped and doubled quotes merged. The quoting rules
 * run as a table, so a failure names its case; first_parameter and the length limit are checked
 * separately.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kqinstall/tokenize.h"

namespace kq {
namespace {

// Maps each row through token_text so the table compares plain strings.
std::vector<std::string> tokens_of(const std::string& text) {
  std::vector<std::string> tokens;
  for (const TokenRow& row : tokenize(text)) tokens.push_back(token_text(text, row));
  return tokens;
}

struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> tokens;
};

TEST(Tokenize, QuotingRules) {
  const std::vector<Case> cases = {
      {"plain words and runs of blanks", "  a  b   c   ", {"a", "b", "c"}},
      {"quotes group words and are dropped", "REG \"my tpl.tpl\"", {"REG", "my tpl.tpl"}},
      {"quote inside a word stays and runs to the next quote", "ab\"c d\"", {"ab\"c d"}},
      {"a word after a quoted part", "a\"b c\"d e", {"a\"b cd", "e"}},
      {"blanks right after an opening quote stay", "\"  lead\"", {"  lead"}},
      {"empty quotes are an empty token", "x \"\" y", {"x", "", "y"}},
      {"two quotes inside quotes are one", "\"\"\"q.tpl\" \"a \"\"b\"\" c\"", {"\"q.tpl", "a \"b\" c"}},
      {"an unclosed quote runs to the end, trailing blanks aside", "\"unterminated words   ", {"unterminated words"}},
      {"nothing at all", "", {}},
      {"blanks only", "    ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.name;
}

TEST(Tokenize, RowsMarkTheTokensWithTheirQuotes) {
  // Spans are 1-based and inclusive, and they include the quotes: "REG" is 1..3, and the quoted
  // token runs from the opening quote at 5 to the closing one at 16.
  const std::vector<TokenRow> expected = {{1, 3}, {5, 16}};
  EXPECT_EQ(tokenize("REG \"my tpl.tpl\""), expected);
}

TEST(Tokenize, TheFirstParameterOfALineOfAnyLength) {
  // Forty thousand leading blanks do not stop the first token from being found.
  EXPECT_EQ(first_parameter(std::string(40000, ' ') + "cmd x"), "cmd");
  EXPECT_EQ(first_parameter("\"\" REG"), "");
  // One character past kLongestCommandLine throws, but trailing blanks beyond the limit are
  // accepted and yield the single token.
  EXPECT_THROW(tokenize(std::string(kLongestCommandLine + 1, 'x')), std::length_error);
  EXPECT_EQ(tokenize(std::string(kLongestCommandLine, 'x') + "   ").size(), 1u);
}

}  // namespace
}  // namespace kq
