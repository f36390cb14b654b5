#include <array>
#include <string>

#include "locale_state.h"
#include "rt/locale.h"
#include "rt/text.h"
#include "rt/windows_locale.h"

namespace rt {

namespace {

// Each digraph item is a character followed by the two characters it sorts as.
std::string expand_digraphs(std::string_view s, std::string_view digraphs) {
  std::array<std::string, 256> expansion;
  for (std::size_t i = 0; i + 3 <= digraphs.size(); i += 4)
    expansion[static_cast<unsigned char>(digraphs[i])] = std::string(digraphs.substr(i + 1, 2));
  std::string out;
  for (char c : s) {
    const auto& e = expansion[static_cast<unsigned char>(c)];
    out += e.empty() ? std::string(1, c) : e;
  }
  return out;
}

// Weight of each byte: controls first, then the sequence's characters in its
// order, then any character the sequence leaves out, by its code.
std::array<int, 256> weights_of(std::string_view sequence) {
  std::array<int, 256> w{};
  for (int c = 0; c < 256; ++c) w[c] = c < 32 ? c : 512 + c;
  for (std::size_t i = sequence.size(); i-- > 0;)
    w[static_cast<unsigned char>(sequence[i])] = 32 + static_cast<int>(i);
  return w;
}

int compare_weighted(std::string_view a, std::string_view b, const std::array<int, 256>& w) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = w[static_cast<unsigned char>(a[i])] - w[static_cast<unsigned char>(b[i])];
    if (d != 0) return d < 0 ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

int compare_text(std::string_view a, std::string_view b) {
  const auto& s = detail::settings();
  a = clip_view(a);
  b = clip_view(b);
  if (s.collation == Collation::windows) return windows_compare(a, b);
  static std::string weighted_sequence;
  static std::array<int, 256> weights = weights_of("");
  if (weighted_sequence != s.sequence) {
    weights = weights_of(s.sequence);
    weighted_sequence = s.sequence;
  }
  if (s.digraphs.empty()) return compare_weighted(a, b, weights);
  return compare_weighted(expand_digraphs(a, s.digraphs), expand_digraphs(b, s.digraphs), weights);
}

}  // namespace rt
