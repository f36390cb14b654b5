/*
 * Builds the benchmark's languages file anew with the requested number of records and returns it
 * closed. The file object is static, so each call refills and returns the same object.
 * Odd-numbered records get group "A" and even-numbered ones get group "B".
 */
#include "bench_files.h"

#include <cstdio>
#include <string>

#include "../tests/sample_files.h"

namespace fw::bench {

rt::RecordFile& languages_with(int records) {
  static test::Languages file("bench_languages.tps");
  rt::CREATE(file);
  rt::OPEN(file);
  rt::STREAM(file);
  for (int i = 0; i < records; ++i) {
    file.clear();
    file->GRP = i % 2 ? "A" : "B";
    char code[8];
    std::snprintf(code, sizeof code, "%03d", i % 1000);
    // Codes are three letters, unique up to 26^3 records.
    const char letters[] = {static_cast<char>('a' + i / 676 % 26), static_cast<char>('a' + i / 26 % 26),
                            static_cast<char>('a' + i % 26)};
    file->CODE = std::string_view(letters, 3);
    file->NAME = std::string("Language ") + code;
    rt::ADD(file);
  }
  rt::FLUSH(file);
  rt::CLOSE(file);
  return file;
}

}  // namespace fw::bench
