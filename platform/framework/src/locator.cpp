/*
 * Converts characters to keycodes and back, and gives three locators their ways of taking
 * characters into value_. char_of_key returns 0 for any key that makes no character. The step
 * locator keeps one character, the incremental one grows and shrinks with backspace, and the entry
 * one takes a whole value.
 */
#include "fw/locator.h"

#include <cctype>

namespace fw {

namespace {
constexpr int kShift = 0x100;
constexpr int kBackspace = 0x08;
}  // namespace

// 'a' gives 65 and 'A' gives kShift plus 65.
int key_of_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c == '\b') return kBackspace;
  if (std::islower(u)) return std::toupper(u);
  if (std::isupper(u)) return kShift + u;
  return u;
}

char char_of_key(int keycode) {
  if (keycode == kBackspace) return '\b';
  const int base = keycode & 0xFF;
  // Any modifier bits other than kShift give 0, and digits and space count only without shift.
  const bool shift = (keycode & 0xF00) == kShift;
  if ((keycode & 0xF00) != 0 && !shift) return 0;
  if (base >= 'A' && base <= 'Z') return static_cast<char>(shift ? base : std::tolower(base));
  if (!shift && ((base >= '0' && base <= '9') || base == ' ')) return static_cast<char>(base);
  return 0;
}

bool StepLocatorClass::TakeKey(char c) {
  if (c == '\b' || c == 0) return false;
  value_.assign(1, c);
  return true;
}

bool IncrementalLocatorClass::TakeKey(char c) {
  if (c == 0) return false;
  if (c == '\b') {
    if (value_.empty()) return false;
    value_.pop_back();
  } else {
    value_ += c;
  }
  return true;
}

bool EntryLocatorClass::TakeAccepted(std::string_view value) {
  value_ = std::string(value);
  return true;
}

}  // namespace fw
