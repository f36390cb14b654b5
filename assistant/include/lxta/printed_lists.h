// The printed lists: the dictionary (every record, grouped by language code) and the loaded
// language file (in list order), each a report of the lookup text, its replacement and the date
// added or entry type, sent where the printer dialog said prints go.
#pragma once

namespace lxta {

// Says so when no dictionary is assigned.
void PrintDictFile();
// Prints nothing when no language file is loaded.
void PrintLangFile();

}  // namespace lxta
