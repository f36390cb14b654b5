// LXPICCT: one locale's regional settings (separators, number, currency, date and time
// formats, month and day names, language and country names), read from the system's locale
// data for an LCID, and the services built on that copy: picture translation, texts of
// dates and times, and the NLS file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/text.h"

namespace lx {

// Bits of the picture flag word (entry flags, display flags, flags arguments).
namespace picflag {
inline constexpr uint32_t two_digit_year = 0x1;
inline constexpr uint32_t four_digit_year = 0x2;
inline constexpr uint32_t no_day_name = 0x4;  // carried, read by no rule
inline constexpr uint32_t day_name = 0x8;
inline constexpr uint32_t abbrev_day_name = 0x10;
inline constexpr uint32_t month_name = 0x20;
inline constexpr uint32_t abbrev_month_name = 0x40;
inline constexpr uint32_t no_day = 0x80;
inline constexpr uint32_t upper_names = 0x100;
inline constexpr uint32_t source_currency = 0x200;
inline constexpr uint32_t no_symbol = 0x400;
inline constexpr uint32_t no_sign = 0x800;
inline constexpr uint32_t currency_places = 0x1000;
inline constexpr uint32_t no_grouping = 0x2000;
inline constexpr uint32_t blank_when_zero = 0x4000;
inline constexpr uint32_t hour_leading_zero = 0x8000;
inline constexpr uint32_t seconds = 0x80000;
inline constexpr uint32_t hundredths = 0x100000;
inline constexpr uint32_t sign_parentheses = 0x400000;
inline constexpr uint32_t leading_minus = 0x800000;
inline constexpr uint32_t trailing_minus = 0x1000000;
}  // namespace picflag

// The locale group `IG` of LXPICCT; callers that read or edit a locale use the same layout.
struct LocaleGroup {
  rt::text<25> SCOUNTRY;
  int16_t ICOUNTRY = 0;
  rt::text<1> SLIST;
  uint8_t IMEASURE = 0;
  rt::text<1> SDECIMAL;
  rt::text<1> STHOUSAND;
  uint8_t IDIGITS = 0;
  uint8_t ILZERO = 0;
  uint8_t INEGNUMBER = 0;
  rt::text<6> SCURRENCY;
  uint8_t ICURRDIGITS = 0;
  uint8_t ICURRENCY = 0;
  uint8_t INEGCURRENCY = 0;
  rt::text<1> SDATE;
  rt::text<1> STIME;
  rt::text<10> SSHORTDATE;
  rt::text<40> SLONGDATE;
  uint8_t IDATE = 0;
  uint8_t ITIME = 0;
  uint8_t ITLZERO = 0;
  rt::text<2> S1159;
  rt::text<2> S2359;
  rt::text<25> SLANGUAGE;
  rt::text<25> SNATIVELANGNAME;
  rt::text<3> SABBREVLANGNAME;
  rt::text<5> ILANGUAGE;
  rt::text<25> SENGLANGUAGE;
  rt::text<25> SENGCOUNTRY;
  rt::text<25> SNATIVECTRYNAME;
  std::array<rt::text<13>, 12> MONARRAY;    // abbreviated month names, January first
  std::array<rt::text<13>, 12> MONTHARRAY;  // full month names
  std::array<rt::text<13>, 7> DAYARRAY;     // full day names, Sunday first
  std::array<rt::text<13>, 7> ABBREVDAYARRAY;
  rt::text<6> SOURCECURRENCY;
  uint32_t CURRLCID = 0;
  uint32_t ENTRYFLAGS = 0;
  uint32_t DISPLAYFLAGS = 0;

  // The name lists as the text fields that the arrays lie over (13 bytes a name).
  std::string MONSTR() const;
  std::string MONTHSTR() const;
  std::string DAYSTR() const;
  std::string ABBREVDAYSTR() const;
};

class LXPICCT {
 public:
  static constexpr int32_t error_date_out_of_range = 21;
  static constexpr int32_t error_not_initialized = 22;
  static constexpr int32_t error_not_written = 23;  // WRITENLSFILE could not write the file

  virtual ~LXPICCT() = default;

  // Picture translation; results are clipped.
  virtual std::string TRANSLATEPICTURE(std::string_view picture, uint32_t flags, bool use_entry_flags);
  virtual std::string LONGDATETEXT(int32_t date, bool use_locale_format, std::string_view format);
  virtual std::string SHORTDATEPICTURE(uint32_t flags, bool use_entry_flags);
  virtual std::string LONGDATEPICTURE(uint32_t flags, bool use_display_flags);
  virtual std::string NUMBERPICTURE(uint8_t size, uint8_t places, bool fixed_size, std::string_view fill,
                                    bool use_entry_flags, uint32_t flags, bool ignore_fill,
                                    bool locale_places);
  virtual std::string DAYNAME(int32_t date, uint32_t flags);
  virtual std::string MONTHNAME(int32_t date, uint32_t flags);
  virtual std::string TIMEPICTURE(uint32_t flags);
  virtual std::string TIMETEXT(int32_t time, uint32_t flags);
  virtual void CLEARFLAGS(uint32_t& flags, uint32_t bits);
  virtual void SETFLAGS(uint32_t& flags, uint32_t bits);

  uint8_t INIT(uint32_t lcid, uint32_t flags, uint32_t currency_lcid,
               std::optional<std::string_view> source_currency = std::nullopt);
  void KILL();
  void LOADLOCALE(uint32_t lcid, uint32_t currency_lcid);
  // Reads the locale of lcid into target; the currency part comes from target.CURRLCID. A value
  // that the ANSI code page cannot hold is left blank and its LCTYPE listed in unheld_values.
  int16_t READLOCALEINFO(LocaleGroup& target, uint32_t lcid);
  void GETLOCALE(LocaleGroup& target);
  uint8_t PUTLOCALE(const LocaleGroup& source);
  // Writes the record as an NLS file (section Intl of an INI-format file).
  void WRITENLSFILE(std::string_view file_name);
  void SETENTRYFLAGS(uint32_t flags);
  void SETDISPLAYFLAGS(uint32_t flags);
  void SETSOURCECURR(std::string_view symbol);
  void SETCURRLCID(uint32_t lcid);

  LocaleGroup IG;
  uint8_t INITIALIZED = 0;
  rt::text<1082> CURRENTNLSFILE;
  uint32_t CURRENTLCID = 0;
  int32_t LASTERRORCODE = 0;
  // The LCTYPEs of the values the last READLOCALEINFO left blank, in the order read.
  std::vector<uint32_t> unheld_values;

 private:
  std::string not_initialized();
  std::string translate_number(std::string_view picture, uint32_t& flags, bool flags_from_entry);
  std::string translate_date(std::string_view picture, uint32_t& flags);
  std::string translate_time(std::string_view picture, uint32_t& flags);
};

}  // namespace lx
