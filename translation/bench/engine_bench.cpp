// The translation engine's costs: TRANSLATETYPE on a large cache, LOADFILE of a large
// translation file (with the virtual clock, so the timer's waits take no time), and the memory
// the cache takes per entry.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lx/shared_layouts.h"
#include "lx/translator.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace {

// Entry count shared by the cache benchmarks and the large file.
constexpr int entries = 100000;

std::string source_text(int i) { return "Source text number " + std::to_string(i); }
std::string translation_text(int i) { return "Texte traduit numero " + std::to_string(i); }

// Sets the virtual clock before rt::run_program and never turns it off, so it stays on for every
// later benchmark in the process.
void run_on_scheduler(const std::function<void()>& body) {
  rt::set_virtual_clock(true);
  rt::run_program(body);
}

void BM_TranslateTypeOnLargeCache(benchmark::State& state) {
  run_on_scheduler([&] {
    lx::LXTYPPICCT t;
    t.INIT(lx::OPTION::HotKeys);
    for (int i = 0; i < entries; ++i) t.ADDREPLACEMENT(source_text(i), translation_text(i));
    std::vector<std::string> texts;
    // 7919 shares no factor with 100,000, so the 4096 indices (0, 7919, 15838, …) are all
    // different and spread over the whole table, and every lookup finds an entry.
    for (int i = 0; i < 4096; ++i) texts.push_back(source_text((i * 7919) % entries));
    std::size_t next = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(t.TRANSLATETYPE(texts[next], lx::ENTRYTYPE::String));
      next = (next + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
    t.KILL();
  });
}
BENCHMARK(BM_TranslateTypeOnLargeCache);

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

void write_large_file(const std::string& name) {
  lx::LangFile file(lx::lang_file_layout(), rt::fixed_name(name));
  rt::CREATE(file);
  // rt::STREAM before the 100,000 ADDs and rt::FLUSH after them wrap the bulk write.
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  rt::STREAM(file);
  for (int i = 0; i < entries; ++i) {
    file->LOOKUP = source_text(i);
    file->REPLACEMENT = translation_text(i);
    // Odd entries are Text and even ones String, so each type gets half.
    file->ENTRYTYPE = i % 2 ? "Text" : "String";
    rt::ADD(file);
  }
  rt::FLUSH(file);
  rt::CLOSE(file);
}

void BM_LoadFileOfLargeFile(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lx_engine_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string previous = rt::PATH();
  // Switching the current directory lets the relative "large.typ" be written and loaded inside
  // that folder; the previous directory is restored afterwards.
  rt::SETPATH(folder.string());
  run_on_scheduler([&] {
    write_large_file("large.typ");
    lx::LXTYPPICCT t;
    t.INIT(lx::OPTION::Load);
    rt::text<260> file_name("large.typ");
    t.SETFILE(file_name);
    for (auto _ : state) {
      // Emptying the cache before each LOADFILE makes every iteration load all 100,000 entries
      // into an empty cache.
      t.FREEREPLACEMENTS();
      t.LOADFILE();
    }
    state.counters["cache_entries"] = static_cast<double>(t.REPLQ.size());
    // With 3 iterations, 300,000 entries are counted as processed.
    state.SetItemsProcessed(state.iterations() * entries);
    t.KILL();
  });
  rt::SETPATH(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFileOfLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CacheMemoryPerEntry(benchmark::State& state) {
  run_on_scheduler([&] {
    for (auto _ : state) {
      lx::LXTYPPICCT t;
      t.INIT(0);
      const std::size_t before = mallinfo2().uordblks;
      for (int i = 0; i < entries; ++i) t.ADDREPLACEMENT(source_text(i), translation_text(i));
      const std::size_t after = mallinfo2().uordblks;
      // The growth in bytes in use, divided by the entries: 12,000,000 bytes over 100,000 entries,
      // for example, reports 120.
      state.counters["bytes_per_entry"] = static_cast<double>(after - before) / entries;
      t.KILL();
    }
  });
}
BENCHMARK(BM_CacheMemoryPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
