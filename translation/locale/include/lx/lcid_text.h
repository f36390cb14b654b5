// LCIDs and other numbers written as hexadecimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lx {

// The value of a hexadecimal text, read from its last character to its first.
// Digits 0-9, A-F and a-f count; any other character counts as minus one.
int32_t HexToDec(std::string_view hex);

// value as exactly `digits` upper-case hexadecimal digits (at most 8); four_digit forces 4.
// A value too large for the digits keeps its low-order digits.
std::string DecToHex(int32_t value, int16_t digits, bool four_digit);

}  // namespace lx
