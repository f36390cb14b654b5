// The language file LXTA edits, held in memory: the list LangFileQueue, the selection of the
// current file and its layout, and opening, reading and writing it through the translation
// library's readers and writers (the file itself is open only while it is read or written).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/queue.h"
#include "rt/text.h"

namespace lx {
class TranslationReader;
}

namespace lxta {

// One entry of the list (LFQ:). Its two long texts are held as long as they are: a list of a
// hundred thousand entries, and the browse's copy of it, would otherwise hold two 255-character
// fields per entry for some fifty bytes of text.
struct LangFileEntry {
  rt::compact_text<255> LOOKUP;  // without its hot key
  std::int32_t ICON = 0;         // icon number of the entry type
  rt::text<1> LUHOTKEY;
  rt::compact_text<255> REPLACEMENT;
  rt::text<1> REPHOTKEY;
  rt::text<8> ENTRYTYPE;  // as stored in the file
};

// The one list of the process, sorted by lookup text, then entry type, after a read.
inline rt::Queue<LangFileEntry> LangFileQueue;
// The language-file browse's full copy of the list, kept while the browse runs: with a filter on,
// LangFileQueue holds only the entries shown, and a write must still see every entry.
inline rt::Queue<LangFileEntry> SavedLangFileQueue;

// Layout of the current file: the values of the LastType setting.
namespace LangFileKind {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Str = 1;
inline constexpr std::uint8_t LangFile = 2;
}  // namespace LangFileKind

// The selection of the current language file (G:CurLangFile): its layout and the name variable
// that holds its name (G:TYPFILE for the LangFile layout, G:STRFILE for STR).
struct CurrentLangFile {
  std::uint8_t kind = LangFileKind::None;

  void select(std::uint8_t layout, std::string_view name);
  void clear() { kind = LangFileKind::None; }
  bool selected() const { return kind != LangFileKind::None; }
  // The file's name as its name variable holds it; blank when none is selected.
  std::string name() const;
};

namespace G {
inline CurrentLangFile CurLangFile;
}

// Icon number of an entry type name (upper-cased and clipped): STRING 1, MENU 2, MENUITEM 3,
// MESSAGE 4, TEXT 5, TOOLTIP 6, WINTITLE 7, LBOXFMT 8, HELPITEM 9, PICTURE 11, anything else 0.
std::int32_t entry_type_icon(std::string_view entry_type);

// Asks for a file, opens it as a LangFile or else as an STR file, reads it, records it as the
// last file and starts the browse (EVENT:Accepted of the frame's Edit command on thread 1).
void OpenLangFile();
// Reads the file already selected (the last file) and starts the browse; a file that cannot
// be opened is passed over silently.
void LoadLastLangFile();
// Appends every entry the reader yields to LangFileQueue behind the progress window, then sorts
// the list. A file that could not be read to its end is reported.
void ReadLangFile(lx::TranslationReader& reader);
// Writes the list to the selected file when it holds changes: every entry, from the browse's
// full copy while the browse runs. The file is replaced only by a whole new one: a failure
// leaves the earlier file, says so and keeps the changes flagged. Entries refused as duplicate
// keys are left out and counted in one message. Returns false when the changes could not be
// written.
bool WriteLangFile();

}  // namespace lxta
