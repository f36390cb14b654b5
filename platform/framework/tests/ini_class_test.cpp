/*
 * Tests of the INI wrapper. Keys written with Update are read back with Fetch and TryFetch, which
 * keep an absent key apart from an empty one. A bare name gets an .INI extension and is stored in
 * the runtime's Windows directory, and Init removes files left by a writer process that has ended.
 * A window's place and size are stored under a given section and restored within the window's
 * smallest size. Numbers that do not fit are skipped for windows but clamped for variables.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <utility>

#include "fw/ini_class.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/text.h"

namespace fw {
namespace {

TEST(INIClassTest, ValuesDistinguishAbsentFromEmptyKeys) {
  INIClass ini;
  ini.Init("values.INI");
  EXPECT_TRUE(ini.Update("Setup", "Empty", ""));
  EXPECT_TRUE(ini.Update("Setup", "Count", 42L));
  // Fetch gives its default only for a missing key. TryFetch gives no value for a missing key and
  // an empty string for a key stored empty. The lower-case TryFetch call shows that section and
  // key lookup ignore case.
  EXPECT_EQ(ini.Fetch("Setup", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.Fetch("Setup", "Empty", "dflt"), "");
  EXPECT_FALSE(ini.TryFetch("Setup", "Missing"));
  EXPECT_EQ(ini.TryFetch("setup", "empty"), "");

  rt::text<10> name("keep");
  long count = 7;
  long absent = 3;
  // The overloads that fill a variable leave it untouched when the key is missing, so name keeps
  // "keep" and absent keeps 3, while count takes the stored 42.
  ini.Fetch("Setup", "Name", name);
  ini.Fetch("Setup", "Count", count);
  ini.Fetch("Setup", "Absent", absent);
  EXPECT_EQ(name, "keep");
  EXPECT_EQ(count, 42);
  EXPECT_EQ(absent, 3);
}

TEST(INIClassTest, BareNamesLiveBesideWinIniAndGetAnExtension) {
  INIClass ini;
  // A name with no extension gets .INI appended, and the file goes in the runtime's Windows
  // directory, where GETINI finds it under the same name.
  ini.Init("lxsmp");
  EXPECT_EQ(ini.FileName(), "lxsmp.INI");
  ini.Update("S", "K", "v");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(rt::windows_directory()) / "lxsmp.INI"));
  EXPECT_EQ(rt::GETINI("S", "K", "", "lxsmp.INI"), "v");
}

// A program's INI object at its start removes what a write killed before its rename left.
TEST(INIClassTest, InitRemovesWhatAGoneWriterLeftBesideTheFile) {
  // Forking a child that exits at once, then reaping it, gives the id of a process that has ended,
  // so the leftover file below names a writer that is gone.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  // The leftover is named after the INI file, followed by ~, the writer's process id, a dash and a
  // counter.
  const std::filesystem::path left = std::filesystem::path(rt::windows_directory()) /
                                     ("start.INI.~" + std::to_string(gone) + "-1");
  std::filesystem::create_directories(left.parent_path());
  std::ofstream(left) << "[S]\nK=";
  INIClass ini;
  ini.Init("start");
  EXPECT_FALSE(std::filesystem::exists(left));
}

TEST(INIClassTest, WindowPositionComesBackUnderTheProcedure) {
  INIClass ini;
  ini.Init("positions.INI");
  rt::Window before("Browse");
  before.set(rt::PROP::Xpos, 12);
  before.set(rt::PROP::Ypos, 34);
  before.set(rt::PROP::Width, 320);
  before.set(rt::PROP::Height, 184);
  // The section is the name passed here, so a later Fetch under "EditDictFile" finds the stored
  // place and size.
  ini.Update("EditDictFile", before);

  rt::Window after("Browse");
  after.set(rt::PROP::Width, 100);
  // Stored values replace what the window had, so the width set to 100 comes back as 320.
  ini.Fetch("EditDictFile", after);
  EXPECT_EQ(after.get_number(rt::PROP::Xpos), 12);
  EXPECT_EQ(after.get_number(rt::PROP::Height), 184);

  rt::Window never("Other");
  never.set(rt::PROP::Width, 100);
  // A section that was never written leaves the window as it was.
  ini.Fetch("NeverSaved", never);
  EXPECT_EQ(never.get_number(rt::PROP::Width), 100);

  // A window that now needs more room than the size stored opens at its smallest size.
  rt::Window grown("Browse");
  grown.set(rt::PROP::MinWidth, 400);
  grown.set(rt::PROP::MinHeight, 150);
  // The stored width of 320 is under MinWidth 400, so the window gets 400. The stored height of
  // 184 is over MinHeight 150, so it is kept.
  ini.Fetch("EditDictFile", grown);
  EXPECT_EQ(grown.get_number(rt::PROP::Width), 400);
  EXPECT_EQ(grown.get_number(rt::PROP::Height), 184);
}

TEST(INIClassTest, NumbersNoWindowOrVariableHoldsAreNotConvertedOutOfRange) {
  INIClass ini;
  ini.Init("damaged.INI");
  // 1e300, -1e300 and nan cannot be held as window positions or sizes; only Height 40 can be used.
  for (const auto& [key, value] : {std::pair{"XPos", "1e300"}, {"YPos", "-1e300"}, {"Width", "nan"}, {"Height", "40"}})
    ini.Update("Browse", key, value);
  rt::Window w("Browse");
  w.set(rt::PROP::Xpos, 5);
  w.set(rt::PROP::Ypos, 6);
  w.set(rt::PROP::Width, 100);
  ini.Fetch("Browse", w);
  // Positions no window holds are passed over: the window keeps its own.
  EXPECT_EQ(w.get_number(rt::PROP::Xpos), 5);
  EXPECT_EQ(w.get_number(rt::PROP::Ypos), 6);
  EXPECT_EQ(w.get_number(rt::PROP::Width), 100);
  EXPECT_EQ(w.get_number(rt::PROP::Height), 40);
  // A numeric variable takes the nearest value it holds.
  int count = 0;
  // Read into an int, 1e300 is clamped to INT_MAX rather than skipped.
  ini.Fetch("Browse", "XPos", count);
  EXPECT_EQ(count, INT_MAX);
}

}  // namespace
}  // namespace fw
