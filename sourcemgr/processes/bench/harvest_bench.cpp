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

#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/harvest_logs.h"
#include "lxsm/processes.h"
#include "peer_program.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace {

namespace fs = std::filesystem;

constexpr int lines = 1000000;
constexpr int lines_per_block = 10;
constexpr int literals_per_block = 8;  // harvested texts of a block
constexpr int variants = 10000;        // distinct texts of each kind

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sources in a folder of their own: ten lines a block, eight texts each.
struct Sources {
  fs::path folder = fs::temp_directory_path() / ("lxsm_harvest_bench_" + std::to_string(getpid()));
  std::string clarion = (folder / "generated.clw").string();
  std::string c = (folder / "generated.c").string();
  std::string language_file = (folder / "generated.typ").string();

  Sources() {
    fs::create_directories(folder);
    std::ofstream clw(clarion, std::ios::binary);
    std::ofstream cc(c, std::ios::binary);
    for (int block = 0; block < lines / lines_per_block; ++block) {
      const std::string k = std::to_string(block % variants);
      const std::string n = std::to_string(block);
      clw << "Window" << n << " WINDOW('Window " << k << "'),AT(,,200,100),FONT('Arial',8),GRAY\r\n"
          << "  PROMPT('&Name " << k << ":'),AT(8,8),USE(?Prompt" << n << ")\r\n"
          << "  ENTRY(@s20),AT(60,8),USE(Loc:Name" << n << ")\r\n"
          << "  BUTTON('&OK'),AT(8,40),USE(?OK" << n << "),TIP('Save record " << k << "')\r\n"
          << "  LIST,AT(8,60,180,30),USE(?List" << n << "),FORMAT('80L(2)|M~Column " << k << "~@s20@'),FROM(Q)\r\n"
          << "  STRING('Total " << k << "'),AT(8,92)\r\n"
          << "END\r\n"
          << "! The record of block " << n << " is saved\r\n"
          << "  MESSAGE('Record " << k << " was saved','Title " << k << "')\r\n"
          << "  X" << n << " = Y + 1\r\n";
      cc << "static void window_" << n << "(void) {\n"
         << "  show_window(_(\"Window " << k << "\"));\n"
         << "  show_prompt(_(\"&Name " << k << ":\"));\n"
         << "  int x = 0;\n"
         << "  show_button(_(\"&OK\"), _(\"Save record " << k << "\"));\n"
         << "  show_list(_(\"Column " << k << "\"));\n"
         << "  show_string(_(\"Total " << k << "\"));\n"
         << "  /* The record of block " << n << " is saved */\n"
         << "  message(_(\"Record " << k << " was saved\"), _(\"Title " << k << "\"));\n"
         << "}\n";
    }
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
  rt::set_virtual_clock(true);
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
  rt::set_virtual_clock(false);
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
  state.counters["literals"] = static_cast<double>(lines / lines_per_block * literals_per_block);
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
