/*
 * Builds the sorted list of supported locales from ICU's available locales once, then answers the
 * Windows calls about them: lookup by LCID, the system default, validity checks and enumeration.
 * supported_locales caches the list in a function-local static, and find_locale binary-searches
 * it. That search works because build_locale_list walks a std::set, so the list is in ascending
 * LCID order. GetSystemDefaultLCID reads LORVANE_LCID, then LC_ALL or LANG, on every call, so a
 * changed environment takes effect at once.
 */
#include "locale_table.h"

#include "windows_tables.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

namespace rt::nls::detail {

namespace {

// Last resort of GetSystemDefaultLCID; it is returned without checking that it is installed.
constexpr LCID default_lcid = 0x0409;

std::string icu_id_for_lcid(LCID lcid) {
  char id[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  // On failure the id stays empty, and is_country_locale then rejects the LCID.
  uloc_getLocaleForLCID(lcid, id, sizeof id, &status);
  return U_SUCCESS(status) ? std::string(id) : std::string();
}

// A locale of a country with a primary and a sub-language, as Windows lists them.
bool is_country_locale(LCID lcid, const std::string& icu_id) {
  // Shifting by ten drops the primary language bits: 0x0407 gives 1, while a bare language such as
  // 0x0007 gives 0 and is skipped; the 0xFFFF limit excludes LCIDs carrying sort bits.
  const LCID sublanguage = lcid >> 10;
  return lcid <= 0xFFFF && sublanguage != 0 && !icu_id.empty() && icu_id.find('@') == std::string::npos &&
         *icu::Locale(icu_id.c_str()).getCountry() != '\0';
}

std::vector<LocaleEntry> build_locale_list() {
  std::set<LCID> lcids;
  // The set removes duplicate LCIDs and sorts them. An ICU id with no LCID yields 0, which
  // is_country_locale rejects.
  for (int32_t i = 0; i < uloc_countAvailable(); ++i) lcids.insert(uloc_getLCID(uloc_getAvailable(i)));
  std::vector<LocaleEntry> list;
  for (LCID lcid : lcids) {
    const std::string id = icu_id_for_lcid(lcid);
    if (!is_country_locale(lcid, id)) continue;
    icu::Locale full(id.c_str());
    UErrorCode status = U_ZERO_ERROR;
    // Likely subtags supply the script that windows_ansi_code_page chooses by; if they fail, the
    // code page is left 0.
    full.addLikelySubtags(status);
    const int code_page = U_SUCCESS(status) ? windows_ansi_code_page(full.getLanguage(), full.getScript()) : 0;
    list.push_back({lcid, id, code_page});
  }
  return list;
}

// "de_DE.UTF-8@euro" -> the LCID of de_DE; a language alone takes its likely country.
LCID lcid_of_posix_locale(std::string name) {
  // Cuts at the first '.' or '@'; with neither present, npos keeps the whole name.
  name = name.substr(0, name.find_first_of(".@"));
  // C and POSIX give 0, which find_locale never holds, so the caller falls back to the default
  // LCID.
  if (name.empty() || name == "C" || name == "POSIX") return 0;
  if (const LCID lcid = uloc_getLCID(name.c_str()); find_locale(lcid)) return lcid;
  icu::Locale likely(name.c_str());
  UErrorCode status = U_ZERO_ERROR;
  likely.addLikelySubtags(status);
  const std::string country_id = std::string(likely.getLanguage()) + "_" + likely.getCountry();
  return U_SUCCESS(status) ? uloc_getLCID(country_id.c_str()) : 0;
}

// LORVANE_LCID: decimal digits, or hexadecimal ones after "0x"; 0 for anything else.
LCID lcid_of_setting(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  const std::string_view s(text);
  // "0x0407" parses as hex to 1031, "1031" as decimal; "0x" alone leaves an empty rest and gives
  // 0.
  const unsigned long value = s.starts_with("0x") || s.starts_with("0X") ? std::strtoul(text + 2, &end, 16)
                                                                         : std::strtoul(text, &end, 10);
  // Trailing text such as "1031x" and values such as "70000" both give 0.
  return *end == '\0' && value <= 0xFFFF ? static_cast<LCID>(value) : 0;
}

const char* environment_locale() {
  // LC_ALL is tried before LANG; an empty variable counts as unset.
  for (const char* name : {"LC_ALL", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return nullptr;
}

}  // namespace

const std::vector<LocaleEntry>& supported_locales() {
  static const std::vector<LocaleEntry> list = build_locale_list();
  return list;
}

const LocaleEntry* find_locale(LCID lcid) {
  const auto& list = supported_locales();
  // The binary search relies on the ascending order the std::set in build_locale_list produced.
  const auto it = std::lower_bound(list.begin(), list.end(), lcid,
                                   [](const LocaleEntry& e, LCID l) { return e.lcid < l; });
  return it != list.end() && it->lcid == lcid ? &*it : nullptr;
}

LCID resolve_lcid(LCID lcid) {
  // Only these three pseudo-LCIDs are replaced; any other value, valid or not, passes through
  // unchanged.
  if (lcid == LOCALE_NEUTRAL || lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT)
    return GetSystemDefaultLCID();
  return lcid;
}

}  // namespace rt::nls::detail

namespace rt::nls {

LCID GetSystemDefaultLCID() {
  // An unset or malformed LORVANE_LCID gives 0, which is never valid, so control falls through to
  // the POSIX locale.
  if (const LCID chosen = detail::lcid_of_setting(std::getenv("LORVANE_LCID")); IsValidLocale(chosen, LCID_INSTALLED))
    return chosen;
  if (const char* posix = detail::environment_locale()) {
    const LCID lcid = detail::lcid_of_posix_locale(posix);
    if (IsValidLocale(lcid, LCID_INSTALLED)) return lcid;
  }
  return detail::default_lcid;
}

namespace {

// The flags of IsValidLocale and EnumSystemLocalesA; any other value sets ERROR_INVALID_FLAGS.
bool known_locale_flags(DWORD flags) {
  // Exactly one of the two flags is accepted; a combination of them is refused.
  if (flags == LCID_INSTALLED || flags == LCID_SUPPORTED) return true;
  SetLastError(ERROR_INVALID_FLAGS);
  return false;
}

}  // namespace

bool IsValidLocale(LCID lcid, DWORD flags) {
  if (!known_locale_flags(flags)) return false;
  const detail::LocaleEntry* entry = detail::find_locale(lcid);
  // LCID_SUPPORTED accepts any listed locale; LCID_INSTALLED also requires a code page the text
  // module holds.
  return entry && (flags == LCID_SUPPORTED || entry->installed());
}

bool EnumSystemLocalesA(const LOCALE_ENUMPROCA& callback, DWORD flags) {
  if (!known_locale_flags(flags)) return false;
  if (!callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Cleared before enumerating; true is returned even when the callback stops the loop early.
  SetLastError(ERROR_SUCCESS);
  for (const detail::LocaleEntry& entry : detail::supported_locales()) {
    if (flags == LCID_INSTALLED && !entry.installed()) continue;
    char text[9];
    // Eight upper-case hex digits plus the terminator fill the nine bytes, so 0x0407 becomes
    // "00000407".
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(entry.lcid));
    if (!callback(text)) break;
  }
  return true;
}

}  // namespace rt::nls
