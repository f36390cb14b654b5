// What the harvest's processes share: their progress window and a process whose batches fill
// the time between two timer events.
#pragma once

#include <string_view>

#include "fw/process_class.h"
#include "rt/window.h"

namespace lxsm {

// The controls of a progress window, in the order they are declared.
struct ProgressControls {
  int frame = 0;  // 0 in a window without a group frame
  int thermometer = 0;
  int user_string = 0;
  int percent = 0;
  int cancel = 0;
};

// A progress window (Arial 8, "Processing Records"): a progress bar, a user-string line showing
// `user_string`, a percentage line "0% Completed" and "Cancel", with a group frame around the
// first three when asked.
ProgressControls build_progress_window(rt::Window& w, std::string_view user_string, bool group_frame);

// The records the next batch takes so that it fills about half of the timer's interval (in
// hundredths), when the last batch of `records` took `seconds`.
int next_records_per_cycle(int records, double seconds, long timer);

// A process that takes as many records per timer event as fill about half of the timer's
// interval, so that a large file is read at full speed while Cancel and the display are still
// served between batches.
class HarvestProcess : public fw::ProcessClass {
 public:
  int TakeEvent() override;
};

// What a process's TakeRecord returns after a write its file manager has reported: a failure
// other than a duplicate key ends the run, since every record after it would fail the same way
// (a file the user cannot write, a full disk): one message for the run, not one for each record.
int after_reported_write(int level);

}  // namespace lxsm
