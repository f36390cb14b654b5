/*
 * Loads and saves the program's settings between the INI file and the shared globals. File and
 * language settings go in the setup section, and the replacement font goes in a Font section.
 * WritePreferences also derives the translation file name and locale from the user language when
 * that language is one of the known ones.
 */
#include "lxta/preferences.h"

#include <cstdint>

#include "lxta/globals.h"
#include "rt/text.h"

namespace lxta {

namespace {

constexpr std::string_view FontSection = "Font";

// The user languages that come with a translation file and a locale of their own.
struct KnownLanguage {
  std::string_view code;
  std::uint32_t locale;
};
// Each code maps to the locale stored for it; the file name uses only the code's first two
// letters.
constexpr KnownLanguage known_languages[] = {{"enu", 1033}, {"fra", 1036}, {"eng", 2057}, {"deu", 1031}};

const KnownLanguage* known_language(std::string_view code) {
  for (const KnownLanguage& language : known_languages)
    if (language.code == rt::clip_view(code)) return &language;
  return nullptr;
}

}  // namespace

// Each setting with a default gets it just before the Fetch into the same variable.
void ReadPreferences() {
  G::USERLANGUAGE = "enu";
  INIMgr.Fetch(SetupSection, "UserLanguage", G::USERLANGUAGE);
  Pref::Locale = 0;
  INIMgr.Fetch(SetupSection, "Locale", Pref::Locale);
  G::SLANGUAGE = "enu";
  INIMgr.Fetch(SetupSection, "sLanguage", G::SLANGUAGE);
  INIMgr.Fetch(SetupSection, "LastFile", Pref::LastFile);
  INIMgr.Fetch(SetupSection, "LastType", Pref::LastType);
  G::LFEXT = "tps";
  INIMgr.Fetch(SetupSection, "LFExt", G::LFEXT);
  G::KQTALF = G::WorkingDirectory.str() + "\\en_LXTA.ltf";
  INIMgr.Fetch(SetupSection, "KQLXTALF", G::KQTALF);
  Pref::Company = "";
  INIMgr.Fetch(SetupSection, "Company", Pref::Company);
  INIMgr.Fetch(FontSection, "RepFont.Flag", RepFont.FLAG);
  INIMgr.Fetch(FontSection, "RepFont.typeface", RepFont.TYPEFACE);
  INIMgr.Fetch(FontSection, "RepFont.size", RepFont.SIZE);
  INIMgr.Fetch(FontSection, "RepFont.color", RepFont.COLOR);
  INIMgr.Fetch(FontSection, "RepFont.style", RepFont.STYLE);
  INIMgr.Fetch(FontSection, "RepFont.charset", RepFont.CHARSET);
}

void WritePreferences() {
  INIMgr.Update(SetupSection, "UserLanguage", G::USERLANGUAGE.str());
  INIMgr.Update(SetupSection, "sLanguage", G::SLANGUAGE.str());
  INIMgr.Update(SetupSection, "LastFile", Pref::LastFile.str());
  INIMgr.Update(SetupSection, "LastType", Pref::LastType);
  INIMgr.Update(SetupSection, "LFExt", G::LFEXT.str());
  INIMgr.Update(SetupSection, "KQLXTALF", G::KQTALF.str());
  INIMgr.Update(SetupSection, "Company", Pref::Company.str());
  INIMgr.Update(SetupSection, "Dict File", G::DICTFILE.str());
  // For fra this gives the working directory plus \fr_LXTA.LTF and locale 1036. The codes eng and
  // enu share en_LXTA.LTF but keep their own locales. An unknown language leaves both values as
  // they were.
  if (const KnownLanguage* language = known_language(G::USERLANGUAGE)) {
    G::KQTALF = G::WorkingDirectory.str() + "\\" + std::string(language->code.substr(0, 2)) + "_LXTA.LTF";
    Pref::Locale = language->locale;
  }
  INIMgr.Update(SetupSection, "Locale", Pref::Locale);
  // The name is written again after the earlier write, so the INI holds the derived name.
  INIMgr.Update(SetupSection, "KQLXTALF", G::KQTALF.str());
  // With the flag off no font key is written, so font values saved earlier stay in the INI.
  if (RepFont.FLAG == 0) return;
  INIMgr.Update(FontSection, "RepFont.Flag", RepFont.FLAG);
  INIMgr.Update(FontSection, "RepFont.typeface", RepFont.TYPEFACE.str());
  INIMgr.Update(FontSection, "RepFont.size", RepFont.SIZE);
  INIMgr.Update(FontSection, "RepFont.color", RepFont.COLOR);
  INIMgr.Update(FontSection, "RepFont.style", RepFont.STYLE);
  INIMgr.Update(FontSection, "RepFont.charset", RepFont.CHARSET);
}

// Anything stored other than always or never, in any case, reads as ASK.
std::string ReadLoadLastTranslation() {
  const std::string option = rt::UPPER(rt::CLIP(INIMgr.Fetch(SetupSection, "Load Last Translation", "ASK")));
  // Whole options only: a part such as "WAYS" would otherwise pass as an option of its own.
  return option == "ALWAYS" || option == "NEVER" ? option : "ASK";
}

}  // namespace lxta
