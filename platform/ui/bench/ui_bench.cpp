/*
 * Times three runtime paths with Google Benchmark: parsing a list format, reading every cell of a
 * queue-backed list through its pictures, and posting events that an ACCEPT loop drains.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/list_format.h"
#include "rt/queue.h"
#include "rt/text.h"

namespace {

// A bracketed group of three columns with its own header, so the parser's group path is timed too.
constexpr const char* kSyncFormat =
    "[92L(2)|M*~Source~S(1020)@s255@/99L(2)|M*~Dict Replacement~S(1020)@s255@1020L(2)|M*~Replace With~S(1020)"
    "@s255@](388)|M~SYNCRONIZED WITH DICTIONARY FILE~S(2040)";

void BM_ParseListFormat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rt::parse_list_format(kSyncFormat));
}
BENCHMARK(BM_ParseListFormat);

struct Row {
  rt::text<64> name;
  long icon = 1;
  long added = 80000;
};

// Every cell of a list of n rows through its pictures, as a display draws a page after a refresh.
void BM_ListCells(benchmark::State& state) {
  rt::Queue<Row> rows;
  for (int i = 0; i < state.range(0); ++i) {
    rows.name = "entry " + std::to_string(i);
    rows.ADD();
  }
  // Members become fields 1 to 3 in order: the first column reads name, then icon as its icon
  // field; the second column reads added.
  rt::QueueSource<Row> source(rows, &Row::name, &Row::icon, &Row::added);
  rt::Window w("Bench");
  const int list = w.add(rt::CREATE::list);
  w[list].set(rt::PROP::Format, "241L(4)|_MI~File Name~@s64@80R(2)|_M~Added~C(0)@d6@");
  w[list].set(rt::PROP::IconList, "~BOXCHECK.ICO", 1);
  w[list].set_source(&source);
  for (auto _ : state) {
    // Built inside the loop so that reading the format and the source is timed with the cells.
    const rt::ListView view(w[list]);
    for (int r = 1; r <= view.rows(); ++r)
      for (int c = 1; c <= view.columns(); ++c) benchmark::DoNotOptimize(view.cell(r, c));
  }
  // Counts rows, not cells.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListCells)->Arg(100)->Arg(10000);

// Events posted to a window and taken by its ACCEPT loop, one fiber.
void BM_PostAndAccept(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  for (auto _ : state) {
    rt::run_program([events] {
      rt::Window w("Loop");
      rt::OPEN(w);
      int taken = 0;
      for (int i = 0; i < events; ++i) rt::POST(rt::EVENT::User);
      // Posted last so ACCEPT returns false only after every User event is taken.
      rt::POST(rt::EVENT::CloseWindow);
      while (rt::ACCEPT()) taken += rt::event() == rt::EVENT::User;
      benchmark::DoNotOptimize(taken);
    });
  }
  state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_PostAndAccept)->Arg(1000);

}  // namespace
