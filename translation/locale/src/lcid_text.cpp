/*
 * Converts between hexadecimal text and integers, as used for the four-digit locale identifiers in
 * the locale services.
 */
#include "lx/lcid_text.h"

#include <algorithm>

#include "rt/text.h"

namespace lx {

namespace {

// These are upper-case digits, so a digit's index is its value; DecToHex writes its output from
// this table.
constexpr std::string_view hex_digits = "0123456789ABCDEF";

// The digit's value, or -1 for a character that is not a hexadecimal digit.
int digit_value(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  const auto at = hex_digits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

// Reads the clipped text from its last character leftward and multiplies the weight by 16 at each
// step, so "1A" gives 10 x 1 + 1 x 16 = 26. Lower-case a to f are accepted as well.
int32_t HexToDec(std::string_view hex) {
  const std::string_view clipped = rt::clip_view(hex);
  const std::size_t n = clipped.size() % 256;
  uint32_t sum = 0;
  uint32_t power = 1;
  for (std::size_t i = n; i-- > 0;) {
    sum += static_cast<uint32_t>(digit_value(clipped[i])) * power;
    power *= 16;
  }
  return static_cast<int32_t>(sum);
}

// Writes a fixed number of digits, most significant first: 1033 with 4 digits gives "0409". A
// count outside 0 to 8 is clamped, and a value too large for the count keeps only its low digits.
std::string DecToHex(int32_t value, int16_t digits, bool four_digit) {
  if (four_digit) digits = 4;
  const int count = std::clamp<int>(digits, 0, 8);
  int64_t rest = value;
  const int64_t limit = int64_t{1} << (4 * count);
  if (rest >= limit) rest %= limit;
  std::string out;
  for (int remaining = count; remaining > 0; --remaining) {
    const int64_t p = int64_t{1} << (4 * (remaining - 1));
    if (p <= rest) {
      out += hex_digits[static_cast<std::size_t>(rest / p)];
      rest %= p;
    } else {
      out += '0';
    }
  }
  return out;
}

}  // namespace lx
