#include "lxsm/harvest_process.h"

#include <algorithm>
#include <chrono>

#include "fw/constants.h"
#include "rt/accept.h"
#include "rt/errors.h"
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

int next_records_per_cycle(int records, double seconds, long timer) {
  // Half of the timer's interval, in seconds (the interval is in hundredths).
  const double wanted = std::max<long>(1, timer) / 200.0;
  const double scale = seconds > 0 ? std::clamp(wanted / seconds, 0.5, 4.0) : 4.0;
  return std::clamp(static_cast<int>(records * scale), 25, 1 << 20);
}

int HarvestProcess::TakeEvent() {
  if (rt::event() != rt::EVENT::Timer || rt::FIELD() != 0) return fw::ProcessClass::TakeEvent();
  using clock = std::chrono::steady_clock;
  const auto started = clock::now();
  const int level = fw::ProcessClass::TakeEvent();
  const double spent = std::chrono::duration<double>(clock::now() - started).count();
  RecordsPerCycle = next_records_per_cycle(RecordsPerCycle, spent, rt::target().get_number(rt::PROP::Timer));
  return level;
}

int after_reported_write(int level) {
  return level == fw::Level::Benign || rt::ERRORCODE() == rt::err::DupKey ? fw::Level::Benign : fw::Level::Fatal;
}

}  // namespace lxsm
