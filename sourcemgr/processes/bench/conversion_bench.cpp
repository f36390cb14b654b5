// The exports of a TYP file of 100,000 entries, as PRO:Exec runs them: to an STR file (choice 1)
// and to a TRN group (choice 2), each with its progress window on its own thread. The virtual
// clock makes the window's timer take no time, so only the work counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lx/record_translation_files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/thread.h"

namespace {

namespace fs = std::filesystem;

constexpr int entries = 100000;

// The TYP file in a folder of its own: texts of every length up to 60 characters, a third with
// hot keys, a tenth without a replacement.
struct Source {
  fs::path folder = fs::temp_directory_path() / ("lxsm_conversion_bench_" + std::to_string(getpid()));
  std::string typ = (folder / "source.typ").string();

  Source() {
    ::setenv("LORVANE_DISPLAY", "headless", 1);
    fs::create_directories(folder);
    lx::LangFileWriter writer(typ);
    for (int i = 0; i < entries; ++i) {
      lx::TranslationEntry entry;
      const std::string n = std::to_string(i);
      entry.lookup = "Save the record " + n + std::string(i % 40, 'x');
      entry.replacement = i % 10 == 0 ? "" : "Enregistrer l'enregistrement " + n;
      if (i % 3 == 0) entry.lookup_hot_key = entry.replacement_hot_key = "S";
      entry.entry_type = "Text";
      writer.add(entry);
    }
    writer.commit();
  }
  ~Source() { fs::remove_all(folder); }
};

const Source& source() {
  static const Source made;
  return made;
}

// Runs a choice of the wizard to its end and gives its time in seconds.
double convert(int choice) {
  const rt::VirtualClock clock;
  const auto start = std::chrono::steady_clock::now();
  rt::run_program([choice] {
    lxsm::PRO::Exec(choice);
    lxsm::PRO::wait_for_conversions();
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds;
}

void BM_TypToStr(benchmark::State& state) {
  lxsm::G::LANGFILE = source().typ;
  lxsm::G::STRINGS = (source().folder / "target.str").string();
  for (auto _ : state) {
    fs::remove(lxsm::G::STRINGS.str());
    state.SetIterationTime(convert(1));
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_TypToStr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypToTrn(benchmark::State& state) {
  lxsm::G::LANGFILE = source().typ;
  lxsm::G::SOU = (source().folder / "target.trn").string();
  lxsm::G::GROUPNAME = "Bench";
  for (auto _ : state) {
    fs::remove(lxsm::G::SOU.str());
    state.SetIterationTime(convert(2));
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_TypToTrn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
