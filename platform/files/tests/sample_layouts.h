// Small record layouts of the tests, and a translation-file layout for tests and benchmarks.
#pragma once

#include <cstdint>

#include "rt/layout.h"
#include "rt/record_file.h"
#include "rt/text.h"

namespace sample {

#pragma pack(push, 1)
// A word list: an auto-numbered id, a unique (language, word) key, notes found without regard to case.
struct WordRecord {
  std::uint32_t ID;
  rt::text<3> LANG;
  rt::text<20> WORD;
  rt::text<20> NOTE;
  std::int32_t ADDED;
};

// A translation entry, 520 bytes, unique on (LOOKUP, ENTRYTYPE) and not OPT.
struct LangRecord {
  rt::text<255> LOOKUP;
  rt::text<1> LUHOTKEY;
  rt::text<255> REPLACEMENT;
  rt::text<1> REPHOTKEY;
  rt::text<8> ENTRYTYPE;
};
#pragma pack(pop)

static_assert(sizeof(WordRecord) == 51);
static_assert(sizeof(LangRecord) == 520);

inline rt::Layout word_layout() {
  return rt::LayoutBuilder<WordRecord>("WRD")
      .field("ID", &WordRecord::ID)
      .field("LANG", &WordRecord::LANG)
      .field("WORD", &WordRecord::WORD)
      .field("NOTE", &WordRecord::NOTE)
      .date("ADDED", &WordRecord::ADDED)
      .key("KID", {"ID"}, {.unique = true, .opt = true, .primary = true, .autonumber = true}, "Id key")
      .key("KWORD", {"LANG", "WORD"}, {.unique = true, .opt = true}, "Word key")
      .key("KNOTE", {"NOTE"}, {.nocase = true, .opt = true}, "by Note")
      .build();
}

inline rt::Layout lang_layout(const char* prefix = "LTF") {
  return rt::LayoutBuilder<LangRecord>(prefix)
      .field("LOOKUP", &LangRecord::LOOKUP, "Lookup")
      .field("LUHOTKEY", &LangRecord::LUHOTKEY)
      .field("REPLACEMENT", &LangRecord::REPLACEMENT)
      .field("REPHOTKEY", &LangRecord::REPHOTKEY)
      .field("ENTRYTYPE", &LangRecord::ENTRYTYPE, "EntryType")
      .key("LOOKUPKEY", {"LOOKUP", "ENTRYTYPE"}, {.unique = true}, "", "LookupKey")
      .build();
}

}  // namespace sample
