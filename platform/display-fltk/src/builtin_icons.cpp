// The project's own icons, drawn with FLTK on a 32-unit grid at the size
// asked for. Each is a simple figure that says what it stands for.
#include "src/pictures.h"

#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <functional>
#include <map>
#include <string>

namespace rt {

namespace {

// Drawing on the 32-unit grid of an icon of `size` pixels.
class Pen {
 public:
  explicit Pen(int size) : size_(size) {}
  // Converts grid units to pixels, rounded to the nearest pixel. At size 16, at(5) = 5 * 16 / 32 +
  // 0.5 = 3.0, giving 3, and at(3) = 2.0, giving 2.
  int at(double v) const { return static_cast<int>(v * size_ / 32.0 + 0.5); }
  // Splits 0xRRGGBB into its red, green and blue bytes.
  void colour(unsigned rgb) const { fl_color(fl_rgb_color(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)); }
  void rect(double x, double y, double w, double h, unsigned fill, unsigned edge) const {
    colour(fill);
    // The width is at(x + w) - at(x), not at(w), so both edges round the same way that
    // neighbouring shapes' edges do. At size 16, rect(3, 5, 26, 22) spans pixels 2 to 15, a width
    // of 13.
    fl_rectf(at(x), at(y), at(x + w) - at(x), at(y + h) - at(y));
    colour(edge);
    fl_rect(at(x), at(y), at(x + w) - at(x), at(y + h) - at(y));
  }
  void disc(double x, double y, double d, unsigned fill, unsigned edge) const {
    colour(fill);
    fl_pie(at(x), at(y), at(x + d) - at(x), at(y + d) - at(y), 0, 360);
    colour(edge);
    fl_arc(at(x), at(y), at(x + d) - at(x), at(y + d) - at(y), 0, 360);
  }
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3, unsigned fill) const {
    colour(fill);
    fl_polygon(at(x1), at(y1), at(x2), at(y2), at(x3), at(y3));
  }
  void line(double x1, double y1, double x2, double y2, unsigned c, double width) const {
    colour(c);
    // The width is kept to at least one pixel, and line style 0 restores the default so that later
    // outlines are not drawn thick.
    fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(1, at(width)));
    fl_line(at(x1), at(y1), at(x2), at(y2));
    fl_line_style(0);
  }
  void text(const char* s, double x, double y, double w, double h, double points, unsigned c, bool bold) const {
    colour(c);
    // The font size is kept to at least 6 pixels, so small icons still get legible text.
    fl_font(bold ? FL_HELVETICA_BOLD : FL_HELVETICA, std::max(6, at(points)));
    fl_draw(s, at(x), at(y), at(x + w) - at(x), at(y + h) - at(y), FL_ALIGN_CENTER, nullptr, 0);
  }

 private:
  int size_;
};

// Colours are 0xRRGGBB, the form Pen::colour splits.
constexpr unsigned black = 0x000000, white = 0xFFFFFF, navy = 0x1F4E9A, blue = 0x2F74D0, red = 0xC8281E,
                   yellow = 0xF5C518, green = 0x2E8B3A, grey = 0x808080, paper = 0xFAFAF2, brown = 0x8A5A2B;

// A round sign filling the grid: a disc with a bold white glyph centred on it.
void sign(const Pen& p, unsigned fill, const char* glyph) {
  p.disc(2, 2, 28, fill, black);
  p.text(glyph, 2, 2, 28, 28, 22, white, true);
}

void window_shape(const Pen& p) {
  p.rect(3, 5, 26, 22, white, black);
  p.rect(3, 5, 26, 6, navy, black);
}

void page(const Pen& p) {
  p.rect(6, 3, 20, 26, paper, black);
}

// The map is built on the first call. HAND and FILTEROFF call drawings() again, but only when
// drawn, after the map exists.
const std::map<std::string, std::function<void(const Pen&)>>& drawings() {
  static const std::map<std::string, std::function<void(const Pen&)>> all = {
      {"STOP", [](const Pen& p) {
         p.disc(2, 2, 28, red, black);
         p.line(10, 10, 22, 22, white, 4);
         p.line(22, 10, 10, 22, white, 4);
       }},
      {"HAND", [](const Pen& p) { drawings().at("STOP")(p); }},
      {"QUESTION", [](const Pen& p) { sign(p, blue, "?"); }},
      {"QUEST", [](const Pen& p) { sign(p, blue, "?"); }},
      {"INFORMATION", [](const Pen& p) { sign(p, blue, "i"); }},
      {"ASTERISK", [](const Pen& p) { sign(p, blue, "i"); }},
      {"EXCLAMATION", [](const Pen& p) {
         p.triangle(16, 2, 30, 29, 2, 29, black);
         p.triangle(16, 5, 28, 27.5, 4, 27.5, yellow);
         p.text("!", 8, 9, 16, 19, 20, black, true);
       }},
      {"APPLICATION", window_shape},
      {"SYSTEM", window_shape},
      {"WINTITLE", [](const Pen& p) {
         window_shape(p);
         p.line(6, 8, 18, 8, white, 1.5);
       }},
      {"BOOKS01", [](const Pen& p) {
         p.rect(3, 6, 7, 23, red, black);
         p.rect(10, 4, 7, 25, navy, black);
         p.rect(17, 8, 6, 21, green, black);
         p.rect(23, 5, 6, 24, brown, black);
         p.line(4, 24, 28, 24, yellow, 1);
       }},
      {"FILTER", [](const Pen& p) {
         fl_color(fl_rgb_color(0x2F, 0x74, 0xD0));
         // The funnel's four corners go through at() like every other shape, so it scales with the
         // icon.
         fl_polygon(p.at(3), p.at(4), p.at(29), p.at(4), p.at(19), p.at(16), p.at(13), p.at(16));
         p.rect(13, 16, 6, 12, blue, black);
       }},
      {"FILTEROFF", [](const Pen& p) {
         drawings().at("FILTER")(p);
         p.line(4, 28, 28, 4, red, 3);
       }},
      {"BOXCHECK", [](const Pen& p) {
         p.rect(5, 5, 22, 22, white, black);
         p.line(9, 16, 14, 22, green, 3.5);
         p.line(14, 22, 24, 9, green, 3.5);
       }},
      {"BOXEMPTY", [](const Pen& p) { p.rect(5, 5, 22, 22, white, black); }},
      {"STR", [](const Pen& p) {
         p.rect(2, 7, 28, 18, paper, black);
         p.text("ab", 2, 7, 28, 18, 15, navy, true);
       }},
      {"TEXT", [](const Pen& p) {
         page(p);
         p.text("T", 6, 3, 20, 14, 14, navy, true);
         for (double y : {19.0, 23.0}) p.line(9, y, 23, y, grey, 1.5);
       }},
      {"MENU", [](const Pen& p) {
         p.rect(2, 4, 28, 7, navy, black);
         p.rect(4, 11, 16, 17, white, black);
         for (double y : {15.0, 19.0, 23.0}) p.line(7, y, 17, y, black, 1.5);
       }},
      {"MENUITEM", [](const Pen& p) {
         p.rect(4, 3, 24, 26, white, black);
         p.rect(5, 12, 22, 7, blue, blue);
         // The middle line lies on the blue highlight, so it is drawn white and the others black.
         for (double y : {8.0, 15.5, 24.0}) p.line(8, y, 24, y, y == 15.5 ? white : black, 1.5);
       }},
      {"MESSAGE", [](const Pen& p) {
         p.rect(2, 4, 28, 18, white, black);
         p.triangle(8, 21, 16, 21, 7, 29, black);
         p.triangle(9, 21, 15, 21, 8, 27, white);
         for (double y : {9.0, 13.0, 17.0}) p.line(6, y, 26, y, grey, 1.5);
       }},
      {"TIP", [](const Pen& p) {
         p.rect(3, 6, 26, 18, 0xFFFFC0, black);
         p.triangle(22, 23, 27, 23, 27, 29, black);
         p.text("tip", 3, 6, 26, 18, 11, black, false);
       }},
      {"LBOXFMT", [](const Pen& p) {
         p.rect(3, 4, 26, 24, white, black);
         p.rect(3, 4, 26, 6, 0xD0D0D0, black);
         for (double x : {12.0, 20.0}) p.line(x, 4, x, 28, grey, 1);
         for (double y : {16.0, 22.0}) p.line(3, y, 29, y, grey, 1);
       }},
      {"HELPITEM", [](const Pen& p) {
         p.rect(5, 3, 22, 26, 0x2E6B3A, black);
         p.rect(8, 6, 16, 20, paper, black);
         p.text("?", 8, 6, 16, 20, 16, 0x2E6B3A, true);
       }},
      {"PIC", [](const Pen& p) {
         p.rect(2, 5, 28, 22, 0xBFE3FF, black);
         p.disc(20, 8, 6, yellow, yellow);
         p.triangle(3, 26, 13, 12, 23, 26, green);
         p.triangle(14, 26, 21, 17, 29, 26, 0x3C9A4A);
       }},
  };
  return all;
}

// Pixels of the background colour become transparent.
std::unique_ptr<Fl_RGB_Image> with_alpha(Fl_RGB_Image& rgb, unsigned char key_r, unsigned char key_g,
                                         unsigned char key_b) {
  const int w = rgb.w(), h = rgb.h(), d = rgb.d();
  // An ld() of 0 means the rows are packed with no padding, w * d bytes each.
  const int line = rgb.ld() ? rgb.ld() : w * d;
  const auto* src = reinterpret_cast<const unsigned char*>(rgb.data()[0]);
  // The output has four bytes per pixel, RGBA. Setting alloc_array = 1 below hands this buffer to
  // the image, which frees it.
  auto* out = new unsigned char[static_cast<std::size_t>(w) * h * 4];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* s = src + y * line + x * d;
      unsigned char* o = out + (static_cast<std::size_t>(y) * w + x) * 4;
      o[0] = s[0];
      o[1] = s[1];
      o[2] = s[2];
      // Only an exact match with the key colour becomes transparent. Every other pixel is fully
      // opaque.
      o[3] = (s[0] == key_r && s[1] == key_g && s[2] == key_b) ? 0 : 255;
    }
  auto image = std::make_unique<Fl_RGB_Image>(out, w, h, 4);
  image->alloc_array = 1;
  return image;
}

}  // namespace

std::unique_ptr<Fl_RGB_Image> builtin_image(std::string_view name, int size) {
  const auto it = drawings().find(std::string(name));
  // Returns null for an unknown name or a size of zero or less, before any surface is made.
  if (it == drawings().end() || size <= 0) return nullptr;
  Fl_Image_Surface surface(size, size);
  surface.set_current();
  // A magenta background is painted first. with_alpha later keys that colour out, so any part of a
  // drawing in exactly 255, 0, 255 would turn transparent as well.
  fl_color(fl_rgb_color(255, 0, 255));
  fl_rectf(0, 0, size, size);
  it->second(Pen(size));
  // The surface's image is owned here. with_alpha copies its pixels, so this one is released on
  // return.
  std::unique_ptr<Fl_RGB_Image> rgb(surface.image());
  // The display is made current again before the null check, so drawing never stays directed at
  // the surface.
  Fl_Display_Device::display_device()->set_current();
  if (!rgb) return nullptr;
  return with_alpha(*rgb, 255, 0, 255);
}

}  // namespace rt
