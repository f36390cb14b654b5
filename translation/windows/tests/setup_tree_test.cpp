// The preferences windows' navigation tree through the robot: its rows and levels, the sheet
// hidden until a row is chosen, each row's tab brought forward, a row without a tab hiding the
// sheet again, and the window's own step after each choice.
#include "lx/setup_tree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "rt/list_control.h"
#include "rt/robot.h"
#include "rt/window.h"
#include "translation_fixture.h"

namespace lx {
namespace {

enum Field : int { LIST = 1, SHEET, FIRSTTAB, FIRSTTEXT, SECONDTAB, SECONDTEXT };

constexpr SetupTree::Row rows[] = {{"Setup", 0}, {"Language", FIRSTTAB}, {"Dictionary", SECONDTAB}};

class SetupTreeTest : public test::TranslationTest {};

TEST_F(SetupTreeTest, EachRowBringsItsTabForwardAndARowWithoutOneHidesTheSheet) {
  int choices = 0;
  std::ostringstream transcript;
  auto program = [&] {
    rt::Window w("Preferences");
    SetupTree tree(rows, [&] { ++choices; });
    w.add(rt::CREATE::list);
    w.add(rt::CREATE::sheet);
    w.add(rt::CREATE::string, "First page", w.add(rt::CREATE::tab, "First", SHEET));
    w.add(rt::CREATE::string, "Second page", w.add(rt::CREATE::tab, "Second", SHEET));
    tree.Attach(w, LIST, SHEET);
    fw::WindowManager manager;
    manager.Win = &w;
    manager.AddItem(tree);
    manager.Init();
    manager.Open();
    tree.Fill();
    manager.Ask();
    manager.Kill();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Preferences");
    const rt::ListView tree(w[LIST]);
    ASSERT_EQ(tree.rows(), 3);
    EXPECT_EQ(tree.cell(1, 1), "Setup");
    EXPECT_EQ(tree.level(1, 1), 1);
    EXPECT_EQ(tree.cell(3, 1), "Dictionary");
    EXPECT_EQ(tree.level(3, 1), 2);
    EXPECT_FALSE(w.visible(SHEET));
    robot.pick_row(w, LIST, 3);
    EXPECT_TRUE(w.visible(SECONDTEXT));
    EXPECT_FALSE(w.visible(FIRSTTEXT));
    robot.pick_row(w, LIST, 2);
    EXPECT_TRUE(w.visible(FIRSTTEXT));
    robot.pick_row(w, LIST, 1);
    EXPECT_FALSE(w.visible(SHEET));
    EXPECT_EQ(choices, 3);
    robot.close(w);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
}

}  // namespace
}  // namespace lx
