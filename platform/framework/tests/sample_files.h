// The sample record files, for tests that use the file statements directly.
#pragma once

#include <string>

#include "rt/record_file.h"
#include "sample_records.h"

namespace fw::test {

struct Languages : rt::File<LanguageRecord> {
  explicit Languages(std::string name = "languages.tps")
      : rt::File<LanguageRecord>(language_layout(), rt::fixed_name(std::move(name))) {}
};

struct Notes : rt::File<NoteRecord> {
  explicit Notes(std::string name = "notes.tps")
      : rt::File<NoteRecord>(note_layout(), rt::fixed_name(std::move(name))) {}
};

}  // namespace fw::test
