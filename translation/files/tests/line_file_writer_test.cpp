// A text file written whole beside its target: it replaces the target only when every line is
// written, and a write that fails leaves the earlier file and nothing else.
#include "lx/line_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rt/text.h"

namespace lx {
namespace {

namespace fs = std::filesystem;

#pragma pack(push, 1)
struct Line {
  rt::text<8> TEXT;
};
#pragma pack(pop)

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LineFileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all("lines");
    fs::create_directory("lines");
  }
  // The names in the test's folder, so that nothing beside the target stays unnoticed.
  static std::vector<std::string> folder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("lines")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string name;
  rt::TextFile<Line> target{rt::name_of(name)};
};

TEST_F(LineFileWriterTest, TheLinesReplaceTheTargetAtCommit) {
  name = "lines/out.txt";
  std::ofstream("lines/out.txt") << "earlier\n";
  LineFileWriter<Line> writer(target, rt::LineEnd::CRLF);
  for (const char* text : {"one", "two   ", "cut after eight"}) {
    writer.record().TEXT = text;
    EXPECT_TRUE(writer.add());
  }
  EXPECT_EQ(read_text("lines/out.txt"), "earlier\n") << "untouched until the commit";
  EXPECT_TRUE(writer.commit());
  EXPECT_EQ(read_text("lines/out.txt"), "one\r\ntwo\r\ncut afte\r\n");
  EXPECT_EQ(folder(), std::vector<std::string>{"out.txt"});
}

TEST_F(LineFileWriterTest, AFailedWriteLeavesTheEarlierFileAndNothingBeside) {
  const struct {
    const char* target;
    int code;
  } cases[] = {
      {"", rt::err::BadName}, {"lines/no folder/out.txt", rt::err::NoPath}, {"lines/a folder", rt::err::NoAccess}};
  fs::create_directory("lines/a folder");
  for (const auto& c : cases) {
    name = c.target;
    LineFileWriter<Line> writer(target, rt::LineEnd::LF);
    writer.record().TEXT = "line";
    writer.add();
    EXPECT_FALSE(writer.commit()) << c.target;
    EXPECT_EQ(writer.failure().code, c.code) << c.target;
    EXPECT_FALSE(writer.failure().text.empty());
    EXPECT_EQ(folder(), std::vector<std::string>{"a folder"}) << c.target;
  }
  EXPECT_TRUE(fs::is_directory("lines/a folder"));
}

}  // namespace
}  // namespace lx
