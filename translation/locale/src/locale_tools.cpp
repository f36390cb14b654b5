/*
 * Reads locale values through the NLS layer and turns them into numbers, error codes and lists.
 * read_locale_value is the single reader: read_locale_number and GetLocaleString cut its text, and
 * nls_check and GetNLSErrorText interpret the last NLS error it leaves. GetLocales enumerates the
 * system locales, names each one, sorts them by name and refills the caller's queue.
 */
#include "lx/locale_tools.h"

#include <algorithm>
#include <cstring>

#include "locale_values.h"
#include "lx/lcid_text.h"
#include "lx/string_tools.h"
#include "rt/nls.h"

namespace lx {

namespace {

constexpr std::size_t max_value_chars = 40;
constexpr std::size_t max_number_chars = 6;
constexpr std::size_t max_error_text = 64;

struct NlsError {
  uint32_t last_error;
  const char* text;
};

// These are the last-error values with known texts; any other value counts as no error in
// GetNLSErrorText and nls_check.
constexpr NlsError nls_errors[] = {
    {122, "Insufficient Buffer"},
    {1004, "Invalid Flags"},
    {87, "Invalid Parameter"},
    {1009, "The configuration registry database is corrupt."},
    {120, "This function is only valid in Win32 mode."},
};

}  // namespace

std::string read_locale_value(uint32_t lcid, uint32_t lctype) {
  char buffer[max_value_chars + 1] = {};
  // The zero-filled buffer holds 40 characters plus the terminator, and a value that fits is
  // returned up to that terminator.
  if (rt::nls::GetLocaleInfoA(lcid, lctype, buffer, sizeof buffer) > 0) return buffer;
  // Any failure other than a short buffer gives a blank value and leaves the last error for the
  // caller's check.
  if (rt::nls::GetLastError() != rt::nls::ERROR_INSUFFICIENT_BUFFER) return {};
  // Longer than the buffer: read it whole and keep the first 40 characters.
  const int needed = rt::nls::GetLocaleInfoA(lcid, lctype, nullptr, 0);
  if (needed <= 0) return {};
  std::string value(static_cast<std::size_t>(needed), '\0');
  if (rt::nls::GetLocaleInfoA(lcid, lctype, value.data(), needed) <= 0) return {};
  // strlen drops the terminator and anything after it before the 40-character cut.
  value.resize(std::min(std::strlen(value.c_str()), max_value_chars));
  return value;
}

// Parses an optional '-' followed by leading digits: " -12ab" gives -12, and "1234567" is cut to
// "123456" first.
int read_locale_number(uint32_t lcid, uint32_t lctype) {
  const std::string text = read_locale_value(lcid, lctype).substr(0, max_number_chars);
  std::string_view digits = rt::clip_view(rt::trim_left(text));
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

int nls_check(uint32_t lcid, bool skip_locale_test) {
  // GetNLSErrorText returns the last error only when it is in the table; otherwise it returns 0.
  int code = GetNLSErrorText();
  if (!skip_locale_test && lcid != 0) {
    // A validity failure replaces the error code: an unsupported locale gives 18, and one that is
    // supported but not installed gives 17.
    if (!rt::nls::IsValidLocale(lcid, rt::nls::LCID_SUPPORTED))
      code = 18;
    else if (!rt::nls::IsValidLocale(lcid, rt::nls::LCID_INSTALLED))
      code = 17;
  }
  // Worked case: last error 87 with a valid lcid gives 19. Errors 120, 122 and 1004 are treated as
  // success.
  switch (code) {
    case 87: return 19;
    case 1009: return 20;
    case 120: case 122: case 1004: return 0;
    default: return code;
  }
}

int16_t GetNLSErrorText(std::string* text) {
  const uint32_t last_error = rt::nls::GetLastError();
  const auto* found = std::find_if(std::begin(nls_errors), std::end(nls_errors),
                                   [&](const NlsError& e) { return e.last_error == last_error; });
  const bool known = found != std::end(nls_errors);
  // When asked for, the text is cut to 64 characters; an unknown error gives the no-error text.
  if (text) *text = std::string(known ? found->text : "Error: No NLS Error").substr(0, max_error_text);
  return static_cast<int16_t>(known ? last_error : 0);
}

// target is cut to length. The return value is GetNLSErrorText's code, not nls_check's.
int16_t GetLocaleString(uint32_t lcid, uint32_t lctype, std::size_t length, std::string& target) {
  target = read_locale_value(lcid, lctype).substr(0, length);
  return GetNLSErrorText();
}

void GetLocales(rt::Queue<LocaleEntry>& queue, int32_t flags) {
  rt::Queue<LocaleEntry> list;
  const uint32_t name_type = (flags & locales_native_names) ? rt::nls::LOCALE_SNATIVECTRYNAME
                                                            : rt::nls::LOCALE_SENGCOUNTRY;
  auto add_locale = [&](const char* locale_string) {
    std::string_view id(locale_string);
    // Only the last four characters are read as the hex LCID, so "00000409" gives "0409", which is
    // 1033.
    if (id.size() > 4) id = id.substr(id.size() - 4);
    if (rt::clip_view(id).empty()) return true;
    const uint32_t lcid = static_cast<uint32_t>(HexToDec(id));
    std::string value;
    list.LOCALEID = id;
    GetLocaleString(lcid, name_type, list.LOCALENAME.size, value);
    list.LOCALENAME = value;
    GetLocaleString(lcid, rt::nls::LOCALE_SABBREVLANGNAME, list.SLANGUAGE.size, value);
    list.SLANGUAGE = value;
    list.ADD();
    return true;
  };
  rt::nls::EnumSystemLocalesA(add_locale, (flags & locales_supported) ? rt::nls::LCID_SUPPORTED
                                                                      : rt::nls::LCID_INSTALLED);
  // The list is sorted by name, then copied entry by entry into the emptied queue. The loop ends
  // at the first index GET rejects.
  list.SORT(&LocaleEntry::LOCALENAME);
  queue.FREE();
  for (std::size_t i = 1; list.GET(i); ++i) {
    queue.buffer() = list.buffer();
    queue.ADD();
  }
  D();
}

}  // namespace lx
