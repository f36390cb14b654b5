/*
 * Passes the warning text and caption to the runtime message box, with an exclamation icon and an
 * OK button.
 */
#include "locale_screen.h"

#include "rt/message.h"
#include "rt/ui_equates.h"

namespace lx {

void show_warning(std::string_view text, std::string_view caption) {
  rt::MESSAGE(text, caption, rt::ICON::Exclamation, rt::BUTTON::OK);
}

}  // namespace lx
