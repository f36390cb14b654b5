// The language file LXTA edits, held in memory: the list LangFileQueue, the selection of the
// current file and its layout, and opening, reading and writing it through the translation
// library's readers and writers (the file itself is open only while it is read or written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lx/file_kinds.h"
#include "rt/queue.h"
#include "rt/record_file.h"
#include "rt/text.h"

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

// The LastType setting's numbers for the two layouts a language file may have.
namespace LastType {
inline constexpr std::uint8_t Str = 1;
inline constexpr std::uint8_t LangFile = 2;
}  // namespace LastType

// A layout (lx::FileKind::Typ for the LangFile layout, or Str) as LastType stores it, and back;
// none for a stored number that names neither.
std::uint8_t last_type_of(lx::FileKind kind);
std::optional<lx::FileKind> kind_of_last_type(std::uint8_t last_type);

// The selection of the current language file (G:CurLangFile): its layout and the name variable
// that holds its name (G:TYPFILE for the LangFile layout, G:STRFILE for STR), and what the file
// was on disk when this program began its last read of it, or after its last write.
struct CurrentLangFile {
  std::optional<lx::FileKind> kind;  // Typ (the LangFile layout) or Str; none when none is selected
  std::optional<rt::FileVersion> on_disk;

  void select(lx::FileKind layout, std::string_view name);
  void clear() { kind.reset(); }
  bool selected() const { return kind.has_value(); }
  // The file's name as its name variable holds it; blank when none is selected.
  std::string name() const;
};

namespace G {
inline CurrentLangFile CurLangFile;
}

// Asks for a file, opens it as a LangFile or else as an STR file, reads it, records it as the
// last file and starts the browse (EVENT:Accepted of the frame's Edit command on thread 1). A file
// that cannot be opened or read whole is reported under "Language File Open Error" and nothing
// is loaded. A file that another program changed while it was read is read once more.
void OpenLangFile();
// Reads the file already selected (the last file) and starts the browse; a file that cannot
// be opened or read whole is passed over silently. A file changed while it was read is read
// once more.
void LoadLastLangFile();
// Appends every entry the reader yields to LangFileQueue behind the progress window, then sorts
// the list. A file that could not be read whole (reader.failure()) leaves nothing loaded: the
// list is freed and G:LangFileLoaded cleared, so that no save can drop what was not read; false
// then.
bool ReadLangFile(lx::TranslationReader& reader);
// Writes the list to the selected file when it holds changes: every entry, from the browse's
// full copy while the browse runs. A file that another program changed on disk since this one
// began to read it or last wrote it is replaced only when the user says so; from that check
// until the new file has replaced it, nobody commits into it. The file is replaced only by a
// whole new one: a failure leaves the earlier file, says so and keeps the changes flagged.
// Entries refused as duplicate keys are left out and counted in one message. Returns false when
// the changes were not written.
bool WriteLangFile();

}  // namespace lxta
