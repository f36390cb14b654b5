/*
 * Tests a text file read and written as fixed-width records. Each line is cut to the record's size
 * or padded with blanks, and ADD appends the record with its trailing blanks clipped. Positions
 * from POSITION are handed back to REGET and RESET, and STREAM holds added lines until FLUSH or
 * CLOSE writes them. The fixture's file is reached through name_of(name), so a test that changes
 * name before OPEN or CREATE works on the file of the new name.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rt/codepage.h"
#include "rt/text.h"
#include "rt/text_file.h"
#include "scratch_folder.h"

namespace {

using namespace rt;

#pragma pack(push, 1)
// Ten bytes per line, so "longer than ten" reads as "longer tha" and "short" as "short" plus five
// blanks.
struct Line10 {
  text<10> LINE;
};
// Twenty bytes split 8/4/8, so "Version 0001 first" reads as LABEL "Version ", BUILD "0001" and
// NOTE " first".
struct VersionLine {
  text<8> LABEL;
  text<4> BUILD;
  text<8> NOTE;
};
#pragma pack(pop)

class TextFileTest : public ScratchFolder {
 protected:
  std::string name = "lines.txt";
  TextFile<Line10> lines{name_of(name)};

  // Closing here leaves the file closed even when an ASSERT ends a test before its own CLOSE.
  void TearDown() override {
    CLOSE(lines);
    ScratchFolder::TearDown();
  }

  // Reads from the start to the end and fails the test if the scan stops on any error but
  // RecordNotAvailable.
  std::vector<std::string> read_padded() {
    std::vector<std::string> seen;
    SET(lines);
    for (NEXT(lines); ERRORCODE() == 0; NEXT(lines)) seen.emplace_back(lines->LINE.padded());
    EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
    return seen;
  }
};

// The CR before an LF is dropped, an empty line reads as ten blanks, and a last line with no line
// end is still read.
TEST_F(TextFileTest, LinesAreCutAtTheRecordSizeAndPaddedWithBlanks) {
  write_bytes("lines.txt", "short\nexactly10c\r\nlonger than ten\r\n\nlast");
  OPEN(lines);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(read_padded(), (std::vector<std::string>{"short     ", "exactly10c", "longer tha",
                                                     "          ", "last      "}));
}

// Before any read BYTES is the whole file; after each NEXT it is that line's length with its line
// end: 6 + 12 + 17 + 4 = 39.
TEST_F(TextFileTest, BytesGivesTheFileSizeThenEachLinesBytes) {
  write_bytes("lines.txt", "short\nexactly10c\r\nlonger than ten\r\nlast");
  OPEN(lines);
  EXPECT_EQ(BYTES(lines), 39);
  std::vector<std::int64_t> sizes;
  for (NEXT(lines); ERRORCODE() == 0; NEXT(lines)) sizes.push_back(BYTES(lines));
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{6, 12, 17, 4}));
}

// A cleared record adds just the line end, which is why BYTES is 1 after the second ADD.
TEST_F(TextFileTest, AddAppendsTheClippedRecordWithTheFilesLineEnd) {
  CREATE(lines);
  OPEN(lines);
  lines->LINE = "one  ";
  ADD(lines);
  lines.clear();
  ADD(lines);
  EXPECT_EQ(BYTES(lines), 1);
  CLOSE(lines);
  EXPECT_EQ(read_bytes("lines.txt"), "one\n\n");

  TextFile<Line10> env(fixed_name("env.txt"), {.line_end = LineEnd::CRLF});
  CREATE(env);
  OPEN(env);
  env->LINE = "x = 1";
  ADD(env);
  CLOSE(env);
  EXPECT_EQ(read_bytes("env.txt"), "x = 1\r\n");
}

// The file ends without a line end, so ADD first ends that line, both when writing directly and
// when streaming.
TEST_F(TextFileTest, AddAfterAnOpenLastLineStartsANewLine) {
  for (bool streaming : {false, true}) {
    write_bytes("lines.txt", "first\nno end");
    OPEN(lines);
    if (streaming) STREAM(lines);
    lines->LINE = "added";
    ADD(lines);
    CLOSE(lines);
    EXPECT_EQ(read_bytes("lines.txt"), "first\nno end\nadded\n") << (streaming ? "streaming" : "direct");
  }
}

// Each PUT rewrites only the bytes the line already has: with LABEL "!Version" the first line
// becomes "!Version0001 first".
TEST_F(TextFileTest, PutRewritesTheLineInPlaceWithoutGrowingIt) {
  write_bytes("version.kqi", "Version 0001 first\r\nVersion 0002 second\nVersion 0003\n");
  TextFile<VersionLine> version(fixed_name("version.kqi"));
  OPEN(version);
  std::vector<std::string> positions;
  SET(version);
  for (NEXT(version); ERRORCODE() == 0; NEXT(version)) {
    positions.push_back(POSITION(version));
    version->LABEL = "!Version";
    PUT(version);
    ASSERT_EQ(ERRORCODE(), 0);
  }
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[1], std::string("\x14\0\0\0", 4));
  EXPECT_EQ(read_bytes("version.kqi"),
            "!Version0001 first\r\n!Version0002 second\n!Version0003\n");
  // A longer text is cut at the line's length; a shorter one is padded with blanks.
  REGET(version, positions[2]);
  // The third line has no bytes past BUILD, so the longer NOTE leaves the file unchanged.
  version->NOTE = " grown";
  PUT(version);
  REGET(version, positions[1]);
  EXPECT_EQ(version->NOTE, " second");
  version->LABEL = "Version";
  version->NOTE = "";
  // The second line's NOTE spans seven bytes (" second"), so an empty NOTE writes seven blanks and
  // LABEL "Version" gets one blank of padding.
  PUT(version);
  CLOSE(version);
  EXPECT_EQ(read_bytes("version.kqi"),
            "!Version0001 first\r\nVersion 0002       \n!Version0003\n");
}

// Only the record's first ten bytes are rewritten: "abc" is padded to ten and the bytes past them
// stay.
TEST_F(TextFileTest, PutOfALineLongerThanTheRecordKeepsItsTail) {
  write_bytes("lines.txt", "0123456789tail\n");
  OPEN(lines);
  NEXT(lines);
  lines->LINE = "abc";
  PUT(lines);
  CLOSE(lines);
  EXPECT_EQ(read_bytes("lines.txt"), "abc       tail\n");
}

TEST_F(TextFileTest, ResetMakesAPositionTheNextLineRead) {
  write_bytes("lines.txt", "a\nb\nc\n");
  OPEN(lines);
  NEXT(lines);
  NEXT(lines);
  const std::string second = POSITION(lines);
  NEXT(lines);
  // After RESET the next NEXT reads the line at the saved position, not the line after the last
  // one read.
  RESET(lines, second);
  NEXT(lines);
  EXPECT_EQ(lines->LINE, "b");
  // A position that is not known gives NoRecord.
  REGET(lines, std::string("\x40\0\0\0", 4));
  EXPECT_EQ(ERRORCODE(), err::NoRecord);
}

TEST_F(TextFileTest, StreamHoldsAddedLinesUntilFlushOrClose) {
  CREATE(lines);
  OPEN(lines);
  STREAM(lines);
  lines->LINE = "a";
  ADD(lines);
  lines->LINE = "b";
  ADD(lines);
  // Nothing is on disk while the added lines are held.
  EXPECT_EQ(read_bytes("lines.txt"), "");
  FLUSH(lines);
  EXPECT_EQ(read_bytes("lines.txt"), "a\nb\n");
  STREAM(lines);
  lines->LINE = "c";
  ADD(lines);
  // CLOSE writes a line still held by the second STREAM.
  CLOSE(lines);
  EXPECT_EQ(read_bytes("lines.txt"), "a\nb\nc\n");
}

// Each append finds the end of the file as another process left it: no line overwrites another,
// and an open last line gets one line end, however the appends interleave.
TEST_F(TextFileTest, TwoProcessesAppendingKeepEveryLine) {
  // The file starts with a line that has no line end, so exactly one of the two writers must end
  // it.
  write_bytes(name, "open");
  constexpr int each = 2000;
  // The streamed writer holds batches of seven lines, from i % 7 == 0 to i % 7 == 6. With 2000
  // lines the last batch is i = 1995..1999, only five lines, so CLOSE is what writes it.
  auto add_lines = [&](char writer, bool streamed) {
    OPEN(lines, ReadWrite | DenyNone);
    for (int i = 0; i < each; ++i) {
      if (streamed && i % 7 == 0) STREAM(lines);
      lines->LINE = writer + std::to_string(i);
      ADD(lines);
      if (streamed && i % 7 == 6) FLUSH(lines);
    }
    CLOSE(lines);
    return ERRORCODE();
  };
  const pid_t child = fork();
  // The child exits with its last error code, so the status check below sees any failure.
  if (child == 0) _exit(add_lines('c', false));
  EXPECT_EQ(add_lines('p', true), 0);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  OPEN(lines);
  std::vector<std::string> seen = read_padded(), expected;
  for (char writer : {'c', 'p'})
    for (int i = 0; i < each; ++i) expected.push_back((writer + std::to_string(i)).append(10, ' ').substr(0, 10));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "open      ");
  seen.erase(seen.begin());
  // Sorting on the writer letter alone, with a stable sort, keeps each writer's lines in the order
  // read. Matching the 'c' lines then the 'p' lines shows each line appears once and in its
  // writer's order.
  std::stable_sort(seen.begin(), seen.end(), [](const std::string& a, const std::string& b) { return a[0] < b[0]; });
  EXPECT_EQ(seen, expected);  // every line once, each writer's lines in their order
}

TEST_F(TextFileTest, PutOfALineAddedInAStreamRewritesItWhereverItWasWritten) {
  CREATE(lines);
  TextFile<Line10> other(name_of(name));
  OPEN(lines);
  OPEN(other);
  STREAM(lines);
  lines->LINE = "mine";
  ADD(lines);
  other->LINE = "theirs";
  // The other handle's line is written first, so the held "mine" ends up after "theirs" rather
  // than where lines expected to put it.
  ADD(other);  // takes the place the held line expected
  lines->LINE = "MINE";
  PUT(lines);
  EXPECT_EQ(read_bytes(name), "theirs\nMINE\n");
  CLOSE(other);
}

// A setting sent before OPEN fails with NotOpen; an accepted one returns its value, and reopening
// the file shows it back at "off".
TEST_F(TextFileTest, DriverSettingsLastUntilClose) {
  CREATE(lines);
  SEND(lines, "QUICKSCAN=on");
  EXPECT_EQ(ERRORCODE(), err::NotOpen);
  OPEN(lines);
  EXPECT_EQ(SEND(lines, "QUICKSCAN=on"), "on");
  SEND(lines, "FULLBUILD=on");
  EXPECT_EQ(ERRORCODE(), err::NotSupported);
  CLOSE(lines);
  OPEN(lines);
  EXPECT_EQ(SEND(lines, "QUICKSCAN"), "off");
}

TEST_F(TextFileTest, Errors) {
  OPEN(lines);
  EXPECT_EQ(ERRORCODE(), err::NoFile);
  NEXT(lines);
  EXPECT_EQ(ERRORCODE(), err::NotOpen);
  write_bytes("lines.txt", "kept\n");
  OPEN(lines);
  // Just opened, with no line read, PUT has no current record.
  PUT(lines);
  EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
  OPEN(lines);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
  CREATE(lines);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
  CLOSE(lines);
  OPEN(lines, ReadOnly | DenyNone);
  // The refused ADD leaves the content untouched, as the read after CLOSE shows.
  ADD(lines);
  EXPECT_EQ(ERRORCODE(), err::NoAccess);
  CLOSE(lines);
  EXPECT_EQ(read_bytes("lines.txt"), "kept\n");
  CREATE(lines);
  EXPECT_EQ(read_bytes("lines.txt"), "") << "CREATE empties an existing file";
  name = "LINES.TXT";
  OPEN(lines);
  EXPECT_EQ(ERRORCODE(), 0) << "found whatever its letter case";
}

// replace_file refuses with IsOpen while the written file is open and leaves the target as it was.
// Once the written file is closed, it takes the target's name, keeps the target's permissions and
// no longer exists under its own name.
TEST_F(TextFileTest, AWrittenFileTakesTheTargetsPlaceOnlyWhenClosed) {
  write_bytes("lines.txt", "earlier\n");
  const auto kept = std::filesystem::perms::owner_read | std::filesystem::perms::others_read;
  std::filesystem::permissions("lines.txt", kept);
  TextFile<Line10> written{fixed_name("lines.txt.new")};
  CREATE(written);
  OPEN(written);
  written->LINE = "new";
  ADD(written);
  replace_file(lines, written);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
  EXPECT_EQ(read_bytes("lines.txt"), "earlier\n");
  CLOSE(written);
  replace_file(lines, written);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(read_bytes("lines.txt"), "new\n");
  EXPECT_EQ(std::filesystem::status("lines.txt").permissions(), kept);
  EXPECT_FALSE(std::filesystem::exists("lines.txt.new"));

  TextFile<Line10> elsewhere{fixed_name("no folder/lines.txt")};
  write_bytes("lines.txt.new", "newer\n");
  // A target in a folder that does not exist gives NoPath, and the written file stays until
  // REMOVE; a second REMOVE finds nothing and gives NoFile.
  replace_file(elsewhere, written);
  EXPECT_EQ(ERRORCODE(), err::NoPath);
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_FALSE(std::filesystem::exists("lines.txt.new"));
  REMOVE(written);
  EXPECT_EQ(ERRORCODE(), err::NoFile);
}

TEST_F(TextFileTest, AnsiNamesAreFoundWhateverTheirLetterCase) {
  write_bytes("Café.txt", "caf\n");
  // The name is given in the code page and in upper case, yet it finds the file written with a
  // lower-case accented letter.
  name = "CAF" + ansi_char(U'É') + ".TXT";
  OPEN(lines);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(read_padded(), std::vector<std::string>{"caf       "});
  CLOSE(lines);
  name = "new" + ansi_char(U'é') + ".txt";
  CREATE(lines);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_TRUE(std::filesystem::exists("newé.txt")) << "the name is UTF-8 for the file system";
}

}  // namespace
