#include "program_run.h"

#include <unistd.h>

#include "lx/program_start.h"
#include "lxev/globals.h"
#include "lxev/program.h"
#include "rt/accept.h"
#include "rt/display.h"
#include "rt/headless_display.h"
#include "rt/locale.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxev::test {

namespace fs = std::filesystem;

void ProgramRun::SetUp() {
  previous_ = rt::PATH();
  std::string pattern = "/tmp/lxev-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  base = pattern;
  setenv("XDG_DATA_HOME", (base / "data").c_str(), 1);
  setenv("LORVANE_WININI", (base / "win.ini").c_str(), 1);
  home = lx::data_folder("lxev");
  fs::create_directories(home);
  ASSERT_TRUE(rt::SETPATH(home.string()));
  Pref::Locale = 0;
  rt::set_virtual_clock(true);
}

void ProgramRun::TearDown() {
  rt::set_virtual_clock(false);
  rt::reset_locale();
  rt::SETPATH(previous_);
  unsetenv("XDG_DATA_HOME");
  unsetenv("LORVANE_WININI");
  fs::remove_all(base);
}

int ProgramRun::run(std::function<void(rt::Robot&)> script) {
  return rt::run_with_robot(LXEV, std::move(script), transcript);
}

namespace {

constexpr int give_up_after = 3000;  // hundredths of a second, on the virtual clock

template <class Found>
auto poll(Found found, const std::string& what) {
  for (int waited = 0; waited < give_up_after; waited += 5) {
    if (auto* result = found()) return result;
    rt::sleep_for_hundredths(5);
  }
  throw rt::RobotError("gave up waiting for " + what);
}

const rt::PendingModal& pending(std::string_view caption) {
  auto& display = dynamic_cast<rt::HeadlessDisplay&>(rt::display());
  const rt::PendingModal* modal =
      poll([&] { return display.pending_modal(); }, "a box or dialog \"" + std::string(caption) + "\"");
  if (modal->caption != caption)
    throw rt::RobotError("the box \"" + modal->caption + "\" (" + modal->text + ") came instead of \"" +
                         std::string(caption) + "\"");
  return *modal;
}

}  // namespace

rt::Window& window(rt::Robot& robot, std::string_view name) {
  rt::Window* w = poll(
      [&]() -> rt::Window* {
        rt::Window* found = nullptr;
        for (rt::Window* each : rt::open_windows())
          if ((each->get(rt::PROP::Text) == name || each->procedure() == name) && each->accepting() &&
              each->get_number(rt::PROP::Hide) == 0)
            found = each;
        return found;
      },
      "the window " + std::string(name));
  return robot.wait_window(w->procedure().empty() ? w->get(rt::PROP::Text) : w->procedure());
}

std::string answer(rt::Robot& robot, std::string_view caption, std::string_view with) {
  const std::string text = pending(caption).text;
  robot.answer(with);
  return text;
}

std::vector<std::string> answer_dialog(rt::Robot& robot, std::string_view title, std::string_view with) {
  const std::vector<std::string> choices = pending(title).choices;
  robot.answer(with);
  return choices;
}

rt::Window& started_frame(rt::Robot& robot) {
  robot.close(window(robot, "Splash"));
  return window(robot, "Main");
}

}  // namespace lxev::test
