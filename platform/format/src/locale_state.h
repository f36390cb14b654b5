// The locale settings as one value, so that a whole environment file can be
// checked before any of it takes effect.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "rt/locale.h"

namespace rt::detail {

struct LocaleSettings {
  std::string character_set = "WINDOWS";
  Collation collation = Collation::byte_order;
  std::string sequence;
  std::string digraphs;
  bool ampm_windows = false;
  std::string am = "AM";
  std::string pm = "PM";
  std::array<std::string, 12> months{"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
  std::array<std::string, 12> short_months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string case_setting;  // "" ASCII, "WINDOWS", or "UPPER,lower"
  std::array<std::string, 8> buttons{"OK",     "&Yes",    "&No",    "&Abort",
                                     "&Retry", "&Ignore", "Cancel", "&Help"};
  std::map<int, std::string> messages;
};

const LocaleSettings& settings();
// Sets one setting in `target`; on error `target` is unchanged.
LocaleResult set_one(LocaleSettings& target, std::string_view name, std::string_view value);
// Makes `next` the settings in force and switches the case tables to match.
void commit(LocaleSettings next);

}  // namespace rt::detail
