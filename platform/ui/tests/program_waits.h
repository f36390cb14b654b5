// Robot steps for tests that run a whole program: they give up (RobotError) after 30 seconds on
// the virtual clock instead of waiting for good, since a frame's timer keeps the clock moving and
// a wait that can never end would never be reported as a deadlock.
#pragma once

#include <string>
#include <string_view>

#include "rt/headless_display.h"
#include "rt/robot.h"

namespace rt::test_waits {

// A window by title or procedure, shown and waiting for input.
Window& window(Robot& robot, std::string_view title_or_procedure);
// The next message box or dialog, once its caption (or dialog title) is checked to be `caption`.
const PendingModal& pending(std::string_view caption);
// Answers the next box or dialog after checking its caption; gives its text.
std::string answer(Robot& robot, std::string_view caption, std::string_view with);

}  // namespace rt::test_waits
