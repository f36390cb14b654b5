// How the model's fonts, character sets, colours and dialog units become
// what FLTK draws.
#pragma once

#include <FL/Enumerations.H>

#include "rt/codepage.h"
#include "rt/font.h"

#include <string>
#include <string_view>

namespace rt {

class Window;

// Model text (bytes in the font's code page) to what FLTK draws, and back; typed text that the
// code page cannot hold says which character (rt/codepage.h).
std::string shown_text(std::string_view bytes, const FontSpec& font);
CodePageText typed_text(std::string_view utf8, const FontSpec& font);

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
