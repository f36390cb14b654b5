// The Windows locale API the suite calls, with Windows' names, numbers and
// semantics, answered from ICU's locale data: LCIDs, locale values, the
// locale lists, long dates, the last-error code and word-sort comparison.
// Every text goes in and out in the ANSI code page of rt/codepage.h.
#pragma once

#include <cstdint>
#include <functional>

#include "rt/codepage.h"

namespace rt::nls {

using LCID = std::uint32_t;
using LCTYPE = std::uint32_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;

// ---- Locale identifiers ----
constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Flags of EnumSystemLocalesA and IsValidLocale.
constexpr DWORD LCID_INSTALLED = 1;
constexpr DWORD LCID_SUPPORTED = 2;

// ---- Locale values (LCTYPE) ----
constexpr LCTYPE LOCALE_SLANGUAGE = 0x0002;
constexpr LCTYPE LOCALE_SABBREVLANGNAME = 0x0003;
constexpr LCTYPE LOCALE_SNATIVELANGNAME = 0x0004;
constexpr LCTYPE LOCALE_ICOUNTRY = 0x0005;
constexpr LCTYPE LOCALE_SCOUNTRY = 0x0006;
constexpr LCTYPE LOCALE_SNATIVECTRYNAME = 0x0008;
constexpr LCTYPE LOCALE_SLIST = 0x000C;
constexpr LCTYPE LOCALE_IMEASURE = 0x000D;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
constexpr LCTYPE LOCALE_IDIGITS = 0x0011;
constexpr LCTYPE LOCALE_ILZERO = 0x0012;
constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;
constexpr LCTYPE LOCALE_INEGCURR = 0x001C;
constexpr LCTYPE LOCALE_SDATE = 0x001D;
constexpr LCTYPE LOCALE_STIME = 0x001E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
constexpr LCTYPE LOCALE_IDATE = 0x0021;
constexpr LCTYPE LOCALE_ITIME = 0x0023;
constexpr LCTYPE LOCALE_ITLZERO = 0x0025;
constexpr LCTYPE LOCALE_S1159 = 0x0028;
constexpr LCTYPE LOCALE_S2359 = 0x0029;
// Day names run from Monday (1) to Sunday (7).
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x002A;
constexpr LCTYPE LOCALE_SDAYNAME7 = 0x0030;
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x0031;
constexpr LCTYPE LOCALE_SABBREVDAYNAME7 = 0x0037;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x0038;
constexpr LCTYPE LOCALE_SMONTHNAME12 = 0x0043;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x0044;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME12 = 0x004F;
constexpr LCTYPE LOCALE_SENGLANGUAGE = 0x1001;
constexpr LCTYPE LOCALE_SENGCOUNTRY = 0x1002;
// The locale's ANSI code page: 874 or 1250-1258, 932, 936, 949 or 950 (multi-byte), 0 (none).
constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
constexpr LCTYPE LOCALE_INEGNUMBER = 0x1010;

// Flags of GetDateFormatA when no picture is given.
constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

// ---- Error codes of GetLastError ----
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

// Receives each locale as eight hexadecimal digits ("00000409"); false stops the enumeration.
using LOCALE_ENUMPROCA = std::function<bool(const char* locale_string)>;

// The last error of this process's NLS calls (the suite's threads are fibers on one OS thread).
DWORD GetLastError();
void SetLastError(DWORD code);

// The locale of the environment: LORVANE_LCID (decimal, or hexadecimal after "0x") when it
// names an installed locale, else LC_ALL or LANG ("de_DE.UTF-8") when that does, else 1033.
LCID GetSystemDefaultLCID();

// flags is LCID_INSTALLED or LCID_SUPPORTED; any other value gives false and ERROR_INVALID_FLAGS.
bool IsValidLocale(LCID lcid, DWORD flags);

// Calls back once per locale, in ascending LCID order. Bad flags: ERROR_INVALID_FLAGS;
// no callback: ERROR_INVALID_PARAMETER; both give false.
bool EnumSystemLocalesA(const LOCALE_ENUMPROCA& callback, DWORD flags);

// Copies the value with its terminating zero into buffer and returns the characters written,
// terminator included. len 0 returns the size needed and writes nothing. Failures return 0:
// a buffer too small ERROR_INSUFFICIENT_BUFFER, an unknown locale or a missing buffer
// ERROR_INVALID_PARAMETER, an unknown LCTYPE ERROR_INVALID_FLAGS, a value holding a character
// that the ANSI code page does not hold ERROR_NO_UNICODE_TRANSLATION. LOCALE_NEUTRAL,
// LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT stand for GetSystemDefaultLCID().
int GetLocaleInfoA(LCID lcid, LCTYPE lctype, char* buffer, int len);

// Writes date (today when null) with the Windows date picture format (d dd ddd dddd, M MM MMM
// MMMM, y yy yyyy, 'quoted text'; any other character is copied); without a format, flags
// choose the locale's short (0 or DATE_SHORTDATE) or long date (DATE_LONGDATE). Size query and
// errors as GetLocaleInfoA; flags together with a format, or both date flags, give
// ERROR_INVALID_FLAGS.
int GetDateFormatA(LCID lcid, DWORD flags, const SYSTEMTIME* date, const char* format, char* buffer, int len);

// Word sort of two ANSI texts in the user locale: negative, 0 or positive. Hyphens and
// apostrophes count only when the texts are otherwise equal. A null text sorts first.
int lstrcmpA(const char* a, const char* b);

// The character functions live with the code pages; they are part of this API too.
using rt::CharLowerA;
using rt::CharToOemA;
using rt::CharUpperA;
using rt::IsCharAlphaA;
using rt::IsCharAlphaNumericA;
using rt::IsCharLowerA;
using rt::IsCharUpperA;
using rt::OemToCharA;

}  // namespace rt::nls
