/*
 * Moves a hot-key marker out of and into fixed-width, blank-padded texts, working only on the part
 * left after rt::clip_view. extract_hot_key removes the first '&' and reports the character after
 * it, returning 1 on success. insert_hot_key puts an '&' before the first character matching a key
 * case-blind, returning 0 on success.
 */
#include "lx/hot_keys.h"

#include <algorithm>
#include <string_view>

namespace lx {

namespace {

std::size_t clipped_length(std::span<const char> text) {
  return rt::clip_view({text.data(), text.size()}).size();
}

}  // namespace

// Example: "&File " (n = 5) gives 'F' and "File  ": the tail shifts left one place and the freed
// byte becomes a blank. No '&', an '&' at the end, or a blank after the first '&' gives ' ' and 0.
std::uint8_t extract_hot_key(std::span<char> text, char& hot_key) {
  hot_key = ' ';
  const std::size_t n = clipped_length(text);
  const std::string_view used(text.data(), n);
  const std::size_t p = used.find('&');
  if (p == std::string_view::npos || p + 1 >= n) return 0;
  if (used.find("& ") == p) return 0;
  hot_key = used[p + 1];
  std::copy(text.begin() + p + 1, text.begin() + n, text.begin() + p);
  text[n - 1] = ' ';
  return 1;
}

// Example: "Open " with 'o' becomes "&Open": the used part shifts right one place into the
// padding. It returns 1 when the key is a blank, nothing matches, or no padding byte is left.
std::uint8_t insert_hot_key(std::span<char> text, char hot_key) {
  if (hot_key == ' ') return 1;
  const std::size_t n = clipped_length(text);
  const auto wanted = rt::upper_char(static_cast<unsigned char>(hot_key));
  const auto found = std::find_if(text.begin(), text.begin() + n, [wanted](char c) {
    return rt::upper_char(static_cast<unsigned char>(c)) == wanted;
  });
  if (found == text.begin() + n || n + 1 > text.size()) return 1;
  std::copy_backward(found, text.begin() + n, text.begin() + n + 1);
  *found = '&';
  return 0;
}

}  // namespace lx
