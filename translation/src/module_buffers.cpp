#include "module_buffers.h"

namespace lx::buffers {

rt::text<64>& result() {
  static rt::text<64> buffer;
  return buffer;
}

rt::text<21>& short_date() {
  static rt::text<21> buffer;
  return buffer;
}

rt::text<8>& date_suffix() {
  static rt::text<8> buffer;
  return buffer;
}

std::string deliver(std::string_view s) {
  result() = s;
  return result().str();
}

}  // namespace lx::buffers
