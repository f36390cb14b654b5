#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "rt/dde.h"

namespace {

std::filesystem::path bench_dir() {
  auto dir = std::filesystem::temp_directory_path() / ("dde-bench-" + std::to_string(::getpid()));
  ::setenv("LORVANE_DDE_DIR", dir.c_str(), 1);
  return dir;
}

// One EXECUTE round trip on an open conversation.
void BM_ExecuteRoundTrip(benchmark::State& state) {
  const auto dir = bench_dir();
  rt::dde::Server server("Bench");
  const int channel = rt::dde::connect("Bench");
  for (auto _ : state) benchmark::DoNotOptimize(rt::dde::execute(channel, "[RegisterTemplateChain(x.tpl,0)]"));
  rt::dde::close(channel);
  server.stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExecuteRoundTrip);

// A whole conversation: connect, one execute, close.
void BM_Conversation(benchmark::State& state) {
  const auto dir = bench_dir();
  rt::dde::Server server("Bench");
  for (auto _ : state) {
    const int channel = rt::dde::connect("Bench");
    rt::dde::execute(channel, "x");
    rt::dde::close(channel);
  }
  server.stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Conversation);

// A connect where nobody listens (a missing socket): what a client that tries again and again
// while its server starts pays for each attempt.
void BM_ConnectToNoService(benchmark::State& state) {
  const auto dir = bench_dir();
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  for (auto _ : state) benchmark::DoNotOptimize(rt::dde::connect("Nobody"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ConnectToNoService);

}  // namespace
