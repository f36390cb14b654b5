/*
 * Translates error titles and texts once, as they are added, so the stored errors and the status
 * history are in the user's language. INIT rebinds the translator and runs the framework's release
 * and init again with the same status object, so the default errors pass through AddError again,
 * now translated. With HOOKED set, Message takes the translating message hook off while the box
 * shows, so its texts are not translated a second time.
 */
#include "lx/error_class.h"

#include "lx/translator.h"
#include "rt/message.h"
#include "rt/text.h"

namespace lx {

KQTYPPICERRORCLASS GlobalErrors;

void KQTYPPICERRORCLASS::INIT(LXTYPPICCT& translator, std::uint8_t hooked) {
  LXTYPPIC = &translator;
  // Taken before Kill so that the new Init reuses the same status object.
  fw::ErrorStatusClass* status = Status();
  Kill();
  Init(status);
  HOOKED = hooked;
}

void KQTYPPICERRORCLASS::Kill() {
  KQCRITSECT.reset();
  fw::ErrorClass::Kill();
}

std::string KQTYPPICERRORCLASS::TRANSLATE(std::string_view text) {
  if (!LXTYPPIC) return rt::CLIP(text);
  return LXTYPPIC->TRANSLATE(text);
}

void KQTYPPICERRORCLASS::UNHOOKMESSAGE() {
  if (LXTYPPIC) LXTYPPIC->UNHOOK(HOOK::Message);
}

void KQTYPPICERRORCLASS::REHOOKMESSAGE() {
  if (LXTYPPIC) LXTYPPIC->REHOOK(HOOK::Message);
}

void KQTYPPICERRORCLASS::AddError(int id, int category, std::string_view title, std::string_view text) {
  const std::string translated_text = rt::CLIP(TRANSLATE(text));
  const std::string translated_title = rt::CLIP(TRANSLATE(title));
  fw::ErrorClass::AddError(id, category, translated_title, translated_text);
}

// The hook comes back also when the box is left by the program ending.
int KQTYPPICERRORCLASS::Message(std::string_view text, std::string_view caption, std::string_view icon,
                                int buttons, int default_button, int style) {
  struct Unhooked {
    KQTYPPICERRORCLASS& errors;
    explicit Unhooked(KQTYPPICERRORCLASS& e) : errors(e) { errors.UNHOOKMESSAGE(); }
    ~Unhooked() { errors.REHOOKMESSAGE(); }
  };
  if (!HOOKED) return fw::ErrorClass::Message(text, caption, icon, buttons, default_button, style);
  Unhooked unhooked(*this);
  return fw::ErrorClass::Message(text, caption, icon, buttons, default_button, style);
}

}  // namespace lx
