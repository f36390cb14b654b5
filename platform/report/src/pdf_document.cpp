/*
 * Draws report pages into a PDF held in memory. Cairo writes the document through a stream
 * callback into bytes_, and finish hands those bytes out only once cairo reports no error. The
 * context is scaled so callers pass thousandths of an inch while cairo works in points. Fonts are
 * matched through fontconfig and cached by family, weight and slant. use_font reselects only when
 * the face or size changes, keeping the ascent that text uses to place its baseline.
 */
#include "src/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "rt/codepage.h"

namespace rt {

namespace {

// At 72 points to the inch, A4's 8268 units become 595.3 points.
constexpr double points_per_unit = 72.0 / 1000.0;

cairo_status_t append_to(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void set_colour(cairo_t* cr, long rgb) {
  if (rgb < 0) rgb = 0;  // the control's own colour: black on paper
  // The low byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue.
  cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
}

// The fontconfig family of a font: its name in UTF-8, "monospace" for the fixed style.
std::string family_of(const FontSpec& font) {
  if ((font.style & FONTSTYLE::Fixed) != 0) return "monospace";
  if (font.name.empty()) return "sans-serif";
  return to_utf8(font.name, code_page_of_charset(font.charset));
}

// The runtime's weights are Windows weights (100-900), as OpenType counts them.
int weight_of(const FontSpec& font) {
  const int weight = font.style & FONTSTYLE::WeightMask;
  return weight == 0 ? FONTSTYLE::Regular : weight;
}

}  // namespace

PdfDocument::PdfDocument(Paper paper, std::string_view title_utf8) {
  surface_ = cairo_pdf_surface_create_for_stream(append_to, &bytes_, paper.width * points_per_unit,
                                                 paper.height * points_per_unit);
  if (!title_utf8.empty())
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(title_utf8).c_str());
  cr_ = cairo_create(surface_);
  cairo_scale(cr_, points_per_unit, points_per_unit);
}

PdfDocument::~PdfDocument() {
  // The context is destroyed before the surface it draws on; the cached faces are released last.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
  for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
}

void PdfDocument::end_page() { cairo_show_page(cr_); }

cairo_font_face_t* PdfDocument::face(const FontSpec& font) {
  // Two fonts that differ only in size share one face; the size is set on the context instead.
  const auto key = std::make_tuple(family_of(font), weight_of(font), (font.style & FONTSTYLE::Italic) != 0);
  if (const auto it = faces_.find(key); it != faces_.end()) return it->second;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(std::get<0>(key).c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(std::get<1>(key)));
  FcPatternAddInteger(pattern.get(), FC_SLANT, std::get<2>(key) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Cairo completes the pattern and matches it through fontconfig when the face is first used.
  cairo_font_face_t* made = cairo_ft_font_face_create_for_pattern(pattern.get());
  faces_[key] = made;
  return made;
}

void PdfDocument::use_font(const FontSpec& font) {
  cairo_font_face_t* wanted = face(font);
  // The size is taken in points: 10 is divided by 0.072 into about 138.9 units, which the scale
  // turns back into 10 points.
  if (wanted == font_.face && font.size == font_.size) return;
  cairo_set_font_face(cr_, wanted);
  cairo_set_font_size(cr_, font.size / points_per_unit);
  cairo_font_extents_t extents;
  cairo_font_extents(cr_, &extents);
  font_ = {wanted, font.size, extents.ascent};
}

void PdfDocument::text(long x, long y, long width, long height, std::string_view utf8, const FontSpec& font) {
  if (utf8.empty()) return;
  use_font(font);
  set_colour(cr_, font.colour);
  if (width > 0) {
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_clip(cr_);
  }
  // Cairo places text by its baseline, so the box's top y is moved down by the font's ascent.
  cairo_move_to(cr_, x, y + font_.ascent);
  cairo_show_text(cr_, std::string(utf8).c_str());
  // The state saved before the clip is restored only for a clipped text, so the clip never reaches
  // the next drawing.
  if (width > 0) cairo_restore(cr_);
}

void PdfDocument::line(long x1, long y1, long x2, long y2, long thickness, long colour) {
  set_colour(cr_, colour);
  cairo_set_line_width(cr_, thickness);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
}

bool PdfDocument::finish(std::string& pdf, std::string& problem) {
  // The context's error is taken first. The surface's status is read only if the context had none,
  // after finish has flushed the last page.
  cairo_status_t status = cairo_status(cr_);
  cairo_surface_finish(surface_);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
  if (status != CAIRO_STATUS_SUCCESS) {
    problem = cairo_status_to_string(status);
    return false;
  }
  pdf = std::move(bytes_);
  return true;
}

}  // namespace rt
