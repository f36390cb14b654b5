// Reading one value of the system's locale data, as the locale services read them.
#pragma once

#include <cstdint>
#include <string>

namespace lx {

// The value of lctype for lcid, at most 40 characters; blank when it cannot be read (the
// last NLS error then says why).
std::string read_locale_value(uint32_t lcid, uint32_t lctype);

// A numeric value, read as text of at most 6 characters; 0 when it holds no number.
int read_locale_number(uint32_t lcid, uint32_t lctype);

// The check made after reads: the last NLS error and, unless skip_locale_test or lcid is 0,
// whether lcid is supported (else 18) and installed (else 17). 0 means success; 19 an invalid
// parameter, 20 a damaged locale store.
int nls_check(uint32_t lcid, bool skip_locale_test);

}  // namespace lx
