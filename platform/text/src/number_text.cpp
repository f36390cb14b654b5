/*
 * Converts between doubles and text: reading skips leading blanks and one plus sign, ignores
 * whatever follows the number ("1.5x" gives 1.5) and gives 0 when no number can be read; writing
 * uses the shortest form that reads back to the same value.
 */
#include "rt/number_text.h"

#include <charconv>

namespace rt {

double number_from_text(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '+') ++i;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
  (void)end;
  return ec == std::errc() ? v : 0.0;
}

std::string text_from_number(double v) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace rt
