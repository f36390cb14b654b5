// Decoding pictures and shaping texts for the screen.
#include "rt/codepage.h"
#include "src/look.h"
#include "src/pictures.h"
#include "tests/desktop_session.h"

#include <benchmark/benchmark.h>
#include <FL/Fl_RGB_Image.H>

namespace {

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
  for (char32_t c = 0x0410; c < 0x0450; ++c) text += rt::ansi_char(c, 1251);
  rt::FontSpec font;
  font.charset = 204;
  for (auto _ : state) benchmark::DoNotOptimize(rt::shown_text(text, font));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(show_cyrillic_text);

}  // namespace
