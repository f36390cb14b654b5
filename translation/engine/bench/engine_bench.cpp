// The translation engine's own costs: a text not found in a large cache, and the memory the
// cache takes per entry. Lookups and loads against their peers are in peers_bench.cpp.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "lx/translator.h"
#include "rt/thread.h"

namespace {

constexpr int entries = 100000;

std::string source_text(int i) { return "Source text number " + std::to_string(i); }
std::string translation_text(int i) { return "Texte traduit numero " + std::to_string(i); }

void run_on_scheduler(const std::function<void()>& body) {
  const rt::VirtualClock clock;
  rt::run_program(body);
}

void BM_TranslateTypeNotFound(benchmark::State& state) {
  run_on_scheduler([&] {
    lx::LXTYPPICCT t;
    t.INIT(lx::OPTION::HotKeys);
    for (int i = 0; i < entries; ++i) t.ADDREPLACEMENT(source_text(i), translation_text(i));
    for (auto _ : state)
      benchmark::DoNotOptimize(t.TRANSLATETYPE("&Missing text", lx::ENTRYTYPE::Text));
    state.SetItemsProcessed(state.iterations());
    t.KILL();
  });
}
BENCHMARK(BM_TranslateTypeNotFound);

// Heap in use, large blocks (which malloc maps apart) included.
std::size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_CacheMemoryPerEntry(benchmark::State& state) {
  run_on_scheduler([&] {
    for (auto _ : state) {
      lx::LXTYPPICCT t;
      t.INIT(0);
      const std::size_t before = heap_in_use();
      for (int i = 0; i < entries; ++i) t.ADDREPLACEMENT(source_text(i), translation_text(i));
      const std::size_t after = heap_in_use();
      state.counters["bytes_per_entry"] = static_cast<double>(after - before) / entries;
      t.KILL();
    }
  });
}
BENCHMARK(BM_CacheMemoryPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
