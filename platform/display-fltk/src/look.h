// How the model's fonts, character sets, colours and dialog units become
// what FLTK draws.
#pragma once

#include <FL/Enumerations.H>

#include "rt/codepage.h"
#include "rt/font.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Window;

// Model text (bytes in the font's code page) to what FLTK draws, and back; typed text that the
// code page cannot hold says which character (rt/codepage.h).
std::string shown_text(std::string_view bytes, const FontSpec& font);
CodePageText typed_text(std::string_view utf8, const FontSpec& font);

// The desktop's colour of selected rows, items and text (FL_SELECTION_COLOR): white text on it
// stands out at 8:1.
inline constexpr Fl_Color selection_colour = 0x1F4E9A00;  // FLTK's RGB colours: 0xRRGGBB00

// Colours are RGB numbers with red in the low byte.
Fl_Color fl_colour(long rgb);
long rgb_of(unsigned char r, unsigned char g, unsigned char b);

// The screen's resolution in dots per inch: the desktop's Xft.dpi when set, else the screen's
// size, read when the display is opened (96 before). Text and every measure follow it.
inline constexpr int standard_dpi = 96;
void read_screen_dpi();
int screen_dpi();
// A measure in pixels at 96 dpi, at the screen's resolution.
int scaled(int pixels_at_96_dpi);
// An icon before a text (buttons, radios, menu items, list cells): 16 pixels square at 96 dpi,
// icon_gap() from the text; both at the screen's resolution.
int icon_size();
int icon_gap();

// The FLTK face for a font (registered on first use) and its pixel size at the screen's resolution.
Fl_Font fl_face(const FontSpec& font);
int pixel_size(int points);
// The desktop's faces as FLTK names them (a style letter, then the family), read once. FLTK lists
// them in its table of faces where fl_face registers its own: those are given back at once, so
// what is drawn in them keeps its face.
const std::vector<std::string>& desktop_faces();

// FLTK draws a label inside its widget this many pixels in from either side edge.
inline constexpr int label_inset = 3;

// Label types of our own: menu items showing an icon before their text, drop-list rows showing
// their columns side by side, and buttons and radios showing a picture before their text.
inline const Fl_Labeltype icon_label = FL_FREE_LABELTYPE;
inline const Fl_Labeltype column_label = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 1);
inline const Fl_Labeltype picture_label = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 2);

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
