// Every value of one locale, from ICU in Windows' conventions, built once per locale.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "locale_table.h"

namespace rt::nls::detail {

struct LocaleData {
  std::unordered_map<LCTYPE, std::string> values;  // UTF-8, by LCTYPE
  // Month names as they stand beside a day number ("1 января"); the plain names elsewhere.
  std::array<std::string, 12> genitive_months;
};

const LocaleData& locale_data(const LocaleEntry& entry);

}  // namespace rt::nls::detail
