/*
 * Times the text operations a running program repeats most: assigning and comparing a fixed-size
 * text, upper-casing a line on the ANSI code page, and converting a line to UTF-8 and back with
 * Google Benchmark.
 */
#include <benchmark/benchmark.h>

#include "rt/codepage.h"
#include "rt/text.h"

static void BM_AssignAndCompareText255(benchmark::State& state) {
  // b is set once; a is assigned again each iteration, so each timing holds one copy and one
  // comparison.
  rt::text<255> a, b = "Translation of a typical window caption";
  for (auto _ : state) {
    a = "Translation of a typical window caption";
    benchmark::DoNotOptimize(a == b);
  }
}
BENCHMARK(BM_AssignAndCompareText255);

static void BM_CharUpperA_Line(benchmark::State& state) {
  // Every byte is above 127, so each one goes through the code page's letter rules rather than
  // ASCII's.
  const std::string line(80, '\xE9');
  for (auto _ : state) benchmark::DoNotOptimize(rt::CharUpperA(line));
}
BENCHMARK(BM_CharUpperA_Line);

static void BM_ToUtf8_Line(benchmark::State& state) {
  // The accented sentence is first put into the ANSI code page, so to_utf8 converts non-ASCII
  // bytes.
  const std::string line = rt::from_utf8("Café crème brûlée, naïve façade and so on for a while");
  for (auto _ : state) benchmark::DoNotOptimize(rt::to_utf8(line));
}
BENCHMARK(BM_ToUtf8_Line);

// What a typed line or a locale's name costs coming in: composed first, checked character by
// character against the code page.
static void BM_FromUtf8_Line(benchmark::State& state) {
  // The round trip gives the UTF-8 that to_utf8 writes, so the timed input matches what the
  // runtime itself produces.
  const std::string line = rt::to_utf8(rt::from_utf8("Café crème brûlée, naïve façade and so on for a while"));
  for (auto _ : state) benchmark::DoNotOptimize(rt::from_utf8(line));
}
BENCHMARK(BM_FromUtf8_Line);
