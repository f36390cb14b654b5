// What the locale services show on screen, kept behind two narrow callbacks so that the
// library does not depend on the window layer: a warning box (exclamation icon, one OK
// button) and the redisplay of the current window after a locale list was refilled.
#pragma once

#include <functional>
#include <string_view>

namespace lx {

struct LocaleUi {
  std::function<void(std::string_view text, std::string_view caption)> warn;
  std::function<void()> redisplay;
};

// Installs the program's callbacks (process-wide). Until then a warning is written as one line
// to standard error and a redisplay does nothing.
void set_locale_ui(LocaleUi ui);
const LocaleUi& locale_ui();

}  // namespace lx
