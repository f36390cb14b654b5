// The frame's help commands: Contents, Search for Help On... and How to Use Help each hand the
// program's help file to the desktop's opener.
#include "lx/frame_bars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw/window_manager.h"
#include "program_waits.h"
#include "rt/paths.h"
#include "rt/robot.h"
#include "rt/system_target.h"
#include "rt/window.h"
#include "translation_fixture.h"

namespace lx {
namespace {

namespace fs = std::filesystem;

// The items after the menu bar (-1) and the menu (-2).
enum Field : int { CONTENTS = -3, SEARCH = -4, HOWTOUSE = -5 };

// add_bar_controls creates these rows in order, so Contents, Search and How to Use get the field
// numbers CONTENTS, SEARCH and HOWTOUSE only while the rows stay in this order.
constexpr BarControl help_menu[] = {{rt::CREATE::menubar, ""},
                                    {rt::CREATE::menu, "&Help"},
                                    {rt::CREATE::item, "&Contents"},
                                    {rt::CREATE::item, "&Search for Help On..."},
                                    {rt::CREATE::item, "&How to Use Help"}};

class FrameBars : public test::TranslationTest {};

TEST_F(FrameBars, TheHelpCommandsOpenTheHelpFile) {
  const fs::path here = rt::PATH();
  const fs::path opened = here / "opened.txt";
  fs::create_directories(here / "bin");
  // A fake xdg-open, put first on PATH, appends its first argument to opened.txt, so each help
  // command leaves one line naming the file it was handed.
  std::ofstream(here / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
  // owner_all makes the script executable; without it the opener could not run.
  fs::permissions(here / "bin" / "xdg-open", fs::perms::owner_all);
  std::ofstream(here / "TEST.HLP") << "help\n";
  const std::string help_file = (here / "TEST.HLP").string();
  rt::SYSTEM.set(rt::PROP::HelpFile, help_file);
  const std::string path = std::getenv("PATH");
  setenv("PATH", ((here / "bin").string() + ":" + path).c_str(), 1);
  std::ostringstream transcript;
  auto program = [] {
    rt::Window frame("Frame", rt::CREATE::application);
    add_bar_controls(frame, help_menu);
    HelpCommands help(CONTENTS, SEARCH, HOWTOUSE);
    fw::WindowManager manager;
    manager.Win = &frame;
    manager.AddItem(help);
    manager.Init();
    manager.Open();
    manager.Ask();
    manager.Kill();
  };
  auto script = [](rt::Robot& robot) {
    rt::Window& frame = robot.wait_window("Frame");
    // Each press reaches HelpCommands through the manager; closing the frame ends Ask, so the
    // program returns.
    for (int command : {CONTENTS, SEARCH, HOWTOUSE}) robot.press(frame, command);
    robot.close(frame);
  };
  const int code = rt::run_with_robot(program, script, transcript);
  // PATH and the help file are restored before any assertion, so a failing test does not leave
  // them set for the tests after it.
  setenv("PATH", path.c_str(), 1);
  rt::SYSTEM.set(rt::PROP::HelpFile, "");
  ASSERT_EQ(code, 0) << transcript.str();
  const auto opened_lines = [&] {
    std::ifstream in(opened);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // The opener's lines may arrive after the run ends, so the test waits until three are there
  // before comparing.
  EXPECT_TRUE(rt::test_waits::wait_for_change(here, [&] { return opened_lines().size() >= 3; }));
  // One line per command, and all three name the same help file.
  EXPECT_EQ(opened_lines(), std::vector<std::string>(3, help_file));
}

}  // namespace
}  // namespace lx
