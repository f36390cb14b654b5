/*
 * Holds a process-wide pair of callbacks, warn and redisplay. Until one is set, warnings go to
 * standard error and redisplay does nothing.
 */
#include "lx/locale_ui.h"

#include <iostream>

namespace lx {

namespace {

LocaleUi default_ui() {
  return {[](std::string_view text, std::string_view caption) {
            std::cerr << "message: " << caption << ": " << text << " [OK]\n";
          },
          [] {}};
}

LocaleUi& installed() {
  static LocaleUi ui = default_ui();
  return ui;
}

}  // namespace

void set_locale_ui(LocaleUi ui) {
  // A missing callback is replaced by its default, so locale_ui never hands out an empty function.
  const LocaleUi fallback = default_ui();
  if (!ui.warn) ui.warn = fallback.warn;
  if (!ui.redisplay) ui.redisplay = fallback.redisplay;
  installed() = std::move(ui);
}

const LocaleUi& locale_ui() { return installed(); }

}  // namespace lx
