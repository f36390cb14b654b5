// Record-file driver speed on a translation-file layout (520-byte records, unique two-part key),
// with the sqlite3 shell reading the same file as the peer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../tests/sample_layouts.h"
#include "peer_program.h"
#include "rt/record_file.h"

namespace {

using namespace rt;
using sample::LangRecord;

constexpr int record_count = 100000;
const char* const entry_types[] = {"String", "Text", "Message", "MenuItem"};

std::string bench_path(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

std::vector<int> shuffled_numbers() {
  std::vector<int> numbers(record_count);
  for (int i = 0; i < record_count; ++i) numbers[i] = i;
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
  return numbers;
}

void fill(File<LangRecord>& file, int number) {
  file.clear();
  file->LOOKUP = "Source text number " + std::to_string(number);
  file->REPLACEMENT = "Translated text number " + std::to_string(number);
  file->ENTRYTYPE = entry_types[number % 4];
}

// Creates the file with every record added in one STREAM.
void build_file(File<LangRecord>& file) {
  CREATE(file);
  OPEN(file, ReadWrite | DenyNone);
  STREAM(file);
  for (int number : shuffled_numbers()) {
    fill(file, number);
    ADD(file);
  }
  FLUSH(file);
  CLOSE(file);
}

void BM_AddInOneStream(benchmark::State& state) {
  const std::string path = bench_path("rt_files_bench_add.tps");
  File<LangRecord> file(sample::lang_layout(), fixed_name(path));
  const std::vector<int> numbers = shuffled_numbers();
  for (auto _ : state) {
    state.PauseTiming();
    CREATE(file);
    OPEN(file, ReadWrite | DenyNone);
    state.ResumeTiming();
    STREAM(file);
    for (int number : numbers) {
      fill(file, number);
      ADD(file);
    }
    FLUSH(file);
    state.PauseTiming();
    CLOSE(file);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * record_count);
  state.counters["bytes_per_record"] =
      static_cast<double>(std::filesystem::file_size(path)) / record_count;
  std::filesystem::remove(path);
}
BENCHMARK(BM_AddInOneStream)->Unit(benchmark::kMillisecond);

// ADDs that number an auto-numbered OPT key (sample::WordRecord's KID), one STREAM for all.
// Each ADD must cost the same on a full file as on an empty one: the counter compares the last
// tenth of the ADDs with the first.
void BM_AddNumberedOptKey(benchmark::State& state) {
  const std::string path = bench_path("rt_files_bench_numbered.tps");
  File<sample::WordRecord> words(sample::word_layout(), fixed_name(path));
  const int count = static_cast<int>(state.range(0));
  const int tenth = count / 10;
  double first_tenth = 0;
  double last_tenth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CREATE(words);
    OPEN(words, ReadWrite | DenyNone);
    state.ResumeTiming();
    STREAM(words);
    auto tenth_start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
      words.clear();
      words->LANG = "fra";
      words->WORD = "word " + std::to_string(i);
      ADD(words);
      if ((i + 1) % tenth == 0) {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - tenth_start).count();
        if (i + 1 == tenth) first_tenth += seconds;
        if (i + 1 == count) last_tenth += seconds;
        tenth_start = now;
      }
    }
    FLUSH(words);
    if (words->ID != static_cast<std::uint32_t>(count)) state.SkipWithError("a record was not numbered");
    state.PauseTiming();
    CLOSE(words);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["last_per_first_tenth"] = last_tenth / first_tenth;
  std::filesystem::remove(path);
}
BENCHMARK(BM_AddNumberedOptKey)->Arg(100000)->Unit(benchmark::kMillisecond);

class ReadBench : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    static const Built built(file);
    OPEN(file, ReadWrite | DenyNone);
  }
  void TearDown(const benchmark::State&) override { CLOSE(file); }

  static inline const std::string path =
      bench_path(("rt_files_bench_read_" + std::to_string(getpid()) + ".tps").c_str());
  File<LangRecord> file{sample::lang_layout(), fixed_name(path)};

 private:
  // The file read by every benchmark of this fixture: made once, removed at exit.
  struct Built {
    explicit Built(File<LangRecord>& file) { build_file(file); }
    ~Built() { std::filesystem::remove(path); }
  };
};

BENCHMARK_DEFINE_F(ReadBench, NextInKeyOrder)(benchmark::State& state) {
  SEND(file, state.range(0) ? "QUICKSCAN=on" : "QUICKSCAN=off");
  const Key key = file.key("LOOKUPKEY");
  for (auto _ : state) {
    SET(key);
    int read = 0;
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) ++read;
    if (read != record_count) state.SkipWithError("not every record was read");
  }
  state.SetItemsProcessed(state.iterations() * record_count);
  state.SetLabel(state.range(0) ? "QUICKSCAN=on" : "QUICKSCAN=off");
}
BENCHMARK_REGISTER_F(ReadBench, NextInKeyOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each pass starts from a closed file, as the shell starts from nothing: the driver opens the
// file, reads every record in key order and closes it; the shell selects the same rows in the
// same order. The ratio is the driver's time over the shell's.
BENCHMARK_DEFINE_F(ReadBench, KeyOrderAgainstSqliteShell)(benchmark::State& state) {
  CLOSE(file);
  const Key key = file.key("LOOKUPKEY");
  double driver_seconds = 0;
  double shell_seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    OPEN(file, ReadWrite | DenyNone);
    SET(key);
    int read = 0;
    for (NEXT(file); ERRORCODE() == 0; NEXT(file)) ++read;
    CLOSE(file);
    const double driver = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double shell =
        lorvane_bench::run_quietly({"sqlite3", path, "SELECT id, rec FROM records ORDER BY k0_0, k0_1, id"});
    if (read != record_count) return state.SkipWithError("not every record was read");
    if (shell < 0) return state.SkipWithError("the sqlite3 shell could not read the file");
    state.SetIterationTime(driver);
    driver_seconds += driver;
    shell_seconds += shell;
  }
  state.SetItemsProcessed(state.iterations() * record_count);
  state.counters["shell_ms"] = benchmark::Counter(shell_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["driver_per_shell"] = driver_seconds / shell_seconds;
  OPEN(file, ReadWrite | DenyNone);
}
BENCHMARK_REGISTER_F(ReadBench, KeyOrderAgainstSqliteShell)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(ReadBench, GetByKey)(benchmark::State& state) {
  const Key key = file.key("LOOKUPKEY");
  std::mt19937 random(7);
  for (auto _ : state) {
    fill(file, static_cast<int>(random() % record_count));
    GET(file, key);
    if (ERRORCODE()) state.SkipWithError("a record was not found");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(ReadBench, GetByKey);

// A file opened and closed again, as a program opens its files for each source it processes.
BENCHMARK_DEFINE_F(ReadBench, OpenAndClose)(benchmark::State& state) {
  CLOSE(file);
  for (auto _ : state) {
    OPEN(file, ReadWrite | DenyNone);
    if (ERRORCODE()) return state.SkipWithError("the file did not open");
    CLOSE(file);
  }
  OPEN(file, ReadWrite | DenyNone);
}
BENCHMARK_REGISTER_F(ReadBench, OpenAndClose);

}  // namespace
