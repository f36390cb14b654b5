// The progress window LXTA's long operations share (procedure "ProgressWindow"): a title given
// by the caller, a progress bar, and the fixed texts "Processing, please wait...", "Percent
// Complete", "0%" and "100%"; no Cancel, and no place kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace lxta {

class OperationProgress {
 public:
  // Opens the window on the calling thread, translated, titled with the translation of `title`,
  // for `total` steps.
  OperationProgress(std::string_view title, std::int64_t total);
  ~OperationProgress();
  OperationProgress(const OperationProgress&) = delete;
  OperationProgress& operator=(const OperationProgress&) = delete;

  // One step done (or `amount` units of the total, such as a line's bytes): the bar moves, and
  // whenever the count reaches a multiple of ten the other threads and the desktop run.
  void step(std::int64_t amount = 1);

 private:
  struct Window;
  std::unique_ptr<Window> window_;
  std::int64_t total_;
  std::int64_t count_ = 0;
};

}  // namespace lxta
