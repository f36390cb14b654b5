/*
 * Turns the model's look into what FLTK draws: code-page text into UTF-8 and back, RGB numbers
 * with red in the low byte into FLTK colours, points and 96-dpi measures into pixels at the
 * screen's resolution, and dialog units into pixels. fl_face gives each distinct family, bold and
 * italic its own FLTK face slot from FL_FREE_FONT on and remembers it in a function-local
 * registry. desktop_faces lets FLTK fill that same table with the desktop's faces and then puts
 * the registered ones back. dialog_units measures text with FLTK, so the display must be open
 * first.
 */
#include "src/look.h"

#include "rt/codepage.h"
#include "rt/system_target.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <map>
#include <tuple>

namespace rt {

std::string shown_text(std::string_view bytes, const FontSpec& font) {
  return to_utf8(bytes, code_page_of_charset(font.charset));
}

CodePageText typed_text(std::string_view utf8, const FontSpec& font) {
  return from_utf8_checked(utf8, code_page_of_charset(font.charset));
}

// Red is taken from the low byte: 0x0000FF gives red 255, green 0, blue 0.
Fl_Color fl_colour(long rgb) {
  return fl_rgb_color(static_cast<uchar>(rgb & 0xFF), static_cast<uchar>((rgb >> 8) & 0xFF),
                      static_cast<uchar>((rgb >> 16) & 0xFF));
}

long rgb_of(unsigned char r, unsigned char g, unsigned char b) {
  return static_cast<long>(r) | static_cast<long>(g) << 8 | static_cast<long>(b) << 16;
}

namespace {

// The faces fl_face registered, after FLTK's own: by family and style, and their names as FLTK
// holds them (it keeps the name pointer).
struct Faces {
  std::map<std::tuple<std::string, bool, bool>, Fl_Font> by_style;
  std::map<Fl_Font, std::string> names;
};

Faces& registered() {
  static Faces faces;
  return faces;
}

}  // namespace

Fl_Font fl_face(const FontSpec& font) {
  // The structured binding names the registry's two maps, so the lookups and registrations below
  // update the shared registry.
  auto& [faces, names] = registered();
  const bool fixed = (font.style & FONTSTYLE::Fixed) != 0;
  const bool bold = (font.style & FONTSTYLE::WeightMask) >= 600;
  const bool italic = (font.style & FONTSTYLE::Italic) != 0;
  const std::string family = fixed ? "mono" : font.name.empty() ? "sans" : to_utf8(font.name);
  const auto key = std::make_tuple(family, bold, italic);
  if (const auto it = faces.find(key); it != faces.end()) return it->second;
  // Slots are handed out in order of first use: the registry's size before insertion makes the
  // n-th distinct style FL_FREE_FONT + n.
  const Fl_Font face = static_cast<Fl_Font>(FL_FREE_FONT + faces.size());
  const char style = bold && italic ? 'P' : bold ? 'B' : italic ? 'I' : ' ';
  names[face] = style + family;
  Fl::set_font(face, names[face].c_str());
  faces[key] = face;
  return face;
}

const std::vector<std::string>& desktop_faces() {
  static const std::vector<std::string> faces = [] {
    // Fl::set_fonts writes the desktop's faces into the slots from FL_FREE_FONT on, over those
    // fl_face took, so their names are copied out first.
    const int count = Fl::set_fonts(nullptr);
    std::vector<std::string> listed;
    for (int i = FL_FREE_FONT; i < count; ++i)
      if (const char* name = Fl::get_font(static_cast<Fl_Font>(i)); name && *name) listed.emplace_back(name);
    // Each registered face gets its own name back in its slot.
    for (const auto& [face, name] : registered().names) Fl::set_font(face, name.c_str());
    return listed;
  }();
  return faces;
}

int scaled(int pixels_at_96_dpi) {
  // Rounded to the nearest pixel: scaled(16) at 144 dpi is 16 * 144 / 96 = 24.
  return static_cast<int>(std::lround(pixels_at_96_dpi * static_cast<double>(screen_dpi()) / standard_dpi));
}

int icon_size() { return scaled(16); }
int icon_gap() { return scaled(4); }

namespace {

// A point is 1/72 inch: 9 points at 96 dpi are 12 pixels.
int pixels_at(int points, int dpi) { return static_cast<int>(std::lround(points * static_cast<double>(dpi) / 72.0)); }

}  // namespace

int pixel_size(int points) { return pixels_at(points, screen_dpi()); }

// With base_x 6, 40 dialog units across are lround(40 * 6 / 4) = 60 pixels; down, base_y 13 turns
// 16 units into 26 pixels.
int DialogUnits::px_x(long du) const { return static_cast<int>(std::lround(du * base_x / 4.0)); }
int DialogUnits::px_y(long du) const { return static_cast<int>(std::lround(du * base_y / 8.0)); }
// The inverse also rounds, so a pixel value may not come back exactly after a round trip.
long DialogUnits::du_x(int px) const { return std::lround(px * 4.0 / base_x); }
long DialogUnits::du_y(int px) const { return std::lround(px * 8.0 / base_y); }

// Measured at 96 dpi and scaled to the screen's resolution, so that a window at 192 dpi is twice
// the size of the same window at 96 dpi (fonts of whole pixels do not grow in step).
DialogUnits dialog_units(const FontSpec& font) {
  static const char sample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // The font is set at its size in pixels at 96 dpi, and the measures are scaled to the screen
  // afterwards.
  fl_font(fl_face(font), pixels_at(font.size, standard_dpi));
  const double scale = static_cast<double>(screen_dpi()) / standard_dpi;
  DialogUnits u;
  // The average width of the 52 letters; sizeof counts the terminating zero, hence the minus one.
  u.base_x = fl_width(sample) / (sizeof sample - 1) * scale;
  u.base_y = fl_height() * scale;
  return u;
}

}  // namespace rt
