#include "lx/program_start.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "fw/error_class.h"
#include "fw/fuzzy_class.h"
#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/locale.h"
#include "rt/message.h"
#include "rt/nls_runtime.h"
#include "rt/paths.h"
#include "rt/programs.h"
#include "rt/rename_over.h"
#include "rt/robot_script.h"
#include "rt/system_target.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#if __has_include("rt/fltk_display.h")
#include "rt/fltk_display.h"
#define LX_DESKTOP_DISPLAY 1
#endif

namespace lx {

LXPICCT LXPic;
LXENVCT LXEnv;
LXCHRCT LXChr;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view working_directory_section = "KQ Lorvane V5";

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

fs::path executable_folder() {
  std::error_code failed;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failed);
  return failed ? fs::path() : executable.parent_path();
}

#ifdef LX_DESKTOP_DISPLAY
// The windows need the desktop unless the run is headless: a robot script, or LORVANE_DISPLAY
// naming a display other than the desktop's.
bool needs_desktop() {
  const char* robot = std::getenv("LORVANE_ROBOT");
  const char* asked = std::getenv("LORVANE_DISPLAY");
  if (robot && *robot) return false;
  return !asked || !*asked || std::string_view(asked) == "fltk";
}

void tell_no_desktop(std::string_view program) {
  const char* name = std::getenv("DISPLAY");
  const std::string display = name && *name ? "\"" + std::string(name) + "\" cannot be opened" : "is not set";
  std::cerr << program << ": there is no display to show its windows on (DISPLAY " << display << ").\n"
            << "Run it on a desktop, or headless with a script of user actions and a file of answers:\n"
            << "    LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt ./run.sh " << program << "\n"
            << "README.md, \"Running without a screen\", has an example; platform/ui/README.md lists the actions."
            << std::endl;
}
#endif

}  // namespace

int run_suite_program(std::string_view program, int argc, char** argv, std::function<void()> body) {
  rt::nls::use_system_code_page();
  // The programs record their folder and name files in it: a name with characters lost would
  // lead elsewhere.
  std::error_code no_folder;
  const std::string folder = fs::current_path(no_folder).string();
  if (const rt::CodePageText name = rt::from_utf8_checked(folder); !name.held()) {
    std::cerr << program << ": the working directory " << folder << ": " << rt::unheld_character_text(name.unheld)
              << std::endl;
    return 2;
  }
  // A write beyond the file-size limit (ulimit -f) fails as one on a full disk does, instead of
  // ending the program with the unsaved work.
  std::signal(SIGXFSZ, SIG_IGN);
  rt::nls::apply_windows_locale();
#ifdef LX_DESKTOP_DISPLAY
  rt::register_fltk_display();
  // Without the desktop the windows would wait for a user who cannot reach them. The look at the
  // desktop opens the connection the display goes on with.
  if (needs_desktop() && !rt::desktop_available()) {
    tell_no_desktop(program);
    return 2;
  }
#endif
  rt::set_error_text_source(&rt::runtime_message);
  try {
    rt::set_command_line(argc, argv);
    return rt::run_user_program(std::move(body));
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << std::endl;
    return 2;
  }
}

void apply_environment_settings(LXPICCT& picture) {
  LXEnv.INIT(LXTrn, envflag::programs, picture);
  LXEnv.APPLY();
}

void start_program_objects(std::string_view help_file, fw::INIClass& ini, std::string_view ini_file,
                           fw::FuzzyClass& fuzzy) {
  rt::SYSTEM.set(rt::PROP::HelpFile, help_file);
  static fw::ErrorStatusClass GlobalErrorStatus;
  GlobalErrors.Init(&GlobalErrorStatus);
  GlobalTranslator.Init();
  fuzzy.Init();
  fuzzy.SetOption(1, 1);
  fuzzy.SetOption(2, 0);
  ini.Init(ini_file);
}

void end_program_objects(fw::INIClass& ini, fw::FuzzyClass& fuzzy) {
  // The windows the frame's close reached on other threads save their places and settings as
  // they close: with the INI object still open, or they would land in WIN.INI.
  rt::wait_until(
      [] {
        const std::vector<rt::Window*> open = rt::open_windows();
        return std::none_of(open.begin(), open.end(), [](const rt::Window* w) { return w->thread() != 1; });
      },
      "the windows of other threads to close");
  ini.Update();
  ini.Kill();
  fuzzy.Kill();
  GlobalTranslator.KILL();
}

ThreadSetup::ThreadSetup(std::function<void()> start, std::function<void()> end)
    : start_hook_(rt::on_thread_start([start = std::move(start)](int thread) {
        if (thread != 1) start();
      })),
      end_hook_(rt::on_thread_end([end = std::move(end)](int) { end(); })) {}

ThreadSetup::~ThreadSetup() {
  rt::remove_thread_hook(start_hook_);
  rt::remove_thread_hook(end_hook_);
}

bool refuse_while_other_windows_open(std::string_view icon) {
  const std::vector<rt::Window*> open = rt::open_windows();
  const bool others = std::any_of(open.begin(), open.end(),
                                  [](const rt::Window* w) { return w->thread() != 1 && w->thread() != rt::THREAD(); });
  if (others)
    rt::MESSAGE("Please close all other active windows before calling this procedure", "Other Windows Open",
                icon, rt::BUTTON::OK);
  return others;
}

std::string data_folder(std::string_view program) {
  fs::path base;
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && *data_home) {
    base = data_home;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home ? home : "") / ".local" / "share";
  }
  return (base / "lorvane" / program).string();
}

std::string beside_program(std::string_view name) { return (executable_folder() / name).string(); }

bool started_at_home(std::string_view program) {
  const fs::path current = rt::native_path(rt::PATH());
  return same_folder(executable_folder(), current) || same_folder(data_folder(program), current);
}

std::string establish_working_directory(std::string_view program, std::string_view key, std::string_view not_found,
                                        std::string_view icon) {
  const std::string current = rt::SHORTPATH(rt::PATH());
  rt::remove_left_beside(rt::win_ini_path());
  if (started_at_home(program)) {
    rt::PUTINI(working_directory_section, key, current);
    return current;
  }
  const std::string recorded = rt::GETINI(working_directory_section, key);
  // A recorded folder that is gone counts as none: the files would land elsewhere than it says.
  if (!rt::clip_view(recorded).empty() && rt::SETPATH(recorded)) return rt::SHORTPATH(rt::PATH());
  rt::MESSAGE(not_found, "Invalid Working Directory", icon, rt::BUTTON::OK);
  return current;
}

}  // namespace lx
