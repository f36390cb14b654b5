// The locale record: reading a locale from the system, saving and restoring it, its flags.
#include "lx/locale_record.h"

#include "locale_values.h"
#include "lx/lcid_text.h"
#include "rt/nls.h"

namespace lx {

namespace {

std::string joined_names(const auto& names) {
  std::string out;
  for (const auto& name : names) out += name.padded();
  return out;
}

// Reads values into fields, noting each value left blank because the ANSI code page cannot hold
// it. Such a value is no failure of the locale: the last NLS error is cleared, so the checks that
// follow see the locale as they would have.
class ValueReader {
 public:
  // Binds to the caller's list and empties it, so the list names only the values left blank by
  // this read.
  explicit ValueReader(std::vector<uint32_t>& unheld) : unheld_(unheld) { unheld_.clear(); }

  template <std::size_t N>
  void text(rt::text<N>& field, uint32_t lcid, uint32_t lctype) {
    // Every text read is followed by note(), which has to run before the next NLS call replaces
    // the last error.
    field = read_locale_value(lcid, lctype);
    note(lctype);
  }

  // Numeric reads skip note(), so a numeric value never appears in the unheld list.
  template <typename Number>
  void number(Number& field, uint32_t lcid, uint32_t lctype) {
    field = static_cast<Number>(read_locale_number(lcid, lctype));
  }

  // Day names come Monday first from the system and are kept Sunday first.
  void day_names(std::array<rt::text<13>, 7>& days, uint32_t lcid, uint32_t monday_type) {
    // LCTYPEs monday_type+0 to +5 fill slots 1 to 6, and monday_type+6 fills slot 0.
    for (std::size_t i = 0; i < 6; ++i) text(days[i + 1], lcid, monday_type + i);
    text(days[0], lcid, monday_type + 6);
  }

 private:
  // Only the no-Unicode-translation error is recorded and cleared; any other error stays set for
  // nls_check to report.
  void note(uint32_t lctype) {
    if (rt::nls::GetLastError() != rt::nls::ERROR_NO_UNICODE_TRANSLATION) return;
    unheld_.push_back(lctype);
    rt::nls::SetLastError(rt::nls::ERROR_SUCCESS);
  }

  std::vector<uint32_t>& unheld_;
};

}  // namespace

// These are the month and day lists joined in array order from each name's padded form; nls_file
// clips each one before writing it.
std::string LocaleGroup::MONSTR() const { return joined_names(MONARRAY); }
std::string LocaleGroup::MONTHSTR() const { return joined_names(MONTHARRAY); }
std::string LocaleGroup::DAYSTR() const { return joined_names(DAYARRAY); }
std::string LocaleGroup::ABBREVDAYSTR() const { return joined_names(ABBREVDAYARRAY); }

// Drops any earlier state, sets both flag sets to flags, uses lcid for currency when currency_lcid
// is 0, and loads the locale. It returns 1 and marks the record initialized even when the read
// fails; LASTERRORCODE then holds the failure.
uint8_t LXPICCT::INIT(uint32_t lcid, uint32_t flags, uint32_t currency_lcid,
                      std::optional<std::string_view> source_currency) {
  if (INITIALIZED) KILL();
  IG.ENTRYFLAGS = flags;
  IG.DISPLAYFLAGS = flags;
  IG.CURRLCID = currency_lcid ? currency_lcid : lcid;
  if (source_currency) IG.SOURCECURRENCY = *source_currency;
  LOADLOCALE(lcid, IG.CURRLCID);
  INITIALIZED = 1;
  return 1;
}

void LXPICCT::KILL() {
  // Resetting to a default LocaleGroup clears the flags, the currency settings and every value at
  // once.
  IG = LocaleGroup{};
  INITIALIZED = 0;
}

// CURRLCID is set before reading because READLOCALEINFO takes the currency source from it.
// CURRENTLCID is updated whether or not the read succeeds.
void LXPICCT::LOADLOCALE(uint32_t lcid, uint32_t currency_lcid) {
  IG.CURRLCID = currency_lcid;
  READLOCALEINFO(IG, lcid);
  CURRENTLCID = lcid;
}

int16_t LXPICCT::READLOCALEINFO(LocaleGroup& target, uint32_t lcid) {
  namespace nls = rt::nls;
  LASTERRORCODE = 0;
  CURRENTNLSFILE.clear();
  // The LCID is stored as four hex digits, so 1033 gives "0409".
  target.ILANGUAGE = DecToHex(static_cast<int32_t>(lcid), 4, true);
  ValueReader read(unheld_values);

  read.text(target.SABBREVLANGNAME, lcid, nls::LOCALE_SABBREVLANGNAME);
  // Here only the error left by this first read is checked (skip_locale_test is true); no validity
  // tests are made.
  if (const int code = nls_check(lcid, true); code != 0) {
    LASTERRORCODE = code;  // an unknown locale: the remaining fields keep their contents
    return static_cast<int16_t>(LASTERRORCODE);
  }
  read.text(target.SNATIVELANGNAME, lcid, nls::LOCALE_SNATIVELANGNAME);
  nls_check(lcid, false);  // reading goes on whatever it says

  read.text(target.SLANGUAGE, lcid, nls::LOCALE_SLANGUAGE);
  read.text(target.SENGLANGUAGE, lcid, nls::LOCALE_SENGLANGUAGE);
  read.text(target.SCOUNTRY, lcid, nls::LOCALE_SCOUNTRY);
  read.text(target.SNATIVECTRYNAME, lcid, nls::LOCALE_SNATIVECTRYNAME);
  read.text(target.SENGCOUNTRY, lcid, nls::LOCALE_SENGCOUNTRY);
  read.number(target.ICOUNTRY, lcid, nls::LOCALE_ICOUNTRY);
  read.text(target.SLIST, lcid, nls::LOCALE_SLIST);
  read.number(target.IMEASURE, lcid, nls::LOCALE_IMEASURE);
  read.text(target.SDECIMAL, lcid, nls::LOCALE_SDECIMAL);
  read.text(target.STHOUSAND, lcid, nls::LOCALE_STHOUSAND);
  read.number(target.IDIGITS, lcid, nls::LOCALE_IDIGITS);
  read.number(target.ILZERO, lcid, nls::LOCALE_ILZERO);
  read.number(target.INEGNUMBER, lcid, nls::LOCALE_INEGNUMBER);
  read.text(target.SDATE, lcid, nls::LOCALE_SDATE);
  read.text(target.STIME, lcid, nls::LOCALE_STIME);
  read.text(target.SSHORTDATE, lcid, nls::LOCALE_SSHORTDATE);
  read.text(target.SLONGDATE, lcid, nls::LOCALE_SLONGDATE);
  read.number(target.IDATE, lcid, nls::LOCALE_IDATE);
  read.number(target.ITIME, lcid, nls::LOCALE_ITIME);
  read.number(target.ITLZERO, lcid, nls::LOCALE_ITLZERO);
  read.text(target.S1159, lcid, nls::LOCALE_S1159);
  read.text(target.S2359, lcid, nls::LOCALE_S2359);
  for (std::size_t i = 0; i < 12; ++i) read.text(target.MONTHARRAY[i], lcid, nls::LOCALE_SMONTHNAME1 + i);
  for (std::size_t i = 0; i < 12; ++i) read.text(target.MONARRAY[i], lcid, nls::LOCALE_SABBREVMONTHNAME1 + i);
  read.day_names(target.DAYARRAY, lcid, nls::LOCALE_SDAYNAME1);
  read.day_names(target.ABBREVDAYARRAY, lcid, nls::LOCALE_SABBREVDAYNAME1);

  // Currency values come from the currency LCID when it is a usable locale.
  const uint32_t currency_lcid = target.CURRLCID;
  // The currency LCID is used only when it is nonzero and nls_check, with its validity tests,
  // reports 0; otherwise currency values come from lcid.
  const bool own_currency = currency_lcid != 0 && nls_check(currency_lcid, false) == 0;
  const uint32_t source = own_currency ? currency_lcid : lcid;
  read.text(target.SCURRENCY, source, nls::LOCALE_SCURRENCY);
  read.number(target.ICURRDIGITS, source, nls::LOCALE_ICURRDIGITS);
  read.number(target.ICURRENCY, source, nls::LOCALE_ICURRENCY);
  read.number(target.INEGCURRENCY, source, nls::LOCALE_INEGCURR);
  // Without a separate currency locale, SLANGUAGE is overwritten with the abbreviated language
  // name and its earlier unheld entry is dropped. A blank read now notes LOCALE_SABBREVLANGNAME
  // instead.
  if (!own_currency) {
    read.text(target.SLANGUAGE, lcid, nls::LOCALE_SABBREVLANGNAME);
    std::erase(unheld_values, nls::LOCALE_SLANGUAGE);  // the name read first is gone
  }
  // Only the early exit sets LASTERRORCODE, so a read that gets this far returns 0.
  return static_cast<int16_t>(LASTERRORCODE);
}

// Copies the whole record, flags included; when the record is uninitialized, target is left as it
// was.
void LXPICCT::GETLOCALE(LocaleGroup& target) {
  if (!INITIALIZED) {
    LASTERRORCODE = error_not_initialized;
    return;
  }
  LASTERRORCODE = 0;
  target = IG;
}

// Takes the record as given without reading the system, so CURRENTLCID keeps its old value; it
// always returns 1.
uint8_t LXPICCT::PUTLOCALE(const LocaleGroup& source) {
  IG = source;
  INITIALIZED = 1;
  return 1;
}

// These setters change IG without checking INITIALIZED; KILL, and INIT on an initialized record,
// discard what they set.
void LXPICCT::SETENTRYFLAGS(uint32_t flags) { IG.ENTRYFLAGS = flags; }
void LXPICCT::SETDISPLAYFLAGS(uint32_t flags) { IG.DISPLAYFLAGS = flags; }
void LXPICCT::SETSOURCECURR(std::string_view symbol) { IG.SOURCECURRENCY = symbol; }
void LXPICCT::SETCURRLCID(uint32_t lcid) { IG.CURRLCID = lcid; }

}  // namespace lx
