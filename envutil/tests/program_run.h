// LXEV's program body run in the test's process with the robot beside it, on the virtual clock,
// with WIN.INI and the data folder (the working directory) in a folder of the test's own under
// /tmp (short enough for the names the records hold), removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "rt/robot.h"

namespace lxev::test {

class ProgramRun : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs LXEV with the robot's script; the program's exit code.
  int run(std::function<void(rt::Robot&)> script);

  // The test's folder, and the working directory (the program's data folder) in it.
  std::filesystem::path base;
  std::filesystem::path home;
  std::ostringstream transcript;

 private:
  std::string previous_;
};

// Robot steps that give up (RobotError) after a while instead of waiting for good: the frame's
// timer keeps the virtual clock moving, so a wait that can never end would not be reported.
// A window by title or procedure, shown and waiting for input.
rt::Window& window(rt::Robot& robot, std::string_view title_or_procedure);
// The next message box or dialog: checks its caption (or title), answers it and gives its text.
std::string answer(rt::Robot& robot, std::string_view caption, std::string_view with);
// The same for a dialog, giving the choices it offers (its masks).
std::vector<std::string> answer_dialog(rt::Robot& robot, std::string_view title, std::string_view with);
// Closes the splash window and gives the frame.
rt::Window& started_frame(rt::Robot& robot);

}  // namespace lxev::test
