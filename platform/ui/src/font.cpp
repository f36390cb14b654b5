/*
 * Works out a control's font. Each property comes from the control when it sets one, else from the
 * window, and the name and character set then fall back to the system target.
 */
#include "rt/font.h"

#include "rt/number_text.h"
#include "rt/system_target.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

#include <concepts>
#include <initializer_list>

namespace rt {

namespace {

std::string window_or_control(const Window& w, int feq, int prop) {
  // feq 0 means the window itself; an empty string counts as unset.
  if (feq != 0) {
    const std::string own = w.get(feq, prop, 0);
    if (!own.empty()) return own;
  }
  return w.get(prop);
}

std::string first_set(std::initializer_list<std::string> values) {
  for (const auto& v : values)
    if (!v.empty()) return v;
  return {};
}

template <std::integral T>
T number_or(const std::string& text, T fallback) {
  return text.empty() ? fallback : integer_from_text<T>(text);
}

}  // namespace

FontSpec font_of(const Window& w, int feq) {
  FontSpec f;
  f.name = first_set({window_or_control(w, feq, PROP::FontName), SYSTEM.get(PROP::FontName)});
  f.size = number_or(window_or_control(w, feq, PROP::FontSize), 8);
  // Size 8 is used both when the size is unset and when its text gives zero or less.
  if (f.size <= 0) f.size = 8;
  f.colour = number_or(window_or_control(w, feq, PROP::FontColor), -1L);
  f.style = number_or(window_or_control(w, feq, PROP::FontStyle), FONTSTYLE::Regular);
  // Charset order: control FontCharSet, window FontCharSet, window CharSet, system CharSet, then
  // 0.
  f.charset = number_or(
      first_set({window_or_control(w, feq, PROP::FontCharSet), w.get(PROP::CharSet), SYSTEM.get(PROP::CharSet)}), 0);
  return f;
}

}  // namespace rt
