#include "load_progress.h"

#include "lx/progress_window.h"
#include "lx/translation_entry.h"
#include "rt/accept.h"
#include "rt/events.h"
#include "rt/window.h"

namespace lx {

namespace {
constexpr int timer_hundredths = 1;
}

struct LoadProgress::Window {
  rt::Window window;
  ProgressWindow progress{window, {.caption = "Loading", .parts = {{ProgressPart::Kind::Bar}}}};
};

LoadProgress::LoadProgress() : window_(std::make_unique<Window>()) {
  window_->window.set(rt::PROP::Timer, timer_hundredths);
}

LoadProgress::~LoadProgress() = default;

void LoadProgress::open() { rt::OPEN(window_->window); }

bool LoadProgress::next_timer() {
  while (rt::ACCEPT())
    if (rt::event() == rt::EVENT::Timer) return true;
  return false;
}

// The bar changes a hundred times a load at most.
void LoadProgress::show(std::int64_t done, std::int64_t total) { window_->progress.show(percent_of(done, total)); }

// The loop ends through ACCEPT, as a window procedure's loop does, so the thread's next window
// starts a loop of its own.
void LoadProgress::close() {
  if (!window_->window.is_open()) return;
  rt::POST(rt::EVENT::CloseWindow);
  while (rt::ACCEPT()) {
  }
}

}  // namespace lx
