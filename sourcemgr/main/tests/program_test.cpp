// The main program: its frame and the commands it shows, the restart in a new user language (and
// none when the setup window is left without OK), an export run at once, and lxsm run from
// outside with a robot file, headless and on a desktop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <FL/Fl_Window.H>
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "lx/shared_layouts.h"
#include "lxsm/program.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "tests/desktop_fixture.h"

namespace lxsm::program {
namespace {

constexpr const char* FrameTitle = "LX Source Manager";
constexpr const char* SetupTitle = "KQ Translation Assistant Setup";

int item(rt::Window& w, std::string_view text) { return test::control_of(w, rt::CREATE::item, text); }

// The splash window the frame starts closes by itself; the robot does not wait for it.
void close_splash(rt::Robot& robot) {
  rt::Window& splash = robot.wait_window("UT:Splash");
  robot.close(splash);
  robot.wait_closed(splash);
}

// A user-interface translation file of window titles.
void write_titles(const std::string& name, const std::vector<std::pair<const char*, const char*>>& titles) {
  lx::LangFile file(lx::lang_file_layout(), rt::fixed_name(name));
  rt::CREATE(file);
  rt::OPEN(file);
  for (const auto& [title, translation] : titles) {
    file.clear();
    file->LOOKUP = title;
    file->REPLACEMENT = translation;
    file->ENTRYTYPE = "WinTitle";
    rt::ADD(file);
  }
  rt::CLOSE(file);
}

// The setup window opened from the frame, German chosen and "Apply Language Change" ticked.
rt::Window& german_applied_in_setup(rt::Robot& robot, rt::Window& frame) {
  robot.press(frame, item(frame, SetupTitle));
  rt::Window& setup = robot.wait_window(SetupTitle);
  robot.pick_row(setup, 1, 2);
  robot.press(setup, test::control_of(setup, rt::CREATE::radio, "German"));
  robot.press(setup, test::control_of(setup, rt::CREATE::check, "&Apply Language Change"));
  return setup;
}

class LxsmProgram : public test::SourceManagerTest {
 protected:
  // The program body in this test's folder, which is also its program folder.
  int run_body(std::string_view export_name, std::function<void(rt::Robot&)> script) {
    const std::string folder = rt::PATH();
    return run([folder, export_name] { LXSM(folder, export_name); }, std::move(script));
  }
  static std::string stored(std::string_view key) { return rt::GETINI("Setup", key, "(none)", "LXSM.INI"); }
};

TEST_F(LxsmProgram, TheFrameShowsTheCommandsWhoseWindowsExist) {
  Libraries offered;
  ASSERT_TRUE(offered.load()) << offered.error();
  auto script = [&offered](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(FrameTitle);
    close_splash(robot);
    for (int i = 0; i < command_count; ++i)
      EXPECT_EQ(w.visible(item(w, commands[i].text)), offered.find(commands[i].export_name) != nullptr)
          << commands[i].text;
    for (const char* shown : {"Data Path", SetupTitle, "Rebuild Files", "KQ Lorvane"})
      EXPECT_TRUE(w.visible(item(w, shown))) << shown;
    robot.press(w, item(w, "KQ Lorvane"));
    rt::Window& about = robot.wait_window("KQ Lorvane");
    robot.close(about);
    robot.wait_closed(about);
    robot.press(w, item(w, "E&xit"));
  };
  ASSERT_EQ(run_body("", script), 0) << transcript.str();
  rt::OPEN(CTL);
  rt::SET(CTL);
  rt::NEXT(CTL);
  EXPECT_EQ(rt::ERRORCODE(), 0);
  rt::CLOSE(CTL);
  // A first start writes the control record; the data files are named from it.
  EXPECT_EQ(G::PROJECTS, rt::CLIP((rt::PATH() + "/Projects.tps").substr(0, 255)));
}

TEST_F(LxsmProgram, TheSetupReopensTheFrameInTheNewUserLanguage) {
  write_titles("de_LXSM.LTF", {{FrameTitle, "LX Quellenverwaltung"}});
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(FrameTitle);
    close_splash(robot);
    rt::Window& setup = german_applied_in_setup(robot, w);
    robot.press(setup, test::control_of(setup, rt::CREATE::button, "OK"));
    rt::Window& again = robot.wait_window("LX Quellenverwaltung");
    close_splash(robot);
    robot.press(again, item(again, "E&xit"));
  };
  ASSERT_EQ(run_body("", script), 0) << transcript.str();
  EXPECT_EQ(stored("UserLanguage"), "deu");
  EXPECT_EQ(stored("Locale"), "1031");
}

// The box ticked in the setup window asks for a restart only through its OK: the frame's Exit
// while the window is open ends the program.
TEST_F(LxsmProgram, AnExitWhileTheSetupHasApplyTickedEndsTheProgram) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(FrameTitle);
    close_splash(robot);
    german_applied_in_setup(robot, w);
    robot.press(w, item(w, "E&xit"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run_body("", script), 0) << transcript.str();
  EXPECT_EQ(G::RESTART, 0);
  EXPECT_EQ(G::USERLANGUAGE, "enu");
  EXPECT_EQ(stored("UserLanguage"), "(none)");
}

TEST_F(LxsmProgram, EventMergeMergesTheTextFilesOfTheProjectItNames) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(FrameTitle);
    close_splash(robot);
    rt::START([] {
      Relate::PROJECTS().Open();
      PROJECTS.clear();
      PROJECTS->PROJECT = "Billing";
      Access::PROJECTS().Insert();
      rt::POST(MergeEvent, PROJECTS->PROID, 1);
      Relate::PROJECTS().Close();
    });
    rt::Window& form = robot.wait_window("Project Name and Processing");
    EXPECT_EQ(rt::CLIP(robot.value(form, test::control_of(form, rt::CREATE::entry, "@s20"))), "Billing");
    robot.press(form, test::control_of(form, rt::CREATE::button, "Cancel"));
    robot.wait_closed(form);
    robot.press(w, item(w, "E&xit"));
  };
  ASSERT_EQ(run_body("", script), 0) << transcript.str();
}

TEST_F(LxsmProgram, AnExportRunsAtOnceInsteadOfTheFrame) {
  auto script = [](rt::Robot& robot) {
    rt::Window& setup = robot.wait_window(SetupTitle);
    for (rt::Window* w : rt::open_windows()) EXPECT_NE(w->type(), rt::CREATE::application);
    robot.close(setup);
  };
  ASSERT_EQ(run_body("UT:Setup", script), 0) << transcript.str();
}

TEST_F(LxsmProgram, AnExportNoLibraryOffersOrOneWithArgumentsIsRefused) {
  const std::string folder = rt::PATH();
  for (const char* name : {"Nope", "UT:SelectFile"}) {
    std::string refused;
    run([&] {
      try {
        LXSM(folder, name);
      } catch (const std::runtime_error& e) {
        refused = e.what();
      }
    });
    EXPECT_NE(refused.find(name), std::string::npos) << refused;
  }
}

// On a desktop the Browse menu opened with Alt+B takes Enter on its first item at once: the
// project browse opens.
TEST_F(LxsmProgram, OnADesktopAltAndAMenusHotKeyOpenItWithItsFirstItemLit) {
  const rt::VirtualClock real_clock{false};  // the desktop's news comes in real time
  rt::testing::guard_against_hanging();
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  const std::string folder = rt::PATH();
  bool browse_opened = false;
  const int code = rt::testing::run_beside([&] { LXSM(folder, ""); }, [&] {
    rt::Window* splash = rt::testing::shown_window(desktop, "UT:Splash");
    ASSERT_NE(splash, nullptr);
    desktop.desktop_window(*splash)->do_callback();  // its close box
    rt::Window* frame = rt::testing::shown_window(desktop, "Main");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(rt::testing::wait_for([&] { return rt::testing::closed(splash); }));
    rt::testing::point_at(*desktop.desktop_window(*frame));
    rt::testing::press_key(XK_b, true);
    rt::testing::press_key(XK_Return);
    rt::Window* projects = rt::testing::shown_window(desktop, "ProB");
    browse_opened = projects != nullptr;
    ASSERT_TRUE(browse_opened);
    desktop.desktop_window(*projects)->do_callback();
    ASSERT_TRUE(rt::testing::wait_for([&] { return rt::testing::closed(projects); }));
    desktop.desktop_window(*frame)->do_callback();
  });
  rt::testing::stop_guarding();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(browse_opened);
}

// The logo the splash and the data-path form show is shipped beside the program.
TEST(LxsmBuild, TheLogoIsBesideTheProgram) {
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(LXSM_PROGRAM).parent_path() / "KESTRUM.JPG"));
}

// lxsm run from outside, its program folder this test's folder.
class LxsmRun : public LxsmProgram {
 protected:
  void SetUp() override {
    LxsmProgram::SetUp();
    std::filesystem::copy_file(LXSM_PROGRAM, "lxsm");
  }
  int run_program(const std::string& arguments, const std::string& script) {
    std::ofstream("script.txt") << script;
    const std::string command = "LORVANE_ROBOT=script.txt ./lxsm " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    err = test::file_text("err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string err;
  // From the splash to the setup window with French chosen and Apply Language Change ticked.
  static constexpr const char* FrenchApplied = "window \"UT:Splash\"\n"
                                               "close\n"
                                               "window \"LX Source Manager\"\n"
                                               "menu \"File|KQ Translation Assistant Setup\"\n"
                                               "window \"KQ Translation Assistant Setup\"\n"
                                               "select \"#1\" 2\n"
                                               "press \"French\"\n"
                                               "press \"Apply Language Change\"\n";
};

TEST_F(LxsmRun, ARobotFileChangesTheUserLanguageAndTheFrameComesBackInIt) {
  write_titles("fr_LXSM.LTF", {{FrameTitle, "Gestionnaire des sources LX"}});
  ASSERT_EQ(run_program("", std::string(FrenchApplied) +
                            "press \"OK\"\n"
                            "window \"Gestionnaire des sources LX\"\n"
                            "menu \"File|Exit\"\n"),
            0)
      << err;
  EXPECT_EQ(stored("UserLanguage"), "fra");
  EXPECT_EQ(stored("LxsmLF"), rt::PATH() + "/fr_LXSM.LTF");
}

// Left by the frame's Exit or the setup window's close box with the box ticked and another
// language chosen, lxsm ends: a frame opened again would wait for a script that has ended.
TEST_F(LxsmRun, LeavingWithApplyTickedButNoOkEndsTheProgram) {
  for (const char* leave : {"window \"LX Source Manager\"\nmenu \"File|Exit\"\n",
                            "close\nwindow \"LX Source Manager\"\nmenu \"File|Exit\"\n"}) {
    EXPECT_EQ(run_program("", FrenchApplied + std::string(leave)), 0) << leave << err;
    EXPECT_EQ(stored("UserLanguage"), "(none)") << leave;
  }
}

TEST_F(LxsmRun, AnExportNamedOnTheCommandLineOpensItsWindowDirectly) {
  ASSERT_EQ(run_program("UT:Setup", "window \"KQ Translation Assistant Setup\"\npress \"Cancel\"\n"), 0) << err;
  EXPECT_EQ(run_program("Nope", ""), 2);
  EXPECT_NE(err.find("lxsm: no library offers the export \"Nope\""), std::string::npos) << err;
}

TEST_F(LxsmRun, AProjectMadeInItsBrowseIsMergedByTheFrameFromTheMergeButton) {
  ASSERT_EQ(run_program("", "window \"UT:Splash\"\n"
                            "close\n"
                            "window \"LX Source Manager\"\n"
                            "menu \"Browse|Browse Projects\"\n"
                            "window \"Browse Projects\"\n"
                            "press \"Add\"\n"
                            "window \"Project Name and Processing\"\n"
                            "type \"Project\" \"Accounts\"\n"
                            "type \"Language File (LTF)\" \"accounts.ltf\"\n"
                            "press \"OK\"\n"
                            "window \"Browse Projects\"\n"
                            "expect \"accounts.ltf\"\n"
                            "press \"SH+F3 Merge\"\n"
                            "window \"Project Name and Processing\"\n"
                            "expect \"Accounts\"\n"
                            "press \"Cancel\"\n"
                            "window \"Browse Projects\"\n"
                            "close\n"
                            "window \"LX Source Manager\"\n"
                            "menu \"File|Exit\"\n"),
            0)
      << err;
}

// On a desktop the frame is shown: the X server tells of each window shown, for as long as lxsm
// runs.
TEST_F(LxsmRun, OnADesktopTheFrameIsShown) {
  ASSERT_TRUE(rt::testing::desktop_server().started()) << rt::testing::desktop_server().why_not();
  rt::testing::TopLevelWindows windows;
  const rt::testing::ProgramOnDesktop lxsm("./lxsm", "err.txt");
  ASSERT_GT(lxsm.pid(), 0);
  EXPECT_TRUE(windows.wait_for("LX Source Manager", lxsm.pid()))
      << testing::PrintToString(windows.titles()) << test::file_text("err.txt");
}

}  // namespace
}  // namespace lxsm::program
