// Re-entrant fiber locks.
#include <stdexcept>
#include <string>
#include <utility>

#include "rt/thread.h"

namespace rt {

CriticalSection::CriticalSection(std::string name) : name_(std::move(name)) {}

// A thread that already holds the section only deepens depth_; any other thread waits until owner_
// is 0, and its wait text names the holder for the deadlock report.
void CriticalSection::enter() {
  const int me = THREAD();
  if (me == 0) throw std::logic_error("CriticalSection::enter: not on a thread");
  if (owner_ != me) {
    if (owner_ != 0)
      wait_until([this] { return owner_ == 0; },
                 name_ + " held by thread " + std::to_string(owner_));
    owner_ = me;
  }
  ++depth_;
}

void CriticalSection::leave() {
  if (depth_ == 0 || owner_ != THREAD())
    throw std::logic_error("CriticalSection::leave: " + name_ + " not held by this thread");
  // Two enters need two leaves before another thread can take the section.
  if (--depth_ == 0) owner_ = 0;
}

}  // namespace rt
