// LxSmP, the source manager's processes. The libraries that link LxSmP call these directly; the
// main program reaches them through the table "lxsmp_exports" (lxsm/exports.h).
#pragma once

#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lxsm/library_frame.h"

namespace lxsm {

namespace LXSMP {
// Binds this thread's managers of CTL, STRINGS, PROJECTS, FILELIST, LANGFILE, DICTFILE,
// SOURCEFILE, CODES and LABELS to the error reference, then LXSMF:INIT and LXSMU:INIT. Once only.
void INIT(lx::KQTYPPICERRORCLASS* errors, fw::INIClass* ini);
// LXSMF:KILL and LXSMU:KILL. Once only.
void KILL();
// The library's frame, which its windows run under.
LibraryFrame& frame();
}  // namespace LXSMP

namespace PRO {
// The selection window of the language codes: the chosen code's record is left in the CODES
// record buffer with the completed response.
void SelectCodes();
}  // namespace PRO

}  // namespace lxsm
