// The framework's translator: the hooks through which windows, controls and
// framework texts are translated. This base passes every text through
// TranslateString, which keeps it unchanged; a derived translator replaces
// TranslateString, or the control and window operations as a whole.
#pragma once

#include <string>
#include <string_view>

#include "rt/window.h"

namespace fw {

class TranslatorClass {
 public:
  virtual ~TranslatorClass() = default;
  virtual void Init() {}
  virtual void Kill() {}

  // The Text, Msg and Tip of one control (window: the current target when null).
  virtual void TranslateControl(int feq, rt::Window* window = nullptr);
  // Every control from first to last in field order.
  virtual void TranslateControls(int first, int last, rt::Window* window = nullptr);
  // One text property of a control (feq 0: the window itself).
  virtual void TranslateProperty(rt::Window& window, int feq, int prop);
  virtual std::string TranslateString(std::string_view text) { return std::string(text); }
  // The title, then every control.
  virtual void TranslateWindow(rt::Window* window = nullptr);
};

}  // namespace fw
