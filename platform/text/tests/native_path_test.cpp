/*
 * Tests mapping a name, written in any letter case with backslashes or slashes and dot parts, onto
 * the path as it is spelled on disk. The fixture rebuilds a Docs tree in the working directory
 * before each test. The tree holds two files whose names differ only in case and names stored as
 * UTF-8, while the names asked for are in the ANSI code page.
 */
#include "rt/native_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rt/codepage.h"

namespace fs = std::filesystem;

namespace {

const std::string e_acute = rt::ansi_char(U'é', 1252);
const std::string E_acute = rt::ansi_char(U'É', 1252);

class NativePath : public ::testing::Test {
 protected:
  // Removing the tree first keeps files from an earlier run out of the candidates.
  void SetUp() override {
    fs::remove_all("Docs");
    fs::create_directories("Docs/Sub");
    for (const char* file : {"Docs/Sub/Codes.tps", "Docs/café.txt", "Docs/Twin.txt", "Docs/TWIN.txt",
                             "Docs/Жук.txt"})
      std::ofstream(fs::path(file)) << "x";
  }
};

TEST_F(NativePath, NamesAsTheSuiteWritesThem) {
  // Parts that exist take their on-disk spelling. From the first missing part on, the rest stays
  // as written, as Missing/sub/New.TPS shows, but is still converted to UTF-8 (newé.tps). A ".."
  // part is kept, not resolved.
  const struct {
    std::string name;
    std::string path;
  } cases[] = {
      {".\\Docs\\Sub\\Codes.tps", "Docs/Sub/Codes.tps"},
      {"docs/sub/CODES.TPS", "Docs/Sub/Codes.tps"},
      {".\\.\\docs//Sub\\codes.TPS", "Docs/Sub/Codes.tps"},
      {"Docs/caf" + e_acute + ".txt", "Docs/café.txt"},
      {"DOCS\\CAF" + E_acute + ".TXT", "Docs/café.txt"},
      {"docs/new" + e_acute + ".tps", "Docs/newé.tps"},
      {"docs/Missing/sub/New.TPS", "Docs/Missing/sub/New.TPS"},
      {"docs/sub/../SUB/codes.tps", "Docs/Sub/../Sub/Codes.tps"},
      {"Docs/Twin.txt", "Docs/Twin.txt"},
      {"docs/twin.TXT", "Docs/TWIN.txt"},  // two candidates: the least in byte order
      {"Docs/???.txt", "Docs/???.txt"},    // a name the code page cannot spell is never matched
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::native_path(c.name), c.path) << c.name;
  // Absolute names work too; each existing part takes its disk spelling.
  const std::string here = fs::current_path().string();
  EXPECT_EQ(rt::native_path(here + "/DOCS/sub"), here + "/Docs/Sub");
  // A relative name is resolved under the given base, and an absolute one is resolved without
  // regard to it.
  EXPECT_EQ(rt::native_path_in("Docs", "SUB\\codes.tps"), "Docs/Sub/Codes.tps");
  EXPECT_EQ(rt::native_path_in("Docs", here + "/docs"), here + "/Docs");
}

TEST_F(NativePath, LetterCaseIsTheAnsiCodePages) {
  // Case matching follows the current ANSI page: under 1251 the upper-case Cyrillic bytes match
  // the lower-case file name.
  ASSERT_TRUE(rt::set_ansi_code_page(1251));
  const std::string upper = rt::ansi_char(U'Ж', 1251) + rt::ansi_char(U'У', 1251) + rt::ansi_char(U'К', 1251);
  EXPECT_EQ(rt::native_path("docs/" + upper + ".TXT"), "Docs/Жук.txt");
  // Sets 1252 again for later tests; this is skipped if the ASSERT above fails.
  rt::set_ansi_code_page(1252);
}

}  // namespace
