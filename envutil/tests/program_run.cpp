/*
 * Sets up each ProgramRun test's own temporary folder and environment variables, and tears them
 * down afterwards. Also gives robot-script helpers: running LXEV, answering a dialog while keeping
 * its choices, and reaching the main frame past the splash window.
 */
#include "program_run.h"

#include <unistd.h>

#include "lx/program_start.h"
#include "lxev/globals.h"
#include "lxev/program.h"
#include "rt/locale.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxev::test {

namespace fs = std::filesystem;

void ProgramRun::SetUp() {
  previous_ = rt::PATH();
  std::string pattern = "/tmp/lxev-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the name of the folder it
  // created.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  base = pattern;
  setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
  setenv("LORVANE_WININI", (base / "win.ini").c_str(), 1);
  home = lx::data_folder("lxev");
  fs::create_directories(home);
  ASSERT_TRUE(rt::SETPATH(home.string()));
  Pref::Locale = 0;
}

void ProgramRun::TearDown() {
  // Undoes SetUp: the path saved in previous_ comes back, the two variables are dropped, and the
  // whole folder is removed.
  rt::reset_locale();
  rt::SETPATH(previous_);
  unsetenv("XDG_DATA_HOME");
  unsetenv("LORVANE_WININI");
  fs::remove_all(base);
}

int ProgramRun::run(std::function<void(rt::Robot&)> script) {
  return rt::run_with_robot(LXEV, std::move(script), transcript);
}

std::vector<std::string> answer_dialog(rt::Robot& robot, std::string_view title, std::string_view with) {
  // The choices are copied before the answer is given, while the dialog is still pending.
  const std::vector<std::string> choices = rt::test_waits::pending(title).choices;
  robot.answer(with);
  return choices;
}

rt::Window& started_frame(rt::Robot& robot) {
  robot.close(window(robot, "Splash"));
  return window(robot, "Main");
}

}  // namespace lxev::test
