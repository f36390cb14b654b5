// The language-file browse over a list of 100,000 entries: a filter text applied (the view
// rebuilt from the full copy and sorted by the current tab), the view sorted by replacement, and
// the browse opened until its first page of rows is shown, on a headless display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fw/list_kit.h"
#include "lx/entry_types.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/edit_lang_file.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/lang_file_view.h"
#include "rt/list_control.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace {

constexpr int entries = 100000;
constexpr int page_rows = 13;  // the rows the browse's list shows at its opening size
const char* const entry_types[] = {"String", "Text", "Menu", "MenuItem", "WinTitle"};

// The list as LXTA holds it after a read: sorted by lookup text and entry type.
void load_list() {
  lxta::LangFileQueue.FREE();
  for (int i = 0; i < entries; ++i) {
    lxta::LangFileQueue.LOOKUP = "Source text number " + std::to_string(i);
    lxta::LangFileQueue.LUHOTKEY = "S";
    // Replacements in another order than the lookup texts, so that sorting by them moves rows.
    lxta::LangFileQueue.REPLACEMENT = "Texte traduit numero " + std::to_string((i * 7919) % entries);
    lxta::LangFileQueue.REPHOTKEY = "T";
    lxta::LangFileQueue.ENTRYTYPE = entry_types[i % 5];
    lxta::LangFileQueue.ICON = lx::icon_number_of_type_in_any_case(entry_types[i % 5]);
    lxta::LangFileQueue.ADD();
  }
  lxta::LangFileQueue.SORT(&lxta::LangFileEntry::LOOKUP, &lxta::LangFileEntry::ENTRYTYPE);
}

// A filter text that matches a few entries, and one that matches every entry.
void BM_FilterByText(benchmark::State& state, const char* filter) {
  load_list();
  lxta::keep_full_copy();
  for (auto _ : state) {
    lxta::rebuild_view(0, filter);
    lxta::sort_view(lxta::ViewOrder::Lookup);
    benchmark::DoNotOptimize(lxta::LangFileQueue.RECORDS());
  }
  state.counters["shown"] = static_cast<double>(lxta::LangFileQueue.RECORDS());
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK_CAPTURE(BM_FilterByText, few, "numero 4242")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterByText, all, "TEXTE")->Unit(benchmark::kMillisecond);

void BM_SortByReplacement(benchmark::State& state) {
  load_list();
  for (auto _ : state) {
    state.PauseTiming();
    lxta::sort_view(lxta::ViewOrder::Lookup);
    state.ResumeTiming();
    lxta::sort_view(lxta::ViewOrder::Replacement);
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_SortByReplacement)->Unit(benchmark::kMillisecond);

// The browse started as the frame starts it, until the cells of its first page can be drawn,
// then left; what the user waits for after the Edit command.
void BM_ShowFirstPage(benchmark::State& state) {
  // The browse keeps its place and list settings in an INI file: one of the benchmark's own.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lxta_bench";
  std::filesystem::create_directories(folder);
  setenv("LORVANE_WININI", (folder / "win.ini").c_str(), 1);
  lxta::INIMgr.Init((folder / "lxta.INI").string());
  load_list();
  lxta::G::LangFileLoaded = 1;
  std::ostringstream transcript;
  for (auto _ : state) {
    const int code = rt::run_with_robot(
        [] {
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          const int thread = rt::START(&lxta::EditLangFile);
          rt::wait_until([thread] { return !rt::POST(0, 0, thread); }, "the browse to end");
          lx::GlobalTranslator.KILL();
        },
        [&](rt::Robot& robot) {
          rt::Window& w = robot.wait_window("EditLangFile");
          const rt::ListView list = robot.list(w, lxta::edit_lang_file::LIST);
          std::size_t drawn = 0;
          for (int row = 1; row <= page_rows; ++row)
            for (int column = 1; column <= list.columns(); ++column) drawn += list.cell(row, column).size();
          benchmark::DoNotOptimize(drawn);
          robot.press(w, lxta::edit_lang_file::CANCELBUTTON);
        },
        transcript);
    if (code != 0) state.SkipWithError("the browse did not run");
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_ShowFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
