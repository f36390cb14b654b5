// The progress window LXTA's long operations share: a title given by the caller, a progress
// bar, and the fixed texts "Processing, please wait...", "Percent Complete", "0%" and "100%".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace rt {
class Window;
}

namespace lxta {

class ProgressWindow {
 public:
  // Opens the window on the calling thread, translated, titled with the translation of `title`,
  // for `total` steps.
  ProgressWindow(std::string_view title, std::int64_t total);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // One step done (or `amount` units of the total, such as a line's bytes): the bar moves, and
  // whenever the count reaches a multiple of ten the other threads and the desktop run.
  void step(std::int64_t amount = 1);
  std::int64_t count() const { return count_; }

  // The bar's field equate.
  static constexpr int PROGRESSVALUE = 2;

 private:
  std::unique_ptr<rt::Window> window_;
  std::int64_t total_;
  std::int64_t count_ = 0;
  long shown_ = -1;
};

}  // namespace lxta
