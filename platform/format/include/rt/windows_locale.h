// The Windows locale forms behind @D17, @D18, @T7 and @T8 and the "WINDOWS"
// locale settings. The locale module sets them from the user's locale; until
// then they hold the U.S. English forms.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rt/windows_date.h"

namespace rt {

struct WindowsLocale {
  // Windows date and time pictures (d dd ddd dddd M MM MMM MMMM y yy yyyy,
  // h hh H HH m mm s ss t tt, 'quoted text').
  std::string short_date = "M/d/yyyy";
  std::string long_date = "dddd, MMMM dd, yyyy";
  std::string short_time = "h:mm tt";
  std::string long_time = "h:mm:ss tt";
  DateNames names;
  std::string am = "AM";
  std::string pm = "PM";
};

const WindowsLocale& windows_locale();
void set_windows_locale(WindowsLocale locale);

// The comparison behind CLACOLSEQ=WINDOWS (negative, 0, positive). Byte order
// until the locale module installs its word sort.
using TextComparison = std::function<int(std::string_view, std::string_view)>;
void set_windows_collation(TextComparison compare);
int windows_compare(std::string_view a, std::string_view b);

}  // namespace rt
