/*
 * Shows a small window with a bar and a percent scale while a long operation runs. The object
 * opens the window when built and closes it when destroyed, and step moves the bar. The title is
 * translated after the window's own texts.
 */
#include "lxta/operation_progress.h"

#include "lx/progress_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "rt/accept.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxta {

namespace {

constexpr int pump_every = 10;

using Kind = lx::ProgressPart::Kind;

const lx::ProgressLayout layout{.caption = "Progress...",
                                .width = 160,
                                .height = 60,
                                .parts = {{Kind::Text, "Processing, please wait...", lx::Place{8, 6, 144, 10}},
                                          {Kind::Bar, {}, lx::Place{8, 20, 144, 12}},
                                          {Kind::Text, "0%", lx::Place{8, 36, 20, 10}},
                                          {Kind::Text, "Percent Complete", lx::Place{50, 36, 60, 10}},
                                          {Kind::Text, "100%", lx::Place{132, 36, 20, 10}}}};

}  // namespace

// window is declared first so that it exists before progress, which is built on it.
struct OperationProgress::Window {
  rt::Window window;
  lx::ProgressWindow progress{window, layout};
};

OperationProgress::OperationProgress(std::string_view title, std::int64_t total)
    : window_(std::make_unique<Window>()), total_(total) {
  rt::Window& w = window_->window;
  w.set(rt::PROP::Procedure, "ProgressWindow");
  window_->progress.show(0);
  rt::OPEN(w);
  lx::LXTrn.TRANSLATEWINDOW(&w);
  w.set(rt::PROP::Text, lx::GlobalTranslator.TranslateString(title));
}

OperationProgress::~OperationProgress() { rt::CLOSE(window_->window); }

void OperationProgress::step(std::int64_t amount) {
  count_ += amount;
  // This is the percent of the total so far: 125 of 250 shows 50, and a total of zero or less
  // shows 100 at once.
  window_->progress.show(total_ > 0 ? static_cast<int>(count_ * 100 / total_) : 100);
  // Gives way to other work only when the running count lands on a multiple of 10.
  if (count_ % pump_every == 0) rt::YIELD();
}

}  // namespace lxta
