// The preferences window UT:Setup: user language and its translation file, the extension the
// language-file dialog offers, whether the last file opens at start, the dictionary and its
// language code, and the font of replacement texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lxta {

namespace UT {
// Runs the window on the calling thread (the frame starts it on a thread of its own).
void Setup();
}  // namespace UT

namespace setup {

enum Field : int {
  LIST = 1, OKBUTTON, CANCELBUTTON, SHEET,
  KQTATFTAB, LANGUAGEPROMPT, G_USERLANGUAGE, RADIO_ENU, RADIO_ENG, RADIO_FRA, RADIO_DEU, RADIO_OTH,
  FILEGRP, FILEPROMPT, G_KQTALF, LOOKUPFILE, G_RESTART,
  TRANSLATIONTAB, EXTENSIONTEXT, EXTENSIONPROMPT, G_LFEXT, L_LANGOPENOPTION, RADIO_ALWAYS, RADIO_ASK,
  RADIO_NEVER,
  DICTTAB, DICTTEXT, DICTPROMPT, L_DICTFILE, CODEPROMPT, L_SLANGUAGE, LOOKUPFILE2,
  FONTTAB, FONTTEXT, FONTBTN, FACEPROMPT, TYPEFACE, SIZEPROMPT, SIZE, STYLEPROMPT, LSTYLE, CHARSETPROMPT,
  LCHARSET
};

// The style text of a font style: its weight 100 "Thin", 400 "Regular", 700 "Bold" (another
// weight leaves `previous`), then " Fixed", " Italic", " Underline", " Strikeout" for its bits
// 800h to 4000h when any of the bits 7FFh is set.
std::string style_text(std::uint32_t style, std::string_view previous);
// The name of a character set ("ANSI", "GREEK" ...), "UNKNOWN" for a number without one.
std::string charset_text(std::int32_t charset);

}  // namespace setup

}  // namespace lxta
