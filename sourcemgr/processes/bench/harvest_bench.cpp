// The harvest against xgettext, in the same run: PRO:ImportSource reads a generated Clarion
// source of 1,000,000 lines into a new language file, and xgettext extracts the literals of a
// generated C file of as many lines and literals (the same texts, each in a _() call) into a
// catalogue. The counter "import_per_xgettext" is our time over xgettext's (below 1: faster).
// Beside it, the cost of the ".\KQSM.LOG" line written before every record: written in place as
// the import writes it, and rewritten whole by PUTINI each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/harvest_logs.h"
#include "lxsmp/processes.h"
#include "peer_program.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "source_blocks.h"

namespace {

namespace fs = std::filesystem;

constexpr int lines = 1000000;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sources in a folder of their own (source_blocks.h).
struct Sources {
  fs::path folder = fs::temp_directory_path() / ("lxsm_harvest_bench_" + std::to_string(getpid()));
  std::string clarion = (folder / "generated.clw").string();
  std::string c = (folder / "generated.c").string();
  std::string language_file = (folder / "generated.typ").string();

  Sources() {
    fs::create_directories(folder);
    std::ofstream clw(clarion, std::ios::binary);
    std::ofstream cc(c, std::ios::binary);
    for (int block = 0; block < lines / lxsm::bench::lines_per_block; ++block) lxsm::bench::write_block(clw, cc, block);
  }
  ~Sources() { fs::remove_all(folder); }
};

const Sources& sources() {
  static const Sources made;
  return made;
}

// Imports the Clarion source into a new language file as a file-list run does (no questions);
// the virtual clock makes the progress window's timer take no time, so only the work counts.
std::int64_t import_source(const Sources& s) {
  std::int64_t entries = 0;
  const rt::VirtualClock clock;
  rt::run_program([&] {
    lxsm::G::SOU = s.clarion;
    lxsm::G::LANGFILE = s.language_file;
    lxsm::G::COD = (s.folder / "Codes.tps").string();
    lxsm::G::LABELS = (s.folder / "Labels.tps").string();
    lxsm::G::EXTRACTHOTKEYS = 1;
    lxsm::G::ISBATCH = 1;
    lxsm::PRO::ImportSource(1);
    lxsm::G::ISBATCH = 0;
    rt::OPEN(lxsm::LANGFILE, rt::ReadOnly | rt::DenyNone);
    entries = rt::RECORDS(lxsm::LANGFILE);
    rt::CLOSE(lxsm::LANGFILE);
  });
  return entries;
}

void BM_ImportSourceAgainstXgettext(benchmark::State& state) {
  const Sources& s = sources();
  const std::string previous = rt::PATH();
  rt::SETPATH(s.folder.string());
  double import_seconds = 0;
  double xgettext_seconds = 0;
  std::int64_t entries = 0;
  for (auto _ : state) {
    fs::remove(s.language_file);
    const auto start = std::chrono::steady_clock::now();
    entries = import_source(s);
    const double import = seconds_since(start);
    const double xgettext =
        lorvane_bench::run_quietly({"xgettext", "--from-code=UTF-8", "-k_", "-o", (s.folder / "generated.pot").string(), s.c});
    if (xgettext < 0) return state.SkipWithError("xgettext failed");
    state.SetIterationTime(import);
    import_seconds += import;
    xgettext_seconds += xgettext;
  }
  rt::SETPATH(previous);
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["literals"] = static_cast<double>(lines / lxsm::bench::lines_per_block * lxsm::bench::literals_per_block);
  state.counters["xgettext_ms"] = benchmark::Counter(xgettext_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["import_per_xgettext"] = import_seconds / xgettext_seconds;
}
BENCHMARK(BM_ImportSourceAgainstXgettext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The record log as the import writes it: in place, one small write a record.
void BM_RecordLogInPlace(benchmark::State& state) {
  const std::string previous = rt::PATH();
  rt::SETPATH(sources().folder.string());
  {
    lxsm::RecordLog log;
    std::int64_t record = 100000;
    for (auto _ : state) log.write(++record);
  }
  rt::SETPATH(previous);
}
BENCHMARK(BM_RecordLogInPlace);

// The record log written by PUTINI each time, as an INI write would be.
void BM_RecordLogByPutIni(benchmark::State& state) {
  const std::string previous = rt::PATH();
  rt::SETPATH(sources().folder.string());
  std::int64_t record = 100000;
  for (auto _ : state) rt::PUTINI("KQSM", "Line", std::to_string(++record), ".\\KQSM.LOG");
  rt::SETPATH(previous);
}
BENCHMARK(BM_RecordLogByPutIni);

}  // namespace
