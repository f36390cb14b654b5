// From a file-name variable's value to the path handed to the operating system.
#pragma once

#include <string>
#include <string_view>

namespace rt::file_name {

// The name clipped, with default_extension (".tps") added when its last part has none.
std::string with_extension(std::string_view ansi_name, std::string_view default_extension);
// with_extension made a path with rt::native_path (separators, `.\`, UTF-8, letter case).
std::string resolve(std::string_view ansi_name, std::string_view default_extension);

bool directory_of_exists(const std::string& path);

}  // namespace rt::file_name
