/*
 * Measures FORMAT and DEFORMAT with Google Benchmark on fixed inputs: one day number shown through
 * @D6. and @D18, a negative number through a number picture, and a grouped number text read back.
 * DoNotOptimize keeps each result from being thrown away.
 */
#include <benchmark/benchmark.h>

#include "rt/date_time.h"
#include "rt/format.h"

static void BM_FormatDate(benchmark::State& state) {
  const long date = rt::DATE(10, 31, 1995);
  for (auto _ : state) benchmark::DoNotOptimize(rt::FORMAT(date, "@D6."));
}
BENCHMARK(BM_FormatDate);

static void BM_FormatLongDate(benchmark::State& state) {
  const long date = rt::DATE(10, 31, 1995);
  for (auto _ : state) benchmark::DoNotOptimize(rt::FORMAT(date, "@D18"));
}
BENCHMARK(BM_FormatLongDate);

static void BM_FormatNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::FORMAT(-1234567.891, "@N$15.2"));
}
BENCHMARK(BM_FormatNumber);

static void BM_DeformatNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::DEFORMAT("1.234.567,89 DM", "@N15.`2~ DM~"));
}
BENCHMARK(BM_DeformatNumber);
