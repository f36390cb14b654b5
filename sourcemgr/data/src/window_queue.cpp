/*
 * Keeps a per-thread queue of windows keyed by procedure. KQWINQCT::INIT adds a row unless the
 * procedure is already queued, and the destructor deletes the latest row for its window.
 */
#include "lxsmf/window_queue.h"

#include "rt/thread.h"

namespace lxsm {

KQWINQT& KQWINQ() {
  static rt::PerThread<KQWINQT> queues;
  return queues.get();
}

// Returns true when the procedure is already queued, leaving queue_ unset so the destructor does
// nothing.
bool KQWINQCT::INIT(KQWINQT& queue, const rt::Window& window, std::string_view procedure) {
  for (const KQWINQRow& row : queue.rows())
    if (row.PROCEDURE == procedure) return true;
  queue.PROCEDURE = procedure;
  queue.WINDOW = &window;
  queue.ADD();
  queue_ = &queue;
  window_ = &window;
  return false;
}

KQWINQCT::~KQWINQCT() {
  if (!queue_) return;
  // The search runs from the end, so the newest matching row is the one deleted.
  for (std::size_t i = queue_->rows().size(); i >= 1; --i) {
    if (queue_->rows()[i - 1].WINDOW != window_) continue;
    queue_->GET(i);
    queue_->DELETE();
    return;
  }
}

}  // namespace lxsm
