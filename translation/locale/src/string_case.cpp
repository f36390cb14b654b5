/*
 * Converts text between cases and between the ANSI and OEM code pages, and tests whether text
 * holds only letters, letters and digits, or only one case, mostly through the rt codepage
 * routines. The conversions go through the shared CSTR buffer via convert. UPPER and LOWER pad
 * their result back to the input's length, while ANSITOOEM and OEMTOANSI clip it. The class tests
 * run one predicate over every character of the clipped text.
 */
#include "lx/string_case.h"

#include <algorithm>

#include "rt/codepage.h"

namespace lx {

namespace {

// Returns 1 when the predicate holds for each character of the clipped text. An empty or wholly
// clipped string has no character to fail, so it gives 1.
template <typename Pred>
uint8_t every_char(std::string_view s, Pred pred) {
  const std::string_view clipped = rt::clip_view(s);
  return std::all_of(clipped.begin(), clipped.end(), pred) ? 1 : 0;
}

bool is_upper_letter(char c) { return rt::IsCharAlphaA(c) && rt::IsCharUpperA(c); }
bool is_lower_letter(char c) { return rt::IsCharAlphaA(c) && rt::IsCharLowerA(c); }

std::string upper_text(std::string_view s) { return rt::CharUpperA(s); }
std::string lower_text(std::string_view s) { return rt::CharLowerA(s); }

}  // namespace

// The text goes into CSTR, is converted there and read back; a zero byte ends it, as in a
// zero-terminated buffer.
std::string LXCHRCT::convert(std::string_view s, std::string (*convert_fn)(std::string_view)) {
  CSTR = s;
  CSTR = convert_fn(CSTR.view());
  return CSTR.str();
}

std::string LXCHRCT::ANSITOOEM(std::string_view s) { return rt::CLIP(convert(s, &rt::CharToOemA)); }

std::string LXCHRCT::OEMTOANSI(std::string_view s) { return rt::CLIP(convert(s, &rt::OemToCharA)); }

std::string LXCHRCT::UPPER(std::string_view s) {
  // The converted text is padded back to the input's length, capped at CSTR.size - 1. With a size
  // of 256, a 300-character input comes back 255 long.
  return rt::pad(convert(s, &upper_text), std::min(s.size(), CSTR.size - 1));
}

std::string LXCHRCT::LOWER(std::string_view s) {
  return rt::pad(convert(s, &lower_text), std::min(s.size(), CSTR.size - 1));
}

uint8_t LXCHRCT::ISALPHA(std::string_view s) {
  return every_char(s, [](char c) { return rt::IsCharAlphaA(c); });
}

uint8_t LXCHRCT::ISALNUM(std::string_view s) {
  return every_char(s, [](char c) { return rt::IsCharAlphaNumericA(c); });
}

// Uppercases the first character and lowercases the others. A character that follows a space is
// uppercased instead, and the loop steps over it so it is not lowered again, so "hELLO wORLD"
// becomes "Hello World". Characters past the clipped length are left as they are.
std::string LXCHRCT::PROPER(std::string_view s) {
  std::string out(s);
  if (out.empty()) return out;
  out[0] = rt::CharUpperA(out[0]);
  const std::size_t clipped = rt::clip_view(out).size();
  for (std::size_t i = 1; i < clipped; ++i) {
    if (out[i] == ' ') {
      if (i + 1 < out.size()) out[i + 1] = rt::CharUpperA(out[i + 1]);
      ++i;
    } else {
      out[i] = rt::CharLowerA(out[i]);
    }
  }
  return out;
}

uint8_t LXCHRCT::ISLOWER(std::string_view s) {
  // No uppercase letter counts as lower, so digits and punctuation pass and "abc1" gives 1.
  // ISUPPER below mirrors this with lowercase letters.
  return every_char(s, [](char c) { return !is_upper_letter(c); });
}

uint8_t LXCHRCT::ISUPPER(std::string_view s) {
  return every_char(s, [](char c) { return !is_lower_letter(c); });
}

}  // namespace lx
