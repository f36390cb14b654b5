/*
 * Tests how translatable texts are recognised in source lines, and the literal decoders beneath
 * that. The harvest helper sets up SourceParsers, adds any user labels, optionally drops pictures,
 * then walks the records. LogicalLine joins continued records by pulling further ones through
 * read_next, which shares the `next` index with the outer loop. Recognise then reports each text
 * with its type. Table cases compare these pairs, and separate tests pin the built-in label block,
 * the cut of joined lines at the buffer width, and the character-code and repeat expansions.
 */
#include "lxsmp/source_recognition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lxsmp/source_lines.h"

namespace lxsm {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One row for take_user_label; in the cases, flags 1 on ICON stops its texts being harvested,
// while 0 harvests a user procedure's text or retypes a built-in label.
struct UserLabel {
  std::string label;
  std::uint32_t flags;
  std::string type;
};

// Recognises every record of a small file the way the import reads it.
Pairs harvest(const std::vector<std::string>& records, bool extract_pictures,
              const std::vector<UserLabel>& user_labels = {}) {
  SourceParsers parsers;
  parsers.set_up();
  for (const UserLabel& row : user_labels) parsers.take_user_label(row.label, row.flags, row.type);
  // Without extraction, picture parsing is dropped, so even a user label typed Picture (MyPic)
  // yields nothing.
  if (!extract_pictures) parsers.forget_pictures();
  Pairs pairs;
  std::size_t next = 0;
  // Advances the same `next` as the loop below, so records consumed by a continuation are not
  // recognised again; nullopt at the end lets a bar on the last record stand.
  const ReadNextRecord read_next = [&]() -> std::optional<std::string_view> {
    if (next == records.size()) return std::nullopt;
    return records[next++];
  };
  std::string line;
  while (next < records.size()) {
    const std::string& record = records[next++];
    // 3000 bounds the joined line, the width JoinedLinesAreCutAtTheBuffer checks; records for
    // which no line is reported are skipped.
    if (!LogicalLine(record, line, 3000, read_next)) continue;
    Recognise(parsers, line, extract_pictures, [&](std::string_view text, std::string_view type) {
      pairs.emplace_back(text, type);
    });
  }
  return pairs;
}

// Records fed in order, whether pictures are extracted, the pairs expected in order, and optional
// user labels.
struct Case {
  const char* name;
  std::vector<std::string> records;
  bool extract_pictures;
  Pairs expected;
  std::vector<UserLabel> user_labels = {};
};

TEST(SourceRecognition, ExamplesYieldTheirPairs) {
  const char* format = "  LIST,AT(8,8,100,100),FORMAT('80L(2)|M~Name~@s20@60R(2)|M~Date~@d6@'),FROM(Q)";
  const Case cases[] = {
      {"string", {"STRING('Name:'),AT(8,8)"}, false, {{"Name:", "String"}}},
      {"button with tip and message",
       {"BUTTON('&Save'),TIP('Save the file'),MSG('Saves')"},
       false,
       {{"&Save", "Text"}, {"Save the file", "ToolTip"}, {"Saves", "Message"}}},
      {"comment dropped", {"PROMPT('Go!') ! comment"}, false, {{"Go!", "Text"}}},
      {"comment only", {"! STRING('no')"}, false, {}},
      {"continued literals merge",
       {"MESSAGE('First part ' & |", "        'second part')"},
       false,
       {{"First part second part", "String"}}},
      {"continued after comma, no merge",
       {"MESSAGE('Text', |", "  'Title')"},
       false,
       {{"Text", "String"}, {"Title", "String"}}},
      {"bar on the last line stays", {"MESSAGE('a') |"}, false, {{"a", "String"}}},
      {"format without pictures", {format}, false, {{"Name", "LBoxFmt"}, {"Date", "LBoxFmt"}}},
      {"format with pictures",
       {format},
       true,
       {{"Name", "LBoxFmt"}, {"Date", "LBoxFmt"}, {"@d6", "Picture"}}},
      {"entry picture only when extracted", {"ENTRY(@d6),USE(X)"}, false, {}},
      {"entry picture extracted", {"ENTRY(@d6),USE(X)"}, true, {{"@d6", "Picture"}}},
      {"icon excluded by a user label",
       {"BUTTON('OK'),ICON('ok.ico')"},
       false,
       {{"OK", "Text"}},
       {{"ICON", 1, "String"}}},
      {"icon harvested by default", {"BUTTON('OK'),ICON('ok.ico')"}, false, {{"OK", "Text"}, {"ok.ico", "String"}}},
      {"user procedure harvested",
       {"ShowNote('Saved', 3)"},
       false,
       {{"Saved", "String"}},
       {{"ShowNote", 0, "String"}}},
      {"user label retypes a built-in one",
       {"STRING('Total')"},
       false,
       {{"Total", "Text"}},
       {{"STRING", 0, "Text"}}},
      {"user picture label needs extraction",
       {"MyPic(@n9)"},
       false,
       {},
       {{"MyPic", 0, "Picture"}}},
      {"window and menu",
       {"Win WINDOW('Customers'),AT(,,200,100),FONT('Arial',8)", "  MENU('&File'),USE(?File)",
        "    ITEM('E&xit'),USE(?Exit),HLP('~Exit')"},
       false,
       {{"Customers", "WinTitle"}, {"&File", "Menu"}, {"E&xit", "MenuItem"}, {"~Exit", "HelpItem"}}},
      {"format continued over lines",
       {"  LIST,FORMAT('40L~Code~@s3@' &|", "          '80L~Name~@s20@'),FROM(Q)"},
       false,
       {{"Code", "LBoxFmt"}, {"Name", "LBoxFmt"}}},
  };
  // The case name is printed on a mismatch, since all cases share one test.
  for (const Case& c : cases)
    EXPECT_EQ(harvest(c.records, c.extract_pictures, c.user_labels), c.expected) << c.name;
}

TEST(SourceRecognition, LabelMapHoldsTheBuiltInPairs) {
  const std::string& block = LABELMAP();
  // Pins the whole block's size and its first 23 bytes, the entry pairing APPLICATION with
  // WinTitle.
  EXPECT_EQ(block.size(), 402u);
  EXPECT_EQ(block.substr(0, 23), std::string("\x1d\0\x0b" "APPLICATION" "\x08" "WinTitle", 23));
}

TEST(SourceLines, JoinedLinesAreCutAtTheBuffer) {
  // Starting from a 15-character line, twenty continued records of 201 characters would reach
  // 4035, well past 3000, so the cut must stop the join early.
  std::vector<std::string> rest(20, std::string(200, 'x') + "|");
  std::size_t next = 0;
  std::string line = "MESSAGE('a' & |";
  JoinLines(line, 3000, [&]() -> std::optional<std::string_view> {
    if (next == rest.size()) return std::nullopt;
    return rest[next++];
  });
  EXPECT_EQ(line.size(), 3000u);
  EXPECT_LT(next, rest.size());  // the cut took the "|" away: the join ends there
}

TEST(SourceLines, LiteralDecoders) {
  struct Case {
    const char* in;
    const char* codes;    // after ExpandCharCodes
    const char* repeats;  // after ExpandRepeats
  };
  // "<321>" decoding to "A" matches 321 − 256 = 65. A repeat needs a character before its braces,
  // so "{3}a" and "a{}" stay as they are.
  const Case cases[] = {
      {"Line<13,10>Next", "Line\r\nNext", "Line<13,10>Next"},
      {"a<<b", "a<<b", "a<<b"},
      {"<65,x>", "<65,x>", "<65,x>"},
      {"<65><66,67>!", "ABC!", "<65><66,67>!"},
      {"<321>", "A", "<321>"},
      {"-{5}", "-{5}", "-----"},
      {"ab{3}c", "ab{3}c", "abbbc"},
      {"a{{3}", "a{{3}", "a{{3}"},
      {"a{x}", "a{x}", "a{x}"},
      {"{3}a", "{3}a", "{3}a"},
      {"a{}", "a{}", "a{}"},
      {"x{2}y{3}", "x{2}y{3}", "xxyyy"},
      {"", "", ""},
  };
  // The character-code parser splits on '<' and '>'; it is initialised before the delimiter is
  // set.
  PARSERCT code_parser;
  code_parser.INIT(0);
  code_parser.SETDELIMITER("<>");
  for (const Case& c : cases) {
    std::string codes = c.in;
    ExpandCharCodes(code_parser, codes);
    EXPECT_EQ(codes, c.codes) << c.in;
    std::string repeats = c.in;
    ExpandRepeats(repeats, 255);
    EXPECT_EQ(repeats, c.repeats) << c.in;
  }
}

TEST(SourceLines, RepeatsAreCutAtTheWidth) {
  // The huge count fills the width of 255 with "=" and 254 dashes, so the closing "=" is lost.
  std::string text = "=-{99999999999999999999}=";
  ExpandRepeats(text, 255);
  EXPECT_EQ(text, "=" + std::string(254, '-'));
  // Also a text that expands nothing, or expands before the width.
  for (const std::string& longer : {std::string(300, 'x'), "a{2}" + std::string(300, 'x')}) {
    // Both inputs are longer than 255, one with no repeat at all, and each must still come out
    // exactly 255 long.
    text = longer;
    ExpandRepeats(text, 255);
    EXPECT_EQ(text.size(), 255u) << longer.substr(0, 4);
  }
}

}  // namespace
}  // namespace lxsm
