// Which per-thread values exist on which thread, and their destruction when a thread ends.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/thread.h"

namespace rt::detail {
namespace {

// For each thread, its values in the order they were made.
using MadeValues = std::map<int, std::vector<PerThreadBase*>>;

// Never destroyed: a per-thread value may be destroyed at exit after every static of this
// module, when something made before it (a library's registry, say) holds it.
MadeValues& made_values() {
  static auto* const made = new MadeValues;
  return *made;
}

}  // namespace

PerThreadBase::~PerThreadBase() {
  for (auto& [thread, values] : made_values()) std::erase(values, this);
}

void PerThreadBase::note_made(int thread) { made_values()[thread].push_back(this); }

int PerThreadBase::current_thread() {
  const int thread = THREAD();
  if (thread == 0) throw std::logic_error("PerThread::get: not on a thread");
  return thread;
}

void PerThreadBase::check_thread(int thread) {
  if (!thread_exists(thread))
    throw std::out_of_range("PerThread::of: no thread " + std::to_string(thread));
}

void drop_thread_values(int thread) {
  auto& made = made_values();
  // A destructor may make another value of the same thread: loop until none is left.
  for (auto it = made.find(thread); it != made.end() && !it->second.empty();
       it = made.find(thread)) {
    PerThreadBase* latest = it->second.back();
    it->second.pop_back();
    latest->drop(thread);
  }
  made.erase(thread);
}

}  // namespace rt::detail
