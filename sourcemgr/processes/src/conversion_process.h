// How a conversion reads its source: record by record on the progress window's timer, the
// progress bar and "N% Completed" kept up to date, Cancel ending the run with the cancelled
// response and the end of the source with the completed one. The records are taken at full pace
// (fw::ProcessPace, as the harvest's processes take theirs), the first batch as the window
// opens, so a large file goes as fast as the work allows while the window still answers.
#pragma once

#include <functional>

#include "fw/process_pace.h"
#include "fw/window_manager.h"
#include "lx/progress_window.h"

namespace lxsm {

class ConversionProcess : public fw::WindowComponent {
 public:
  void Init(fw::WindowManager& window, lx::ProgressWindow& progress);

  // Handles the next record of the source; false when there is none left (or the run must end).
  std::function<bool()> TakeRecord;
  // How much of the source has been read, 0 to 100.
  std::function<int()> Percent;

  int TakeEvent() override;

 private:
  void take_batch();
  bool take_one();
  void finish(int response);
  void show_progress();

  fw::WindowManager* window_ = nullptr;
  lx::ProgressWindow* progress_ = nullptr;
  fw::ProcessPace pace_;
  bool running_ = false;
};

}  // namespace lxsm
