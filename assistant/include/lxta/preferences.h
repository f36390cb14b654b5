// LXTA's preferences in "lxta.INI": section Setup and the replacement font of section Font.
#pragma once

#include <string>
#include <string_view>

namespace lxta {

inline constexpr std::string_view SetupSection = "Setup";

// Reads UserLanguage, Locale, sLanguage, LastFile, LastType, LFExt, KQLXTALF, Company and the
// six RepFont keys; a key with a default is set to it first, so an absent key gives the default.
void ReadPreferences();
// Writes the preferences; a user language of enu, eng, fra or deu sets the user-interface
// translation file and the locale that go with it first.
void WritePreferences();

// "Load Last Translation" as stored, upper-cased and clipped; anything but ALWAYS or NEVER reads
// as ASK.
std::string ReadLoadLastTranslation();

}  // namespace lxta
