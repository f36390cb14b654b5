// The preferences window through the robot: pages chosen in the tree list, a new user language
// applied with a restart, the processing options saved without one, the dictionary opened or
// created, Cancel and the close box, and the refusal while other windows are open.
#include <gtest/gtest.h>

#include <filesystem>

#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

// The caption that the robot waits for before driving the window.
constexpr const char* Title = "KQ Translation Assistant Setup";

// Returns the field number of the first control with this type and exactly this text, or 0 if
// there is none. Entries are found by texts such as "@s3" as they stand.
int find_control(rt::Window& w, int type, std::string_view text) {
  for (const auto& c : w.controls())
    if (c->type() == type && c->get(rt::PROP::Text) == text) return c->feq();
  return 0;
}

class SetupWindow : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    // A fixed program path makes the saved language file name predictable, as in
    // "/opt/lxsm/fr_LXSM.LTF".
    G::PROGRAMPATH = "/opt/lxsm";
    // Reset so that each test sees only what Setup sets.
    G::RESTART = 0;
  }
  // The default "(none)" is returned only when the key was never written, which the Cancel test
  // relies on.
  static std::string stored(std::string_view key) { return rt::GETINI("Setup", key, "(none)", "LXSM.INI"); }
};

TEST_F(SetupWindow, ANewLanguageWithApplyIsSavedAndClosesTheFrameForARestart) {
  bool frame_closed = false;
  auto program = [&] {
    // Setup runs on its own thread while this one opens an application frame and counts the
    // CloseWindow events its loop receives.
    rt::START(&UT::Setup);
    rt::Window frame("Frame", rt::CREATE::application);
    rt::OPEN(frame);
    while (rt::ACCEPT())
      if (rt::event() == rt::EVENT::CloseWindow) frame_closed = true;
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // The sheet stays hidden until a row of the tree list is picked.
    const int sheet = find_control(w, rt::CREATE::sheet, "");
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_FALSE(w.visible(sheet));
    robot.pick_row(w, 1, 2);  // Language
    EXPECT_TRUE(w.visible(sheet));
    // The group is enabled only while "Other" is chosen: pressing "French" disables it again.
    const int group = find_control(w, rt::CREATE::group, "");
    EXPECT_FALSE(w.enabled(group));
    robot.press(w, find_control(w, rt::CREATE::radio, "Other"));
    EXPECT_TRUE(w.enabled(group));
    robot.press(w, find_control(w, rt::CREATE::radio, "French"));
    EXPECT_FALSE(w.enabled(group));
    robot.press(w, find_control(w, rt::CREATE::check, "&Apply Language Change"));
    // With Apply checked and a different language, OK saves the three keys checked below, sets
    // RESTART and closes the frame.
    robot.press(w, find_control(w, rt::CREATE::button, "OK"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_TRUE(frame_closed);
  EXPECT_EQ(G::RESTART, 1);
  EXPECT_EQ(stored("UserLanguage"), "fra");
  EXPECT_EQ(stored("Locale"), "1036");
  EXPECT_EQ(stored("LxsmLF"), "/opt/lxsm/fr_LXSM.LTF");
}

TEST_F(SetupWindow, OkWithTheSameLanguageSavesTheProcessingOptionsAndDropsTheRestart) {
  // The frame must close exactly once, and the script does that itself, so Setup must not close
  // it.
  int frame_closes = 0;
  auto program = [&] {
    rt::START(&UT::Setup);
    rt::Window frame("Frame", rt::CREATE::application);
    rt::OPEN(frame);
    while (rt::ACCEPT())
      if (rt::event() == rt::EVENT::CloseWindow) ++frame_closes;
  };
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.pick_row(w, 1, 3);  // Processing Options
    robot.type(w, find_control(w, rt::CREATE::entry, "@s3"), "typ");
    // One press clears the option, which the stored "0" below confirms.
    robot.press(w, find_control(w, rt::CREATE::check, "&Extract Hot Keys"));
    robot.pick_row(w, 1, 2);
    // Apply is checked, but the language is still "enu", so OK saves without a restart and RESTART
    // stays 0.
    robot.press(w, find_control(w, rt::CREATE::check, "&Apply Language Change"));
    robot.press(w, find_control(w, rt::CREATE::button, "OK"));
    robot.wait_closed(w);
    robot.close(robot.wait_window("Frame"));  // still open: the user closes it
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_EQ(frame_closes, 1);
  EXPECT_EQ(G::RESTART, 0);
  EXPECT_EQ(stored("LtfExt"), "typ");
  EXPECT_EQ(stored("Hot Keys"), "0");
  EXPECT_EQ(stored("UserLanguage"), "enu");
}

TEST_F(SetupWindow, TheDictionaryIsOpenedOrCreatedAsTheUserAnswers) {
  // The dictionary named by G::DCT is created first, so Existing.ldf is there to be opened.
  const std::string existing = rt::PATH() + "/Existing.ldf";
  G::DCT = existing;
  rt::CREATE(DICTFILE);
  std::vector<test::Shown> shown;
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.pick_row(w, 1, 4);  // Dictionary File
    const int entry = find_control(w, rt::CREATE::entry, "@s255");
    // The browse button is taken to be the control whose field number follows the entry's.
    const int button = entry + 1;
    robot.press(w, button);
    // "No" to creating a file leads to the Open File dialog, where the existing file is chosen.
    test::answer_in_turn(shown, {"No", existing})(robot);
    EXPECT_EQ(robot.value(w, entry), existing);
    robot.press(w, button);
    // "Yes" leads to the Create File dialog, and New.ldf is made under the current directory.
    test::answer_in_turn(shown, {"Yes", rt::PATH() + "/New.ldf"})(robot);
    EXPECT_EQ(robot.value(w, entry), rt::PATH() + "/New.ldf");
    robot.press(w, find_control(w, rt::CREATE::button, "OK"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([] {
                  UT::Setup();
                  rt::CLOSE(DICTFILE);
                },
                script),
            0)
      << transcript.str();
  // Four boxes in turn: question, Open File, question, Create File.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].caption, "Create File");
  EXPECT_EQ(shown[0].text, "[information] Create a new dictioary file?");
  EXPECT_EQ(shown[1].caption, "Open File");
  EXPECT_EQ(shown[3].caption, "Create File");
  EXPECT_TRUE(std::filesystem::exists("New.ldf"));
  EXPECT_EQ(stored("DictFile"), rt::PATH() + "/New.ldf");
}

TEST_F(SetupWindow, CancelAndTheCloseBoxWriteNothingAndDropTheRestart) {
  // The same edits are made, then the window is left by the Cancel button in one round and by the
  // close box in the other.
  for (bool close_box : {false, true}) {
    auto script = [&](rt::Robot& robot) {
      rt::Window& w = robot.wait_window(Title);
      robot.pick_row(w, 1, 3);  // Processing Options
      robot.type(w, find_control(w, rt::CREATE::entry, "@s3"), "typ");
      robot.pick_row(w, 1, 2);  // Language
      robot.press(w, find_control(w, rt::CREATE::radio, "Other"));
      // Types a file name into the entry for the Other language.
      robot.type(w, find_control(w, rt::CREATE::entry, "@s254"), "/tmp/other.ltf");
      robot.press(w, find_control(w, rt::CREATE::check, "&Apply Language Change"));
      if (close_box)
        robot.close(w);
      else
        robot.press(w, find_control(w, rt::CREATE::button, "Cancel"));
      robot.wait_closed(w);
    };
    ASSERT_EQ(run(&UT::Setup, script), 0) << transcript.str();
    // What the controls changed in memory is given back.
    EXPECT_EQ(G::USERLANGUAGE, "enu") << close_box;
    EXPECT_EQ(G::LXSMLF, "/opt/lxsm/en_LXSM.ltf") << close_box;
    EXPECT_EQ(G::LTFEXT, "ltf") << close_box;
    EXPECT_EQ(G::RESTART, 0);
    // "(none)" shows that Setup wrote no LtfExt key at all.
    EXPECT_EQ(stored("LtfExt"), "(none)");
  }
}

TEST_F(SetupWindow, ItRefusesWhileAnotherWindowIsOpen) {
  std::vector<test::Shown> shown;
  auto program = [&] {
    // A second thread keeps a Browse window open, so Setup finds another window active.
    rt::START([] {
      rt::Window browse("Browse");
      rt::OPEN(browse);
      while (rt::ACCEPT()) {
      }
    });
    // Lets the Browse thread run and open its window before Setup is called.
    rt::YIELD();
    UT::Setup();
    // Posts CloseWindow so the Browse loop ends and run can return.
    rt::POST(rt::EVENT::CloseWindow, 0, 3);
  };
  // One "OK" answers the refusal, the only box expected.
  ASSERT_EQ(run(program, test::answer_in_turn(shown, {"OK"})), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Other Windows Open");
  EXPECT_EQ(shown[0].text, "[information] Please close all other active windows before calling this procedure");
}

}  // namespace
}  // namespace lxsm
