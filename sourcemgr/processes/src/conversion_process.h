// How a conversion reads its source: record by record on the progress window's timer, the
// progress bar and "N% Completed" kept up to date, Cancel ending the run with the cancelled
// response and the end of the source with the completed one. A batch grows while it takes
// little of the timer's interval, so a large file goes as fast as the work allows while the
// window still answers.
#pragma once

#include <functional>
#include <string_view>

#include "fw/window_manager.h"

namespace lxsm {

// The progress window of a conversion: a bar, the percentage and Cancel.
struct ProgressControls {
  int bar = 0;
  int percent = 0;
  int cancel = 0;
};
// Builds it with its caption; the run retitles it "Processing Records".
ProgressControls build_progress_window(rt::Window& window, std::string_view caption);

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
