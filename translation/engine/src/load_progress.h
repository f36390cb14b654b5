// The small window shown while a translation file loads: one progress bar of range 0 to 100
// and a timer whose events pace the load.
#pragma once

#include <cstdint>
#include <memory>

namespace lx {

class LoadProgress {
 public:
  LoadProgress();
  ~LoadProgress();
  LoadProgress(const LoadProgress&) = delete;
  LoadProgress& operator=(const LoadProgress&) = delete;

  void open();
  // Handles the window's events until its next timer event; false when the window closed.
  bool next_timer();
  // Sets the bar to done * 100 / total (when that changes the bar).
  void show(std::int64_t done, std::int64_t total);
  // Ends the window's loop and closes it.
  void close();

 private:
  struct Window;
  std::unique_ptr<Window> window_;
};

}  // namespace lx
