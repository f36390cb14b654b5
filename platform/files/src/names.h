// Declared names compare without regard to letter case; a label may carry its file's prefix.
#pragma once

#include <string>
#include <string_view>

namespace rt::names {

// "LTF:LOOKUP" with prefix "LTF" -> "LOOKUP"; a name without that prefix is returned as it is.
std::string without_prefix(std::string_view name, std::string_view prefix);

}  // namespace rt::names
