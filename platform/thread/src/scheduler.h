// What the scheduler tells the rest of the module.
#pragma once

namespace rt {

// Whether a thread of that number is alive (thread 1 always is while no program runs).
bool thread_exists(int thread);

}  // namespace rt
