// Hands a Windows locale to the runtime's formatting: the forms behind @D17, @D18, @T7 and @T8,
// the month and day names and AM/PM that "WINDOWS" settings use, and the word sort behind
// CLACOLSEQ=WINDOWS. Programs call it once at start with the user's locale.
#pragma once

#include "rt/nls.h"

namespace rt::nls {

// Makes the ANSI code page the system locale's (GetSystemDefaultLCID), as Windows does: 1251 for
// Russian, 1250 for Czech ..., 1252 for the default U.S. English. Programs call it first, before
// any text is converted; returns the code page.
int use_system_code_page();

// Returns false (and changes nothing) for a locale that is not supported.
bool apply_windows_locale(LCID lcid = GetSystemDefaultLCID());

}  // namespace rt::nls
