// From a file-name variable's value to the path handed to the operating system.
#pragma once

#include <string>
#include <string_view>

namespace rt::file_name {

// Clips the name, reads `\` as a directory separator, adds default_extension (".tps") when the
// last component has none, converts the ANSI name to UTF-8, and, when no file has exactly that
// name, takes the one in the same folder whose name differs only in letter case.
std::string resolve(std::string_view ansi_name, std::string_view default_extension);

bool directory_of_exists(const std::string& path);

}  // namespace rt::file_name
