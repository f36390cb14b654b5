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
