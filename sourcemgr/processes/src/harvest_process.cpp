#include "lxsm/harvest_process.h"

#include "fw/constants.h"
#include "rt/errors.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lxsm {

ProgressControls build_progress_window(rt::Window& w, std::string_view user_string, bool group_frame) {
  w.set(rt::PROP::FontName, "Arial");
  w.set(rt::PROP::FontSize, 8);
  w.set(rt::PROP::Width, 142);
  w.set(rt::PROP::Height, 59);
  ProgressControls c;
  if (group_frame) c.frame = add_at(w, rt::CREATE::group, {}, 0, 4, 0, 134, 40);
  c.thermometer = add_at(w, rt::CREATE::progress, {}, 0, 15, 15, 111, 12);
  // The two lines of text stand inside the frame, clear of its border.
  c.user_string = add_at(w, rt::CREATE::string, user_string, 0, 8, 3, 126, 10);
  c.percent = add_at(w, rt::CREATE::string, "0% Completed", 0, 8, 27, 126, 10);
  c.cancel = add_at(w, rt::CREATE::button, "Cancel", 0, 45, 42, 50, 15);
  return c;
}

void HarvestRun::meet_in(std::string_view file) {
  if (file == target) return;
  target = file;
  keys_met.clear();
}

HarvestRun& harvest_run() {
  static rt::PerThread<HarvestRun> run;
  return run.get();
}

int after_reported_write(int level) {
  return level == fw::Level::Benign || rt::ERRORCODE() == rt::err::DupKey ? fw::Level::Benign : fw::Level::Fatal;
}

void start_harvest_run() { harvest_run() = HarvestRun(); }

}  // namespace lxsm
