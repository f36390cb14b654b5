#include <benchmark/benchmark.h>

#include "rt/thread.h"

// Two fibers handing over to each other: each YIELD goes from one to the other and back.
static void BM_SwitchBetweenTwoFibers(benchmark::State& state) {
  bool done = false;
  rt::run_program([&] {
    rt::START([&] {
      while (!done) rt::YIELD();
    });
    for (auto _ : state) rt::YIELD();
    done = true;
  });
  state.SetItemsProcessed(state.iterations() * 2);  // two switches per round
}
BENCHMARK(BM_SwitchBetweenTwoFibers);

static void BM_PostAndWaitEvent(benchmark::State& state) {
  rt::run_program([&] {
    for (auto _ : state) {
      rt::POST(rt::EVENT::Accepted);
      benchmark::DoNotOptimize(rt::wait_event("bench"));
    }
  });
}
BENCHMARK(BM_PostAndWaitEvent);

// A sleep that ends by a jump of the virtual clock: what a test pays for each pause it lets pass
// (a 30-second retry loop that pauses a hundredth at a time makes 3,000 of them).
static void BM_SleepEndedByAJumpOfTheVirtualClock(benchmark::State& state) {
  const rt::VirtualClock clock;
  rt::run_program([&] {
    for (auto _ : state) rt::sleep_for_hundredths(1);
  });
}
BENCHMARK(BM_SleepEndedByAJumpOfTheVirtualClock);
