/*
 * Tests the path tools: EXTRACTPATH, EXTRACTNAME and EXTRACTNAMECSTR split a file spec after its
 * last '\\' or '/', and EXTRACTPATH falls back to CURRENTPATH when the spec has no folder. The
 * CurrentPath test uses InDirectory to change the runtime's current directory and put it back, and
 * the last test checks that results are cut to 255 characters.
 */
#include "lx/path_tools.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rt/paths.h"

namespace {

// Runs a test in a given current directory and restores the previous one.
class InDirectory {
 public:
  // The old directory is saved before SETPATH, so the destructor restores it even when an
  // expectation fails.
  explicit InDirectory(const std::string& dir) : saved_(rt::PATH()) { EXPECT_TRUE(rt::SETPATH(dir)); }
  ~InDirectory() { rt::SETPATH(saved_); }

 private:
  std::string saved_;
};

struct SplitCase {
  const char* name;
  const char* spec;
  const char* path;  // nullptr: the current directory
  const char* file;
};

class PathSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, SplitsIntoPathAndName) {
  const SplitCase& c = GetParam();
  // The expected value for a null path is computed at run time, since it depends on the process's
  // current directory.
  EXPECT_EQ(lx::EXTRACTPATH(c.spec), c.path ? std::string(c.path) : lx::CURRENTPATH());
  EXPECT_EQ(lx::EXTRACTNAME(c.spec), c.file);
  EXPECT_EQ(lx::EXTRACTNAMECSTR(c.spec), c.file);
}

// The cases show that "." and ".." count as paths, that trailing blanks are dropped before
// splitting, and that mixed separators split at the last one of either kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathSplit,
    testing::Values(SplitCase{"backslash_file", "C:\\DATA\\FILE.TXT", "C:\\DATA\\", "FILE.TXT"},
                    SplitCase{"backslash_dir", "C:\\DATA\\", "C:\\DATA\\", ""},
                    SplitCase{"backslash_last_part", "C:\\A\\B", "C:\\A\\", "B"},
                    SplitCase{"slash_file", "/data/file.txt", "/data/", "file.txt"},
                    SplitCase{"slash_dir", "/data/", "/data/", ""},
                    SplitCase{"slash_last_part", "/a/b", "/a/", "b"},
                    SplitCase{"mixed_separators", "/data\\sub/file.txt", "/data\\sub/", "file.txt"},
                    SplitCase{"dot_current_dir_name", ".\\NAME", ".\\", "NAME"},
                    SplitCase{"trailing_blanks", "/data/file.txt   ", "/data/", "file.txt"},
                    SplitCase{"dot", ".", ".", ""}, SplitCase{"dot_dot", "..", "..", ""},
                    SplitCase{"root", "/", "/", ""},
                    SplitCase{"bare_name", "FILE.TXT", nullptr, "FILE.TXT"},
                    SplitCase{"empty", "", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentPath, EndsInOneSeparator) {
  const auto dir = std::filesystem::temp_directory_path() / "lx_current_path";
  std::filesystem::create_directories(dir);
  {
    InDirectory in(dir.string());
    // CURRENTPATH ends in a single '/', and for the root "/" the separator is not doubled.
    EXPECT_EQ(lx::CURRENTPATH(), dir.string() + "/");
    EXPECT_EQ(lx::EXTRACTPATH("FILE.TXT"), dir.string() + "/");
  }
  // This one lives to the end of the test and restores the directory the test started in.
  InDirectory in("/");
  EXPECT_EQ(lx::CURRENTPATH(), "/");
}

TEST(PathTools, ResultsAreCutTo255Characters) {
  const std::string long_name(300, 'x');
  // A 300-character name is cut to 255 characters, and so is a path built from it.
  EXPECT_EQ(lx::EXTRACTNAME("/d/" + long_name).size(), 255u);
  EXPECT_EQ(lx::EXTRACTPATH("/" + long_name + "/f").size(), 255u);
}

}  // namespace
