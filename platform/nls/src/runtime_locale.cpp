#include "rt/nls_runtime.h"

#include <optional>

#include "locale_data.h"
#include "rt/codepage.h"
#include "rt/windows_locale.h"

namespace rt::nls {

namespace {

// A value of the locale; none when the ANSI code page cannot hold it.
std::optional<std::string> info(LCID lcid, LCTYPE type) {
  char buffer[128] = {};
  if (GetLocaleInfoA(lcid, type, buffer, sizeof buffer) > 0) return std::string(buffer);
  return std::nullopt;
}

// Windows keeps no time picture among the values the suite reads; it is built from the
// 12/24-hour setting, the leading-zero setting and the separator, as the control panel does.
std::string time_picture(LCID lcid, bool with_seconds) {
  const bool twenty_four = info(lcid, LOCALE_ITIME) == "1";
  const bool leading_zero = info(lcid, LOCALE_ITLZERO) == "1";
  const std::string sep = info(lcid, LOCALE_STIME).value_or(":");
  std::string hours = twenty_four ? "H" : "h";
  if (leading_zero) hours += hours;
  std::string picture = hours + sep + "mm";
  if (with_seconds) picture += sep + "ss";
  if (!twenty_four) picture += " tt";
  return picture;
}

// Converts the names to the ANSI code page; false when it does not hold one of them.
template <std::size_t N>
bool to_ansi(std::array<std::string, N>& names) {
  bool held = true;
  for (std::string& name : names) {
    CodePageText ansi = from_utf8_checked(name);
    held = held && ansi.held();
    name = std::move(ansi.bytes);
  }
  return held;
}

// The names in the ANSI code page; the runtime's own ones when it cannot hold them all.
DateNames ansi_names(DateNames names) {
  const bool held = to_ansi(names.months) && to_ansi(names.abbreviated_months) && to_ansi(names.genitive_months) &&
                    to_ansi(names.days) && to_ansi(names.abbreviated_days);
  return held ? names : DateNames{};
}

}  // namespace

int use_system_code_page() {
  const detail::LocaleEntry* system = detail::find_locale(GetSystemDefaultLCID());
  set_ansi_code_page(system->ansi_code_page);
  return ansi_code_page();
}

bool apply_windows_locale(LCID lcid) {
  if (!IsValidLocale(lcid, LCID_SUPPORTED)) return false;
  // What the code page cannot hold stays the runtime's own (U.S. English).
  WindowsLocale locale;
  locale.short_date = info(lcid, LOCALE_SSHORTDATE).value_or(locale.short_date);
  locale.long_date = info(lcid, LOCALE_SLONGDATE).value_or(locale.long_date);
  locale.short_time = time_picture(lcid, false);
  locale.long_time = time_picture(lcid, true);
  locale.names = ansi_names(detail::locale_data(*detail::find_locale(lcid)).names);
  locale.am = info(lcid, LOCALE_S1159).value_or(locale.am);
  locale.pm = info(lcid, LOCALE_S2359).value_or(locale.pm);
  set_windows_locale(std::move(locale));
  set_windows_collation([](std::string_view a, std::string_view b) {
    return lstrcmpA(std::string(a).c_str(), std::string(b).c_str());
  });
  return true;
}

}  // namespace rt::nls
