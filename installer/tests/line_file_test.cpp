/*
 * Exercises LineFile on a real file in the working directory. The fixture writes raw bytes with
 * write(), and content() reads back the exact bytes afterwards, so line endings and in-place edits
 * can be checked. TearDown deletes the file after each test, so no test sees a file left by
 * another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kqinstall/line_file.h"

namespace kq {
namespace {

class LineFileTest : public ::testing::Test {
 protected:
  void write(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  std::string content() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  const std::string path_ = "line_file_test.txt";
};

TEST_F(LineFileTest, ReadsLinesWithTheirPositionsWhateverTheirEnding) {
  write("one\r\n\ntwo\nlast");
  LineFile file;
  ASSERT_TRUE(file.open(path_));
  std::vector<std::pair<std::uint32_t, std::string>> lines;
  while (auto line = file.next()) lines.emplace_back(line->position, line->text);
  // Positions are byte offsets of line starts. "one\r\n" takes 5 bytes, so the empty line starts
  // at 5, "two" at 6 and "last" at 10. The unterminated last line is still returned.
  const std::vector<std::pair<std::uint32_t, std::string>> expected = {
      {0, "one"}, {5, ""}, {6, "two"}, {10, "last"}};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(file.read_at(6), "two");
}

TEST_F(LineFileTest, RewriteNeverGoesBeyondTheLine) {
  write("Version  x\nab\n");
  LineFile file;
  ASSERT_TRUE(file.open(path_));
  // A rewrite is cut to the line's own length. "Version  x" has 10 characters, so only "!Version
  // " is written and the line feed after it survives. The 2-character "ab" at 11 takes only "!V".
  EXPECT_TRUE(file.rewrite(0, "!Version            "));
  EXPECT_TRUE(file.rewrite(11, "!Version"));
  EXPECT_EQ(content(), "!Version  \n!V\n");
}

TEST_F(LineFileTest, AppendKeepsTheFilesLineEndingAndEndsAnOpenLastLine) {
  write("a\r\nb");
  LineFile file;
  ASSERT_TRUE(file.open(path_));
  // The file's "\r\n" is reused both to close the open last line "b" and to end the appended "c".
  EXPECT_TRUE(file.append("c"));
  EXPECT_EQ(content(), "a\r\nb\r\nc\r\n");
}

TEST_F(LineFileTest, MissingFileFailsToOpenAndCreateMakesItEmpty) {
  LineFile file;
  EXPECT_FALSE(file.open(path_));
  ASSERT_TRUE(file.create(path_));
  // A file without lines appends with "\n".
  EXPECT_FALSE(file.next());
  EXPECT_TRUE(file.append("first"));
  EXPECT_EQ(content(), "first\n");
}

}  // namespace
}  // namespace kq
