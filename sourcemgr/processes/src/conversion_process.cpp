/*
 * Drives a conversion's run from its window's events: the open-window event starts it and takes a
 * first batch, each timer tick takes another, and Cancel or the end of the source closes the
 * window with its response. Init must come first, since TakeEvent ignores every event until a
 * window is bound.
 */
#include "conversion_process.h"

#include "fw/constants.h"
#include "rt/accept.h"

namespace lxsm {

namespace {

constexpr int timer_interval = 10;  // hundredths

}  // namespace

void ConversionProcess::Init(fw::WindowManager& window, lx::ProgressWindow& progress) {
  window_ = &window;
  progress_ = &progress;
  pace_.Restart();
  running_ = false;
}

void ConversionProcess::show_progress() { progress_->show(Percent ? Percent() : 0); }

// running_ is cleared first so that no later timer tick or Cancel acts on a run that has ended.
void ConversionProcess::finish(int response) {
  running_ = false;
  window_->Response = response;
  window_->Win->set(rt::PROP::Timer, 0);
  rt::POST(rt::EVENT::CloseWindow);
}

void ConversionProcess::take_batch() {
  if (pace_.RunOn(*window_->Win, timer_interval, [this] { return take_one(); })) show_progress();
}

// One record taken; false when the run has ended.
bool ConversionProcess::take_one() {
  // A record taken continues the batch only while running_ is still set.
  if (TakeRecord()) return running_;
  show_progress();
  finish(fw::Response::Completed);
  return false;
}

int ConversionProcess::TakeEvent() {
  if (!window_) return fw::Level::Benign;
  const int event = rt::event();
  if (rt::FIELD() == 0 && event == rt::EVENT::OpenWindow && !running_) {
    running_ = true;
    show_progress();
    // A timer the window already has is kept; only a window without one gets ten hundredths.
    if (window_->Win->get_number(rt::PROP::Timer) == 0) window_->Win->set(rt::PROP::Timer, timer_interval);
    take_batch();
  }
  if (rt::FIELD() == 0 && event == rt::EVENT::Timer && running_) take_batch();
  if (event == rt::EVENT::Accepted && rt::FIELD() == progress_->cancel() && running_) {
    finish(fw::Response::Cancelled);
    return fw::Level::Notify;
  }
  return fw::Level::Benign;
}

}  // namespace lxsm
