// Every value of one locale, from ICU in Windows' conventions, built once per locale.
#pragma once

#include <string>
#include <unordered_map>

#include "locale_table.h"
#include "rt/windows_date.h"

namespace rt::nls::detail {

struct LocaleData {
  std::unordered_map<LCTYPE, std::string> values;  // UTF-8, by LCTYPE
  // The day and month names of the values above, and the genitive month names.
  DateNames names;
};

const LocaleData& locale_data(const LocaleEntry& entry);

}  // namespace rt::nls::detail
