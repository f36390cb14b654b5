/*
 * Shows a small progress window with a bar and labels, titled with the translated title. step adds
 * to a running count and updates the bar only when the whole percent changes. It also yields to
 * the runtime from time to time, and the destructor closes the window.
 */
#include "lxta/progress_window.h"

#include "lx/translator.h"
#include "lx/translator_class.h"
#include "rt/accept.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxta {

namespace {

constexpr int pump_every = 10;

}  // namespace

ProgressWindow::ProgressWindow(std::string_view title, std::int64_t total)
    : window_(std::make_unique<rt::Window>("Progress...")), total_(total) {
  rt::Window& w = *window_;
  w.set(rt::PROP::Procedure, "ProgressWindow");
  w.set(rt::PROP::Width, 160);
  w.set(rt::PROP::Height, 60);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "Processing, please wait..."), 8, 6, 144, 10);
  const int bar = w.add(rt::CREATE::progress);
  rt::SETPOSITION(w, bar, 8, 20, 144, 12);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "0%"), 8, 36, 20, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "Percent Complete"), 50, 36, 60, 10);
  rt::SETPOSITION(w, w.add(rt::CREATE::string, "100%"), 132, 36, 20, 10);
  w[bar].set(rt::PROP::Value, 0L);
  rt::OPEN(w);
  lx::LXTrn.TRANSLATEWINDOW(&w);
  w.set(rt::PROP::Text, lx::GlobalTranslator.TranslateString(title));
}

ProgressWindow::~ProgressWindow() { rt::CLOSE(*window_); }

void ProgressWindow::step(std::int64_t amount) {
  count_ += amount;
  // Integer percent of total_, e.g. a count of 25 out of 250 gives 10; a total of zero or less
  // always shows 100.
  const long percent = total_ > 0 ? static_cast<long>(count_ * 100 / total_) : 100;
  if (percent != shown_) {
    shown_ = percent;
    (*window_)[PROGRESSVALUE].set(rt::PROP::Value, percent);
  }
  // Yields only when the running count lands exactly on a multiple of pump_every, so steps larger
  // than one can pass a multiple without yielding.
  if (count_ % pump_every == 0) rt::YIELD();
}

}  // namespace lxta
