// The dictionary of translations in LXEV: the file chosen and opened (from the frame or the
// preferences), browsed across languages or within one, filtered, and edited entry by entry.
#pragma once

#include <cstdint>

#include "rt/text.h"

namespace lxev {

// Thread 1: a dictionary chosen in the file dialog and opened, until it opens or the user gives
// up. Opened, it stays open on thread 1, is named in lxev.INI (section DictFile, key Path) and is
// available to the dictionary commands; given up, the earlier name comes back and no dictionary
// is available.
void OpenDictionaryFile();

// A dictionary file (kind 1) chosen in the file dialog and opened, or created empty first when
// `create` is set (a file that exists is replaced only when the user agrees). `name` is the
// dictionary's name variable (G::DICTFILE, which the file is opened by); it keeps the earlier
// name unless a file opened. Returns 1 when one opened, also into `ok` when given.
std::uint8_t SelectDictionaryFile(std::uint8_t kind, rt::text<255>& name, std::uint8_t create,
                                  std::uint8_t* ok = nullptr);

// The browse of the dictionary's entries, on a thread of its own.
void BrowseDictionary();
// The form of one entry, for GLOBALREQUEST's insert, change, delete or view.
void UpdateDictFile();

namespace browse_dictionary {
enum Field : int {
  FILTERBTN = 1, BROWSE_1, SELECT_2, INSERT_3, CHANGE_3, DELETE_3, CURRENTTAB, ALLTAB, LANGUAGETAB, CLOSE, HELP
};
}

namespace update_dict_file {
enum Field : int {
  SHEET = 1, TAB, LANGUAGE_PROMPT, DCT_LANGUAGE, LOOKUP_PROMPT, DCT_LOOKUP, LUHOTKEY_PROMPT, DCT_LUHOTKEY,
  REPLACEMENT_PROMPT, DCT_REPLACEMENT, REPHOTKEY_PROMPT, DCT_REPHOTKEY, ADDED_PROMPT, DCT_ADDED, OK, CANCEL, HELP
};
}

}  // namespace lxev
