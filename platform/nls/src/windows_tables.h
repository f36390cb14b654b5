// Locale values Windows has and ICU does not, or has otherwise: fixed by hand.
#pragma once

#include <span>
#include <string_view>

#include "rt/nls.h"

namespace rt::nls::detail {

// Windows' three-letter language abbreviation of a locale ("ENU"), or empty when none is known.
std::string_view windows_abbreviation(LCID lcid);

// The country code Windows gives a region (its telephone country code), or -1 when unknown.
int windows_country_code(std::string_view region);

// Windows' ANSI code page of a language written in a script (ISO 15924, "Latn"): 874 or 1250
// to 1258 for a single-byte one, 932, 936, 949 or 950 for the Far East, 0 for a script Windows
// gives none (Unicode only).
int windows_ansi_code_page(std::string_view language, std::string_view script);

struct FixedValue {
  LCID lcid;
  LCTYPE lctype;
  std::string_view utf8;
};

// Values where Windows differs from what ICU's data gives.
std::span<const FixedValue> windows_fixed_values();

}  // namespace rt::nls::detail
