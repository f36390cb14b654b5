// The record layouts that every tool of the suite shares: the dictionary, the language codes,
// the control record and the two translation-file kinds. Each record's bytes are its declared
// fields in order, with no padding, so a file written by one tool is read by the others.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/text.h"

namespace rt {
class Layout;
template <class R>
class File;
}  // namespace rt

namespace lx {

#pragma pack(push, 1)

// DictFile (prefix DCT): one translation of one source text into one language.
struct DictFileRecord {
  rt::text<3> LANGUAGE;
  rt::text<255> LOOKUP;  // hot-key '&' removed
  rt::text<1> LUHOTKEY;
  rt::text<255> REPLACEMENT;  // hot-key '&' removed
  rt::text<1> REPHOTKEY;
  std::int32_t ADDED = 0;  // runtime date
};

// Codes (prefix COD): the languages known to the tools.
struct CodesRecord {
  std::uint32_t CODEID = 0;  // numbered automatically
  rt::text<3> CODEX;         // external name "Code"
  std::uint8_t TAG = 0;      // 1 = tagged
  rt::text<25> DESCRIPTIONS;
};

// CTL: the single control record.
struct CTLRecord {
  std::int32_t USRID = 0;
  rt::text<52> PATHTOFILES;  // data path, no trailing separator
  rt::text<12> FLAGS;
  rt::text<224> COLLATINGSTRING;  // order of the characters 32 to 255
  std::int32_t CODEIDLANGTOEDIT = 0;
  std::int32_t CODEID = 0;
  std::int32_t PROJECTID = 0;
};

// StrFile (prefix STR): an STR translation file.
struct StrFileRecord {
  rt::text<255> SOURCE;  // hot-key '&' kept
  rt::text<255> REPLACEMENT;  // blank = not translated
};

// LangFile (prefix LTF): a TYP or LTF translation file.
struct LangFileRecord {
  rt::text<255> LOOKUP;  // external name "Lookup"; hot-key '&' removed
  rt::text<1> LUHOTKEY;
  rt::text<255> REPLACEMENT;  // blank = not translated
  rt::text<1> REPHOTKEY;
  rt::text<8> ENTRYTYPE;  // external name "EntryType"
};

#pragma pack(pop)

static_assert(sizeof(DictFileRecord) == 519);
static_assert(sizeof(CodesRecord) == 33);
static_assert(sizeof(CTLRecord) == 304);
static_assert(sizeof(StrFileRecord) == 510);
static_assert(sizeof(LangFileRecord) == 520);

// The declared layouts, each built once: fields in order with their external names, and keys.
const rt::Layout& dict_file_layout();
const rt::Layout& codes_layout();
const rt::Layout& ctl_layout();
const rt::Layout& str_file_layout();
const rt::Layout& lang_file_layout();

// Record files of these layouts (rt/record_file.h declares their statements).
using DictFile = rt::File<DictFileRecord>;
using CodesFile = rt::File<CodesRecord>;
using CTLFile = rt::File<CTLRecord>;
using StrFile = rt::File<StrFileRecord>;
using LangFile = rt::File<LangFileRecord>;

// Default name of the dictionary file (its folder is each tool's choice).
inline constexpr std::string_view dictionary_default_name = "DictFile.ldf";
// The language-code file, under the data path.
inline constexpr std::string_view codes_file_name = "Codes.tps";
// The control file: this literal name, in the current directory.
inline constexpr std::string_view ctl_file_name = "CTL";

// The dictionary's owner password: WIN.INI, section "KQ Lorvane V5", key "DictOwner", so that
// every tool opening the dictionary reads the same value; a built-in default when unset. The
// value is handed to the file driver only, never logged or shown.
std::string dictionary_owner();

}  // namespace lx
