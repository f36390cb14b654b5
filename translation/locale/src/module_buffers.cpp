/*
 * Copies text through one static 64-character buffer shared by all callers and returns its clipped
 * contents.
 */
#include "module_buffers.h"

#include "rt/text.h"

namespace lx {

std::string cut_to_result_buffer(std::string_view s) {
  static rt::text<result_buffer_width> result;
  result = s;
  return result.str();
}

}  // namespace lx
