// How the model's fonts, character sets, colours and dialog units become
// what FLTK draws.
#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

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
  long colour = -1;    // -1 = the widget's own
  int style = FONTSTYLE::Regular;
  int charset = 0;
};

// The font a control (feq 0: the window) is drawn with: each of its own font
// properties, else the window's, else the system's, else sans 8 points.
FontSpec font_of(const Window& w, int feq);

// The code page of a character set (0 ANSI and 1 DEFAULT: the ANSI code page
// in force, 255 OEM: the OEM code page); a set without a supported code page
// falls back to the ANSI code page.
int code_page_of_charset(int charset);
// Model text (bytes in the font's code page) to what FLTK draws, and back.
std::string shown_text(std::string_view bytes, const FontSpec& font);
std::string typed_text(std::string_view utf8, const FontSpec& font);

// Colours are RGB numbers with red in the low byte.
Fl_Color fl_colour(long rgb);
long rgb_of(unsigned char r, unsigned char g, unsigned char b);

// The FLTK face for a font (registered on first use) and its pixel size.
Fl_Font fl_face(const FontSpec& font);
int pixel_size(int points);

// Dialog units of a font: a quarter of its average character width across,
// an eighth of its height down.
struct DialogUnits {
  double base_x = 6;
  double base_y = 13;
  int px_x(long du) const;
  int px_y(long du) const;
  long du_x(int px) const;
  long du_y(int px) const;
};
// Measured with FLTK (needs the display open).
DialogUnits dialog_units(const FontSpec& font);

}  // namespace rt
