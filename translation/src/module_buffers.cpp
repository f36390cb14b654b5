/*
 * Text longer than 64 characters comes back cut to its first 64.
 */
#include "module_buffers.h"

#include "rt/text.h"

namespace lx::buffers {

std::string deliver(std::string_view s) {
  static rt::text<64> result;
  result = s;
  return result.str();
}

}  // namespace lx::buffers
