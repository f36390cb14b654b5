// Small tools the source manager and the programs share: an OK/Cancel question, text lengths
// without trailing blanks, redisplay of the current window, and standard icon texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lx {

// The icon text of a standard icon (byte FFh, 01h, resource number low byte first):
// 1 information, 2 exclamation, 3 the system icon, 4 question; empty for any other type.
std::string icon_text(std::uint8_t icon_type);

// A message box with OK and Cancel: the icon of icon_type, OK as default for 1, Cancel for 2
// (else the runtime's default), the style when 0 or 1 (else 0). Returns 1 for OK, 64 for Cancel.
int OkCancel(std::string_view text, std::string_view caption, std::uint8_t icon_type,
             std::uint8_t default_button, std::uint8_t style = 0);

// Length of the text without its trailing blanks.
long CLEN(std::string_view text);
// The same for a zero-terminated text; a null pointer is an empty text.
long CLENCSTR(const char* text);

// Shows one control of this thread's current window again from its variable; field 0, the
// whole window. Nothing happens while the thread has no window open.
void D(int field = 0);

}  // namespace lx
