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

#include "program_waits.h"
#include "rt/robot.h"
#include "rt/thread.h"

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
  const rt::VirtualClock clock_;
};

// Robot steps that give up after a while (program_waits.h).
using rt::test_waits::answer;
using rt::test_waits::window;
// Answers the next dialog after checking its title; gives the choices it offers (its masks).
std::vector<std::string> answer_dialog(rt::Robot& robot, std::string_view title, std::string_view with);
// Closes the splash window and gives the frame.
rt::Window& started_frame(rt::Robot& robot);

}  // namespace lxev::test
