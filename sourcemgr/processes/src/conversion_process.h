// How a conversion reads its source: record by record on the progress window's timer, the
// progress bar and "N% Completed" kept up to date, Cancel ending the run with the cancelled
// response and the end of the source with the completed one. Each batch takes as many records as
// fill about half of the timer's interval (as the harvest's processes do), so a large file goes
// as fast as the work allows while the window still answers.
#pragma once

#include <functional>

#include "fw/window_manager.h"
#include "lxsm/harvest_process.h"

namespace lxsm {

class ConversionProcess : public fw::WindowComponent {
 public:
  void Init(fw::WindowManager& window, ProgressControls controls);

  // Handles the next record of the source; false when there is none left (or the run must end).
  std::function<bool()> TakeRecord;
  // How much of the source has been read, 0 to 100.
  std::function<int()> Percent;

  int TakeEvent() override;

 private:
  void take_batch();
  void finish(int response);
  void show_progress();

  fw::WindowManager* window_ = nullptr;
  ProgressControls controls_;
  int records_per_cycle_ = 25;
  bool running_ = false;
};

}  // namespace lxsm
