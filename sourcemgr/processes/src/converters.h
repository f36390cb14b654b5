// The converters that PRO:Exec starts and the library does not export: each runs its progress
// window on the calling thread. `kind` is the file-kind code of the target ("1" TYP, "2" STR,
// "3" TRN). Also the global that names the file of each kind, which the wizard and the
// converters share.
#pragma once

#include <string>
#include <string_view>

#include "lx/file_kinds.h"
#include "lx/translation_entry.h"
#include "rt/text.h"

namespace lxsm::PRO {

// The global that names the file of a kind: G:LANGFILE (TYP), G:STRINGS (STR), G:SOU (TRN).
rt::text<255>& name_of_kind(lx::FileKind kind);

// How a converter writes its target: Replace for the target the wizard's last Finish chose to
// write anew (once: that converter takes it), so that the earlier file stays whole until the
// conversion puts the new one in its place; Append for any other.
lx::WriteMode target_write_mode(std::string_view target);

// A TYP file (G:LANGFILE) to an STR file (G:STRINGS), a TRN group named `name` (G:SOU), or
// merged into the TYP file `name`.
void TypTo(std::string name, std::string kind);
// An STR file (G:STRINGS) to a TYP file (G:LANGFILE), a TRN group named `name` (G:SOU), or
// merged into the STR file `name`.
void StrTo(std::string name, std::string kind);

}  // namespace lxsm::PRO
