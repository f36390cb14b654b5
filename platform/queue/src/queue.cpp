#include "rt/queue.h"

#include <cstring>

#include "rt/text.h"

namespace rt {

std::weak_ordering compare_texts(std::string_view a, std::string_view b) {
  return clip_view(a) <=> clip_view(b);  // char_traits<char> compares bytes as unsigned
}

namespace {

bool blank_from(std::string_view s, std::size_t at) { return clip_view(s).size() <= at; }

}  // namespace

std::weak_ordering compare_padded_texts(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return compare_texts(a, b);
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return std::weak_ordering::equivalent;
  std::size_t i = 0;
  while (a[i] == b[i]) ++i;
  // Where one text has only blanks left, it ends there and comes first; otherwise the bytes decide.
  if (a[i] == ' ' && blank_from(a, i)) return std::weak_ordering::less;
  if (b[i] == ' ' && blank_from(b, i)) return std::weak_ordering::greater;
  return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? std::weak_ordering::less
                                                                               : std::weak_ordering::greater;
}

}  // namespace rt
