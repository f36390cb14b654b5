// The language-code selection window as a lookup calls it: a code chosen by typing its first
// letter, and Close.
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"

namespace lxsm {
namespace {

// The window's list, its Select and its Close, in the order they are declared.
constexpr int list = 1;
constexpr int select_button = 2;
constexpr int close_button = 5;

class SelectCodesTest : public test::SourceManagerTest {
 protected:
  // The window run for the select request; the response and the code left in the CODES buffer.
  void select(std::function<void(rt::Robot&, rt::Window&)> user) {
    ASSERT_EQ(run(
                  [this] {
                    fw::GLOBALREQUEST() = fw::Request::Select;
                    PRO::SelectCodes();
                    response = fw::GLOBALRESPONSE();
                    code = CODES->CODEX.str();
                  },
                  [&user](rt::Robot& robot) { user(robot, robot.wait_window("Browse the Codes File")); }),
              0)
        << transcript.str();
  }
  int response = 0;
  std::string code;
};

TEST_F(SelectCodesTest, ALetterTypedFindsTheFirstCodeBeginningWithIt) {
  G::COD = "Codes.tps";
  test::write_codes({"eng", "deu", "fra", "enu"});
  select([](rt::Robot& robot, rt::Window& w) {
    robot.press_key(w, list, fw::key_of_char('f'));
  EXPECT_EQ(test::overlapping_controls(w), "");
    robot.press(w, select_button);
  });
  EXPECT_EQ(response, fw::Response::Completed);
  EXPECT_EQ(code, "fra");
}

TEST_F(SelectCodesTest, CloseOnAnEmptyFileCancels) {
  G::COD = "Codes.tps";
  test::write_codes({});
  select([](rt::Robot& robot, rt::Window& w) {
    EXPECT_EQ(robot.list(w, list).rows(), 0);
    robot.press(w, close_button);
  });
  EXPECT_EQ(response, fw::Response::Cancelled);
}

}  // namespace
}  // namespace lxsm
