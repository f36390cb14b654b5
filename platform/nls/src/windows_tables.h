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

struct FixedValue {
  LCID lcid;
  LCTYPE lctype;
  std::string_view utf8;
};

// Values where Windows differs from what ICU's data gives.
std::span<const FixedValue> windows_fixed_values();

}  // namespace rt::nls::detail
