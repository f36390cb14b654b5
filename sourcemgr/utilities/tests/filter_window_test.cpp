// LxSmU's filter window: the suite's window under the library's references, its text given on
// OK and its place kept in the library's INI file.
#include <gtest/gtest.h>

#include "lx/filter_window.h"
#include "lxsm_test.h"
#include "lxsmu/utilities.h"
#include "rt/ini.h"

namespace lxsm {
namespace {

class FilterWindow : public test::SourceManagerTest {};

TEST_F(FilterWindow, TheTextTypedComesBackOnOkAndTheWindowKeepsItsPlace) {
  rt::text<20> filter("ABC");
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Filter");
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_EQ(robot.value(w, lx::UT::filter_window::L_FILTER), "");
    robot.type(w, lx::UT::filter_window::L_FILTER, "projects of 2024");
    robot.resize(w, 300, w.get_number(rt::PROP::Height));
    robot.press(w, lx::UT::filter_window::OKBUTTON);
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([&] { UT::FilterWindow(rt::USE(filter)); }, script), 0) << transcript.str();
  EXPECT_EQ(filter, "projects of 2024");
  EXPECT_EQ(rt::GETINI("UT:FilterWindow", "Width", "", "lxsmu.INI"), "300");
}

}  // namespace
}  // namespace lxsm
