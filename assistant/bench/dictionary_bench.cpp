// The dictionary synchronisation of a 100,000-entry language file against a 100,000-record
// dictionary (a quarter of the entries filled from it, a quarter equal, a quarter in conflict, a
// quarter added to it), and the dictionary of 10,000 records printed to a PDF file; each on a
// headless display, the synchronisation's question and conflict window answered by a robot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "lx/shared_layouts.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/files.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/printed_lists.h"
#include "lxta/sync_dictionary.h"
#include "rt/date_time.h"
#include "rt/headless_display.h"
#include "rt/message.h"
#include "rt/record_file.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace {

namespace fs = std::filesystem;

// BM_SyncDictionary runs exactly sync_rounds iterations, and the robot answers exactly sync_rounds
// rounds of the question and the conflict window. The two counts must stay equal, or one side
// waits for the other.
constexpr int sync_size = 100000;
constexpr int print_size = 10000;
constexpr int sync_rounds = 3;

fs::path folder() {
  const fs::path path = fs::temp_directory_path() / "lxta_dictionary_bench";
  fs::create_directories(path);
  return path;
}

std::string source_text(int i) { return "Source text number " + std::to_string(i); }

// A dictionary of `records` French records, written once and copied for each use.
const std::string& pristine_dictionary(int records) {
  // The cache holds one path per record count; a path that is still empty means that dictionary
  // has not been written yet in this process. The returned reference stays valid because std::map
  // never moves its elements.
  static std::map<int, std::string> made;
  std::string& path = made[records];
  if (!path.empty()) return path;
  path = (folder() / ("pristine-" + std::to_string(records) + ".ldf")).string();
  lx::DictFile file(lx::dict_file_layout(), rt::fixed_name(path), {.owner = [] { return lx::dictionary_owner(); }});
  rt::CREATE(file);
  rt::OPEN(file, rt::ReadWrite | rt::DenyNone);
  rt::STREAM(file);
  for (int i = 0; i < records; ++i) {
    file.clear();
    file.record().LANGUAGE = "fra";
    file.record().LOOKUP = source_text(i);
    file.record().REPLACEMENT = "Texte traduit numero " + std::to_string(i);
    file.record().ADDED = rt::DATE(1, 1, 2020);
    rt::ADD(file);
  }
  rt::CLOSE(file);
  return path;
}

void use_dictionary(int records) {
  const std::string target = (folder() / "dict.ldf").string();
  // copy_file fails, by default, when the target already exists. So the earlier copy is removed
  // first, along with any files beside it that carry the "-wal" or "-shm" suffix. Removing a file
  // that is not there is not an error.
  for (const char* end : {"", "-wal", "-shm"}) fs::remove(target + end);
  fs::copy_file(pristine_dictionary(records), target);
  lxta::G::DICTFILE = target;
  lxta::G::DictFileOpen = 1;
}

// Entries whose translation is blank, equal to the dictionary's, different, or unknown to it.
void fill_language_file() {
  lxta::LangFileQueue.FREE();
  for (int i = 0; i < sync_size; ++i) {
    // Each residue of four yields one case. Take i = 0: a blank replacement, filled from the
    // dictionary. Take i = 1: "Texte traduit numero 1", equal to the dictionary's. Take i = 2:
    // "Autre texte 2", a conflict. Take i = 3: lookup "New text 3", which the dictionary lacks, so
    // it is added.
    const bool unknown = i % 4 == 3;
    lxta::LangFileQueue.LOOKUP = unknown ? "New text " + std::to_string(i) : source_text(i);
    lxta::LangFileQueue.REPLACEMENT = i % 4 == 0   ? std::string()
                                      : i % 4 == 2 ? "Autre texte " + std::to_string(i)
                                                   : "Texte traduit numero " + std::to_string(i);
    lxta::LangFileQueue.ENTRYTYPE = "String";
    lxta::LangFileQueue.ADD();
  }
  // The flags are set as they stand after a fresh read: a loaded list with no unsaved changes.
  lxta::G::LangFileLoaded = 1;
  lxta::G::LangFileChanged = 0;
}

void BM_SyncDictionary(benchmark::State& state) {
  std::ostringstream transcript;
  lxta::G::SLANGUAGE = "fra";
  rt::run_with_robot(
      [&] {
        lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
        lxta::FileManagersInit();
        // The loop runs inside the program's body, on the scheduler beside the robot. Only
        // SyncDictionary is timed; each round's fresh dictionary and list are prepared with timing
        // paused.
        for (auto _ : state) {
          state.PauseTiming();
          // Each round needs a new copy of the pristine dictionary, because the previous sync
          // added entries to the last one.
          use_dictionary(sync_size);
          fill_language_file();
          state.ResumeTiming();
          lxta::SyncDictionary();
        }
        lxta::FileManagersKill();
        lx::GlobalTranslator.KILL();
      },
      [](rt::Robot& robot) {
        for (int round = 0; round < sync_rounds; ++round) {
          robot.wait_modal();
          robot.answer("OK");
          rt::Window& conflicts = robot.wait_window("SyncConflicts");
          robot.press(conflicts, lxta::sync_conflicts::CANCELBUTTON);
          robot.wait_closed(conflicts);
        }
      },
      transcript);
  state.SetItemsProcessed(state.iterations() * sync_size);
}
BENCHMARK(BM_SyncDictionary)->Unit(benchmark::kMillisecond)->Iterations(sync_rounds);

void BM_PrintDictionaryToPdf(benchmark::State& state) {
  std::ostringstream transcript;
  const std::string pdf = (folder() / "dictionary.pdf").string();
  // A headless display is installed and given the PDF path; the previous display is kept so it can
  // be restored once printing ends.
  auto previous = rt::set_display(std::make_unique<rt::HeadlessDisplay>(transcript, std::vector<std::string>{pdf}));
  use_dictionary(print_size);
  rt::run_program([&] {
    lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
    lxta::FileManagersInit();
    // The printer dialog runs once, before the timed loop, so that every print uses the same
    // setup.
    rt::PRINTERDIALOG();
    for (auto _ : state) lxta::PrintDictFile();
    lxta::FileManagersKill();
    lx::GlobalTranslator.KILL();
  });
  // This is the size of the PDF left by the last iteration.
  state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
  rt::set_display(std::move(previous));
  state.SetItemsProcessed(state.iterations() * print_size);
}
BENCHMARK(BM_PrintDictionaryToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
