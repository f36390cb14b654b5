// The locales the system knows, one locale value, and the text of the last NLS error.
#pragma once

#include <cstdint>
#include <string>
#include "rt/queue.h"
#include "rt/text.h"

namespace lx {

// One row of a locale list.
struct LocaleEntry {
  rt::text<25> LOCALENAME;  // country name, English or native
  rt::text<3> SLANGUAGE;    // three-letter language abbreviation, e.g. "ENU"
  rt::ctext<9> LOCALEID;    // the LCID as four upper-case hexadecimal digits, e.g. "0409"
};

// Flags of GetLocales.
inline constexpr int32_t locales_supported = 2;      // else the installed locales
inline constexpr int32_t locales_native_names = 8;   // else English country names

// Refills queue with the system's locales sorted by country name, then redisplays the
// current window of the calling thread.
void GetLocales(rt::Queue<LocaleEntry>& queue, int32_t flags);

// The code of the last NLS error (122, 1004, 87, 1009, 120, else 0) and, when text is given,
// its text (at most 64 characters).
int16_t GetNLSErrorText(std::string* text = nullptr);

// One locale value, at most 40 characters, cut to length, into target (cleared first);
// the result is GetNLSErrorText() after the read.
int16_t GetLocaleString(uint32_t lcid, uint32_t lctype, std::size_t length, std::string& target);

}  // namespace lx
