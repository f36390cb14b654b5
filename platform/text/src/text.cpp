/*
 * Implements the clipping, padding, alignment, search, slicing and case-mapping functions over
 * byte strings that the text types rely on. UPPER, LOWER and upper_char read one shared pair of
 * 256-entry case tables, which start as ASCII and are replaced whole by set_case_ascii,
 * set_case_windows or set_case_pairs, so a change affects every later call. Positions taken and
 * returned by INSTRING, SUB and slice are 1-based.
 */
#include "rt/text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "rt/codepage.h"

namespace rt {

namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

CaseTables ascii_tables() {
  CaseTables t;
  for (int c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    t.lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return t;
}

// Shared process-wide; the set_case_* functions overwrite it in place.
CaseTables& case_tables() {
  static CaseTables tables = ascii_tables();
  return tables;
}

std::string map_bytes(std::string_view s, const std::array<unsigned char, 256>& table) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

// Fixed-width fields are mostly blanks: they are passed over eight bytes at a time.
std::string_view clip_view(std::string_view s) {
  static constexpr char thirty_two_blanks[] = "                                ";
  // All eight bytes equal 0x20, so the comparison holds in either byte order. For "ab" plus 38
  // blanks: the 32-byte step takes n from 40 to 8, the word "ab" plus six blanks stops the second
  // loop, and the byte loop ends at n = 2.
  constexpr std::uint64_t eight_blanks = 0x2020202020202020;
  std::size_t n = s.size();
  while (n >= 32 && std::memcmp(s.data() + n - 32, thirty_two_blanks, 32) == 0) n -= 32;
  for (std::uint64_t word; n >= 8; n -= 8) {
    std::memcpy(&word, s.data() + n - 8, 8);
    if (word != eight_blanks) break;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

std::string CLIP(std::string_view s) { return std::string(clip_view(s)); }

std::string_view trim_left(std::string_view s) {
  const auto start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

std::string pad(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, ' ');
  return out;
}

std::string LEFT(std::string_view s) { return pad(trim_left(s), s.size()); }

std::string LEFT(std::string_view s, std::size_t n) { return pad(trim_left(s), n); }

std::string RIGHT(std::string_view s, std::size_t n) {
  const std::string_view body = clip_view(s);
  // Too long: the rightmost n bytes are kept, so the left end is cut.
  if (body.size() >= n) return std::string(body.substr(body.size() - n));
  return std::string(n - body.size(), ' ') + std::string(body);
}

std::string CENTER(std::string_view s, std::size_t n) {
  const std::string_view body = clip_view(trim_left(s));
  if (body.size() >= n) return std::string(body.substr(0, n));
  // An odd remainder goes to the right: a body of 3 in n = 8 gets 2 blanks before it and 3 after.
  const std::size_t before = (n - body.size()) / 2;
  return pad(std::string(before, ' ') + std::string(body), n);
}

std::string ALL(std::string_view s, std::size_t n) {
  // An empty pattern gives n blanks rather than looping forever.
  if (s.empty()) return std::string(n, ' ');
  std::string out;
  while (out.size() < n) out += s;
  out.resize(n);
  return out;
}

std::string UPPER(std::string_view s) { return map_bytes(s, case_tables().upper); }
std::string LOWER(std::string_view s) { return map_bytes(s, case_tables().lower); }
unsigned char upper_char(unsigned char c) { return case_tables().upper[c]; }

void set_case_ascii() { case_tables() = ascii_tables(); }

// A snapshot of the ANSI code page in force now; a later set_ansi_code_page does not change these
// tables.
void set_case_windows() {
  CaseTables t;
  for (int c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(CharUpperA(static_cast<char>(c)));
    t.lower[c] = static_cast<unsigned char>(CharLowerA(static_cast<char>(c)));
  }
  case_tables() = t;
}

// Starts from ASCII and pairs the two lists by position; extra bytes in the longer list are
// ignored, and a later pair for the same byte wins.
void set_case_pairs(std::string_view upper, std::string_view lower) {
  CaseTables t = ascii_tables();
  const std::size_t n = std::min(upper.size(), lower.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto u = static_cast<unsigned char>(upper[i]);
    const auto l = static_cast<unsigned char>(lower[i]);
    t.upper[l] = u;
    t.lower[u] = l;
  }
  case_tables() = t;
}

int INSTRING(std::string_view needle, std::string_view haystack, int step, int start) {
  if (needle.empty() || step == 0 || start < 1) return 0;
  // Last start position at which the needle still fits; 0 or less when the needle is longer than
  // the haystack.
  const int last = static_cast<int>(haystack.size()) - static_cast<int>(needle.size()) + 1;
  const int stride = step < 0 ? -step : step;
  // A negative step scans backward from start. For "cd" in "abcdcd" with step 2: positions 1 and 3
  // are tried, 3 matches, and (3 - 1) / 2 + 1 gives 2.
  for (int pos = start; pos >= 1 && pos <= last; pos += step) {
    if (haystack.compare(static_cast<std::size_t>(pos - 1), needle.size(), needle) == 0)
      return (pos - 1) / stride + 1;
  }
  return 0;
}

std::string SUB(std::string_view s, int start, int length) {
  const int size = static_cast<int>(s.size());
  // A negative start counts from the end: -1 is the last byte, -2 the one before it.
  if (start < 0) start = size + start + 1;
  if (start < 1 || start > size || length <= 0) return {};
  // substr clamps the length to what remains after start.
  return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

std::string slice(std::string_view s, int first, int last) {
  if (first < 1) first = 1;
  // A last before first gives a length of zero or less, so the slice is empty.
  return SUB(s, first, last - first + 1);
}

}  // namespace rt
