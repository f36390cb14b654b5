/*
 * Reads a view's records in batches driven by the window's timer, shows the progress and ends by
 * posting CloseWindow with a response. An OpenWindow event starts the run, each Timer event takes
 * a batch, and the cancel control ends it. With pace_ set, reading is handed to pace_ instead of
 * RecordsPerCycle reads per timer event.
 */
#include "fw/process_class.h"

#include <algorithm>

#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "rt/accept.h"
#include "rt/errors.h"
#include "rt/record_file.h"
#include "rt/text.h"

namespace fw {

void ProcessClass::Init(WindowManager& window, FileManager& file, int progress, int percent, int cancel) {
  ViewManager::Init(file);
  window_ = &window;
  progress_ = progress;
  percent_ = percent;
  cancel_ = cancel;
  total_ = processed_ = 0;
  running_ = false;
}

// Line files count bytes, other sources records; the result is capped at 100, so 30 of 120 records
// gives 25.
int ProcessClass::Percent() const {
  const std::int64_t done = IsLineFile() ? BytesRead() : processed_;
  const std::int64_t total = IsLineFile() ? BytesTotal() : total_;
  if (total <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(100, done * 100 / total));
}

void ProcessClass::show_progress() {
  const int percent = Percent();
  // Redraws only on a change; start sets -1 so the first value is always shown.
  if (percent == shown_percent_) return;
  shown_percent_ = percent;
  rt::Window& w = *window_->Win;
  if (progress_ != 0) w.set_value(progress_, std::to_string(percent));
  if (percent_ != 0) w[percent_].set(rt::PROP::Text, std::to_string(percent) + "% Completed");
}

int ProcessClass::Next() {
  const int level = ViewManager::Next();
  if (level != Level::Benign) return level;
  ++processed_;
  show_progress();
  return level;
}

// A failed delete is reported, ends the run as Completed and returns Fatal.
int ProcessClass::DeleteRecord() {
  if (DeleteCurrent() == Level::Benign) return Level::Benign;
  if (window_->Errors) window_->Errors->FileError(Msg::DeleteFailed, "Process:View");
  finish(Response::Completed);
  return Level::Fatal;
}

void ProcessClass::start() {
  running_ = true;
  processed_ = 0;
  ViewManager::Reset();
  total_ = Records();
  shown_percent_ = -1;
  if (!IsLineFile() && rt::ERRORCODE() != 0) {
    // A count that fails is no count of none: the file is reported, not taken for an empty one.
    if (window_->Errors) window_->Errors->FileError(Msg::ReadFailed, rt::CLIP(Primary().File()->name()));
    finish(Response::Cancelled);
    return;
  }
  show_progress();
  if (!IsLineFile() && total_ == 0) {
    if (window_->Errors) window_->Errors->Throw(Msg::NoRecords);
    finish(Response::Cancelled);
    return;
  }
  // A window with no timer gets one of 10, so Timer events keep arriving.
  if (window_->Win->get_number(rt::PROP::Timer) == 0) window_->Win->set(rt::PROP::Timer, 10);
  interval_ = window_->Win->get_number(rt::PROP::Timer);
  if (pace_) take_batch();
}

void ProcessClass::finish(int response) {
  running_ = false;
  window_->Response = response;
  window_->Win->set(rt::PROP::Timer, 0);
  rt::POST(rt::EVENT::CloseWindow);
}

void ProcessClass::take_batch() {
  if (pace_) {
    pace_->RunOn(*window_->Win, interval_, [this] { return take_one(); });
    return;
  }
  for (int i = 0; i < RecordsPerCycle; ++i)
    if (!take_one()) return;
}

// One record read and taken; false when the run has ended.
bool ProcessClass::take_one() {
  if (Next() != Level::Benign) {
    // A source that gave nothing at its first read ends cancelled.
    finish(processed_ == 0 ? Response::Cancelled : Response::Completed);
    return false;
  }
  // A Fatal record ends the run unless something already ended it.
  if (TakeRecord() == Level::Fatal && running_) finish(Response::Completed);
  return running_;
}

int ProcessClass::TakeEvent() {
  if (!window_) return Level::Benign;
  const int event = rt::event();
  if (rt::FIELD() == 0 && event == rt::EVENT::OpenWindow && !running_) start();
  if (rt::FIELD() == 0 && event == rt::EVENT::Timer && running_) take_batch();
  // The cancel control ends a run only while one is going.
  if (event == rt::EVENT::Accepted && cancel_ != 0 && rt::FIELD() == cancel_ && running_) {
    finish(Response::Cancelled);
    return Level::Notify;
  }
  return Level::Benign;
}

}  // namespace fw
