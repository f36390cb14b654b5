// What the locale services show on screen, through the window layer.
#pragma once

#include <string_view>

namespace lx {

// A message box with the exclamation icon and an OK button.
void show_warning(std::string_view text, std::string_view caption);

}  // namespace lx
