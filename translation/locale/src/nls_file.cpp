// The NLS file: the locale record as the keys of section Intl of an INI-format file.
#include <string>
#include <utility>
#include <vector>

#include "lx/locale_record.h"
#include "rt/ini.h"

namespace lx {

namespace {

// Every key is written under this one INI section.
constexpr std::string_view section = "Intl";

// Pairs the INI key names with the record's values, in the order they are written. Numbers become
// decimal text, and the month and day lists are joined and then clipped.
std::vector<std::pair<std::string_view, std::string>> nls_keys(const LocaleGroup& g) {
  auto number = [](auto value) { return std::to_string(value); };
  return {
      {"iLanguage", g.ILANGUAGE.str()},
      {"sAbbrevLangName", g.SABBREVLANGNAME.str()},
      {"sEngLanguage", g.SENGLANGUAGE.str()},
      {"sLanguage", g.SLANGUAGE.str()},
      {"sNativeLangName", g.SNATIVELANGNAME.str()},
      {"iCountry", number(g.ICOUNTRY)},
      {"sEngCountry", g.SENGCOUNTRY.str()},
      {"sCountry", g.SCOUNTRY.str()},
      {"sNativeCtryName", g.SNATIVECTRYNAME.str()},
      {"sList", g.SLIST.str()},
      {"iMeasure", number(g.IMEASURE)},
      {"sDecimal", g.SDECIMAL.str()},
      {"sThousand", g.STHOUSAND.str()},
      {"iDigits", number(g.IDIGITS)},
      {"ilZero", number(g.ILZERO)},
      {"iNegNumber", number(g.INEGNUMBER)},
      {"sCurrency", g.SCURRENCY.str()},
      {"iCurrDigits", number(g.ICURRDIGITS)},
      {"iCurrency", number(g.ICURRENCY)},
      {"iNegCurrency", number(g.INEGCURRENCY)},
      {"sDate", g.SDATE.str()},
      {"sTime", g.STIME.str()},
      {"sShortDate", g.SSHORTDATE.str()},
      {"sLongDate", g.SLONGDATE.str()},
      {"iDate", number(g.IDATE)},
      {"iTime", number(g.ITIME)},
      {"iTLZero", number(g.ITLZERO)},
      {"s1159", g.S1159.str()},
      {"s2359", g.S2359.str()},
      {"MonthStr", rt::CLIP(g.MONTHSTR())},
      {"MonStr", rt::CLIP(g.MONSTR())},
      {"DayStr", rt::CLIP(g.DAYSTR())},
      {"AbbrevDayStr", rt::CLIP(g.ABBREVDAYSTR())},
      {"EntryFlags", number(g.ENTRYFLAGS)},
      {"DisplayFlags", number(g.DISPLAYFLAGS)},
      {"CurrLCID", number(g.CURRLCID)},
  };
}

}  // namespace

// Writes the record held in IG rather than the system's current data, so flags and currency
// settings changed through the setters are saved too. All keys go in one put_ini_entries call;
// success sets 0 and failure sets error_not_written.
void LXPICCT::WRITENLSFILE(std::string_view file_name) {
  if (!INITIALIZED) {
    LASTERRORCODE = error_not_initialized;
    return;
  }
  const auto keys = nls_keys(IG);
  std::vector<rt::IniEntry> entries;
  // Each entry takes its key and value from keys, which stays alive until the write has finished.
  for (const auto& [key, value] : keys) entries.push_back({key, value});
  LASTERRORCODE = rt::put_ini_entries(section, entries, file_name) ? 0 : error_not_written;
}

}  // namespace lx
