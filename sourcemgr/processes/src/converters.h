// The converters that PRO:Exec starts and the library does not export: each runs its progress
// window on the calling thread. `kind` is the file-kind code of the target ("1" TYP, "2" STR,
// "3" TRN).
#pragma once

#include <string>

namespace lxsm::PRO {

// A TYP file (G:LANGFILE) to an STR file (G:STRINGS), a TRN group named `name` (G:SOU), or
// merged into the TYP file `name`.
void TypTo(std::string name, std::string kind);
// An STR file (G:STRINGS) to a TYP file (G:LANGFILE), a TRN group named `name` (G:SOU), or
// merged into the STR file `name`.
void StrTo(std::string name, std::string kind);

}  // namespace lxsm::PRO
