#include "rt/nls_runtime.h"

#include "locale_data.h"
#include "rt/codepage.h"
#include "rt/windows_locale.h"

namespace rt::nls {

namespace {

std::string info(LCID lcid, LCTYPE type) {
  char buffer[128] = {};
  return GetLocaleInfoA(lcid, type, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

// Windows keeps no time picture among the values the suite reads; it is built from the
// 12/24-hour setting, the leading-zero setting and the separator, as the control panel does.
std::string time_picture(LCID lcid, bool with_seconds) {
  const bool twenty_four = info(lcid, LOCALE_ITIME) == "1";
  const bool leading_zero = info(lcid, LOCALE_ITLZERO) == "1";
  const std::string sep = info(lcid, LOCALE_STIME);
  std::string hours = twenty_four ? "H" : "h";
  if (leading_zero) hours += hours;
  std::string picture = hours + sep + "mm";
  if (with_seconds) picture += sep + "ss";
  if (!twenty_four) picture += " tt";
  return picture;
}

template <std::size_t N>
void to_ansi(std::array<std::string, N>& names) {
  for (std::string& name : names) name = from_utf8(name);
}

DateNames ansi_names(DateNames names) {
  to_ansi(names.months);
  to_ansi(names.abbreviated_months);
  to_ansi(names.genitive_months);
  to_ansi(names.days);
  to_ansi(names.abbreviated_days);
  return names;
}

}  // namespace

bool apply_windows_locale(LCID lcid) {
  if (!IsValidLocale(lcid, LCID_SUPPORTED)) return false;
  WindowsLocale locale;
  locale.short_date = info(lcid, LOCALE_SSHORTDATE);
  locale.long_date = info(lcid, LOCALE_SLONGDATE);
  locale.short_time = time_picture(lcid, false);
  locale.long_time = time_picture(lcid, true);
  locale.names = ansi_names(detail::locale_data(*detail::find_locale(lcid)).names);
  locale.am = info(lcid, LOCALE_S1159);
  locale.pm = info(lcid, LOCALE_S2359);
  set_windows_locale(std::move(locale));
  set_windows_collation([](std::string_view a, std::string_view b) {
    return lstrcmpA(std::string(a).c_str(), std::string(b).c_str());
  });
  return true;
}

}  // namespace rt::nls
