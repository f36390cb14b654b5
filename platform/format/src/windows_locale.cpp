/*
 * Holds the Windows locale data and an optional text comparison as function-local statics, which
 * the setters replace and the readers share.
 */
#include "rt/windows_locale.h"

namespace rt {

namespace {

WindowsLocale& current_locale() {
  static WindowsLocale locale;
  return locale;
}

TextComparison& current_collation() {
  static TextComparison compare;
  return compare;
}

}  // namespace

const WindowsLocale& windows_locale() { return current_locale(); }
void set_windows_locale(WindowsLocale locale) { current_locale() = std::move(locale); }

void set_windows_collation(TextComparison compare) { current_collation() = std::move(compare); }

int windows_compare(std::string_view a, std::string_view b) {
  // Uses the installed comparison when it tests true; otherwise falls back to byte order, reduced
  // to -1, 0 or 1.
  if (const auto& compare = current_collation()) return compare(a, b);
  const int c = a.compare(b);  // std::string_view compares as unsigned char
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace rt
