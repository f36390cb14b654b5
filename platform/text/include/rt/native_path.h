// File names as the suite writes them, made paths of this system.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// A file name as the suite writes it (bytes of the ANSI code page, `\` or `/` between folders,
// `.\NAME` for NAME in the current directory) as a path for the operating system: UTF-8, `/`
// between folders. Each part that exists is found whatever its letter case (the ANSI code page's
// letters, as Windows compares names), so an existing file is used rather than a second one
// created; from the first part that does not exist on, the name is kept as written.
std::string native_path(std::string_view ansi_name);
// The same for a name inside folder, a path of this system taken as it is; an absolute name
// ignores the folder.
std::string native_path_in(std::string_view folder, std::string_view ansi_name);

}  // namespace rt
