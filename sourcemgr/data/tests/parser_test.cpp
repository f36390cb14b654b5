// The parsers as the source import uses them: the label parser finding labels and their texts
// in a line, and the text parser splitting list-box formats and character codes into tokens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lxsmf/parser.h"

namespace lxsm {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A label map in the packed form: a short count, then each label and type as a byte of length
// and the text.
std::string label_map(const Pairs& pairs) {
  std::string map;
  map += static_cast<char>(pairs.size() & 0xFF);
  map += static_cast<char>(pairs.size() >> 8);
  for (const auto& [label, type] : pairs) {
    map += static_cast<char>(label.size());
    map += label;
    map += static_cast<char>(type.size());
    map += type;
  }
  return map;
}

class LabelParser : public testing::Test {
 protected:
  void SetUp() override {
    parser.INIT(0);
    parser.ADDLABELS(label_map({{"BUTTON", "Text"}, {"ENTRY", "Picture"}, {"FORMAT", "String"},
                                {"MESSAGE", "String"}, {"MSG", "Message"}, {"PROMPT", "Text"},
                                {"STRING", "String"}, {"TIP", "ToolTip"}, {"ICON", "String"}}));
    parser.SETDELIMITER(" .=&,;");
  }
  // Every (label, text, type) the line yields, in order.
  std::vector<std::vector<std::string>> yields(const std::string& line) {
    parser.RESET();
    parser.SETSTRING(line);
    std::vector<std::vector<std::string>> found;
    for (long i = 1; i <= parser.GETLABELCOUNT(); ++i) {
      const std::string label(parser.GETLABEL(i));
      for (long j = 1; j <= parser.GETLABELTOKENCOUNT(); ++j)
        found.push_back({label, std::string(parser.GETLABELTOKEN(j)), std::string(parser.GETLABELTYPE(i))});
    }
    return found;
  }
  LABELPARSERCT parser;
};

TEST_F(LabelParser, FindsEachLabelWithTheTextsInsideItsParentheses) {
  using Y = std::vector<std::vector<std::string>>;
  const struct {
    const char* line;
    Y expected;
  } cases[] = {
      {"STRING('Name:'),AT(8,8),USE(?String1)", {{"STRING", "Name:", "String"}}},
      {"BUTTON('&Save'),TIP('Save the file'),MSG('Saves')",
       {{"BUTTON", "&Save", "Text"}, {"TIP", "Save the file", "ToolTip"}, {"MSG", "Saves", "Message"}}},
      {"  prompt ('Go!'),at(1,1)", {{"PROMPT", "Go!", "Text"}}},
      {"SELF.Message('Text', 'Title', ICON:Exclamation)",
       {{"MESSAGE", "Text", "String"}, {"MESSAGE", "Title", "String"}}},
      {"MESSAGE('It''s done')", {{"MESSAGE", "It's done", "String"}}},
      {"MESSAGE('unclosed", {{"MESSAGE", "unclosed", "String"}}},
      {"ENTRY(@d6),USE(X),MSG('Date')", {{"ENTRY", "@d6", "Picture"}, {"MSG", "Date", "Message"}}},
      {"ENTRY(@n-10.2),USE(X)", {{"ENTRY", "@n-10.2", "Picture"}}},
      {"ENTRY(@S20),USE(X)", {}},  // string pictures are never translated
      {"STRING(@d6),AT(1,1)", {}},  // only a Picture label owns its pictures
      {"MyMsg('x'),USE(?STRING),STRING1('y')", {}},
      {"#PROMPT('Template prompt',@s20)", {}},
      {"Name STRING(20),FONT('Arial',8)", {}},
      {"X = 'a' & 'b'", {}},
      {"BUTTON('x' & 'y',,ICON('a.ico'))",
       {{"BUTTON", "x", "Text"}, {"BUTTON", "y", "Text"}, {"ICON", "a.ico", "String"}}},
      {"MESSAGE(CHOOSE(X,'Yes','No'))", {{"MESSAGE", "Yes", "String"}, {"MESSAGE", "No", "String"}}},
      {"PROMPT('MSG(''no'')')", {{"PROMPT", "MSG('no')", "Text"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(yields(c.line), c.expected) << c.line;
}

TEST_F(LabelParser, UserLabelsRetypeRemoveAndAddLabels) {
  parser.ADDLABEL("icon", "ToolTip");  // keeps the name it was registered under
  parser.DELETELABEL("Msg");
  parser.ADDLABEL("MyProc", "String");
  EXPECT_EQ(yields("BUTTON('Go'),ICON('go.ico'),MSG('m')"),
            (std::vector<std::vector<std::string>>{{"BUTTON", "Go", "Text"}, {"ICON", "go.ico", "ToolTip"}}));
  EXPECT_EQ(yields("MYPROC('Hello', X)"), (std::vector<std::vector<std::string>>{{"MyProc", "Hello", "String"}}));
  parser.DELETETYPE("Picture");
  EXPECT_TRUE(yields("ENTRY(@d6),USE(X)").empty());
  parser.KILL();
  EXPECT_TRUE(yields("STRING('a')").empty());
}

TEST_F(LabelParser, TheCurrentOccurrenceFollowsGetLabel) {
  parser.SETSTRING("STRING('a'),TIP('b','c')");
  EXPECT_EQ(parser.GETLABELTOKENCOUNT(), 0);  // none chosen yet
  parser.GETLABEL(2);
  EXPECT_EQ(parser.GETLABELTOKENCOUNT(), 2);
  EXPECT_EQ(parser.GETLABELTOKEN(2), "c");
  EXPECT_EQ(parser.GETLABELTOKEN(3), "");
  EXPECT_EQ(parser.GETLABEL(3), "");
}

std::vector<std::string> delimited_tokens(const PARSERCT& parser) {
  std::vector<std::string> tokens;
  for (long k = 1; k <= parser.GETTOKENCOUNT(); ++k) tokens.emplace_back(parser.GETDELIMTOKEN(k));
  return tokens;
}

TEST(TextParser, PairedDelimitersSplitAListBoxFormat) {
  PARSERCT parser;
  parser.INIT(1);
  parser.SETDELIMITER("~@");
  parser.ADDDELIMITPAIR("'");
  parser.SETSTRING("80L(2)|M~Name~@s20@60R(2)|M~Date~@d6@");
  std::vector<std::string> bare;
  for (long k = 1; k <= parser.GETTOKENCOUNT(); ++k) bare.emplace_back(parser.GETTOKEN(k));
  EXPECT_EQ(delimited_tokens(parser),
            (std::vector<std::string>{"80L(2)|M", "~Name~", "@s20@", "60R(2)|M", "~Date~", "@d6@"}));
  EXPECT_EQ(bare, (std::vector<std::string>{"80L(2)|M", "Name", "s20", "60R(2)|M", "Date", "d6"}));
  // A delimiter inside a header, and one between quotes, do not split; a quote no other one
  // follows is an ordinary character.
  parser.SETSTRING("~a@b~'~x'@d1@");
  EXPECT_EQ(delimited_tokens(parser), (std::vector<std::string>{"~a@b~", "'~x'", "@d1@"}));
  parser.SETSTRING("~Bob's~@s9@");
  EXPECT_EQ(delimited_tokens(parser), (std::vector<std::string>{"~Bob's~", "@s9@"}));
  parser.SETSTRING("x~Name~@d6");
  EXPECT_EQ(parser.GETTOKEN(3), "d6");  // unclosed: only the opener goes
}

TEST(TextParser, CharacterCodesAreTokensThatCanBeReplaced) {
  PARSERCT parser;
  parser.INIT(0);
  parser.SETDELIMITER("<>");
  const struct {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"Line<13,10>Next", {"Line", "<13,10>", "Next"}},
      {"a<<b", {"a", "<<", "b"}},
      {"<65,x>", {"<65,x>"}},
      {"open<1", {"open", "<1"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    parser.RESET();
    parser.SETSTRING(c.text);
    EXPECT_EQ(delimited_tokens(parser), c.tokens) << c.text;
  }
  parser.SETSTRING("<65>x<66,67>");
  parser.PUTDELIMITEDTOKEN(3, "BC");  // the last first: the others keep their numbers
  parser.PUTDELIMITEDTOKEN(1, "A");
  EXPECT_EQ(parser.GETDELIMTOKEN(1), "A");
  EXPECT_EQ(parser.GETSTRING(), "AxBC");
  EXPECT_EQ(parser.GETTOKEN(9), "");
  parser.RESET();
  EXPECT_EQ(parser.GETSTRING(), "");
}

}  // namespace
}  // namespace lxsm
