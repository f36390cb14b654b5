// The open-window queue: each thread's list of the windows of the source manager it has open,
// by procedure name. A window registers as it opens and leaves the queue when its procedure
// returns; a window whose procedure already has a window open on the thread (a window reached
// again from inside itself) is refused and does not run.
#pragma once

#include <string>
#include <string_view>

#include "rt/queue.h"
#include "rt/text.h"
#include "rt/window.h"

namespace lxsm {

struct KQWINQRow {
  rt::text<64> PROCEDURE;
  const rt::Window* WINDOW = nullptr;
};
using KQWINQT = rt::Queue<KQWINQRow>;

// The calling thread's open-window queue.
KQWINQT& KQWINQ();

class KQWINQCT {
 public:
  KQWINQCT() = default;
  ~KQWINQCT();  // the window leaves its queue
  KQWINQCT(const KQWINQCT&) = delete;
  KQWINQCT& operator=(const KQWINQCT&) = delete;

  // Registers the window in the queue under the procedure name. True when the window must not
  // run: a window of the same procedure is open on the thread already.
  bool INIT(KQWINQT& queue, const rt::Window& window, std::string_view procedure);
  // Whether the queue consumes the event being handled; it has no events of its own, so every
  // event goes on to the window.
  bool TAKEEVENT() { return false; }

 private:
  KQWINQT* queue_ = nullptr;
  const rt::Window* window_ = nullptr;
};

}  // namespace lxsm
