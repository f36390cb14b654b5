/*
 * Checks the path helpers against a real scratch tree made in the current directory. Names may use
 * backslashes, any letter case and ANSI (code page 1252) bytes, while the files on disk are
 * created from the source's own literals. It also checks that the current directory is shared by
 * the whole process, and where win.ini and other INI files resolve from XDG_CONFIG_HOME and
 * LORVANE_WININI.
 */
#include "rt/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "rt/codepage.h"

namespace fs = std::filesystem;

namespace {

// The code page 1252 forms of é and É, used to spell accented names the way ANSI callers pass
// them.
const std::string e_acute = rt::ansi_char(U'é', 1252);
const std::string E_acute = rt::ansi_char(U'É', 1252);

TEST(Paths, ExistsTakesAnsiNamesWhateverTheirCase) {
  fs::create_directories("paths-case/Sub");
  std::ofstream("paths-case/Sub/Codes.tps") << "x";
  std::ofstream("paths-case/Sub/café.txt") << "x";
  // Case is folded and backslashes are read as separators; the next two checks extend this to an
  // accented letter in either case and a leading ".\".
  EXPECT_TRUE(rt::EXISTS("PATHS-CASE\\SUB\\codes.tps"));
  EXPECT_TRUE(rt::EXISTS(".\\paths-case\\sub\\caf" + e_acute + ".txt"));
  EXPECT_TRUE(rt::EXISTS("paths-case/Sub/CAF" + E_acute + ".TXT"));
  EXPECT_FALSE(rt::EXISTS("paths-case/none.tps"));
  // An empty name exists nowhere.
  EXPECT_FALSE(rt::EXISTS(""));
}

TEST(Paths, CurrentDirectoryIsProcessWide) {
  const std::string before = rt::PATH();
  fs::create_directories("paths-cwd/café");
  ASSERT_TRUE(rt::SETPATH("PATHS-CWD\\CAF" + E_acute));
  // PATH gives forward slashes and the spelling on disk, not the uppercase spelling passed to
  // SETPATH.
  EXPECT_EQ(rt::PATH(), before + "/paths-cwd/caf" + e_acute);  // ANSI, as the suite's texts are
  EXPECT_FALSE(rt::SETPATH("no-such-directory"));
  // The directory is restored so later tests see the same working directory.
  ASSERT_TRUE(rt::SETPATH(before));
  // Names come back unchanged, blanks included.
  EXPECT_EQ(rt::SHORTPATH("/some/long name"), "/some/long name");
}

TEST(Paths, WinIniLocation) {
  // Saved so the variable can be set back at the end of the test.
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string config_home = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/config-home", 1);
  ::unsetenv("LORVANE_WININI");
  // With LORVANE_WININI unset, win.ini sits in a lorvane folder under XDG_CONFIG_HOME.
  EXPECT_EQ(rt::win_ini_path(), "/config-home/lorvane/win.ini");
  EXPECT_EQ(rt::windows_directory(), "/config-home/lorvane");
  EXPECT_EQ(rt::ini_path(""), "/config-home/lorvane/win.ini");
  // A name with its own directory part keeps it, with the leading ".\" removed, instead of going
  // to the Windows directory.
  EXPECT_EQ(rt::ini_path(".\\lxsmp.INI"), "lxsmp.INI");
  ::setenv("LORVANE_WININI", "/etc/x/WIN.INI", 1);
  // A bare name goes into the directory of the file LORVANE_WININI names.
  EXPECT_EQ(rt::ini_path("KQCL60.ini"), "/etc/x/KQCL60.ini");
  ::unsetenv("LORVANE_WININI");
  ::setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
}

}  // namespace
