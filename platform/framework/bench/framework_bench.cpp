// How long a browse takes to fill its list, and the error block's round trip.
#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "fw/browse_class.h"
#include "fw/error_class.h"
#include "fw/file_manager.h"

namespace {

// Only group "A" falls inside the range, which is the odd-numbered half of the records: 500 rows
// for Arg(1000).
void BM_BrowseFillsItsListWithinARange(benchmark::State& state) {
  rt::RecordFile& file = fw::bench::languages_with(static_cast<int>(state.range(0)));
  fw::FileManager access;
  access.Init(file, nullptr, "Languages");
  access.Open();
  rt::Window window("Browse");
  const int list = window.add(rt::CREATE::list);
  window[list].set(rt::PROP::Format, "20L(2)|M~Code~@s3@80L(2)|M~Name~@s20@");
  fw::WindowManager manager;
  manager.Win = &window;
  fw::BrowseClass browse;
  browse.Init(list, access, manager);
  browse.AddSortOrder("KGRPNAME");
  browse.AddRange("GRP", [] { return fw::RangeValue(std::string("A")); });
  browse.AddField("CODE");
  browse.AddField("NAME");
  for (auto _ : state) {
    // Each iteration reads the whole view again, so the time measured is one full refill of the
    // list.
    browse.ResetQueue();
    benchmark::DoNotOptimize(browse.Records());
  }
  // Counts the rows that were shown, not the records in the file.
  state.SetItemsProcessed(state.iterations() * browse.Records());
  browse.Kill();
  access.Close();
}
BENCHMARK(BM_BrowseFillsItsListWithinARange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DefaultErrorBlockRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    // Times packing the default error table into a block and unpacking it again.
    const auto entries = fw::unpack_error_block(fw::pack_error_block(fw::default_errors()));
    benchmark::DoNotOptimize(entries.size());
  }
}
BENCHMARK(BM_DefaultErrorBlockRoundTrip);

}  // namespace
