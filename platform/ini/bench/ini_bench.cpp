/*
 * Times GETINI finding one key near the end of a hundred-key section, in a file written once
 * before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "rt/ini.h"

static void BM_GetIniOneKeyOf100(benchmark::State& state) {
  {
    std::ofstream out("bench.ini");
    out << "[Setup]\n";
    for (int i = 0; i < 100; ++i) out << "Key" << i << "=Value number " << i << "\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(rt::GETINI("Setup", "Key73", "", "./bench.ini"));
}
BENCHMARK(BM_GetIniOneKeyOf100);
