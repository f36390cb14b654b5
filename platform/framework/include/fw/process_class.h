// A process: reads the records of a view (or the lines of a line file) in
// timer-driven batches behind a progress window, hands each to TakeRecord,
// and ends with completed at the end of the source or cancelled by Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "fw/process_pace.h"
#include "fw/view_manager.h"
#include "fw/window_manager.h"

namespace fw {

class ProcessClass : public ViewManager, public WindowComponent {
 public:
  // progress: a progress bar (0-100), percent: a string showing "N% Completed",
  // cancel: the button that ends the run cancelled; any may be 0.
  void Init(WindowManager& window, FileManager& file, int progress = 0, int percent = 0, int cancel = 0);

  int RecordsPerCycle = 25;
  // Takes the records at this pace instead of RecordsPerCycle a timer event, the first batch as
  // the window opens. The pace is the caller's, who may hand it on to the next process.
  void UsePace(ProcessPace& pace) { pace_ = &pace; }
  // Per record that passed the filters: fatal ends the run (completed), others go on.
  virtual int TakeRecord() { return Level::Benign; }
  // The process's own read: the next record that passes the filters, counted in the progress.
  int Next() override;
  // Deletes the record last read through the view; a failure is reported as
  // the failed delete of "Process:View" and ends the run.
  int DeleteRecord();
  std::int64_t RecordsProcessed() const { return processed_; }
  int Percent() const;

  int TakeEvent() override;

 private:
  void start();
  void take_batch();
  bool take_one();
  void finish(int response);
  void show_progress();

  WindowManager* window_ = nullptr;
  ProcessPace* pace_ = nullptr;
  int progress_ = 0;
  int percent_ = 0;
  int cancel_ = 0;
  std::int64_t total_ = 0;
  std::int64_t processed_ = 0;
  bool running_ = false;
  int shown_percent_ = -1;
  long interval_ = 10;  // the window's timer, as the run started
};

}  // namespace fw
