// The font a window or control is shown or printed with: the runtime's font
// style bits, and the rule that finds a control's font from its own font
// properties, its window's and the system's.
#pragma once

#include <string>

namespace rt {

class Window;

namespace FONTSTYLE {
inline constexpr int Thin = 100;
inline constexpr int Regular = 400;
inline constexpr int Bold = 700;
inline constexpr int WeightMask = 0x7FF;
inline constexpr int Fixed = 0x800;
inline constexpr int Italic = 0x1000;
inline constexpr int Underline = 0x2000;
inline constexpr int Strikeout = 0x4000;
}  // namespace FONTSTYLE

struct FontSpec {
  std::string name;
  int size = 8;        // points
  long colour = -1;    // -1 = the control's own
  int style = FONTSTYLE::Regular;
  int charset = 0;
};

// The font a control (feq 0: the window) is drawn with: each of its own font
// properties, else the window's, else the system's, else sans 8 points.
FontSpec font_of(const Window& w, int feq);

}  // namespace rt
