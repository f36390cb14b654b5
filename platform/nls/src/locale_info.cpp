/*
 * Answers GetLocaleInfoA by turning the default pseudo-LCIDs into the system default, finding a
 * supported locale, and copying out its UTF-8 value converted to the ANSI code page.
 */
#include "locale_data.h"
#include "output_buffer.h"

namespace rt::nls {

int GetLocaleInfoA(LCID lcid, LCTYPE lctype, char* buffer, int len) {
  const detail::LocaleEntry* entry = detail::find_locale(detail::resolve_lcid(lcid));
  if (!entry) return detail::fail(ERROR_INVALID_PARAMETER);
  const auto& values = detail::locale_data(*entry).values;
  const auto it = values.find(lctype);
  if (it == values.end()) return detail::fail(ERROR_INVALID_FLAGS);
  return detail::copy_out_ansi(it->second, buffer, len);
}

}  // namespace rt::nls
