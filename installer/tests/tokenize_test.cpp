#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kqinstall/tokenize.h"

namespace kq {
namespace {

std::vector<std::string> tokens_of(const std::string& text) {
  std::vector<std::string> tokens;
  for (const TokenRow& row : tokenize(text)) tokens.push_back(text.substr(row.LEFT - 1, row.RIGHT - row.LEFT + 1));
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
      {"blanks right after an opening quote are dropped", "\"  lead\"", {"lead"}},
      {"empty quotes give no token", "x \"\" y", {"x", "y"}},
      {"an unclosed quote runs to the end", "\"unterminated words", {"unterminated words"}},
      {"a closing quote ends the token at once", "\"a\"b", {"a", "b"}},
      {"a word after a quoted part", "a\"b c\"d e", {"a\"b c", "d", "e"}},
      {"nothing at all", "", {}},
      {"blanks only", "    ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.name;
}

TEST(Tokenize, PositionsAreOneBasedAndInclusive) {
  const std::vector<TokenRow> expected = {{1, 3}, {6, 15}};
  EXPECT_EQ(tokenize("REG \"my tpl.tpl\""), expected);
}

}  // namespace
}  // namespace kq
