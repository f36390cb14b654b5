// A PDF document drawn with cairo, in thousandths of an inch, written into
// memory: pages of texts and lines. Fonts are found by name through fontconfig.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "rt/font.h"
#include "rt/report.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace rt {

class PdfDocument {
 public:
  PdfDocument(Paper paper, std::string_view title_utf8);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void end_page();
  // A line of text whose box starts at (x, y); a width above 0 clips it.
  void text(long x, long y, long width, long height, std::string_view utf8, const FontSpec& font);
  void line(long x1, long y1, long x2, long y2, long thickness, long colour);

  // Ends the document. True with its bytes in `pdf`; false with cairo's reason in `problem`.
  bool finish(std::string& pdf, std::string& problem);

 private:
  void use_font(const FontSpec& font);
  cairo_font_face_t* face(const FontSpec& font);

  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::map<std::tuple<std::string, int, bool>, cairo_font_face_t*> faces_;
  struct InForce {
    cairo_font_face_t* face = nullptr;
    int size = 0;
    double ascent = 0;
  } font_;
};

}  // namespace rt
