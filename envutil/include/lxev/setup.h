// LXEV's preferences: the window UT:Setup (user language and its translation file, the restart
// that applies a new language, the language-file extension, the dictionary), the writing of
// section Setup, and the links of the window's title page.
#pragma once

#include <string_view>

namespace lxev {

namespace UT {
// Runs on a thread of its own, started by the frame; refused while another window started from
// the frame is open.
void Setup();
}  // namespace UT

// Writes the preferences to lxev.INI, section Setup. A user language of the suite ("enu", "eng",
// "fra", "deu") also sets the user-interface translation file (the working directory, the
// language's first two letters and "_LXSM.LTF") and Locale.
void SavePreferences();

// Hands the clipped link (a web address or a "mailto:" link) to the desktop's opener, no shell
// in between; what comes of it is not looked at.
void OpenLink(std::string_view link);

// The links of the title page.
inline constexpr std::string_view WebAddress = "https://www.kestrum.example/";
inline constexpr std::string_view SupportAddress = "support@kestrum.example";

namespace setup {
enum Field : int {
  LIST = 1, SHEET,
  TITLETAB, TITLETEXT, KQWEB, KQEMAIL, WEBREGION, EMAILREGION,
  KQTATFTAB, LANGUAGETEXT, G_USERLANGUAGE, RADIO_ENU, RADIO_ENG, RADIO_FRA, RADIO_DEU, RADIO_OTH,
  FILEGRP, FILEPROMPT, G_LXSMLF, LOOKUPFILE, G_RESTART,
  PROCESSINGTAB, EXTENSIONTEXT, LTFEXTPROMPT, G_LTFEXT,
  DCTTAB, DCTTEXT, DICTFILEPROMPT, G_DICTFILE, SELECTDCTBTN,
  OKBUTTON, CANCELBUTTON
};
}

}  // namespace lxev
