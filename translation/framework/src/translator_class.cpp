/*
 * Forwards each framework translation request to the bound translation object, and passes
 * everything through unchanged while none is bound, before INIT or after KILL.
 */
#include "lx/translator_class.h"

#include "lx/translator.h"
#include "rt/text.h"

namespace lx {

KQTYPPICTRANSLATORCLASS GlobalTranslator;

void KQTYPPICTRANSLATORCLASS::INIT(LXTYPPICCT& translator, LXPICCT* picture, std::uint8_t options) {
  LXTYPPIC = &translator;
  LXTYPPIC->INIT(options);
  LXTYPPIC->SETPICTURECLASS(picture);
}

void KQTYPPICTRANSLATORCLASS::KILL() {
  if (LXTYPPIC) LXTYPPIC->KILL();
  // Cleared after KILL so that later requests fall back to passing through.
  LXTYPPIC = nullptr;
}

void KQTYPPICTRANSLATORCLASS::TranslateControl(int feq, rt::Window* window) {
  if (LXTYPPIC) LXTYPPIC->TRANSLATECONTROL(window, feq);
}

void KQTYPPICTRANSLATORCLASS::TranslateControls(int first, int last, rt::Window* window) {
  if (LXTYPPIC) LXTYPPIC->TRANSLATECONTROLS(window, first, last);
}

// Clipped: the framework writes the result into what is shown.
std::string KQTYPPICTRANSLATORCLASS::TranslateString(std::string_view text) {
  // Unbound, the text is returned exactly as given, trailing blanks kept.
  if (!LXTYPPIC) return std::string(text);
  return rt::CLIP(LXTYPPIC->TRANSLATE(text));
}

void KQTYPPICTRANSLATORCLASS::TranslateWindow(rt::Window* window) {
  if (LXTYPPIC) LXTYPPIC->TRANSLATEWINDOW(window);
}

}  // namespace lx
