/*
 * Times five operations in a loop: reading a locale record, translating a number picture,
 * translating a date picture, building the collating sequence and refilling the locale list. Each
 * result goes to DoNotOptimize so that the work is not dropped. The picture objects are set up
 * once, outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "lx/environment_settings.h"
#include "lx/locale_record.h"
#include "lx/locale_tools.h"

namespace {

void BM_ReadLocaleInfo(benchmark::State& state) {
  lx::LXPICCT pic;
  lx::LocaleGroup group;
  group.CURRLCID = 1033;
  for (auto _ : state) benchmark::DoNotOptimize(pic.READLOCALEINFO(group, 1031));
}
BENCHMARK(BM_ReadLocaleInfo);

void BM_TranslateNumberPicture(benchmark::State& state) {
  lx::LXPICCT pic;
  pic.INIT(1031, 0, 0, "$");
  for (auto _ : state) benchmark::DoNotOptimize(pic.TRANSLATEPICTURE("@N-$12.2B", 0, false));
}
BENCHMARK(BM_TranslateNumberPicture);

void BM_TranslateDatePicture(benchmark::State& state) {
  lx::LXPICCT pic;
  pic.INIT(1031, 0, 0);
  for (auto _ : state) benchmark::DoNotOptimize(pic.TRANSLATEPICTURE("@D2<B", 0, false));
}
BENCHMARK(BM_TranslateDatePicture);

// Hands every text back unchanged, so LXENVCT finds no translation entries and falls back to its
// defaults.
class NoTranslation : public lx::SettingTranslator {
 public:
  std::string translate_string(std::string_view text) override { return std::string(text); }
};

void BM_BuildCollatingSequence(benchmark::State& state) {
  NoTranslation translator;
  lx::LXPICCT pic;
  lx::LXENVCT env;
  env.INIT(translator, 0, pic);
  for (auto _ : state) benchmark::DoNotOptimize(env.BUILDCOLLATINGSEQUENCE());
}
BENCHMARK(BM_BuildCollatingSequence);

void BM_GetLocales(benchmark::State& state) {
  rt::Queue<lx::LocaleEntry> list;
  for (auto _ : state) {
    // Flag 1 has neither locales_supported nor locales_native_names set, so the list holds the
    // installed locales with English country names.
    lx::GetLocales(list, 1);
    benchmark::DoNotOptimize(list.RECORDS());
  }
}
BENCHMARK(BM_GetLocales);

}  // namespace
