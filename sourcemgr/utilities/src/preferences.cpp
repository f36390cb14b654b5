// UT:GetPreferences and UT:SetPreferences: the section "Setup" of "LXSM.INI" (beside WIN.INI).
#include <array>
#include <string>

#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/ini.h"
#include "rt/number_text.h"
#include "rt/paths.h"
#include "rt/ui_equates.h"

namespace lxsm::UT {

namespace {

constexpr std::string_view File = "LXSM.INI";
constexpr std::string_view Section = "Setup";

std::string get(std::string_view key, std::string_view def) { return rt::GETINI(Section, key, def, File); }

// The locale of a user language; 0 for one the mapping does not know.
std::uint32_t locale_of(std::string_view language) {
  if (language == "enu") return 1033;
  if (language == "fra") return 1036;
  if (language == "eng") return 2057;
  if (language == "deu") return 1031;
  return 0;
}

}  // namespace

void GetPreferences() {
  G::USERLANGUAGE = get("UserLanguage", "enu");
  G::LOCALE = rt::integer_from_text<std::uint32_t>(get("Locale", "0"));
  G::SLANGUAGE = get("sLanguage", "enu");
  G::LXSMLF = get("LxsmLF", G::PROGRAMPATH.str() + "/en_LXSM.ltf");
  G::COMPANY = get("Company", "");
  G::EXTRACTHOTKEYS = rt::integer_from_text<std::uint8_t>(get("Hot Keys", "1"));
  G::LTFEXT = get("LtfExt", "ltf");
  G::DCT = get("DictFile", rt::SHORTPATH(rt::PATH()) + "/DictFile.ldf");
}

// The keys are written in one replacement of the file, so a failed write leaves it as it was;
// the user is told, since the preferences would otherwise be lost at the next start.
void SetPreferences() {
  const std::string language = G::USERLANGUAGE.str();
  if (const std::uint32_t locale = locale_of(language); locale != 0) {
    G::LOCALE = locale;
    G::LXSMLF = G::PROGRAMPATH.str() + "/" + language.substr(0, 2) + "_LXSM.LTF";
  }
  const std::string locale = std::to_string(G::LOCALE);
  const std::string hot_keys = std::to_string(G::EXTRACTHOTKEYS);
  const std::array<rt::IniEntry, 7> entries{{{"UserLanguage", G::USERLANGUAGE.clipped()},
                                             {"DictFile", G::DCT.clipped()},
                                             {"LxsmLF", G::LXSMLF.clipped()},
                                             {"Company", G::COMPANY.clipped()},
                                             {"Locale", locale},
                                             {"Hot Keys", hot_keys},
                                             {"LtfExt", G::LTFEXT.clipped()}}};
  if (rt::put_ini_entries(Section, entries, File)) return;
  LXTrn.MESSAGE(LXTrn.TRANSLATEWITHPARAMETERS("The preferences could not be saved in %1.", rt::ini_path(File)),
                LXTrn.TRANSLATE("Preferences"), rt::ICON::Exclamation, rt::BUTTON::OK);
}

}  // namespace lxsm::UT
