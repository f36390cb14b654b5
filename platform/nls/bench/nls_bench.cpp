#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rt/nls.h"

namespace {

void BM_GetLocaleInfoA(benchmark::State& state) {
  char buffer[41];
  rt::nls::GetLocaleInfoA(1031, rt::nls::LOCALE_SSHORTDATE, buffer, 41);  // the locale is read once
  for (auto _ : state)
    benchmark::DoNotOptimize(rt::nls::GetLocaleInfoA(1031, rt::nls::LOCALE_SSHORTDATE, buffer, 41));
}
BENCHMARK(BM_GetLocaleInfoA);

void BM_FirstReadOfALocale(benchmark::State& state) {
  // Each supported locale is built from ICU once; 100 iterations stay below the number of
  // locales, so every iteration is such a first read.
  std::vector<rt::nls::LCID> lcids;
  rt::nls::EnumSystemLocalesA(
      [&](const char* s) {
        lcids.push_back(std::stoul(s, nullptr, 16));
        return true;
      },
      rt::nls::LCID_SUPPORTED);
  std::size_t next = 0;
  char buffer[41];
  for (auto _ : state)
    benchmark::DoNotOptimize(
        rt::nls::GetLocaleInfoA(lcids[next++ % lcids.size()], rt::nls::LOCALE_SLONGDATE, buffer, 41));
}
BENCHMARK(BM_FirstReadOfALocale)->Iterations(100);

void BM_GetDateFormatA(benchmark::State& state) {
  rt::nls::SYSTEMTIME date;
  date.wYear = 2026;
  date.wMonth = 12;
  date.wDay = 12;
  char buffer[64];
  for (auto _ : state)
    benchmark::DoNotOptimize(rt::nls::GetDateFormatA(1033, 0, &date, "dddd, MMMM d, yyyy", buffer, 64));
}
BENCHMARK(BM_GetDateFormatA);

void BM_lstrcmpA(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::nls::lstrcmpA("co-operative", "Cooperation"));
}
BENCHMARK(BM_lstrcmpA);

}  // namespace
