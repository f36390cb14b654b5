// Dates and times written out in the words and separators of the locale record.
#include <string>

#include "locale_values.h"
#include "lx/lcid_text.h"
#include "lx/locale_record.h"
#include "module_buffers.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"
#include "rt/nls.h"

namespace lx {

namespace {

using namespace picflag;

constexpr std::size_t long_date_width = 30;

std::string named(const rt::text<13>& name, uint32_t flags) {
  return (flags & upper_names) ? rt::UPPER(name.clipped()) : name.str();
}

// The Windows long date of a date in the given picture; blank when it cannot be written.
std::string windows_date_text(uint32_t lcid, const rt::CivilDate& day, const std::string& format) {
  rt::nls::SYSTEMTIME time;
  time.wYear = static_cast<rt::nls::WORD>(day.year);
  time.wMonth = static_cast<rt::nls::WORD>(day.month);
  time.wDay = static_cast<rt::nls::WORD>(day.day);
  const int needed = rt::nls::GetDateFormatA(lcid, 0, &time, format.c_str(), nullptr, 0);
  if (needed <= 0) return {};
  std::string text(static_cast<std::size_t>(needed), '\0');
  if (rt::nls::GetDateFormatA(lcid, 0, &time, format.c_str(), text.data(), needed) <= 0) return {};
  text.resize(text.find('\0'));
  return text;
}

}  // namespace

std::string LXPICCT::LONGDATETEXT(int32_t date, bool use_locale_format, std::string_view format) {
  if (date < rt::first_date || date > rt::last_date) {
    LASTERRORCODE = error_date_out_of_range;
    return cut_to_result_buffer("");
  }
  std::string picture;
  if (use_locale_format || rt::clip_view(format).empty()) {
    if (!INITIALIZED) return not_initialized();
    picture = IG.SLONGDATE.str();
  } else {
    picture = rt::CLIP(format);
  }
  LASTERRORCODE = 0;
  const auto lcid = static_cast<uint32_t>(HexToDec(IG.ILANGUAGE.clipped()));
  // Only the locale itself is checked here: an error left by an earlier, unrelated call
  // must not blank the date.
  rt::nls::SetLastError(rt::nls::ERROR_SUCCESS);
  if (lcid != 0 && nls_check(lcid, false) != 0) return cut_to_result_buffer("");
  const std::string text = windows_date_text(lcid, *rt::civil_date(date), picture);
  return cut_to_result_buffer(text.substr(0, std::min(text.size(), long_date_width)));
}

std::string LXPICCT::DAYNAME(int32_t date, uint32_t flags) {
  if (!INITIALIZED) return not_initialized();
  int index = date % 7;
  if (index < 0) index += 7;
  const bool full = (flags & day_name) && !(flags & abbrev_day_name);
  const auto& names = full ? IG.DAYARRAY : IG.ABBREVDAYARRAY;
  return cut_to_result_buffer(named(names[static_cast<std::size_t>(index)], flags));
}

std::string LXPICCT::MONTHNAME(int32_t date, uint32_t flags) {
  if (!INITIALIZED) return not_initialized();
  const int month = rt::MONTH(date);
  if (month < 1 || month > 12) return cut_to_result_buffer("");
  const bool abbreviated = (flags & abbrev_month_name) && !(flags & month_name);
  const auto& names = abbreviated ? IG.MONARRAY : IG.MONTHARRAY;
  return cut_to_result_buffer(named(names[static_cast<std::size_t>(month - 1)], flags));
}

std::string LXPICCT::TIMETEXT(int32_t time, uint32_t flags) {
  if (!INITIALIZED) return not_initialized();
  const std::string picture = TIMEPICTURE(flags);  // @T1 to @T6, perhaps with a separator
  const char number = picture.size() > 2 ? picture[2] : '1';
  // The runtime's pictures right-align a one-digit hour with a blank; the text starts at the hour.
  std::string text(rt::trim_left(rt::FORMAT(static_cast<double>(time), std::string("@T") + number)));

  const char separator = IG.STIME[0];
  std::size_t from = 0;
  for (int replaced = 0; replaced < 2; ++replaced) {
    const auto colon = text.find(':', from);
    if (colon == std::string::npos) break;
    text[colon] = separator;
    from = colon + 1;
  }
  if (text.size() > 1 && text[1] == separator && separator != ' ' &&
      (IG.ITLZERO == 1 || (flags & hour_leading_zero)))
    text = "0" + text;

  // The hundredths of the time (a time counts hundredths from 1 at midnight).
  auto add_hundredths = [&] {
    if (!(flags & hundredths)) return;
    const int hundredth = ((time - 1) % 100 + 100) % 100;
    text = rt::CLIP(text) + std::string(IG.SDECIMAL.padded()) + (hundredth < 10 ? "0" : "") +
           std::to_string(hundredth);
  };
  // The AM or PM text that FORMAT wrote gives way to the locale's designator.
  bool marker_handled = false;
  const std::string am(rt::clip_view(rt::am_text()));
  const std::string pm(rt::clip_view(rt::pm_text()));
  for (const auto& [marker, designator] : {std::pair{am, &IG.S1159}, std::pair{pm, &IG.S2359}}) {
    const auto at = marker.empty() ? std::string::npos : text.find(marker);
    if (at == std::string::npos) continue;
    text = rt::CLIP(text.substr(0, at));
    add_hundredths();
    text = rt::CLIP(text) + std::string(designator->padded());
    marker_handled = true;
    break;
  }
  if (!marker_handled && number >= '4' && number <= '6') add_hundredths();
  return cut_to_result_buffer(text);
}

}  // namespace lx
