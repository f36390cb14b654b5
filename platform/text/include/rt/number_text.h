// Numbers read from texts and written as texts, as the runtime moves values between texts and
// numeric variables, and numbers made integral or float without leaving the type's range.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace rt {

// The number a text starts with: leading blanks and a plus sign skipped, the numeric prefix
// taken; a text that starts with no number reads as 0.
double number_from_text(std::string_view s);
// The shortest text that reads back as v.
std::string text_from_number(double v);

// Whether v, truncated toward zero, lies within T's range (NaN does not).
template <std::integral T>
bool fits(double v) {
  const double whole = std::trunc(v);
  const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);  // max() + 1, exactly
  const double lowest = std::is_signed_v<T> ? -above : 0.0;
  return whole >= lowest && whole < above;
}

// v truncated toward zero, held to T's range; NaN gives 0.
template <std::integral T>
T clamped(double v) {
  if (fits<T>(v)) return static_cast<T>(v);
  if (std::isnan(v)) return 0;
  return v < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// v as the floating type T: the nearest value T holds (a finite v beyond T's range gives T's
// largest value of v's sign; infinities and NaN stay as they are).
template <std::floating_point T>
T clamped(double v) {
  constexpr T largest = std::numeric_limits<T>::max();
  if (std::isfinite(v) && std::fabs(v) > largest) return v < 0 ? -largest : largest;
  return static_cast<T>(v);
}

// The number a text starts with (number_from_text) as an integer of type T, held to its range.
template <std::integral T>
T integer_from_text(std::string_view s) {
  return clamped<T>(number_from_text(s));
}

}  // namespace rt
