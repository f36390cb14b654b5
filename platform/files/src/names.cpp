/*
 * Strips a prefix and its colon from a name when the part before the first colon equals that
 * prefix, ignoring case.
 */
#include "names.h"

#include "rt/letter_case.h"

namespace rt::names {

std::string without_prefix(std::string_view name, std::string_view prefix) {
  const std::size_t colon = name.find(':');
  if (colon != std::string_view::npos && equal_ignoring_ascii_case(name.substr(0, colon), prefix)) {
    return std::string(name.substr(colon + 1));
  }
  return std::string(name);
}

}  // namespace rt::names
