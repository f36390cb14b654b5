// The suite's error object: the framework's error class whose texts are translated once, when
// they are added, and whose message boxes bypass the translating message hook (their texts are
// already in the user's language).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fw/error_class.h"
#include "rt/thread.h"

namespace lx {

class LXTYPPICCT;

class KQTYPPICERRORCLASS : public fw::ErrorClass {
 public:
  // Binds the translator, releases and re-initialises the framework part (its status object
  // kept), so that the default errors are stored translated; then sets HOOKED.
  void INIT(LXTYPPICCT& translator, std::uint8_t hooked);
  // The framework's release; KQCRITSECT is released first.
  void Kill() override;

  // Title and text translated as String entries, stored clipped.
  void AddError(int id, int category, std::string_view title, std::string_view text) override;
  // With HOOKED set, the message hook is off while the box shows.
  int Message(std::string_view text, std::string_view caption, std::string_view icon, int buttons,
              int default_button, int style) override;

  // TRANSLATE of the bound translator; the clipped text when none is bound.
  virtual std::string TRANSLATE(std::string_view text);
  virtual void REHOOKMESSAGE();
  virtual void UNHOOKMESSAGE();

  std::uint8_t HOOKED = 0;
  std::unique_ptr<rt::CriticalSection> KQCRITSECT;
  LXTYPPICCT* LXTYPPIC = nullptr;
};

// The process-wide error object of the program.
extern KQTYPPICERRORCLASS GlobalErrors;

}  // namespace lx
