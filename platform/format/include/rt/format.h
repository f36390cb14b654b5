// FORMAT and DEFORMAT: the runtime's display pictures.
//
// Pictures may start with "@" or not ("t7" is "@t7"); letters are taken in
// either case. Supported: @Sn, @N (currency, sign, fill, size, grouping,
// decimal mark, places, B), @D1-@D18 (separator, < >, B), @T1-@T8
// (separator, B). @D17/@D18 and @T7/@T8 follow the Windows locale forms of
// rt/windows_locale.h; month names and AM/PM come from the locale settings in
// force (rt/locale.h). See the module README for the exact layouts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A number, date (day number) or time (hundredths plus one) shown through the
// picture. An unrecognised picture gives the value as plain text.
std::string FORMAT(double value, std::string_view picture);
// A text shown through the picture; @N, @D and @T take the number it starts with.
std::string FORMAT(std::string_view value, std::string_view picture);

// The value behind a text typed or shown with the picture, as text: a number
// with the picture's places ("-1234.50"), a day number, a time value, or for
// @S the text itself. Blank input is 0. nullopt when the text does not fit the
// picture (letters in a number, 31 February, 25 o'clock, too many digits).
std::optional<std::string> deformat_checked(std::string_view text, std::string_view picture);
// As deformat_checked, with "" for text that does not fit.
std::string DEFORMAT(std::string_view text, std::string_view picture);

}  // namespace rt
