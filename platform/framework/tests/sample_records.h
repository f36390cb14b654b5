// Two small record layouts for the tests: languages (auto-numbered, unique
// code, in groups) and their notes (children through the language id).
// Only the layouts: usable beside the window headers.
#pragma once

#include <cstdint>
#include <string>

#include "rt/layout.h"
#include "rt/text.h"

namespace fw::test {

#pragma pack(push, 1)
struct LanguageRecord {
  std::int32_t ID;
  rt::text<1> GRP;
  rt::text<3> CODE;
  rt::text<20> NAME;
};
struct NoteRecord {
  std::int32_t LANGID;
  std::int32_t NUMBER;
  rt::text<20> TEXT;
};
#pragma pack(pop)

inline rt::Layout language_layout() {
  return rt::LayoutBuilder<LanguageRecord>("LAN")
      .field("ID", &LanguageRecord::ID)
      .field("GRP", &LanguageRecord::GRP)
      .field("CODE", &LanguageRecord::CODE)
      .field("NAME", &LanguageRecord::NAME)
      .key("KID", {"ID"}, {.unique = true, .opt = true, .primary = true, .autonumber = true}, "Numeric key")
      .key("KCODE", {"CODE"}, {.unique = true, .nocase = true, .opt = true}, "Language Code Key")
      .key("KNAME", {"NAME"}, {.nocase = true, .opt = true}, "by Name")
      .key("KGRPCODE", {"GRP", "CODE"}, {.nocase = true}, "Group and code")
      .key("KGRPNAME", {"GRP", "NAME"}, {.nocase = true}, "Group and name")
      .build();
}

inline rt::Layout note_layout() {
  return rt::LayoutBuilder<NoteRecord>("NOT")
      .field("LANGID", &NoteRecord::LANGID)
      .field("NUMBER", &NoteRecord::NUMBER)
      .field("TEXT", &NoteRecord::TEXT)
      .key("KLANG", {"LANGID", "NUMBER"}, {.unique = true, .opt = true}, "Note key")
      .build();
}

}  // namespace fw::test
