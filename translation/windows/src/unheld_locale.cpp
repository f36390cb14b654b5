/*
 * Turns the locale value types a code page could not hold into a message, and asks whether to go
 * on with them blank. Each type is named through a table of inclusive ranges, and each name is
 * listed once in reading order. The names are then joined into one English sentence. When the
 * locale's own default ANSI code page differs from the active one and the locale is installed, the
 * message adds how to start under it.
 */
#include "lx/unheld_locale.h"

#include <algorithm>
#include <cstdlib>

#include "lx/lcid_text.h"
#include "lx/locale_record.h"
#include "lx/translator.h"
#include "rt/codepage.h"
#include "rt/ui_equates.h"
#include "rt/nls.h"
#include "rt/text.h"

namespace lx {

namespace {

namespace nls = rt::nls;

// An inclusive range of LCTYPE values under one name, so that the seven day names or twelve month
// names report as one kind.
struct ValueKind {
  nls::LCTYPE first, last;
  const char* name;
};

constexpr ValueKind value_kinds[] = {
    {nls::LOCALE_SLANGUAGE, nls::LOCALE_SLANGUAGE, "language name"},
    {nls::LOCALE_SNATIVELANGNAME, nls::LOCALE_SNATIVELANGNAME, "native language name"},
    {nls::LOCALE_SCOUNTRY, nls::LOCALE_SCOUNTRY, "country name"},
    {nls::LOCALE_SNATIVECTRYNAME, nls::LOCALE_SNATIVECTRYNAME, "native country name"},
    {nls::LOCALE_SENGLANGUAGE, nls::LOCALE_SENGLANGUAGE, "English language name"},
    {nls::LOCALE_SENGCOUNTRY, nls::LOCALE_SENGCOUNTRY, "English country name"},
    {nls::LOCALE_SLIST, nls::LOCALE_SLIST, "list separator"},
    {nls::LOCALE_SDECIMAL, nls::LOCALE_SDECIMAL, "decimal separator"},
    {nls::LOCALE_STHOUSAND, nls::LOCALE_STHOUSAND, "thousands separator"},
    {nls::LOCALE_SCURRENCY, nls::LOCALE_SCURRENCY, "currency symbol"},
    {nls::LOCALE_SDATE, nls::LOCALE_SDATE, "date separator"},
    {nls::LOCALE_STIME, nls::LOCALE_STIME, "time separator"},
    {nls::LOCALE_SSHORTDATE, nls::LOCALE_SSHORTDATE, "short date format"},
    {nls::LOCALE_SLONGDATE, nls::LOCALE_SLONGDATE, "long date format"},
    {nls::LOCALE_S1159, nls::LOCALE_S1159, "AM designator"},
    {nls::LOCALE_S2359, nls::LOCALE_S2359, "PM designator"},
    {nls::LOCALE_SDAYNAME1, nls::LOCALE_SDAYNAME7, "day names"},
    {nls::LOCALE_SABBREVDAYNAME1, nls::LOCALE_SABBREVDAYNAME7, "abbreviated day names"},
    {nls::LOCALE_SMONTHNAME1, nls::LOCALE_SMONTHNAME12, "month names"},
    {nls::LOCALE_SABBREVMONTHNAME1, nls::LOCALE_SABBREVMONTHNAME12, "abbreviated month names"},
};

// The kinds of values, each once, in the order read.
std::vector<std::string> kinds_of(const std::vector<std::uint32_t>& lctypes) {
  std::vector<std::string> kinds;
  for (std::uint32_t lctype : lctypes) {
    const auto kind = std::find_if(std::begin(value_kinds), std::end(value_kinds),
                                   [&](const ValueKind& k) { return lctype >= k.first && lctype <= k.last; });
    // A type outside every range is named "value " followed by its decimal number.
    const std::string name = kind != std::end(value_kinds) ? kind->name : "value " + std::to_string(lctype);
    // Repeats are dropped, keeping first-seen order, so day names read one by one give "day names"
    // once.
    if (std::find(kinds.begin(), kinds.end(), name) == kinds.end()) kinds.push_back(name);
  }
  return kinds;
}

// "The month names, the currency symbol and the AM designator hold" (or "holds" for one thing).
std::string described(const std::vector<std::string>& kinds) {
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Three kinds A, B, C give "The A, the B and the C"; a single kind gives just "The A".
    if (i > 0) text += i + 1 == kinds.size() ? " and " : ", ";
    text += (i == 0 ? "The " : "the ") + kinds[i];
  }
  return text;
}

int own_code_page(std::uint32_t lcid) {
  char number[8] = {};
  // GetLocaleInfoA returns the characters written, or 0 when it fails, which gives code page 0
  // here.
  return nls::GetLocaleInfoA(lcid, nls::LOCALE_IDEFAULTANSICODEPAGE, number, sizeof number) > 0 ? std::atoi(number)
                                                                                                 : 0;
}

}  // namespace

std::string unheld_locale_text(const std::vector<std::uint32_t>& lctypes, std::string_view name, std::uint32_t lcid) {
  const std::vector<std::string> kinds = kinds_of(lctypes);
  // The verb is plural for several kinds or for one kind ending in "names". lctypes must not be
  // empty, since front() is read.
  const bool several = kinds.size() > 1 || kinds.front().ends_with("names");
  std::string text = described(kinds) + " of " + std::string(name) + " (" +
                     DecToHex(static_cast<std::int32_t>(lcid), 4, true) + (several ? ") hold" : ") holds") +
                     " characters that code page " + std::to_string(rt::ansi_code_page()) + " cannot hold.";
  const int own = own_code_page(lcid);
  if (own != rt::ansi_code_page() && nls::IsValidLocale(lcid, nls::LCID_INSTALLED))
    text += " Its code page is " + std::to_string(own) + ": start the program with LORVANE_LCID=" +
            std::to_string(lcid) + " to use it.";
  return text;
}

bool blank_values_accepted(const LXPICCT& reader, std::string_view name, std::uint32_t lcid, std::string_view go_on) {
  // With nothing left blank, no question is asked.
  if (reader.unheld_values.empty()) return true;
  const std::string question = unheld_locale_text(reader.unheld_values, name, lcid) + " " +
                               rt::CLIP(LXTrn.TRANSLATE(std::string(go_on) + " with what it cannot hold left blank?"));
  // No is the default, so only an explicit Yes goes on with blank values.
  return LXTrn.MESSAGE(question, rt::CLIP(LXTrn.TRANSLATE("Code Page")), rt::ICON::Question,
                       rt::BUTTON::YES + rt::BUTTON::NO, rt::BUTTON::NO) == rt::BUTTON::YES;
}

}  // namespace lx
