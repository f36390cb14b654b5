// The locales this system knows: each LCID with its ICU locale id.
#pragma once

#include <string>
#include <vector>

#include "rt/codepage.h"
#include "rt/nls.h"

namespace rt::nls::detail {

struct LocaleEntry {
  LCID lcid;
  std::string icu_id;  // as ICU maps the LCID, e.g. "de_DE"
  int ansi_code_page;  // Windows' (windows_ansi_code_page)

  // Its code page is a single-byte one the text module holds.
  bool installed() const { return code_page_supported(ansi_code_page); }
};

// Every supported locale once, in ascending LCID order.
const std::vector<LocaleEntry>& supported_locales();

// The entry of a supported LCID, or null.
const LocaleEntry* find_locale(LCID lcid);

// LOCALE_NEUTRAL, LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT become the system default.
LCID resolve_lcid(LCID lcid);

}  // namespace rt::nls::detail
