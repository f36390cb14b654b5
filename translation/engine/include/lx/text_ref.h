// A caller's fixed-width text variable bound by reference: its address and its size. The
// translation object binds its file-name and owner variables this way and reads them when used.
#pragma once

#include <cstddef>
#include <string_view>

#include "rt/text.h"

namespace lx {

class TextRef {
 public:
  TextRef() = default;
  template <std::size_t N>
  TextRef(rt::text<N>& variable) : data_(variable.data()), size_(N) {}  // NOLINT: binds

  bool bound() const { return data_ != nullptr; }
  std::string_view clipped() const { return rt::clip_view({data_, size_}); }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace lx
