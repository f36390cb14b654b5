/*
 * Small helpers: an OK/Cancel message box whose icon number and default button are mapped to
 * runtime values, the clipped length of a text, and a redisplay of one field in the runtime's
 * target window.
 */
#include "lx/string_tools.h"

#include <cstring>

#include "rt/accept.h"
#include "rt/message.h"
#include "rt/text.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lx {

// Icon numbers 1 to 4 map to runtime icons; any other number gives an empty string, meaning no
// icon.
std::string icon_text(std::uint8_t icon_type) {
  switch (icon_type) {
    case 1: return std::string(rt::ICON::Asterisk);
    case 2: return std::string(rt::ICON::Exclamation);
    case 3: return std::string(rt::ICON::WinLogo);
    case 4: return std::string(rt::ICON::Question);
    default: return {};
  }
}

int OkCancel(std::string_view text, std::string_view caption, std::uint8_t icon_type,
             std::uint8_t default_button, std::uint8_t style) {
  // Default button 1 picks OK and 2 picks Cancel; anything else leaves 0. A style above 1 is
  // passed as 0.
  int default_choice = 0;
  if (default_button == 1) default_choice = rt::BUTTON::OK;
  if (default_button == 2) default_choice = rt::BUTTON::CANCEL;
  return rt::MESSAGE(text, caption, icon_text(icon_type), rt::BUTTON::OK + rt::BUTTON::CANCEL,
                     default_choice, style <= 1 ? style : 0);
}

long CLEN(std::string_view text) { return static_cast<long>(rt::clip_view(text).size()); }

// A null pointer counts as length 0.
long CLENCSTR(const char* text) { return text ? CLEN(std::string_view(text, std::strlen(text))) : 0; }

void D(int field) {
  // Does nothing when the runtime finds no target window.
  if (rt::Window* w = rt::find_target()) w->DISPLAY(field);
}

}  // namespace lx
