/*
 * Copies a value into a fixed-width text, cut at the width and padded with spaces.
 */
#include "lx/text_ref.h"

#include <algorithm>
#include <cstring>

namespace lx {

void TextRef::assign(std::string_view value) const {
  const std::size_t n = std::min(value.size(), size_);
  std::memmove(data_, value.data(), n);
  std::memset(data_ + n, ' ', size_ - n);
}

}  // namespace lx
