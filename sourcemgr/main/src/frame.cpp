// The frame of the source manager: an application window whose menus start the libraries'
// windows, on thread 1 or each on a thread of its own.
#include <functional>
#include <string>
#include <vector>

#include "fw/constants.h"
#include "lx/error_class.h"
#include "lx/frame_bars.h"
#include "lx/procedure_window.h"
#include "lx/translator_class.h"
#include "lxsm/program.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/thread.h"

namespace lxsm::program {

namespace {

constexpr std::size_t WindowStack = 25000;

// Windows started on threads of their own that have not returned yet.
int running_windows = 0;

void start_window(std::function<void()> procedure) {
  ++running_windows;
  rt::START(
      [procedure = std::move(procedure)] {
        procedure();
        --running_windows;
      },
      WindowStack);
}

// Closes the windows still open on other threads and waits until the procedures started for
// them have returned, so that nothing runs in the libraries when they are unloaded.
void close_other_windows() {
  for (rt::Window* w : rt::open_windows())
    if (w->thread() != rt::THREAD()) rt::POST(rt::EVENT::CloseWindow, 0, w->thread());
  rt::wait_until([] { return running_windows == 0; }, "the windows of other threads to close");
}

class FrameManager : public lx::ProcedureWindow {
 public:
  explicit FrameManager(const Libraries& libraries)
      : lx::ProcedureWindow("Main", window_, lx::GlobalErrors, lx::GlobalTranslator, &INIMgr),
        libraries_(libraries) {}
  int Init() override;
  int Kill() override;
  int TakeAccepted() override;
  int TakeEvent() override;

 private:
  void build_window();
  void merge(int project);

  const Libraries& libraries_;
  rt::Window window_{"LX Source Manager", rt::CREATE::application};
  std::vector<std::pair<int, const Command*>> items_;
  int exit_ = 0;
};

// The menus hold the commands in their order; File ends with Exit. A command whose export no
// library offers is hidden.
void FrameManager::build_window() {
  window_.set(rt::PROP::Width, 420);
  window_.set(rt::PROP::Height, 260);
  std::vector<lx::BarControl> bars{{rt::CREATE::menubar, ""}};
  std::vector<const Command*> commands_in_bars{nullptr};
  for (int i = 0; i < command_count; ++i) {
    const Command& command = commands[i];
    if (i == 0 || commands[i - 1].menu != std::string_view(command.menu)) {
      if (i > 0 && commands[i - 1].menu == std::string_view("&File")) {
        bars.push_back({rt::CREATE::item, "E&xit"});
        commands_in_bars.push_back(nullptr);
      }
      bars.push_back({rt::CREATE::menu, command.menu});
      commands_in_bars.push_back(nullptr);
    }
    bars.push_back({rt::CREATE::item, command.text});
    commands_in_bars.push_back(&command);
  }
  lx::add_bar_controls(window_, bars);
  // The bars are the window's first controls: -1, -2 ... in the order declared.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int feq = -static_cast<int>(i + 1);
    if (const Command* command = commands_in_bars[i]) {
      items_.emplace_back(feq, command);
      if (!libraries_.find(command->export_name)) window_.HIDE(feq);
    } else if (bars[i].text == std::string_view("E&xit")) {
      exit_ = feq;
    }
  }
}

int FrameManager::Init() {
  start_steps(libraries_);
  build_window();
  const int level = lx::ProcedureWindow::Init();
  if (auto* splash = libraries_.procedure<void()>("UT:Splash")) start_window(splash);
  return level;
}

int FrameManager::Kill() {
  close_other_windows();
  return lx::ProcedureWindow::Kill();
}

int FrameManager::TakeEvent() {
  if (rt::event() == MergeEvent) {
    merge(rt::FIELD());
    return fw::Level::Benign;
  }
  return lx::ProcedureWindow::TakeEvent();
}

void FrameManager::merge(int project) {
  auto* file_list = libraries_.procedure<void()>("PRO:FileListP040705");
  if (!file_list) return;
  PROJECTS.clear();
  PROJECTS->PROID = project;
  file_list();
}

int FrameManager::TakeAccepted() {
  const int field = rt::FIELD();
  if (field == exit_) rt::POST(rt::EVENT::CloseWindow);
  for (const auto& [item, command] : items_) {
    if (item != field) continue;
    if (command->own_thread)
      start_window([this, command = command] { run_command(libraries_, *command); });
    else
      run_command(libraries_, *command);
  }
  return lx::ProcedureWindow::TakeAccepted();
}

}  // namespace

void Frame(const Libraries& libraries) { FrameManager(libraries).Run(); }

}  // namespace lxsm::program
