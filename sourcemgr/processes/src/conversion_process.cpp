#include "conversion_process.h"

#include <algorithm>
#include <chrono>

#include "fw/constants.h"
#include "lxsm/window_layout.h"
#include "rt/accept.h"

namespace lxsm {

namespace {

constexpr int timer_interval = 10;  // hundredths
constexpr int most_records_per_cycle = 1 << 16;
// A batch may take this much of the timer's interval before it stops growing.
constexpr auto batch_share = std::chrono::milliseconds(timer_interval * 10 / 4);

}  // namespace

ProgressControls build_progress_window(rt::Window& window, std::string_view caption) {
  window.set(rt::PROP::Text, caption);
  window.set(rt::PROP::Width, 142);
  window.set(rt::PROP::Height, 60);
  ProgressControls controls;
  controls.bar = add_at(window, rt::CREATE::progress, {}, 0, 15, 15, 111, 12);
  controls.percent = add_at(window, rt::CREATE::string, "0% Completed", 0, 15, 30, 111, 10);
  controls.cancel = add_at(window, rt::CREATE::button, "Cancel", 0, 46, 42, 49, 15);
  return controls;
}

void ConversionProcess::Init(fw::WindowManager& window, ProgressControls controls) {
  window_ = &window;
  controls_ = controls;
  records_per_cycle_ = 25;
  running_ = false;
}

void ConversionProcess::show_progress() {
  rt::Window& w = *window_->Win;
  const int percent = Percent ? Percent() : 0;
  if (controls_.bar != 0) w.set_value(controls_.bar, std::to_string(percent));
  if (controls_.percent != 0) w[controls_.percent].set(rt::PROP::Text, std::to_string(percent) + "% Completed");
}

void ConversionProcess::finish(int response) {
  running_ = false;
  window_->Response = response;
  window_->Win->set(rt::PROP::Timer, 0);
  rt::POST(rt::EVENT::CloseWindow);
}

void ConversionProcess::take_batch() {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < records_per_cycle_ && running_; ++i) {
    if (!TakeRecord()) {
      show_progress();
      finish(fw::Response::Completed);
      return;
    }
  }
  if (std::chrono::steady_clock::now() - start < batch_share)
    records_per_cycle_ = std::min(records_per_cycle_ * 2, most_records_per_cycle);
  show_progress();
}

int ConversionProcess::TakeEvent() {
  if (!window_) return fw::Level::Benign;
  const int event = rt::event();
  if (rt::FIELD() == 0 && event == rt::EVENT::OpenWindow && !running_) {
    running_ = true;
    show_progress();
    if (window_->Win->get_number(rt::PROP::Timer) == 0) window_->Win->set(rt::PROP::Timer, timer_interval);
  }
  if (rt::FIELD() == 0 && event == rt::EVENT::Timer && running_) take_batch();
  if (event == rt::EVENT::Accepted && rt::FIELD() == controls_.cancel && running_) {
    finish(fw::Response::Cancelled);
    return fw::Level::Notify;
  }
  return fw::Level::Benign;
}

}  // namespace lxsm
