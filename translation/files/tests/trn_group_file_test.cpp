// TRN group files: the lines written, the texts found in a line, source lines joined, groups
// written and read back whole, and writes that fail or append.
#include "lx/trn_group_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lx/record_translation_files.h"
#include "lx/source_lines.h"
#include "translation_fixture.h"
#include "trn_columns.h"

namespace lx {
namespace {

namespace fs = std::filesystem;

// Spaces for the padding between columns, so each expected line spells out its column arithmetic.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Binary mode, so the bytes compared are exactly those written, carriage returns included.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TrnLines, TheLinesWrittenStandInTheirColumns) {
  // "Translation" (11) plus 8 blanks is 19, so GROUP starts in column 21; a 20-letter name loses
  // its trailing blanks and still gets one space before GROUP; Items plus 17 blanks, and 22 blanks
  // before each PSTRING, put the declaration in column 23; an entry text loses trailing blanks,
  // doubles each apostrophe and writes CR, LF and 26 as codes, while a tab stays as it is.
  const struct {
    std::string made;
    std::string expected;
  } cases[] = {
      {trn_group_line("Translation"), "Translation" + blanks(8) + " GROUP"},
      {trn_group_line(std::string(19, 'N')), std::string(19, 'N') + " GROUP"},
      {trn_group_line(std::string(20, 'N') + "  "), std::string(20, 'N') + " GROUP"},
      {trn_group_line(""), blanks(20) + "GROUP"},
      {trn_items_line(0), "Items" + blanks(17) + "USHORT(0)"},
      {trn_items_line(1207), "Items" + blanks(17) + "USHORT(1207)"},
      {trn_entry_line("&Save  "), blanks(22) + "PSTRING('&Save')"},
      {trn_entry_line("Don't 'quote'"), blanks(22) + "PSTRING('Don''t ''quote''')"},
      {trn_entry_line(""), blanks(22) + "PSTRING('')"},
      {trn_entry_line("Line\r\nNext\tcolumn\x1A"), blanks(22) + "PSTRING('Line<13><10>Next\tcolumn<26>')"},
      {trn_no_replacement_line(), blanks(22) + "PSTRING('')" + blanks(27) + " ! *** No replacement"},
      {trn_end_line(), blanks(20) + "END"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
  // 22 blanks, PSTRING('') (11 characters), 27 blanks and one more space make 61 characters, so
  // the ! sits at index 61.
  EXPECT_EQ(trn_no_replacement_line().find('!'), 61u) << "the mark starts in column 62";
}

TEST(TrnTexts, TextsAreFoundAfterTheDeclarationsKeyword) {
  using K = TrnKeyword;
  // The keyword counts only in the declaration column: a label spelled PSTRING is not it, case
  // does not matter, STRING and structure lines give None, a numeric argument or an unclosed
  // literal gives no text, literals joined by & make one text, and each declaration on the line
  // gives its own.
  const struct {
    const char* line;
    K keyword;
    std::vector<std::string> texts;
  } cases[] = {
      {"                      PSTRING('Open')", K::Pstring, {"Open"}},
      {"                      PSTRING('Don''t')", K::Pstring, {"Don't"}},
      {"                      pstring('&Lower case')", K::Pstring, {"&Lower case"}},
      {"Title                 EQUATE('Main window')", K::Equate, {"Main window"}},
      {"                      PSTRING('Say PSTRING(''x'')')", K::Pstring, {"Say PSTRING('x')"}},
      {"PSTRING               EQUATE('A label, not the keyword')", K::Equate, {"A label, not the keyword"}},
      {"MyPSTRING             EQUATE('Part of a label')", K::Equate, {"Part of a label"}},
      {"                      PSTRING('First ' & 'second')", K::Pstring, {"First second"}},
      {"                      PSTRING('One'),PSTRING('Two')", K::Pstring, {"One", "Two"}},
      {"Size                  PSTRING(20)", K::Pstring, {}},
      {"Size                  PSTRING(20),OVER(X) ! EQUATE('x')", K::Pstring, {}},
      {"Count                 EQUATE(5)", K::Equate, {}},
      {"                      PSTRING('not closed", K::Pstring, {}},
      {"Texts               GROUP", K::None, {}},
      {"Items                 USHORT(3)", K::None, {}},
      {"                    END", K::None, {}},
      {"Name                  STRING('PSTRING')", K::None, {}},
  };
  for (const auto& c : cases) {
    const TrnLineTexts found = find_trn_texts(c.line);
    std::vector<std::string> texts;
    for (const TrnText& text : found.texts) texts.push_back(text.text);
    EXPECT_EQ(found.keyword, c.keyword) << c.line;
    EXPECT_EQ(texts, c.texts) << c.line;
  }
}

// One occurrence spans its whole expression: opening is the first quote of 'It''s' and closing the
// last quote of ' here', past the doubled quote and the &.
TEST(TrnTexts, AnOccurrenceNamesItsOpeningAndClosingQuotes) {
  const std::string line = "X  EQUATE('It''s' & ' here'),PRE";
  const TrnLineTexts found = find_trn_texts(line);
  ASSERT_EQ(found.texts.size(), 1u);
  EXPECT_EQ(found.texts[0].opening, line.find('\''));
  EXPECT_EQ(found.texts[0].closing, line.rfind('\''));
}

TEST(SourceLines, ALineIsJoinedWithItsContinuationsAndLosesItsComment) {
  // A ! inside a literal is not a comment; literals joined by & over a | become one; a comment
  // after a | on a middle line is dropped and the line after the last continuation is not read; a
  // | on the file's last line stays, with no line read.
  const struct {
    std::vector<std::string> lines;  // the line, then the lines after it
    std::string logical;
    std::size_t read;  // lines read after the first
  } cases[] = {
      {{"PROMPT('Go!') ! comment"}, "PROMPT('Go!')", 0},
      {{"! only a comment"}, "", 0},
      {{"MESSAGE('First part ' & |", "           'second part')"}, "MESSAGE('First part second part')", 1},
      {{"MESSAGE('Text', |", "   'Title')"}, "MESSAGE('Text', 'Title')", 1},
      {{"X = 'a' & |", "    'b' & |  ! comment", "    'c'", "next"}, "X = 'abc'", 2},
      {{"  STRING('It''' & |", "'s'), AT(1,1)"}, "  STRING('It''s'), AT(1,1)", 1},
      {{"PSTRING('ends the file' & |"}, "PSTRING('ends the file' & |", 0},
  };
  for (const auto& c : cases) {
    std::string line = c.lines[0];
    std::size_t read = 0;
    // A width of 2000 is far above every case, so no case is cut.
    JoinLines(
        line,
        [&](std::string& next) {
          // Hands out the lines after the first, one per call, and reports the end with false;
          // read ends as the count of lines taken.
          if (read + 1 >= c.lines.size()) return false;
          next = c.lines[++read];
          return true;
        },
        2000);
    EXPECT_EQ(std::string(rt::clip_view(line)), c.logical) << c.lines[0];
    EXPECT_EQ(read, c.read) << c.lines[0];
  }
}

TEST(SourceLines, AJoinedLineIsCutAtItsWidth) {
  // The continuation has no |, so only one line is taken. Joined, "A = 'x' & '" is 11 characters
  // and the width of 20 leaves room for 9 y's; merging the literals then removes "' & '", leaving
  // 15 characters.
  std::string line = "A = 'x' & |";
  JoinLines(
      line,
      [](std::string& next) {
        next = "'" + std::string(50, 'y') + "'";
        return true;
      },
      20);
  EXPECT_EQ(line, "A = 'x" + std::string(9, 'y')) << "cut at the width before the literals merge";
}

using TrnGroupFileTest = test::TranslationTest;

TranslationEntry pair(const std::string& lookup, const std::string& replacement) {
  TranslationEntry entry;
  entry.lookup = lookup;
  entry.replacement = replacement;
  return entry;
}

// Texts that a TRN line cannot hold as they are: apostrophes, the full width, comment and
// continuation characters, ANSI letters.
std::vector<TranslationEntry> awkward_entries() {
  // Split into separate literals because a hex escape runs on over following hex digits: written
  // as one literal, "\xE7aise" would be read as a single escape.
  std::string accented = "Cr\xE8me br\xFBl\xE9" "e \xE0 la fran\xE7" "aise";
  // No text is longer than 255 characters; apostrophes double when written, so the 255-apostrophe
  // lookup needs 510 characters between its quotes, and the others hold |, &, !, a quoted PSTRING
  // and high bytes inside the text.
  return {
      pair("Don't", "N'enregistrez pas"),
      pair(std::string(255, '\''), std::string(254, 'x') + "'"),
      pair(std::string(255, 'a'), ""),
      pair("'" + std::string(253, 'b') + "'", "Ends | with & a pipe ' & |"),
      pair("Say ! not a comment", "PSTRING('inside')"),
      pair(accented, std::string(100, '\xFF') + "&" + std::string(154, '\xE9')),
      pair("&File", ""),
  };
}

TEST_F(TrnGroupFileTest, EveryTextComesBackWholeFromAWrittenGroup) {
  // Pairs writes a lookup line and a replacement line for each entry; in Single the reader gives
  // back an empty replacement and last_text is the lookup, as the checks below expect.
  for (const TrnLayout layout : {TrnLayout::Pairs, TrnLayout::Single}) {
    const std::vector<TranslationEntry> entries = awkward_entries();
    TrnGroupWriter writer("group.trn", "Awkward", layout);
    for (const TranslationEntry& entry : entries) EXPECT_EQ(writer.add(entry), AddResult::Added);
    ASSERT_TRUE(writer.commit()) << writer.failure().text;
    EXPECT_EQ(test::trn_column_faults(read_text("group.trn"), layout), "");

    TrnGroupReader reader("group.trn", layout);
    for (const TranslationEntry& entry : entries) {
      std::optional<TranslationEntry> read = reader.next();
      ASSERT_TRUE(read);
      EXPECT_EQ(read->lookup, entry.lookup);
      EXPECT_EQ(read->replacement, layout == TrnLayout::Pairs ? entry.replacement : rt::text<255>());
      EXPECT_EQ(reader.last_text(), layout == TrnLayout::Pairs ? entry.replacement.str() : entry.lookup.str());
    }
    // After the last entry: no further entry, no failure, and progress at 100.
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.failure());
    EXPECT_EQ(reader.percent(), 100);
  }
}

TEST(TrnLines, ALongLogicalLineIsFoldedAndJoinsBackTheSame) {
  std::string list;
  for (int i = 0; i < 100; ++i) list += "Y" + std::to_string(i) + ", ";
  // Each line is too long for one TRN line: a 300-character literal with the not-found mark as its
  // comment, a literal of 400 apostrophes (800 once doubled), and an OVER list of about 490
  // characters outside any literal, with a comment.
  const struct {
    std::string line;
    std::string comment;
  } cases[] = {
      {"Label                 PSTRING('" + std::string(300, 'q') + "'),PRE(X)", std::string(trn_not_found_mark)},
      {"Label                 PSTRING('" + std::string(400, '\'') + "')", ""},
      {"X                     EQUATE('a'),OVER(" + list + "Z)", " ! a comment"},
  };
  for (const auto& c : cases) {
    // The comment is appended so that it can be checked to end the last folded line; JoinLines
    // drops comments, so the join gives back the line without it.
    const std::vector<std::string> lines = trn_source_lines(c.line + c.comment);
    ASSERT_GT(lines.size(), 1u) << c.line;
    for (const std::string& line : lines) EXPECT_LE(line.size(), trn_line_width) << line;
    EXPECT_TRUE(lines.back().ends_with(c.comment)) << c.line;
    std::size_t next = 0;
    std::string joined = lines[0];
    // Joined at the logical width rather than the line width, since the rebuilt line is longer
    // than one TRN line.
    JoinLines(
        joined,
        [&](std::string& more) {
          if (++next >= lines.size()) return false;
          more = lines[next];
          return true;
        },
        trn_logical_line_width);
    EXPECT_EQ(std::string(rt::clip_view(joined)), c.line);
  }
}

// A text holding line breaks stays on its entry line, as character codes; a line folded for its
// length is never broken inside a code.
TEST_F(TrnGroupFileTest, ControlCharactersAreWrittenAsCharacterCodes) {
  TrnGroupWriter writer("group.trn", "Codes", TrnLayout::Pairs);
  ASSERT_EQ(writer.add(pair("Line\r\nNext", std::string(80, '\n'))), AddResult::Added);
  ASSERT_TRUE(writer.commit()) << writer.failure().text;
  EXPECT_EQ(test::trn_column_faults(read_text("group.trn"), TrnLayout::Pairs), "");
  TrnGroupReader reader("group.trn", TrnLayout::Pairs);
  const std::optional<TranslationEntry> read = reader.next();
  ASSERT_TRUE(read);
  // The reader leaves the codes as written: the lookup comes back with <13><10>, not with the line
  // break.
  EXPECT_EQ(read->lookup, "Line<13><10>Next");

  // Shifting the start by 0 to 3 characters moves where each four-character <10> falls against the
  // fold, so a fold after the first, second or third character of a code would show.
  for (const std::size_t shift : {0, 1, 2, 3}) {
    const std::vector<std::string> lines =
        trn_source_lines(trn_entry_line(std::string(shift, 'x') + std::string(255, '\n')));
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) {
      if (line.ends_with("' & |")) {
        // The five characters "' & |" end a folded line, so the character at size()-6 is the last
        // one inside the literal; it must be the > that closes a code.
        EXPECT_EQ(line.substr(line.size() - 6, 1), ">") << line;
      }
    }
  }
}

TEST_F(TrnGroupFileTest, AGroupThatCannotBeWrittenLeavesNothing) {
  // A path in a folder that does not exist fails at construction, before any add.
  TrnGroupWriter writer("no folder/group.trn", "G", TrnLayout::Pairs);
  EXPECT_EQ(writer.failure().code, rt::err::NoPath);
  EXPECT_EQ(writer.add(pair("a", "b")), AddResult::Failed);
  EXPECT_FALSE(writer.commit());
  // Nothing is left in the test's folder, neither a partial nor a temporary file.
  EXPECT_TRUE(fs::is_empty("."));
}

TEST_F(TrnGroupFileTest, AGroupLeftUncommittedLeavesTheEarlierFile) {
  std::ofstream("group.trn") << "earlier\n";
  {
    TrnGroupWriter writer("group.trn", "G", TrnLayout::Pairs);
    // Destroyed without commit: the file and the folder must be as before, with no second file
    // left beside it.
    writer.add(pair("a", "b"));
  }
  EXPECT_EQ(read_text("group.trn"), "earlier\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(TrnGroupFileTest, AnAppendedGroupFollowsTheEarlierLines) {
  // The earlier lines end once in CR LF and once in LF; both come back ending in LF, so the
  // earlier lines are rewritten, not copied byte for byte.
  std::ofstream("group.trn") << "! earlier lines\r\nFirst               GROUP\n";
  TrnGroupWriter writer("group.trn", "Second", TrnLayout::Pairs, WriteMode::Append);
  writer.add(pair("a", "b"));
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(read_text("group.trn"), "! earlier lines\nFirst               GROUP\n" + trn_group_line("Second") + "\n" +
                                        trn_items_line(1) + "\n" + trn_entry_line("a") + "\n" + trn_entry_line("b") +
                                        "\n" + trn_end_line() + "\n");
}

TEST_F(TrnGroupFileTest, AnAppendedRecordFileStartsWithTheTargetsEntries) {
  test::write_translation_file("lang.typ", {{"Kept", "", "Garde", "", "String"}});
  for (const char* target : {"lang.typ", "new.typ"}) {
    LangFileWriter writer(target, {}, WriteMode::Append);
    TranslationEntry entry = pair("Kept", "twice");
    entry.entry_type = "String";
    // An entry already in the target is a Duplicate and its stored replacement, Garde, is kept; in
    // a new file the same entry is simply Added.
    EXPECT_EQ(writer.add(entry), std::string(target) == "lang.typ" ? AddResult::Duplicate : AddResult::Added);
    entry.lookup = "Added";
    EXPECT_EQ(writer.add(entry), AddResult::Added);
    ASSERT_TRUE(writer.commit()) << writer.failure().text;
  }
  EXPECT_EQ(test::read_translation_file("lang.typ"),
            (std::vector<test::Row>{{"Added", "", "twice", "", "String"}, {"Kept", "", "Garde", "", "String"}}));
  EXPECT_EQ(test::read_translation_file("new.typ"),
            (std::vector<test::Row>{{"Added", "", "twice", "", "String"}, {"Kept", "", "twice", "", "String"}}));
}

}  // namespace
}  // namespace lx
