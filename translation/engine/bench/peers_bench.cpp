// The translation engine against the tools a user would otherwise use, on one generated
// catalogue of 100,000 entries in the same run: loading the translation file (LOADFILE) against
// msgfmt compiling the same catalogue, lookups with random hits over the whole table against
// dgettext on msgfmt's result, and the language file's size against the same entries as a .po. Each counter ending in "_per_peer" is our time over the
// peer's (below 1: faster than the peer).
#include <benchmark/benchmark.h>
#include <libintl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "lx/record_translation_files.h"
#include "lx/translator.h"
#include "peer_program.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace {

namespace fs = std::filesystem;

constexpr int entries = 100000;
constexpr int probes = 1 << 18;  // random hits per pass, over the whole table
constexpr const char* domain = "lorvane_bench";

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Texts of the lengths a user interface has (two to nine words), each source unique.
std::string words(std::mt19937& random, int count) {
  static const char* const vocabulary[] = {"file", "record", "open", "close", "save", "the", "of", "select",
                                           "language", "translation", "window", "cannot", "be", "found",
                                           "entry", "type", "print", "list", "error", "value", "new", "all"};
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += vocabulary[random() % std::size(vocabulary)];
  }
  return text;
}

// The catalogue as a translation file and as msgfmt's input, in a folder of its own, with the
// compiled catalogue where dgettext finds it.
struct Catalogue {
  fs::path folder = fs::temp_directory_path() / ("lx_peers_bench_" + std::to_string(getpid()));
  std::vector<std::string> sources;
  std::vector<std::string> translations;
  std::string typ_file = (folder / "catalogue.typ").string();
  std::string po_file = (folder / "catalogue.po").string();
  fs::path locale_folder = folder / "locale";
  std::string mo_file = (locale_folder / "fr" / "LC_MESSAGES" / (std::string(domain) + ".mo")).string();
  bool ready = false;

  Catalogue() {
    fs::create_directories(locale_folder / "fr" / "LC_MESSAGES");
    std::mt19937 random(13);
    for (int i = 0; i < entries; ++i) {
      sources.push_back(words(random, 2 + static_cast<int>(random() % 8)) + " " + std::to_string(i));
      translations.push_back(words(random, 2 + static_cast<int>(random() % 8)) + " fr " + std::to_string(i));
    }
    write_typ();
    write_po();
    ready = lorvane_bench::run_quietly({"msgfmt", "-o", mo_file, po_file}) >= 0;
  }
  ~Catalogue() { fs::remove_all(folder); }

  void write_typ() const {
    lx::LangFileWriter writer(typ_file);
    for (int i = 0; i < entries; ++i) {
      lx::TranslationEntry entry;
      entry.lookup = sources[i];
      entry.replacement = translations[i];
      entry.entry_type = "String";
      writer.add(entry);
    }
    writer.commit();
  }
  void write_po() const {
    std::ofstream po(po_file);
    po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (int i = 0; i < entries; ++i)
      po << "\nmsgid \"" << sources[i] << "\"\nmsgstr \"" << translations[i] << "\"\n";
  }
};

const Catalogue& catalogue() {
  static const Catalogue made;
  return made;
}

void run_on_scheduler(const std::function<void()>& body) {
  const rt::VirtualClock clock;
  rt::run_program(body);
}

// A translation object with the catalogue loaded; the virtual clock makes the progress
// window's timer take no time, so only the work counts.
void with_loaded_translator(const std::function<void(lx::LXTYPPICCT&)>& body) {
  const std::string previous = rt::PATH();
  rt::SETPATH(catalogue().folder.string());
  run_on_scheduler([&] {
    lx::LXTYPPICCT t;
    t.INIT(lx::OPTION::Load);
    rt::text<260> name(catalogue().typ_file);
    t.SETFILE(name);
    t.FREEREPLACEMENTS();
    t.LOADFILE();
    body(t);
    t.KILL();
  });
  rt::SETPATH(previous);
}

void BM_LoadFileAgainstMsgfmt(benchmark::State& state) {
  const Catalogue& c = catalogue();
  if (!c.ready) return state.SkipWithError("msgfmt could not compile the catalogue");
  double load_seconds = 0;
  double msgfmt_seconds = 0;
  std::size_t loaded = 0;
  with_loaded_translator([&](lx::LXTYPPICCT& t) {
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      t.FREEREPLACEMENTS();
      t.LOADFILE();
      const double load = seconds_since(start);
      const double msgfmt = lorvane_bench::run_quietly({"msgfmt", "-o", c.mo_file, c.po_file});
      if (msgfmt < 0) return state.SkipWithError("msgfmt failed");
      state.SetIterationTime(load);
      load_seconds += load;
      msgfmt_seconds += msgfmt;
    }
    loaded = t.REPLQ.size();
  });
  if (loaded != entries) return state.SkipWithError("not every entry was loaded");
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["msgfmt_ms"] = benchmark::Counter(msgfmt_seconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["load_per_peer"] = load_seconds / msgfmt_seconds;
}
BENCHMARK(BM_LoadFileAgainstMsgfmt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The catalogue written as a language file, through the writer the programs save with, and as a
// .po: each write's time, and each file's size. "typ_per_po" is the language file's size over
// the .po's, "write_per_peer" the language file's write time over the .po's.
void BM_LanguageFileSizeAgainstPo(benchmark::State& state) {
  const Catalogue& c = catalogue();
  double typ_seconds = 0;
  double po_seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    c.write_typ();
    const double typ = seconds_since(start);
    start = std::chrono::steady_clock::now();
    c.write_po();
    po_seconds += seconds_since(start);
    typ_seconds += typ;
    state.SetIterationTime(typ);
  }
  const auto typ_bytes = static_cast<double>(fs::file_size(c.typ_file));
  const auto po_bytes = static_cast<double>(fs::file_size(c.po_file));
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["typ_MB"] = typ_bytes / 1e6;
  state.counters["po_MB"] = po_bytes / 1e6;
  state.counters["typ_per_po"] = typ_bytes / po_bytes;
  state.counters["write_per_peer"] = typ_seconds / po_seconds;
}
BENCHMARK(BM_LanguageFileSizeAgainstPo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The texts looked up, in a random order over the whole table, laid out one after another and
// each ended by a zero byte (dgettext takes C strings).
struct Probes {
  std::string bytes;
  std::vector<std::string_view> texts;
  std::vector<const char*> c_texts;

  explicit Probes(const std::vector<std::string>& sources) {
    std::mt19937 random(29);
    std::vector<int> order(probes);
    std::size_t size = 0;
    for (int& index : order) {
      index = static_cast<int>(random() % sources.size());
      size += sources[index].size() + 1;
    }
    bytes.reserve(size);
    std::vector<std::size_t> starts;
    for (int index : order) {
      starts.push_back(bytes.size());
      bytes += sources[index];
      bytes += '\0';
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      texts.emplace_back(bytes.data() + starts[i], sources[order[i]].size());
      c_texts.push_back(bytes.data() + starts[i]);
    }
  }
};

bool dgettext_translates(const Catalogue& c) {
  setenv("LANGUAGE", "fr", 1);
  std::setlocale(LC_ALL, "C.UTF-8");  // in the C locale itself dgettext translates nothing
  bindtextdomain(domain, c.locale_folder.c_str());
  return c.translations[0] == dgettext(domain, c.sources[0].c_str());
}

// Each pass looks every probe up three times: TRANSLATETYPE (a new string per hit), the same
// lookup as a view (no string, as dgettext gives a pointer into its catalogue), and dgettext.
void BM_TranslateTypeAgainstDgettext(benchmark::State& state) {
  const Catalogue& c = catalogue();
  if (!c.ready || !dgettext_translates(c)) return state.SkipWithError("dgettext finds no translation");
  const Probes probe(c.sources);
  double string_seconds = 0;
  double view_seconds = 0;
  double peer_seconds = 0;
  with_loaded_translator([&](lx::LXTYPPICCT& t) {
    std::string picture;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      for (std::string_view text : probe.texts) benchmark::DoNotOptimize(t.TRANSLATETYPE(text, lx::ENTRYTYPE::String));
      const double string = seconds_since(start);
      start = std::chrono::steady_clock::now();
      for (std::string_view text : probe.texts)
        benchmark::DoNotOptimize(t.translation_view(text, lx::ENTRYTYPE::String, picture));
      view_seconds += seconds_since(start);
      start = std::chrono::steady_clock::now();
      for (const char* text : probe.c_texts) benchmark::DoNotOptimize(dgettext(domain, text));
      peer_seconds += seconds_since(start);
      string_seconds += string;
      state.SetIterationTime(string);
    }
  });
  state.SetItemsProcessed(state.iterations() * probes);
  const double lookups = static_cast<double>(state.iterations()) * probes;
  state.counters["ns"] = string_seconds * 1e9 / lookups;
  state.counters["view_ns"] = view_seconds * 1e9 / lookups;
  state.counters["dgettext_ns"] = peer_seconds * 1e9 / lookups;
  state.counters["lookup_per_peer"] = string_seconds / peer_seconds;
  state.counters["view_per_peer"] = view_seconds / peer_seconds;
}
BENCHMARK(BM_TranslateTypeAgainstDgettext)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
