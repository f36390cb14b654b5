// The program start shared by the suite's programs: the working-directory rule, the data folder
// of an installed program, and a run whose file errors speak the environment's messages.
#include "lx/program_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lx/translator.h"
#include "lx/translator_class.h"
#include "rt/display.h"
#include "rt/errors.h"
#include "rt/headless_display.h"
#include "rt/ini.h"
#include "rt/locale.h"
#include "rt/message.h"
#include "rt/paths.h"
#include "rt/thread.h"
#include "translation_fixture.h"

namespace lx {
namespace {

namespace fs = std::filesystem;

// Each test starts in its own folder (here). XDG_DATA_HOME is moved under it, so the data folders
// are made there. A headless display with no answers writes each message to transcript and takes
// the default button.
class ProgramStart : public test::TranslationTest {
 protected:
  void SetUp() override {
    test::TranslationTest::SetUp();
    here = rt::PATH();
    setenv("XDG_DATA_HOME", (fs::path(here) / "data").c_str(), 1);
    previous_display = rt::set_display(std::make_unique<rt::HeadlessDisplay>(transcript, std::vector<std::string>{}));
  }
  void TearDown() override {
    rt::set_display(std::move(previous_display));
    unsetenv("XDG_DATA_HOME");
    test::TranslationTest::TearDown();
  }

  // Uses key LXTEST5 and the not-found text that the transcript checks expect.
  std::string working_directory() {
    return establish_working_directory("lxtest", "LXTEST5", "Run it from its folder.", rt::ICON::Exclamation);
  }

  std::string here;
  std::ostringstream transcript;
  std::unique_ptr<rt::Display> previous_display;
};

// With XDG_DATA_HOME set, the folder is under it; with it unset, it falls back to
// HOME/.local/share.
TEST_F(ProgramStart, AnInstalledProgramKeepsItsFilesUnderTheDataHome) {
  EXPECT_EQ(data_folder("lxta"), here + "/data/lorvane/lxta");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(data_folder("lxev"), "/home/someone/.local/share/lorvane/lxev");
}

// The test folder is neither the executable's folder nor the data folder, so the first answer is
// false; moving into each of those two folders in turn makes it true.
TEST_F(ProgramStart, HomeIsTheFolderOfTheExecutableOrTheDataFolder) {
  EXPECT_FALSE(started_at_home("lxtest"));
  fs::create_directories(data_folder("lxtest"));
  ASSERT_TRUE(rt::SETPATH(data_folder("lxtest")));
  EXPECT_TRUE(started_at_home("lxtest"));
  ASSERT_TRUE(rt::SETPATH(fs::read_symlink("/proc/self/exe").parent_path().string()));
  EXPECT_TRUE(started_at_home("lxtest"));
}

// The folder is entered with fs::current_path rather than SETPATH, and started_at_home reads it
// back through rt::PATH and native_path; a non-ASCII name must still compare equal.
TEST_F(ProgramStart, AHomeWhoseNameHoldsAccentedLettersIsRecognised) {
  setenv("XDG_DATA_HOME", (fs::path(here) / "données").c_str(), 1);
  fs::create_directories(data_folder("lxtest"));
  fs::current_path(data_folder("lxtest"));
  EXPECT_TRUE(started_at_home("lxtest"));
}

// At home, the folder is recorded under LXTEST5 and returned. Back in the test folder, which is
// not home, the recorded folder is made current and returned, and no message is shown.
TEST_F(ProgramStart, AtHomeTheCurrentDirectoryIsRecordedAndElsewhereTheRecordedOneIsUsed) {
  const std::string home = data_folder("lxtest");
  fs::create_directories(home);
  ASSERT_TRUE(rt::SETPATH(home));
  EXPECT_EQ(working_directory(), home);
  EXPECT_EQ(rt::GETINI("KQ Lorvane V5", "LXTEST5"), home);
  ASSERT_TRUE(rt::SETPATH(here));
  EXPECT_EQ(working_directory(), home);
  EXPECT_EQ(rt::PATH(), home);
  EXPECT_EQ(transcript.str(), "");
}

// An empty record and a folder that is gone both count as none. Each gives one message and leaves
// the current directory as it was. The transcript is cleared on each pass, so each case is checked
// alone.
TEST_F(ProgramStart, WithoutARecordedDirectoryTheUserIsToldAndTheCurrentOneIsUsed) {
  for (const char* recorded : {"", "/no/such/folder"}) {
    transcript.str({});
    rt::PUTINI("KQ Lorvane V5", "LXTEST5", recorded);
    EXPECT_EQ(working_directory(), here) << recorded;
    EXPECT_EQ(rt::PATH(), here);
    EXPECT_EQ(transcript.str(),
              "MESSAGE caption=\"Invalid Working Directory\" text=\"[exclamation] Run it from its folder.\" "
              "choices=\"OK\" answer=\"OK\" (default)\n");
  }
}

// The translation file gives CLAMSG2 a French text. After the environment is applied inside the
// run, the NoFile error must show that text, so its message comes from the environment file.
TEST_F(ProgramStart, FileErrorsSpeakTheRunTimeMessagesOfTheEnvironment) {
  test::write_translation_file("KQLX_.typ", {{"CLAMSG2", "", "Fichier introuvable", "", "String"}});
  char name[] = "lxtest";
  char* argv[] = {name, nullptr};
  std::string shown;
  const int code = run_suite_program("lxtest", 1, argv, [&] {
    GlobalTranslator.INIT(LXTrn, &LXPic, 7);
    apply_environment_settings(LXPic);
    rt::set_error(rt::err::NoFile);
    shown = rt::ERROR();
    GlobalTranslator.KILL();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, "Fichier introuvable");
  EXPECT_EQ(rt::case_setting(), "WINDOWS");
  // Undoes the locale the run applied, so the tests after this one start from the default locale.
  rt::reset_locale();
}

// Thread 2 starts while the ThreadSetup lives: its start hook runs because it is not thread 1, and
// its end hook runs as it ends. The next thread starts after the hooks are removed and records
// nothing. Thread 1 is never set up.
TEST_F(ProgramStart, EachThreadButTheFirstIsSetUpAndEveryThreadEndsItsSetUp) {
  std::vector<std::string> seen;
  char name[] = "lxtest";
  char* argv[] = {name, nullptr};
  run_suite_program("lxtest", 1, argv, [&] {
    {
      ThreadSetup setup([&] { seen.push_back("start " + std::to_string(rt::THREAD())); },
                        [&] { seen.push_back("end " + std::to_string(rt::THREAD())); });
      rt::START([] {});
      // YIELD lets the started thread run to its end before setup goes out of scope and removes
      // the hooks.
      rt::YIELD();
    }
    rt::START([] {});
    rt::YIELD();
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"start 2", "end 2"})) << "thread 1 and threads after it are not set up";
}

TEST_F(ProgramStart, AFailureEscapingTheProgramIsReportedWithStatusTwo) {
  char name[] = "lxtest";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  // The exception escapes the body, so its what() goes to standard error after "lxtest: " and the
  // status is 2.
  const int code = run_suite_program("lxtest", 1, argv, [] { throw std::runtime_error("disk on fire"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "lxtest: disk on fire\n");
  EXPECT_EQ(code, 2);
}

#if __has_include("rt/fltk_display.h")
// A run that would show windows needs the desktop: without one the program says so and ends with
// status 2 before its body starts; a headless run (a robot script, LORVANE_DISPLAY=headless) goes on.
TEST_F(ProgramStart, WithoutADesktopOnlyAHeadlessRunStarts) {
  // The script file must exist for the robot case to run.
  std::ofstream("script.txt") << "# nothing to do\n";
  struct Case {
    const char* display;  // DISPLAY; :65000 has no server
    const char* asked;    // LORVANE_DISPLAY
    const char* robot;    // LORVANE_ROBOT
    bool starts;
  };
  // With DISPLAY unset, DISPLAY unreachable or LORVANE_DISPLAY=fltk, the run needs the desktop and
  // fails. LORVANE_DISPLAY=headless, or a robot script even with an unreachable DISPLAY, skips the
  // check.
  const Case cases[] = {{nullptr, nullptr, nullptr, false},      {":65000", nullptr, nullptr, false},
                        {nullptr, "fltk", nullptr, false},         {nullptr, "headless", nullptr, true},
                        {":65000", nullptr, "script.txt", true}};
  const std::string help =
      "Run it on a desktop, or headless with a script of user actions and a file of answers:\n"
      "    LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt ./run.sh lxtest\n"
      "README.md, \"Running without a screen\", has an example; platform/ui/README.md lists the actions.\n";
  const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  const char* desktop = std::getenv("DISPLAY");
  const std::string kept = desktop ? desktop : "";
  char name[] = "lxtest";
  char* argv[] = {name, nullptr};
  for (const Case& c : cases) {
    set("DISPLAY", c.display);
    set("LORVANE_DISPLAY", c.asked);
    set("LORVANE_ROBOT", c.robot);
    bool started = false;
    testing::internal::CaptureStderr();
    const int code = run_suite_program("lxtest", 1, argv, [&] { started = true; });
    const std::string said = testing::internal::GetCapturedStderr();
    // Mirrors the wording of the message: the quoted name when DISPLAY is set, "is not set"
    // otherwise.
    const std::string where = c.display ? "\"" + std::string(c.display) + "\" cannot be opened" : "is not set";
    EXPECT_EQ(started, c.starts) << said;
    EXPECT_EQ(code, c.starts ? 0 : 2) << said;
    if (!c.starts) {
      EXPECT_EQ(said, "lxtest: there is no display to show its windows on (DISPLAY " + where + ").\n" + help);
    }
  }
  set("DISPLAY", desktop ? kept.c_str() : nullptr);
  set("LORVANE_DISPLAY", "headless");
  set("LORVANE_ROBOT", nullptr);
}
#endif

}  // namespace
}  // namespace lx
