// The suite's framework translator: every translation the framework asks for (controls,
// windows, texts) goes to the translation object it is bound to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/translator_class.h"

namespace lx {

class LXPICCT;
class LXTYPPICCT;

// The framework's translator with an Init that does nothing.
class KQTYPTRANSLATORCLASS : public fw::TranslatorClass {
 public:
  void Init() override {}
};

class KQTYPPICTRANSLATORCLASS : public KQTYPTRANSLATORCLASS {
 public:
  // Binds the translator, initialises it with the options and hands it the picture object.
  void INIT(LXTYPPICCT& translator, LXPICCT* picture, std::uint8_t options);
  // The translator's KILL (which writes the texts not found); then nothing is bound.
  void KILL();

  // Each does nothing (a text comes back unchanged) while no translator is bound.
  void TranslateControl(int feq, rt::Window* window = nullptr) override;
  void TranslateControls(int first, int last, rt::Window* window = nullptr) override;
  std::string TranslateString(std::string_view text) override;
  void TranslateWindow(rt::Window* window = nullptr) override;

  LXTYPPICCT* LXTYPPIC = nullptr;
};

// The process-wide framework translator of the program.
extern KQTYPPICTRANSLATORCLASS GlobalTranslator;

}  // namespace lx
