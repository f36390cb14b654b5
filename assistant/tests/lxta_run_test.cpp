// lxta run from outside, as a user scripts it: headless, with a robot file and an answers file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_permissions.h"
#include "lxta_fixture.h"
#include "rt/ini.h"
#include "tests/desktop_fixture.h"

namespace lxta {
namespace {

class LxtaRunTest : public test::LxtaTest {
 protected:
  // Runs the program in the current directory; returns its exit status, with what it wrote to
  // standard error in `err`. `limits` are shell commands run first (ulimit).
  int run_program(const std::string& script, const std::string& answers, const std::string& limits = "") {
    std::ofstream("script.txt") << script;
    std::ofstream("answers.txt") << answers;
    const std::string command = limits + "LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt " +
                                std::string(LXTA_PROGRAM) + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    read_err();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void read_err() {
    std::ifstream in("err.txt");
    err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string err;
};

TEST_F(LxtaRunTest, OpensLanguageFilesFromItsMenuAndToolbarAndReopensTheLastOneAtTheNextStart) {
  test::write_typ("three.typ", test::three);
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

// The folders' file names that start with `prefix`.
std::vector<std::string> names_in(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
  return names;
}

// Nothing is left beside a language file once it has been read, changed and saved: no journal,
// no new file written beside it.
TEST_F(LxtaRunTest, NothingIsLeftBesideASavedFile) {
  test::write_typ("three.typ", test::three);
  ASSERT_EQ(run_program(test::change_and_save, "three.typ\n"), 0) << err;
  EXPECT_EQ(test::read_typ("three.typ")[0].replacement, "Annuler");
  EXPECT_EQ(names_in(".", "three.typ"), std::vector<std::string>{"three.typ"});
}

// A file in a folder the user cannot write opens and is browsed; its save is refused with one
// message, and nothing is made beside it.
TEST_F(LxtaRunTest, AFileInAFolderTheUserCannotWriteIsBrowsedAndItsSaveRefused) {
  std::filesystem::create_directory("ro");
  test::write_typ("ro/three.typ", test::three);
  std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const int code = lorvane_test::as_ordinary_user([&] { return run_program(test::change_and_save, "ro/three.typ\nOK\nNo\n"); });
  std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
  read_err();
  EXPECT_EQ(code, 0) << err;
  const std::string refused = "MESSAGE caption=\"File Error\" text=\"[exclamation] Error re-creating LangFile: Access "
                              "denied.|The language file was left as it was.\"";
  ASSERT_NE(err.find(refused), std::string::npos) << err;
  EXPECT_EQ(err.find("File Error", err.find(refused) + refused.size()), std::string::npos) << "one message\n" << err;
  EXPECT_EQ(test::read_typ("ro/three.typ"), test::three);
  EXPECT_EQ(names_in("ro", ""), std::vector<std::string>{"three.typ"});
}

// A save beyond the limit on the size of the files the process may write (ulimit -f) fails as on a
// full disk: the message, the earlier file whole and nothing beside it, the changes kept until the
// user chooses to leave them.
TEST_F(LxtaRunTest, ASaveBeyondTheFileSizeLimitFailsAsOnAFullDisk) {
  test::write_typ("three.typ", test::three);
  EXPECT_EQ(run_program(test::change_and_save, "three.typ\nOK\nNo\n", "ulimit -f 8; "), 0) << err;
  EXPECT_NE(err.find("MESSAGE caption=\"File Error\" text=\"[exclamation] Error re-creating LangFile: File System "
                     "Error|The language file was left as it was.\""),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("MESSAGE caption=\"File Changed\""), std::string::npos) << "the changes were kept\n" << err;
  EXPECT_EQ(test::read_typ("three.typ"), test::three);
  EXPECT_EQ(names_in(".", "three.typ"), std::vector<std::string>{"three.typ"});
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
