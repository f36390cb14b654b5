// lxta run from outside, as a user scripts it: headless, with a robot file and an answers file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lxta_fixture.h"
#include "rt/ini.h"
#include "tests/desktop_fixture.h"

namespace lxta {
namespace {

class LxtaRunTest : public test::LxtaTest {
 protected:
  // Runs the program in the current directory; returns its exit status, with what it wrote to
  // standard error in `err`.
  int run_program(const std::string& script, const std::string& answers) {
    std::ofstream("script.txt") << script;
    std::ofstream("answers.txt") << answers;
    const std::string command =
        "LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt " + std::string(LXTA_PROGRAM) + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    std::ifstream in("err.txt");
    err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string err;
};

TEST_F(LxtaRunTest, OpensLanguageFilesFromItsMenuAndToolbarAndReopensTheLastOneAtTheNextStart) {
  test::write_typ("three.typ", {{"Cancel", "C", "Abbrechen", "A", "Text"},
                                {"File", "F", "Datei", "D", "Menu"},
                                {"Open", "", "", "", "MenuItem"}});
  test::write_str("app.str", {{"&Open", "", "&Ouvrir", "", ""}});
  ASSERT_EQ(run_program("# a first start\n"
                        "window \"About KQ Translation Assistant\"\n"
                        "press \"Continue\"\n"
                        "window \"StartUp\"\n"
                        "expect \"No Language File Loaded\"\n"
                        "menu \"Language|Open Language File\"\n"
                        "window \"Browse Language File\"\n"
                        "expect \"Abbrechen\"\n"
                        "press \"Exit\"\n"
                        "window \"StartUp\"\n"
                        "expect \"THREE.TYP\"\n"
                        "menu \"Language|Close Language File\"\n"
                        "press \"Open\"\n"
                        "window \"Browse Language File\"\n"
                        "press \"Exit\"\n"
                        "window \"StartUp\"\n"
                        "expect \"APP.STR\"\n"
                        "menu \"File|Exit\"\n",
                        "three.typ\napp.str\n"),
            0)
      << err;
  EXPECT_NE(err.find("FILEDIALOG caption=\"Select Language File\""), std::string::npos) << err;
  EXPECT_EQ(rt::GETINI("Setup", "LastType", "", "lxta.INI"), "1");
  EXPECT_EQ(rt::GETINI("KQ Lorvane V5", "LXTA5"), folder);

  ASSERT_EQ(run_program("window \"About KQ Translation Assistant\"\n"
                        "press \"Continue\"\n"
                        "window \"StartUp\"\n"
                        "expect \"APP.STR\"\n"
                        "key \"Alt+F4\"\n",
                        "Yes\n"),
            0)
      << err;
  EXPECT_NE(err.find("MESSAGE caption=\"Last File\" text=\"[information] Would you like to load the last file"),
            std::string::npos)
      << err;
}

// On a desktop the program shows its frame and the About window over it: the X server tells of
// each window shown, for as long as the program runs.
TEST_F(LxtaRunTest, OnADesktopTheFrameIsShown) {
  ASSERT_TRUE(rt::testing::desktop_server().started()) << rt::testing::desktop_server().why_not();
  rt::testing::TopLevelWindows windows;
  const rt::testing::ProgramOnDesktop lxta(LXTA_PROGRAM, "err.txt");
  ASSERT_GT(lxta.pid(), 0);
  const auto seen = [&] {
    std::ifstream in("err.txt");
    return testing::PrintToString(windows.titles()) +
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_TRUE(windows.wait_for("KQ Translation Assistant -- Language Code: enu", lxta.pid())) << seen();
  EXPECT_TRUE(windows.wait_for("About KQ Translation Assistant", lxta.pid())) << seen();
}

}  // namespace
}  // namespace lxta
