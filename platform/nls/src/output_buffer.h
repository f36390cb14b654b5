// Handing a text back through a caller's buffer the way the Windows "A" functions do.
#pragma once

#include <string>

#include "rt/nls.h"

namespace rt::nls::detail {

// len 0: the size needed (terminator included), nothing written. Otherwise the text and its
// terminator are copied and their size returned, or 0 with ERROR_INSUFFICIENT_BUFFER when they
// do not fit, or with ERROR_INVALID_PARAMETER for a missing buffer or a negative length.
int copy_out(const std::string& ansi, char* buffer, int len);

// A UTF-8 text copied out in the ANSI code page; one holding a character the code page does not
// hold (a best-fit substitute counts as lost) gives 0 and ERROR_NO_UNICODE_TRANSLATION.
int copy_out_ansi(const std::string& utf8, char* buffer, int len);

// Sets the error and returns 0, as every failing call does.
int fail(DWORD code);

}  // namespace rt::nls::detail
