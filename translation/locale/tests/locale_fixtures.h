// Locale groups set by hand with the values the picture rules read: the U.S. settings, and
// German ones with the currency "DM" written after the amount with a blank (format 3).
#pragma once

#include "lx/locale_record.h"

namespace lx::testing {

inline LocaleGroup us_group() {
  LocaleGroup g;
  g.ILANGUAGE = "0409";
  g.SDATE = "/";
  g.IDATE = 0;
  g.SSHORTDATE = "M/d/yyyy";
  g.SLONGDATE = "dddd, MMMM d, yyyy";
  g.STIME = ":";
  g.ITIME = 0;
  g.ITLZERO = 0;
  g.S1159 = "AM";
  g.S2359 = "PM";
  g.SDECIMAL = ".";
  g.STHOUSAND = ",";
  g.IDIGITS = 2;
  g.SCURRENCY = "$";
  g.ICURRDIGITS = 2;
  g.ICURRENCY = 0;
  g.INEGCURRENCY = 0;
  g.SOURCECURRENCY = "$";
  return g;
}

inline LocaleGroup german_group() {
  LocaleGroup g = us_group();
  g.ILANGUAGE = "0407";
  g.SDATE = ".";
  g.IDATE = 1;
  g.SSHORTDATE = "dd.MM.yyyy";
  g.SLONGDATE = "dddd, d. MMMM yyyy";
  g.ITIME = 1;
  g.ITLZERO = 1;
  g.S1159 = "";
  g.S2359 = "";
  g.SDECIMAL = ",";
  g.STHOUSAND = ".";
  g.SCURRENCY = "DM";
  g.ICURRENCY = 3;
  g.INEGCURRENCY = 8;
  return g;
}

inline LXPICCT locale_object(const LocaleGroup& g) {
  LXPICCT pic;
  pic.PUTLOCALE(g);
  return pic;
}

}  // namespace lx::testing
