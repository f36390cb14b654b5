// The pace of a process whose records may be taken as fast as the work allows: on each timer
// event it takes records for nine tenths of the timer's interval, so that a long run keeps the
// processor busy while the window still answers between two events (the display, Cancel).
//
// A new pace first takes a batch of 25 records and stops there: the progress shows at once, and
// Cancel pressed then is seen before the run goes on, a hundredth of a second later. From then on
// the pace knows how long a record takes, looks at the clock after about a millisecond's worth of
// records, and carries that knowledge on: a pace handed from one process to the next (the files
// of a file-list run) starts the next file at full speed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "rt/ui_equates.h"
#include "rt/window.h"

namespace fw {

class ProcessPace {
 public:
  static constexpr int FirstBatch = 25;

  // Takes records with take() (false: none is left, or the run ends) for most of a timer
  // interval given in hundredths of a second. False once take() returned false.
  template <class Take>
  bool Run(long interval_hundredths, Take&& take) {
    const Clock::time_point started = Clock::now();
    if (seconds_per_record_ <= 0) {
      for (int i = 0; i < FirstBatch; ++i)
        if (!take()) return false;
      learn(FirstBatch, started);
      return true;
    }
    const Clock::time_point deadline = started + work_time(interval_hundredths);
    std::int64_t taken = 0;
    for (;;) {
      const std::int64_t batch = records_per_check();
      for (std::int64_t i = 0; i < batch; ++i)
        if (!take()) return false;
      taken += batch;
      if (learn(taken, started) >= deadline) return true;
    }
  }

  // Forgets what was measured: the next run starts with a first batch.
  void Restart() { seconds_per_record_ = 0; }

  // Run on a window's timer event, keeping its timer in step: the first batch is followed by the
  // next a hundredth of a second later, each later one by the next at the interval the window
  // was designed with, counted from the batch's start.
  template <class Take>
  bool RunOn(rt::Window& window, long interval_hundredths, Take&& take) {
    const bool first = seconds_per_record_ <= 0;
    if (!first) set_timer(window, interval_hundredths);
    const bool more = Run(interval_hundredths, take);
    if (more && first) set_timer(window, 1);
    return more;
  }

 private:
  using Clock = std::chrono::steady_clock;

  static Clock::duration work_time(long interval_hundredths) {
    return std::chrono::milliseconds(std::max(1L, interval_hundredths) * 9);
  }

  // Records the time a record takes from `records` taken since `started`; returns the time now.
  Clock::time_point learn(std::int64_t records, Clock::time_point started) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - started).count();
    seconds_per_record_ = std::max(seconds, 1e-9) / static_cast<double>(records);
    return now;
  }

  // About a millisecond of records between two looks at the clock.
  std::int64_t records_per_check() const {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(0.001 / seconds_per_record_), 1, 1 << 16);
  }

  static void set_timer(rt::Window& window, long interval_hundredths) {
    if (window.get_number(rt::PROP::Timer) != interval_hundredths) window.set(rt::PROP::Timer, interval_hundredths);
  }

  double seconds_per_record_ = 0;  // 0: not measured yet
};

}  // namespace fw
