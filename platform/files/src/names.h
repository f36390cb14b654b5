// Declared names compare without regard to letter case; a label may carry its file's prefix.
#pragma once

#include <string>
#include <string_view>

namespace rt::names {

std::string upper(std::string_view s);
bool same(std::string_view a, std::string_view b);
// "LTF:LOOKUP" with prefix "LTF" -> "LOOKUP"; a name without that prefix is returned as it is.
std::string without_prefix(std::string_view name, std::string_view prefix);

}  // namespace rt::names
