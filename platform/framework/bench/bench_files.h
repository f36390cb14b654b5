// A languages file of a given size for the benchmarks.
#pragma once

namespace rt {
class RecordFile;
}

namespace fw::bench {

// "bench_languages.tps" in the current folder, made anew with `records` records.
rt::RecordFile& languages_with(int records);

}  // namespace fw::bench
