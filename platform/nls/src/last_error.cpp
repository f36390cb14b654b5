/*
 * Keeps one process-wide error code, which each SetLastError call overwrites.
 */
#include "rt/nls.h"

namespace rt::nls {

namespace {
DWORD last_error = ERROR_SUCCESS;
}

DWORD GetLastError() { return last_error; }
void SetLastError(DWORD code) { last_error = code; }

}  // namespace rt::nls
