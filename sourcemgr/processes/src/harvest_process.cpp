/*
 * Builds the progress-window layout used by the harvest windows and keeps one HarvestRun per
 * thread. start_harvest_run resets the run before a batch or a lone import, and meet_in clears the
 * run's keys whenever the target file changes.
 */
#include "lxsmp/harvest_process.h"

#include "rt/thread.h"

namespace lxsm {

lx::ProgressLayout progress_layout(std::string_view caption, std::string_view user_string, bool group_frame) {
  using Kind = lx::ProgressPart::Kind;
  lx::ProgressLayout layout{
      .caption = caption, .width = 142, .height = 59, .font_name = "Arial", .font_size = 8, .parts = {}};
  if (group_frame) layout.parts.push_back({Kind::Frame, {}, lx::Place{4, 0, 134, 40}});
  // The two lines of text stand inside the frame, clear of its border.
  layout.parts.insert(layout.parts.end(), {{Kind::Bar, {}, lx::Place{15, 15, 111, 12}},
                                           {Kind::UserString, user_string, lx::Place{8, 3, 126, 10}},
                                           {Kind::Percent, "0% Completed", lx::Place{8, 27, 126, 10}},
                                           {Kind::Cancel, "Cancel", lx::Place{45, 42, 50, 15}}});
  return layout;
}

void HarvestRun::meet_in(std::string_view file) {
  if (file == target) return;
  target = file;
  keys_met.clear();
}

// Each thread has its own run, so imports on different threads never share keys.
HarvestRun& harvest_run() {
  static rt::PerThread<HarvestRun> run;
  return run.get();
}

void start_harvest_run() { harvest_run() = HarvestRun(); }

}  // namespace lxsm
