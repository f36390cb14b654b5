// Hands a Windows locale to the runtime's formatting: the forms behind @D17, @D18, @T7 and @T8,
// the month and day names and AM/PM that "WINDOWS" settings use, and the word sort behind
// CLACOLSEQ=WINDOWS. Programs call it once at start with the user's locale.
#pragma once

#include "rt/nls.h"

namespace rt::nls {

// Returns false (and changes nothing) for a locale that is not supported.
bool apply_windows_locale(LCID lcid = GetSystemDefaultLCID());

}  // namespace rt::nls
