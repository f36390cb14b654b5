/*
 * Implements the buffer handshake of the "A" functions. copy_out sizes or fills the caller's
 * buffer, copy_out_ansi first converts UTF-8 to the ANSI code page, and fail records an error.
 */
#include "output_buffer.h"

#include <cstring>

namespace rt::nls::detail {

int fail(DWORD code) {
  SetLastError(code);
  return 0;
}

int copy_out(const std::string& ansi, char* buffer, int len) {
  const int needed = static_cast<int>(ansi.size()) + 1;
  // Arguments are checked before the size, so a null buffer with a positive length fails even when
  // the text would fit.
  if (len < 0 || (len > 0 && !buffer)) return fail(ERROR_INVALID_PARAMETER);
  if (len > 0 && len < needed) return fail(ERROR_INSUFFICIENT_BUFFER);
  // needed counts the terminator that c_str supplies, so "abc" copies four bytes.
  if (len > 0) std::memcpy(buffer, ansi.c_str(), needed);
  SetLastError(ERROR_SUCCESS);
  return needed;
}

int copy_out_ansi(const std::string& utf8, char* buffer, int len) {
  const CodePageText ansi = from_utf8_checked(utf8);
  if (!ansi.held()) return fail(ERROR_NO_UNICODE_TRANSLATION);
  return copy_out(ansi.bytes, buffer, len);
}

}  // namespace rt::nls::detail
