/*
 * Holds hand-kept Windows locale facts that ICU lacks or gives differently, together with the
 * lookups over them. The abbreviation and country-code tables must stay sorted, which a
 * static_assert checks at compile time, because their lookups use lower_bound. The two code-page
 * tables are short and searched linearly. windows_ansi_code_page picks a table by script:
 * Latin-script languages are looked up by language with 1252 as the default, and other scripts by
 * script name with 0 as the default.
 */
#include "windows_tables.h"

#include <algorithm>
#include <iterator>

namespace rt::nls::detail {

namespace {

struct Abbreviation {
  LCID lcid;
  std::string_view text;
};

// Sorted by LCID.
constexpr Abbreviation abbreviations[] = {
    {0x0401, "ARA"}, {0x0402, "BGR"}, {0x0403, "CAT"}, {0x0404, "CHT"}, {0x0405, "CSY"}, {0x0406, "DAN"},
    {0x0407, "DEU"}, {0x0408, "ELL"}, {0x0409, "ENU"}, {0x040B, "FIN"}, {0x040C, "FRA"}, {0x040D, "HEB"},
    {0x040E, "HUN"}, {0x040F, "ISL"}, {0x0410, "ITA"}, {0x0411, "JPN"}, {0x0412, "KOR"}, {0x0413, "NLD"},
    {0x0414, "NOR"}, {0x0415, "PLK"}, {0x0416, "PTB"}, {0x0418, "ROM"}, {0x0419, "RUS"}, {0x041A, "HRV"},
    {0x041B, "SKY"}, {0x041C, "SQI"}, {0x041D, "SVE"}, {0x041E, "THA"}, {0x041F, "TRK"}, {0x0420, "URD"},
    {0x0421, "IND"}, {0x0422, "UKR"}, {0x0423, "BEL"}, {0x0424, "SLV"}, {0x0425, "ETI"}, {0x0426, "LVI"},
    {0x0427, "LTH"}, {0x0429, "FAR"}, {0x042A, "VIT"}, {0x042B, "HYE"}, {0x042C, "AZE"}, {0x042D, "EUQ"},
    {0x042F, "MKI"}, {0x0436, "AFK"}, {0x0437, "KAT"}, {0x0438, "FOS"}, {0x0439, "HIN"}, {0x043A, "MLT"},
    {0x043E, "MSL"}, {0x043F, "KKZ"}, {0x0440, "KYR"}, {0x0441, "SWK"}, {0x0443, "UZB"}, {0x0444, "TTT"},
    {0x0447, "GUJ"}, {0x0449, "TAM"}, {0x044A, "TEL"}, {0x044B, "KDI"}, {0x044E, "MAR"}, {0x044F, "SAN"},
    {0x0450, "MON"}, {0x0452, "CYM"}, {0x0456, "GLC"}, {0x0457, "KNK"}, {0x0801, "ARI"}, {0x0804, "CHS"},
    {0x0807, "DES"}, {0x0809, "ENG"}, {0x080A, "ESM"}, {0x080C, "FRB"}, {0x0810, "ITS"}, {0x0813, "NLB"},
    {0x0814, "NON"}, {0x0816, "PTG"}, {0x081D, "SVF"}, {0x083E, "MSB"}, {0x0C01, "ARE"}, {0x0C04, "ZHH"},
    {0x0C07, "DEA"}, {0x0C09, "ENA"}, {0x0C0A, "ESN"}, {0x0C0C, "FRC"}, {0x1001, "ARL"}, {0x1004, "ZHI"},
    {0x1007, "DEL"}, {0x1009, "ENC"}, {0x100A, "ESG"}, {0x100C, "FRS"}, {0x1401, "ARG"}, {0x1404, "ZHM"},
    {0x1407, "DEC"}, {0x1409, "ENZ"}, {0x140A, "ESC"}, {0x140C, "FRL"}, {0x1801, "ARM"}, {0x1809, "ENI"},
    {0x180A, "ESA"}, {0x180C, "FRM"}, {0x1C01, "ART"}, {0x1C09, "ENS"}, {0x1C0A, "ESD"}, {0x2001, "ARO"},
    {0x2009, "ENJ"}, {0x200A, "ESV"}, {0x2401, "ARY"}, {0x2409, "ENB"}, {0x240A, "ESO"}, {0x2801, "ARS"},
    {0x2809, "ENL"}, {0x280A, "ESR"}, {0x2C01, "ARJ"}, {0x2C09, "ENT"}, {0x2C0A, "ESS"}, {0x3001, "ARB"},
    {0x3009, "ENW"}, {0x300A, "ESF"}, {0x3401, "ARK"}, {0x3409, "ENP"}, {0x340A, "ESL"}, {0x3801, "ARU"},
    {0x380A, "ESY"}, {0x3C01, "ARH"}, {0x3C0A, "ESZ"}, {0x4001, "ARQ"}, {0x4009, "ENN"}, {0x400A, "ESB"},
    {0x4409, "ENM"}, {0x440A, "ESE"}, {0x4809, "ENE"}, {0x480A, "ESH"}, {0x4C0A, "ESI"}, {0x500A, "ESU"},
    {0x540A, "EST"},
};
// Compile-time check of the order windows_abbreviation's lower_bound depends on; a row added out
// of place fails the build.
static_assert(std::is_sorted(std::begin(abbreviations), std::end(abbreviations),
                             [](const Abbreviation& a, const Abbreviation& b) { return a.lcid < b.lcid; }));

// A region is either two letters or the three-digit "029", paired with its telephone code.
struct CountryCode {
  std::string_view region;
  int code;
};

// Telephone country codes, as Windows gives them (Canada keeps its own code 2). Sorted by region.
constexpr CountryCode country_codes[] = {
    {"029", 1},  {"AE", 971}, {"AF", 93},  {"AL", 355}, {"AM", 374}, {"AR", 54},  {"AT", 43},  {"AU", 61},
    {"AZ", 994}, {"BA", 387}, {"BD", 880}, {"BE", 32},  {"BG", 359}, {"BH", 973}, {"BN", 673}, {"BO", 591},
    {"BR", 55},  {"BT", 975}, {"BY", 375}, {"BZ", 501}, {"CA", 2},   {"CD", 243}, {"CH", 41},  {"CI", 225},
    {"CL", 56},  {"CM", 237}, {"CN", 86},  {"CO", 57},  {"CR", 506}, {"CU", 53},  {"CZ", 420}, {"DE", 49},
    {"DK", 45},  {"DO", 1},   {"DZ", 213}, {"EC", 593}, {"EE", 372}, {"EG", 20},  {"ER", 291}, {"ES", 34},
    {"ET", 251}, {"FI", 358}, {"FO", 298}, {"FR", 33},  {"GB", 44},  {"GE", 995}, {"GL", 299}, {"GR", 30},
    {"GT", 502}, {"HK", 852}, {"HN", 504}, {"HR", 385}, {"HT", 509}, {"HU", 36},  {"ID", 62},  {"IE", 353},
    {"IL", 972}, {"IN", 91},  {"IQ", 964}, {"IR", 98},  {"IS", 354}, {"IT", 39},  {"JM", 1},   {"JO", 962},
    {"JP", 81},  {"KE", 254}, {"KG", 996}, {"KH", 855}, {"KP", 850}, {"KR", 82},  {"KW", 965}, {"KZ", 7},
    {"LA", 856}, {"LB", 961}, {"LI", 423}, {"LK", 94},  {"LT", 370}, {"LU", 352}, {"LV", 371}, {"LY", 218},
    {"MA", 212}, {"MC", 377}, {"MD", 373}, {"ME", 382}, {"MK", 389}, {"ML", 223}, {"MM", 95},  {"MN", 976},
    {"MO", 853}, {"MT", 356}, {"MX", 52},  {"MY", 60},  {"NG", 234}, {"NI", 505}, {"NL", 31},  {"NO", 47},
    {"NP", 977}, {"NZ", 64},  {"OM", 968}, {"PA", 507}, {"PE", 51},  {"PH", 63},  {"PK", 92},  {"PL", 48},
    {"PR", 1},   {"PT", 351}, {"PY", 595}, {"QA", 974}, {"RE", 262}, {"RO", 40},  {"RS", 381}, {"RU", 7},
    {"RW", 250}, {"SA", 966}, {"SE", 46},  {"SG", 65},  {"SI", 386}, {"SK", 421}, {"SN", 221}, {"SO", 252},
    {"SV", 503}, {"SY", 963}, {"TH", 66},  {"TM", 993}, {"TN", 216}, {"TR", 90},  {"TT", 1},   {"TW", 886},
    {"UA", 380}, {"US", 1},   {"UY", 598}, {"UZ", 998}, {"VE", 58},  {"VN", 84},  {"YE", 967}, {"ZA", 27},
    {"ZW", 263},
};
// string_view comparison puts "029" before the letter codes, since digits sort before letters; a
// misplaced row fails the build.
static_assert(std::is_sorted(std::begin(country_codes), std::end(country_codes),
                             [](const CountryCode& a, const CountryCode& b) { return a.region < b.region; }));

// A script (ISO 15924) or a language (ISO 639) with its Windows code page.
struct NamedCodePage {
  // Compared exactly, so case matters: "Cyrl" matches but "cyrl" does not.
  std::string_view name;
  int code_page;
};

// Order here does not matter because the search is linear; a script missing from this table gives
// code page 0.
constexpr NamedCodePage script_code_pages[] = {
    {"Cyrl", 1251}, {"Grek", 1253}, {"Hebr", 1255}, {"Arab", 1256}, {"Thai", 874},
    {"Jpan", 932},  {"Hans", 936},  {"Kore", 949},  {"Hant", 950},
};

// Latin-script languages whose Windows code page is not 1252.
constexpr NamedCodePage latin_code_pages[] = {
    {"bs", 1250}, {"cs", 1250}, {"hr", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250},
    {"sk", 1250}, {"sl", 1250}, {"sq", 1250}, {"sr", 1250}, {"tk", 1250},
    {"az", 1254}, {"tr", 1254}, {"uz", 1254},
    {"et", 1257}, {"lt", 1257}, {"lv", 1257},
    {"vi", 1258},
};

// Rows are keyed by LCID and LCTYPE. LOCALE_SABBREVMONTHNAME1 + 8 addresses the ninth month and +
// 2 the third, as "Sep" and "Mrz" show.
constexpr FixedValue fixed_values[] = {
    // U.S.: negative amounts in parentheses.
    {0x0409, LOCALE_INEGCURR, "0"},
    // U.K.: Windows' long date has no day name; AM/PM upper case; "Sep", not "Sept".
    {0x0809, LOCALE_SLONGDATE, "dd MMMM yyyy"},
    {0x0809, LOCALE_S1159, "AM"},
    {0x0809, LOCALE_S2359, "PM"},
    {0x0809, LOCALE_SABBREVMONTHNAME1 + 8, "Sep"},
    // France and Germany: a 24-hour clock with no AM/PM designators.
    {0x040C, LOCALE_S1159, ""},
    {0x040C, LOCALE_S2359, ""},
    {0x0407, LOCALE_S1159, ""},
    {0x0407, LOCALE_S2359, ""},
    {0x0407, LOCALE_SABBREVMONTHNAME1 + 2, "Mrz"},
};

}  // namespace

std::string_view windows_abbreviation(LCID lcid) {
  // 0x0407 finds "DEU"; 0x040A has no row, so lower_bound lands on 0x040B and an empty view comes
  // back.
  const auto it = std::lower_bound(std::begin(abbreviations), std::end(abbreviations), lcid,
                                   [](const Abbreviation& a, LCID l) { return a.lcid < l; });
  return it != std::end(abbreviations) && it->lcid == lcid ? it->text : std::string_view();
}

int windows_country_code(std::string_view region) {
  // Regions must match exactly, case included: "CA" gives 2, while "ca" finds nothing and gives
  // -1.
  const auto it = std::lower_bound(std::begin(country_codes), std::end(country_codes), region,
                                   [](const CountryCode& c, std::string_view r) { return c.region < r; });
  return it != std::end(country_codes) && it->region == region ? it->code : -1;
}

namespace {

// The code page the table gives the name, else `otherwise`.
int code_page_of(std::span<const NamedCodePage> table, std::string_view name, int otherwise) {
  // Linear search in which the first matching row wins.
  const auto it = std::find_if(table.begin(), table.end(), [&](const NamedCodePage& n) { return n.name == name; });
  return it != table.end() ? it->code_page : otherwise;
}

}  // namespace

int windows_ansi_code_page(std::string_view language, std::string_view script) {
  // Latin script looks up the language: "pl" gives 1250, while an unlisted language such as "de"
  // gives 1252.
  if (script == "Latn") return code_page_of(latin_code_pages, language, 1252);
  // Other scripts look up the script itself: "Cyrl" gives 1251 and "Hant" 950, while an unlisted
  // script gives 0.
  return code_page_of(script_code_pages, script, 0);
}

// The span covers the whole array, so a row added to fixed_values is returned with no other
// change.
std::span<const FixedValue> windows_fixed_values() { return fixed_values; }

}  // namespace rt::nls::detail
