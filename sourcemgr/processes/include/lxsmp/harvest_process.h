// What the harvest's processes share: the layout of their progress window, and what the imports
// of a file-list run share.
#pragma once

#include <string>
#include <string_view>

#include "fw/process_class.h"
#include "fw/process_pace.h"
#include "lx/progress_window.h"
#include "lxsmp/key_set.h"

namespace lxsm {

// The libraries' progress window (Arial 8, 142 x 59 dialog units) titled `caption`: a group
// frame when asked, a progress bar, a user-string line showing `user_string`, a percentage line
// "0% Completed" and "Cancel", declared in this order.
lx::ProgressLayout progress_layout(std::string_view caption, std::string_view user_string, bool group_frame);

// What the imports of one file-list run share, on the run's thread: their pace, so that each
// file starts at the speed the file before it ended with, and the keys they met in the language
// file they all add to. A key met once is in that file, or its failure was counted: it goes no
// further (most texts of a project occur in many of its files).
struct HarvestRun {
  fw::ProcessPace pace;
  std::string target;  // the file the keys were met in
  KeySet keys_met;

  // The keys are met in this file from now on (forgotten when it is another).
  void meet_in(std::string_view file);
};

// The calling thread's run. A file-list run, and an import on its own, start it afresh.
HarvestRun& harvest_run();
void start_harvest_run();

// The process of an import: its records are taken at the pace of the thread's run.
class HarvestProcess : public fw::ProcessClass {
 public:
  HarvestProcess() { UsePace(harvest_run().pace); }
};

}  // namespace lxsm
