// The field highlighter on a window of LxSmP, used through the robot: the captions and pictures
// it replaces, the colours of required and selected controls, the frame around the focused
// control, its colours from the INI file, the replacement texts of a new thread, and its debug
// lines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lxsm_test.h"
#include "lxsmf/library_window.h"
#include "lxsmp/field_highlighter.h"
#include "lxsmp/processes.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

// The values follow the order of the window_.add calls in Sample, and the tests use them as
// control numbers.
enum Field : int { INSERT = 1, PLAIN_INSERT, LOWER_INSERT, DATE, REQUIRED, DISABLED, STRING, CHECK, BUTTON };

constexpr long RequiredBG = 8421631;
constexpr long RequiredSelectedBG = 3462910;
constexpr long SelectedBG = 65535;

class Sample : public LibraryWindow {
 public:
  // The three Insert buttons differ only in "&" and case, so the tests show that only the exact
  // caption "&Insert" is replaced.
  explicit Sample(int extra_buttons = 0) : LibraryWindow(LXSMP::frame(), "Sample", window_) {
    window_.add(rt::CREATE::button, "&Insert");
    window_.add(rt::CREATE::button, "Insert");
    window_.add(rt::CREATE::button, "&insert");
    window_.add(rt::CREATE::entry, "@d17", rt::USE(date_));
    window_.add(rt::CREATE::entry, "@s20", rt::USE(name_));
    window_.add(rt::CREATE::entry, "@s20", rt::USE(other_));
    window_.add(rt::CREATE::string, "Last Name");
    window_.add(rt::CREATE::check, "Last Name", rt::USE(flag_));
    window_.add(rt::CREATE::button, "&Go");
    // DISABLED is both required and disabled. By default it gets the required colour, but the
    // RequiredDisabledBG INI entry can give it its own.
    window_[REQUIRED].set(rt::PROP::Req, 1);
    window_[DISABLED].set(rt::PROP::Req, 1);
    window_[DISABLED].set(rt::PROP::Disable, 1);
    // Each control is at x 10 and y 10 + 14 * feq, 60 wide and 12 high. The expected frame is 1
    // left, 1 up, 63 wide and 15 high: for REQUIRED (5), y 80 gives a frame at y 79.
    for (int feq = 1; feq <= BUTTON; ++feq) rt::SETPOSITION(window_, feq, 10, 10 + 14 * feq, 60, 12);
    // Extra buttons come after BUTTON and are not positioned.
    for (int i = 0; i < extra_buttons; ++i) window_.add(rt::CREATE::button, "&Insert");
  }

 protected:
  void SetupObjects() override {
    // Initialised with "lxsmp", the name of the INI file the colour test writes to before the
    // window opens.
    highlighter_.INIT("lxsmp");
    AddItem(highlighter_);
  }

 private:
  rt::Window window_{"Sample"};
  rt::text<10> date_;
  rt::text<20> name_;
  rt::text<20> other_;
  long flag_ = 0;
  kqSelect highlighter_;
};

// The frame control the highlighter drew, or null.
const rt::Control* frame_of(const rt::Window& w) {
  // Sample adds no box of its own, so the first visible box is the highlighter's frame.
  for (const auto& c : w.controls())
    if (c->type() == rt::CREATE::box && !c->hidden()) return c.get();
  return nullptr;
}

class FieldHighlighter : public test::SourceManagerTest {};

TEST_F(FieldHighlighter, ReplacesTheStandardCaptionsAndPicturesOnlyWhereTheyMatch) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample");
    EXPECT_EQ(w[INSERT].get(rt::PROP::Text), "&Add");
    EXPECT_EQ(w[PLAIN_INSERT].get(rt::PROP::Text), "Insert");
    EXPECT_EQ(w[LOWER_INSERT].get(rt::PROP::Text), "&insert");
    EXPECT_EQ(w[DATE].get(rt::PROP::Text), "@d7");
    EXPECT_EQ(w[STRING].get(rt::PROP::Text), "&Surname:");
    EXPECT_EQ(w[CHECK].get(rt::PROP::Text), "Last Name");  // check boxes are not in the type table
    robot.close(w);
  };
  ASSERT_EQ(run([] { Sample().Run(); }, script), 0) << transcript.str();
}

TEST_F(FieldHighlighter, ColoursRequiredAndSelectedControlsAndFramesTheFocusedOne) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample");
    EXPECT_EQ(w[REQUIRED].get_number(rt::PROP::Color), RequiredBG);
    EXPECT_EQ(w[DISABLED].get_number(rt::PROP::Color), RequiredBG);
    EXPECT_EQ(w[DATE].get(rt::PROP::Color), "");

    robot.focus(w, REQUIRED);
    EXPECT_EQ(w[REQUIRED].get_number(rt::PROP::Color), RequiredSelectedBG);
    const rt::Control* box = frame_of(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_number(rt::PROP::Color), RequiredBG);  // BoxColorRequired
    EXPECT_EQ(box->get_number(rt::PROP::Xpos), 9);
    EXPECT_EQ(box->get_number(rt::PROP::Ypos), 10 + 14 * REQUIRED - 1);
    EXPECT_EQ(box->get_number(rt::PROP::Width), 63);
    EXPECT_EQ(box->get_number(rt::PROP::Height), 15);
    EXPECT_EQ(box->get_number(rt::PROP::LineWidth), 2);

    robot.focus(w, REQUIRED);  // selected again: the colour it goes back to stays
    robot.focus(w, DATE);
    EXPECT_EQ(w[REQUIRED].get_number(rt::PROP::Color), RequiredBG);
    EXPECT_EQ(w[DATE].get_number(rt::PROP::Color), SelectedBG);
    EXPECT_EQ(frame_of(w)->get_number(rt::PROP::Color), 8421504);  // BoxColor

    robot.focus(w, BUTTON);
    EXPECT_EQ(w[DATE].get(rt::PROP::Color), "");  // its own colour again
    EXPECT_EQ(w[BUTTON].get(rt::PROP::Color), "");
    EXPECT_EQ(frame_of(w)->get_number(rt::PROP::Ypos), 10 + 14 * BUTTON - 1);
    robot.close(w);
  };
  ASSERT_EQ(run([] { Sample().Run(); }, script), 0) << transcript.str();
}

TEST_F(FieldHighlighter, ColoursComeFromTheIniFileForEveryWindowAtItsNextSelection) {
  // Written before the run. The window's first look already shows the disabled colour, and the
  // selected colour appears at the first focus.
  rt::PUTINI("kqSelect", "SelectedBG", "255", "lxsmp.INI");
  rt::PUTINI("kqSelect", "RequiredDisabledBG", "123", "lxsmp.INI");
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample");
    EXPECT_EQ(w[DISABLED].get_number(rt::PROP::Color), 123);
    robot.focus(w, DATE);
    EXPECT_EQ(w[DATE].get_number(rt::PROP::Color), 255);
    robot.close(w);
  };
  ASSERT_EQ(run([] { Sample().Run(); }, script), 0) << transcript.str();
}

TEST_F(FieldHighlighter, AWindowOfManyControlsIsMarkedUpTo499Controls) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample");
    EXPECT_EQ(w[499].get(rt::PROP::Text), "&Add");
    EXPECT_EQ(w[500].get(rt::PROP::Text), "&Insert");
    robot.close(w);
  };
  // 520 - 9 = 511 extra buttons take the last control to feq 520. Control 499 is replaced and
  // control 500 keeps "&Insert".
  ASSERT_EQ(run([] { Sample(520 - BUTTON).Run(); }, script), 0) << transcript.str();
}

TEST_F(FieldHighlighter, ANewThreadGetsThreadOnesReplacementsAndEachIsReported) {
  // The debug lines go to debug.txt while the variable is set.
  setenv("LORVANE_DEBUG", "debug.txt", 1);
  std::size_t on_new_thread = 0;
  std::size_t thread_1 = 0;
  auto program = [&] {
    kqSelect loading_thread;  // as LxSmP makes one on the thread that loads it
    rt::START([&] { on_new_thread = kqSelect_thread_replacements().RECORDS(); });
    // Lets the started thread read its replacement count before thread 1 reads its own.
    rt::YIELD();
    thread_1 = kqSelect_thread_replacements().RECORDS();
    Sample().Run();
  };
  auto script = [](rt::Robot& robot) { robot.close(robot.wait_window("Sample")); };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  unsetenv("LORVANE_DEBUG");
  EXPECT_EQ(thread_1, 7u);
  EXPECT_EQ(on_new_thread, 7u);
  EXPECT_NE(test::file_text("debug.txt").find("`Props-Found: &Insert Replacement: &Add Records: 7 Thread: 1\n"),
            std::string::npos)
      << test::file_text("debug.txt");
}

}  // namespace
}  // namespace lxsm
