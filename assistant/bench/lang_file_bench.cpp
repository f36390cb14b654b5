// A 100,000-entry language file opened into the list and saved back, each behind the progress
// window, on a headless display.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "lx/record_translation_files.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "rt/display.h"
#include "rt/headless_display.h"
#include "rt/thread.h"

namespace {

constexpr int entries = 100000;
const char* const entry_types[] = {"String", "Text", "Menu", "MenuItem", "WinTitle"};

// The file, made once in a folder of its own below the system's temporary folder.
const std::string& language_file() {
  // The file is built only on the first call, by the static initializer; every later call returns
  // the same path.
  static const std::string name = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lxta_bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "large.typ").string();
    lx::LangFileWriter writer(path);
    for (int i = 0; i < entries; ++i) {
      lx::TranslationEntry entry;
      entry.lookup = "Source text number " + std::to_string(i);
      entry.lookup_hot_key = "S";
      entry.replacement = "Texte traduit numero " + std::to_string(i);
      entry.replacement_hot_key = "T";
      entry.entry_type = entry_types[i % 5];
      writer.add(entry);
    }
    writer.commit();
    return path;
  }();
  return name;
}

// The body runs inside run_program on a headless display, with the translator initialised around
// it. The previous display is put back afterwards.
void run_on_scheduler(const std::function<void()>& body) {
  std::ostringstream transcript;
  std::unique_ptr<rt::Display> previous =
      rt::set_display(std::make_unique<rt::HeadlessDisplay>(transcript, std::vector<std::string>{}));
  rt::run_program([&] {
    lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
    body();
    lx::GlobalTranslator.KILL();
  });
  rt::set_display(std::move(previous));
}

void BM_OpenLanguageFile(benchmark::State& state) {
  // This call builds the file before the program starts, so the build is not part of any timed
  // work.
  language_file();
  run_on_scheduler([&] {
    // LoadLastLangFile reads the file selected here, in the LangFile layout.
    lxta::G::CurLangFile.select(lx::FileKind::Typ, language_file());
    for (auto _ : state) {
      lxta::LoadLastLangFile();
      // A read that fails leaves nothing loaded, so a short count marks the iteration as failed.
      if (lxta::LangFileQueue.RECORDS() != entries) state.SkipWithError("not every entry was read");
    }
  });
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_OpenLanguageFile)->Unit(benchmark::kMillisecond);

void BM_SaveLanguageFile(benchmark::State& state) {
  language_file();
  run_on_scheduler([&] {
    lxta::G::CurLangFile.select(lx::FileKind::Typ, language_file());
    // The list is loaded once, outside the timed loop; only the writes are measured.
    lxta::LoadLastLangFile();
    for (auto _ : state) {
      // WriteLangFile writes only when the list holds changes, so the flag is set before every
      // write to make each iteration write the file.
      lxta::G::LangFileChanged = 1;
      if (!lxta::WriteLangFile()) state.SkipWithError("the save failed");
    }
  });
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_SaveLanguageFile)->Unit(benchmark::kMillisecond);

}  // namespace
