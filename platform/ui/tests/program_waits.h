// Waits for tests: robot steps for tests that run a whole program, which give up (RobotError)
// after 30 seconds on the scheduler's clock instead of waiting for good (a frame's timer keeps the
// virtual clock moving, and a wait that can never end would never be reported as a deadlock);
// waits for a condition on that clock, and for files other processes write. Each waits for what
// it names and gives up after a bound: none is a pause.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "rt/headless_display.h"
#include "rt/robot.h"

namespace rt::test_waits {

inline constexpr int give_up_after = 3000;  // hundredths of a second, on the scheduler's clock

// On a thread of a running program: waits until done() holds; false when it does not within
// `hundredths` on the scheduler's clock.
bool wait_for(const std::function<bool()>& done, int hundredths = give_up_after);
// On a thread of a running program on the virtual clock: this thread lets the program (its
// timers, its other threads) run for this long on that clock; no real time passes meanwhile.
void let_clock_run(int hundredths);
// Outside a running program too: waits until done() holds, woken by each change the file system
// reports in `folder` (a file another process makes or writes); false after `seconds`.
bool wait_for_change(const std::filesystem::path& folder, const std::function<bool()>& done, int seconds = 30);

// A window by title or procedure, shown and waiting for input.
Window& window(Robot& robot, std::string_view title_or_procedure);
// The next message box or dialog, once its caption (or dialog title) is checked to be `caption`.
const PendingModal& pending(std::string_view caption);
// Answers the next box or dialog after checking its caption; gives its text.
std::string answer(Robot& robot, std::string_view caption, std::string_view with);

}  // namespace rt::test_waits
