// A file of lines the user wrote (answers, a robot script), taken into the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The UTF-8 text in the ANSI code page. A line holding a character the code page does not hold
// is refused: throws std::runtime_error "line <n>: <the character> is not a character of code
// page <n>".
std::string ansi_lines(std::string_view utf8);

}  // namespace rt
