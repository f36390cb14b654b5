/*
 * Swaps window and control text for what TranslateString returns, one property at a time; a null
 * window means rt::target().
 */
#include "fw/translator_class.h"

#include "rt/accept.h"

namespace fw {

namespace {
rt::Window& window_or_target(rt::Window* window) { return window ? *window : rt::target(); }
}  // namespace

void TranslatorClass::TranslateProperty(rt::Window& window, int feq, int prop) {
  // feq 0 stands for the window itself rather than a control.
  const std::string value = feq == 0 ? window.get(prop) : window[feq].get(prop);
  if (value.empty()) return;
  const std::string translated = TranslateString(value);
  // Empty values and unchanged translations are never written back.
  if (translated == value) return;
  if (feq == 0)
    window.set(prop, translated);
  else
    window[feq].set(prop, translated);
}

void TranslatorClass::TranslateControl(int feq, rt::Window* window) {
  rt::Window& w = window_or_target(window);
  if (!w.find(feq)) return;
  for (int prop : {rt::PROP::Text, rt::PROP::Msg, rt::PROP::Tip}) TranslateProperty(w, feq, prop);
}

void TranslatorClass::TranslateControls(int first, int last, rt::Window* window) {
  rt::Window& w = window_or_target(window);
  // Translates controls from first through last in window order. If first does not come before
  // last, nothing is translated, and a missing last runs to the end.
  bool inside = false;
  for (const auto& control : w.controls()) {
    if (control->feq() == first) inside = true;
    if (inside) TranslateControl(control->feq(), &w);
    if (control->feq() == last) break;
  }
}

void TranslatorClass::TranslateWindow(rt::Window* window) {
  rt::Window& w = window_or_target(window);
  TranslateProperty(w, 0, rt::PROP::Text);
  for (const auto& control : w.controls()) TranslateControl(control->feq(), &w);
}

}  // namespace fw
