// Decoding pictures, shaping texts for the screen, and showing a long list.
#include "rt/codepage.h"
#include "rt/list_control.h"
#include "rt/queue.h"
#include "rt/window.h"
#include "src/list_widget.h"
#include "src/look.h"
#include "src/pictures.h"
#include "tests/desktop_session.h"

#include <benchmark/benchmark.h>
#include <FL/Fl_RGB_Image.H>

namespace {

// The picture is built and saved once, outside the timed loop, so only read_jpeg is measured. Each
// pixel i gets red from the low byte of i, green from i >> 3 and a fixed blue of 90. Items
// processed count decoded pixels: at side 640 that is 409600 per iteration.
void decode_jpeg(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  rt::testing::Pixels p;
  p.width = p.height = side;
  for (int i = 0; i < side * side; ++i)
    p.rgb.insert(p.rgb.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(i >> 3), 90});
  rt::testing::save_jpeg(p, "bench.jpg");
  for (auto _ : state) benchmark::DoNotOptimize(rt::read_jpeg("bench.jpg"));
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(decode_jpeg)->Arg(64)->Arg(640);

void show_cyrillic_text(benchmark::State& state) {
  std::string text;
  // The 64 code points from 0x0410 to 0x044F are converted one by one with code page 1251. Bytes
  // processed count the converted string's length for each call to shown_text.
  for (char32_t c = 0x0410; c < 0x0450; ++c) text += rt::ansi_char(c, 1251);
  rt::FontSpec font;
  font.charset = 204;
  for (auto _ : state) benchmark::DoNotOptimize(rt::shown_text(text, font));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(show_cyrillic_text);

struct Entry {
  std::string lookup;
  std::string replacement;
  long added = 0;
};

// A dictionary-sized list shown again after its highlighted row changed.
void show_long_list(benchmark::State& state) {
  rt::Queue<Entry> entries;
  // The fields are set on the queue itself, and ADD appends them as a new row. The `added` column
  // runs from 80000 upward.
  for (long i = 0; i < state.range(0); ++i) {
    entries.lookup = "Lookup text " + std::to_string(i);
    entries.replacement = "Replacement " + std::to_string(i);
    entries.added = 80000 + i;
    entries.ADD();
  }
  rt::QueueSource<Entry> rows(entries, &Entry::lookup, &Entry::replacement, &Entry::added);
  rt::Window w("Dictionary");
  const int list = w.add(rt::CREATE::list);
  w[list].set(rt::PROP::Format, "118L(2)|M~Lookup~@s255@118L(2)|M~Replacement~@s255@40L(2)|~Added~@d6@");
  w[list].set_source(&rows);
  rt::ListWidget widget(0, 0, 600, 400);
  const rt::FontSpec font;
  rt::DialogUnits units;
  long row = 1;
  for (auto _ : state) {
    // The selected row moves on at every iteration, so each call to show_list has a changed
    // highlight. With 100 rows, row 1 gives 1 % 100 + 1 = 2, row 99 gives 100 and row 100 wraps to
    // 1.
    w[list].set(rt::PROP::Selected, row++ % state.range(0) + 1);
    widget.show_list(w[list], font, units);
  }
}
BENCHMARK(show_long_list)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
