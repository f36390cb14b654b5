#include "output_buffer.h"

#include <cstring>

namespace rt::nls::detail {

int fail(DWORD code) {
  SetLastError(code);
  return 0;
}

int copy_out(const std::string& ansi, char* buffer, int len) {
  const int needed = static_cast<int>(ansi.size()) + 1;
  if (len < 0 || (len > 0 && !buffer)) return fail(ERROR_INVALID_PARAMETER);
  if (len > 0 && len < needed) return fail(ERROR_INSUFFICIENT_BUFFER);
  if (len > 0) std::memcpy(buffer, ansi.c_str(), needed);
  SetLastError(ERROR_SUCCESS);
  return needed;
}

}  // namespace rt::nls::detail
