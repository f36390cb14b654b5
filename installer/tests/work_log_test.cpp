// The version-log window used through the robot, as a person would.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "installation.h"
#include "kqinstall/work_log.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace kq {
namespace {

using namespace worklog;
using testing::read_file;
using testing::write_file;

// A version line as the window writes it, without its date, time and note.
std::string active_line(const std::string& version, const std::string& build) {
  // With a four-character version and build the line is 41 characters long: 20 for the padded
  // name, 8 for "EQUATE('", 4+2+4 for version, gap and build, and the closing "') ". That is why
  // the tests compare substr(0, 41).
  return "Version             EQUATE('" + version + "  " + build + "') ";
}
// Prepends "!" and drops the character at index 7, which is the first blank after "Version", so
// the line keeps its length as an in-place rewrite would.
std::string commented(const std::string& line) { return "!" + line.substr(0, 7) + line.substr(8); }

class WorkLogTest : public ::testing::Test {
 protected:
  // Each test gets its own folder named after it and works inside it, so Version.kqi and the
  // relative .\KQCL60.ini land there. remove_all first clears what an earlier run left.
  void SetUp() override {
    folder_ = std::filesystem::absolute(
        std::string("worklog-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // The previous directory is restored before the folder is removed, so the folder is no longer
    // the working directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Runs the window with a robot script; returns the program's exit code.
  int run(const std::function<void(rt::Robot&, rt::Window&)>& script) {
    // The script runs after the "WorkLog" window appears, and run then waits for that window to
    // close. Every script must therefore end the window itself, unless the window closes on its
    // own.
    return rt::run_with_robot(WorkLog,
                              [&](rt::Robot& robot) {
                                rt::Window& w = robot.wait_window("WorkLog");
                                script(robot, w);
                                robot.wait_closed(w);
                              },
                              transcript_);
  }

  // Splits on '\n' only, so lines of a "\r\n" file keep a trailing '\r', which the expectations
  // add back.
  static std::vector<std::string> lines(const std::string& file = "Version.kqi") {
    std::vector<std::string> out;
    std::istringstream in(read_file(file));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  static std::string setting(const std::string& section, const std::string& key) {
    // A missing key reads as "<absent>", so it cannot be mistaken for an empty value.
    return rt::GETINI(section, key, "<absent>", ".\\KQCL60.ini");
  }

  std::ostringstream transcript_;
  std::filesystem::path folder_, previous_;
};

TEST_F(WorkLogTest, NewFileGetsVersionOneBuildOneOnOk) {
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              EXPECT_EQ(robot.value(w, VER_VER), "1.00");
              EXPECT_EQ(robot.value(w, VER_BUILD), "0001");
              // Status bar fields: 1 holds the version and build, 2 the file name, 3 the increment
              // mode.
              EXPECT_EQ(w.get(rt::PROP::StatusText, 1), "1.00 0001");
              EXPECT_EQ(w.get(rt::PROP::StatusText, 2), "Version.kqi");
              EXPECT_EQ(w.get(rt::PROP::StatusText, 3), "Auto");
              EXPECT_EQ(w[VERSION].get(rt::PROP::Text), "Version: 1.60  0001");
              EXPECT_EQ(w[PATHSTR].get(rt::PROP::Text), rt::PATH());
              robot.type(w, VER_NOTE, "first build");
              robot.press(w, OKBUTTON);
            }),
            0);
  const auto written = lines();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].substr(0, 41), active_line("1.00", "0001"));
  // After the 41 characters come " ! ", a 13-character date and time such as "01/02/26 0900", then
  // " -- " at 57 and the note from 61.
  EXPECT_EQ(written[0].substr(41, 3), " ! ");
  EXPECT_EQ(written[0].substr(57, 4), " -- ");
  EXPECT_EQ(written[0].substr(61), "first build");
  // OK stores the file name and both switches in the INI file.
  EXPECT_EQ(setting("Name", "FileName"), "Version.kqi");
  EXPECT_EQ(setting("Status", "On"), "1");
  EXPECT_EQ(setting("Status", "Auto Increment"), "1");
}

TEST_F(WorkLogTest, TypedVersionAndBuildAreWrittenInTheirWidths) {
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              robot.type(w, VER_VER, "abc");
              // Letters are refused, so the field ends empty.
              EXPECT_EQ(robot.value(w, VER_VER), "");
              robot.type(w, VER_VER, "2.5");
              robot.type(w, VER_BUILD, "12");
              // "2.5" is shown as "2.50" and "12" as "0012".
              EXPECT_EQ(w.get(rt::PROP::StatusText, 1), "2.50 0012");
              robot.press(w, OKBUTTON);
            }),
            0);
  EXPECT_EQ(lines().at(0).substr(0, 41), active_line("2.50", "0012"));
}

TEST_F(WorkLogTest, WideVersionsAndTheLastBuildKeepTheirDigits) {
  // With auto increment on by default, build 9999 is not increased.
  write_file("Version.kqi", "Version             EQUATE('1.00  9999')\n");
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              EXPECT_EQ(robot.value(w, VER_BUILD), "9999");
              robot.type(w, VER_VER, "12.5");
              EXPECT_EQ(w.get(rt::PROP::StatusText, 1), "12.50 9999");
              robot.press(w, OKBUTTON);
            }),
            0);
  // The five-character "12.50" takes one of the two gap blanks, so the line still fits in 41
  // characters. Index 1 is the new line below the existing one.
  EXPECT_EQ(lines().at(1).substr(0, 41), "Version             EQUATE('12.50 9999') ");
}

TEST_F(WorkLogTest, CancelOnANewFileWritesNoLine) {
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) { robot.press(w, CANCELBUTTON); }), 0);
  EXPECT_TRUE(lines().empty());
}

class EarlierLinesTest : public WorkLogTest {
 protected:
  // Two commented lines and an active last one, all ending in "\r\n".
  void SetUp() override {
    WorkLogTest::SetUp();
    first_ = commented(active_line("1.00", "0001")) + " ! 01/02/26 0900 -- one";
    second_ = commented(active_line("1.00", "0002")) + " ! 01/03/26 0900 -- two";
    third_ = active_line("1.10", "0003") + " ! 01/04/26 0900 -- three";
    write_file("Version.kqi", first_ + "\r\n" + second_ + "\r\n" + third_ + "\r\n");
  }
  std::string first_, second_, third_;
};

TEST_F(EarlierLinesTest, OkAddsTheNextBuildBelowCommentedLines) {
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              // While the window is open, the last active line is already commented in the file.
              EXPECT_EQ(lines().at(2).substr(0, 8), "!Version");
              // The field shows "4" unpadded while the status bar shows "0004".
              EXPECT_EQ(robot.value(w, VER_BUILD), "4");
              EXPECT_EQ(w.get(rt::PROP::StatusText, 1), "1.10 0004");
              robot.press(w, OKBUTTON);
            }),
            0);
  const auto written = lines();
  ASSERT_EQ(written.size(), 4u);
  // Earlier lines keep their "\r\n", and the new line reuses it.
  EXPECT_EQ(written[0], first_ + "\r");
  EXPECT_EQ(written[1], second_ + "\r");
  EXPECT_EQ(written[2], commented(third_) + "\r");
  EXPECT_EQ(written[3].substr(0, 41), active_line("1.10", "0004"));
}

TEST_F(EarlierLinesTest, CancelAndTheCloseBoxMakeTheLastLineActiveAgain) {
  for (const bool close_box : {false, true}) {
    EXPECT_EQ(run([close_box](rt::Robot& robot, rt::Window& w) {
                // Either way the commented last line is restored and nothing is added.
                close_box ? robot.close(w) : robot.press(w, CANCELBUTTON);
              }),
              0);
    const auto written = lines();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1], second_ + "\r");
    EXPECT_EQ(written[2], third_ + "\r") << (close_box ? "close box" : "Cancel");
  }
}

TEST_F(EarlierLinesTest, WithoutAutoIncrementTheBuildStays) {
  rt::PUTINI("Status", "Auto Increment", "0", ".\\KQCL60.ini");
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              // Without auto increment the build stays at the last line's 0003, and the new line
              // repeats it.
              EXPECT_EQ(robot.value(w, VER_BUILD), "0003");
              EXPECT_EQ(w.get(rt::PROP::StatusText, 3), "Manual");
              robot.press(w, OKBUTTON);
            }),
            0);
  EXPECT_EQ(lines().at(3).substr(0, 41), active_line("1.10", "0003"));
  EXPECT_EQ(setting("Status", "Auto Increment"), "0");
}

TEST_F(EarlierLinesTest, AChangedFileNameTakesTheNewLine) {
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              robot.type(w, FILENAME, "Other.kqi");
              robot.press(w, OKBUTTON);
            }),
            0);
  EXPECT_EQ(setting("Name", "FileName"), "Other.kqi");
  const auto other = lines("Other.kqi");
  ASSERT_EQ(other.size(), 1u);
  // The new line goes to the new file, while the old file's last line stays commented, unlike
  // after Cancel.
  EXPECT_EQ(other[0].substr(0, 41), active_line("1.10", "0004"));
  EXPECT_EQ(lines().at(2), commented(third_) + "\r");
}

TEST_F(EarlierLinesTest, UpdatesOffClosesByItselfAfterThreeTicks) {
  rt::PUTINI("Status", "On", "0", ".\\KQCL60.ini");
  // No script step closes the window here, so the three-tick timer must close it; the virtual
  // clock lets the ticks pass at once.
  const rt::VirtualClock clock;  // the three one-second ticks pass at once
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              EXPECT_FALSE(w.enabled(VER_NOTE));
              EXPECT_FALSE(w.enabled(FILENAME));
              EXPECT_FALSE(w.enabled(OKBUTTON));
              EXPECT_TRUE(w.enabled(ONOFF));
              EXPECT_EQ(robot.value(w, VER_NOTE), "Update is turned off");
            }),
            0);
  const auto written = lines();
  ASSERT_EQ(written.size(), 3u);
  // The window closing by itself leaves the last line active.
  EXPECT_EQ(written[2], third_ + "\r");
}

TEST_F(EarlierLinesTest, TickingEnableUpdatesInTimeKeepsTheWindowOpen) {
  rt::PUTINI("Status", "On", "0", ".\\KQCL60.ini");
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              // Turning updates on clears the note and sets the timer to 0, which stops the
              // countdown. The On setting is saved as 1.
              robot.press(w, ONOFF);
              EXPECT_TRUE(w.enabled(VER_NOTE));
              EXPECT_EQ(robot.value(w, VER_NOTE), "");
              EXPECT_EQ(w.get_number(rt::PROP::Timer), 0);
              robot.type(w, VER_NOTE, "back on");
              robot.press(w, OKBUTTON);
            }),
            0);
  EXPECT_EQ(lines().size(), 4u);
  EXPECT_EQ(lines().at(3).substr(61), "back on");
  EXPECT_EQ(setting("Status", "On"), "1");
}

TEST_F(WorkLogTest, ShortAndBlankLinesAreNeverRewrittenBeyondTheirLength) {
  // A short first line and a blank line come before the active one.
  write_file("Version.kqi", "x\n\n" + active_line("1.00", "0007") + "\n");
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) { robot.press(w, OKBUTTON); }), 0);
  const auto written = lines();
  ASSERT_EQ(written.size(), 4u);
  // "x" is rewritten only as "!", and the blank line is left empty; the file's "\n" ending is
  // kept.
  EXPECT_EQ(written[0], "!");
  EXPECT_EQ(written[1], "");
  EXPECT_EQ(written[2], commented(active_line("1.00", "0007")));
  EXPECT_EQ(written[3].substr(0, 41), active_line("1.00", "0008"));
}

TEST_F(WorkLogTest, TabsSwitchWithNextAndBack) {
  EXPECT_EQ(run([](rt::Robot& robot, rt::Window& w) {
              // NEXT and BACK switch the selected tab of SHEET1.
              robot.press(w, NEXT);
              EXPECT_EQ(w[SHEET1].get_number(rt::PROP::Selected), TAB2);
              robot.press(w, BACK);
              EXPECT_EQ(w[SHEET1].get_number(rt::PROP::Selected), TAB1);
              robot.press(w, CANCELBUTTON);
            }),
            0);
}


}  // namespace
}  // namespace kq
