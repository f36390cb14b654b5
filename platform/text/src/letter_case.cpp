/*
 * Compares and upper-cases byte strings by three case rules: ASCII letters only, the current ANSI
 * code page's case map, and the case tables in force for UPPER. Each comparison folds both sides
 * byte by byte with its rule.
 */
#include "rt/letter_case.h"

#include <algorithm>

#include "rt/codepage.h"
#include "rt/text.h"

namespace rt {

namespace {

template <class Fold>
bool equal_folded(std::string_view a, std::string_view b, Fold fold) {
  // Strings of different lengths are never equal.
  return std::ranges::equal(a, b, [&](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ascii_upper(std::string_view s) {
  std::string out;
  ascii_upper_into(s, out);
  return out;
}

void ascii_upper_into(std::string_view s, std::string& out) {
  out.assign(s);
  for (char& c : out) c = ascii_upper(c);
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return equal_folded(a, b, [](char c) { return ascii_upper(c); });
}

bool equal_ignoring_ansi_case(std::string_view a, std::string_view b) {
  return equal_folded(a, b, [](char c) { return CharUpperA(c); });
}

// Orders by unsigned upper-cased bytes, then by length: "ab" sorts before "ABC" and equals "AB".
int compare_ignoring_ansi_case(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(CharUpperA(a[i]));
    const auto y = static_cast<unsigned char>(CharUpperA(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Follows the set_case_* tables rather than the code page, so it can disagree with
// equal_ignoring_ansi_case.
bool equal_as_upper(std::string_view a, std::string_view b) {
  return equal_folded(a, b, [](char c) { return static_cast<char>(upper_char(static_cast<unsigned char>(c))); });
}

}  // namespace rt
