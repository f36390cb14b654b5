/*
 * Lays a report out into a PDF and sends the PDF where the printer choice said. OPEN builds a
 * ReportRun from the report and the display's printer choice at that moment. PRINT hands each
 * detail band to that run. The run opens pages as needed, moves to a new page when a band would
 * pass the bottom of the detail area, prints the page headers when a page begins and the footers
 * when it ends. CLOSE takes the run away from the report, finishes the last page and passes the
 * bytes to send_document. The first failure's sentence is kept in print_error_. PRINT and CLOSE
 * need OPEN first, and after CLOSE the report is no longer open.
 */
#include "rt/report.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rt/codepage.h"
#include "rt/errors.h"
#include "rt/font.h"
#include "rt/ui_equates.h"
#include "src/pdf_document.h"
#include "src/print_destination.h"

namespace rt {

namespace {

// Room kept on each side of the paper for a report that sets no place of its own, in the same
// units as every position here.
constexpr long page_margin = 500;
// Thickness of a line control that sets no LineWidth.
constexpr long default_line_thickness = 10;

struct Area {
  long x = 0;
  long y = 0;
  long width = 0;
  long height = 0;
};

// A property in report units; a property never set gives the fallback.
long units(const Window& w, int feq, int prop, long fallback = 0) {
  // An unset property reads back empty, so a property set to 0 gives 0 while an unset one gives
  // the fallback.
  return w.get(feq, prop, 0).empty() ? fallback : w[feq].get_number(prop);
}

// The area the details fill: the report's own place, else the page within its margins.
Area detail_area(const Report& r) {
  auto own = [&r](int prop, long fallback) { return r.get(prop).empty() ? fallback : r.get_number(prop); };
  Area a;
  a.x = own(PROP::Xpos, page_margin);
  a.y = own(PROP::Ypos, page_margin);
  // With an unset width on paper 8500 wide and x 500, the width is 8500 - 500 - 500 = 7500.
  a.width = own(PROP::Width, r.paper().width - a.x - page_margin);
  a.height = own(PROP::Height, r.paper().height - a.y - page_margin);
  return a;
}

// One line of a font: its size and a quarter more, in thousandths of an inch.
long line_height(const FontSpec& font) { return font.size * 1000L * 5 / (72 * 4); }

std::string without_trailing_blanks(std::string text) {
  // For an empty or all-blank text, find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

// A report between OPEN and CLOSE: the document and where the pages stand.
class ReportRun {
 public:
  // Only bands directly under the report count as page headers and footers, kept in the order of
  // its controls; members are initialised in declaration order, so area_ is computed after
  // document_.
  ReportRun(Report& report, PrinterChoice destination)
      : report_(report), destination_(std::move(destination)),
        document_(report.paper(), to_utf8(report.get(PROP::Text))), area_(detail_area(report)) {
    for (const auto& c : report.controls()) {
      if (c->parent() == 0 && c->type() == CREATE::header) headers_.push_back(c->feq());
      if (c->parent() == 0 && c->type() == CREATE::footer) footers_.push_back(c->feq());
    }
  }

  const PrinterChoice& destination() const { return destination_; }

  void print_detail(int band) {
    if (report_[band].type() != CREATE::detail)
      throw std::invalid_argument("PRINT takes a detail band of its report");
    if (report_[band].hidden()) return;
    const long height = band_height(band);
    if (!page_open_) {
      begin_page();
    } else if (next_y_ + height > area_.y + area_.height && details_on_page_) {
      end_page();
      begin_page();
    }
    // Details are placed from the area's left edge plus the band's own Xpos; their tops follow one
    // another from next_y_.
    print_band(band, area_.x + units(report_, band, PROP::Xpos), next_y_);
    next_y_ += height;
    details_on_page_ = true;
  }

  // Ends the last page and the document: blank with the PDF's bytes in `pdf`, else why not.
  std::string finish(std::string& pdf) {
    // A report with no details still gets one page, with its headers and footers.
    if (!page_open_) begin_page();
    end_page();
    std::string problem;
    if (document_.finish(pdf, problem)) return {};
    set_error(err::FileSystem);
    return "The document could not be made: " + problem;
  }

 private:
  // The page count goes up before the headers print, so a page-number control in a header or
  // footer shows this page's number.
  void begin_page() {
    ++report_.page_;
    page_open_ = true;
    details_on_page_ = false;
    next_y_ = area_.y;
    print_page_bands(headers_);
  }

  // Footers are drawn before the document closes the page, so they land on it.
  void end_page() {
    print_page_bands(footers_);
    document_.end_page();
    page_open_ = false;
  }

  // Header and footer bands sit at their own Xpos/Ypos on the paper, not inside the detail area.
  void print_page_bands(const std::vector<int>& bands) {
    for (int band : bands)
      if (!report_[band].hidden()) print_band(band, units(report_, band, PROP::Xpos), units(report_, band, PROP::Ypos));
  }

  // Direct children only, hidden ones skipped, in the order of the report's controls.
  std::vector<int> contents(int band) const {
    std::vector<int> feqs;
    for (const auto& c : report_.controls())
      if (c->parent() == band && !c->hidden()) feqs.push_back(c->feq());
    return feqs;
  }

  // Without its own height, a control takes one line of its font: a 10-point font gives 10 * 1000
  // * 5 / 288 = 173.
  long control_height(int feq) const { return units(report_, feq, PROP::Height, line_height(font_of(report_, feq))); }

  // A band's height is its own when positive; otherwise it is the lowest bottom of its visible
  // contents, and a band with none is 0 high.
  long band_height(int band) const {
    if (const long own = units(report_, band, PROP::Height); own > 0) return own;
    long height = 0;
    for (int feq : contents(band)) height = std::max(height, units(report_, feq, PROP::Ypos) + control_height(feq));
    return height;
  }

  // What a control prints: a string its text, a page number the page, any other its
  // variable's value now, through its picture.
  std::string shown(Control& c) {
    // A string control's text prints as it is, with no picture applied.
    if (c.type() == CREATE::string) return c.get(PROP::Text);
    if (c.get_number(PROP::PageNo) != 0) {
      // A page-number control gets the current page as its value, and its picture then formats
      // that value.
      c.set(PROP::Value, static_cast<long>(report_.page_));
    } else {
      report_.DISPLAY(c.feq());
    }
    return value_shown(c);
  }

  void print_band(int band, long left, long top) {
    for (int feq : contents(band)) {
      Control& c = report_[feq];
      const long x = left + units(report_, feq, PROP::Xpos);
      const long y = top + units(report_, feq, PROP::Ypos);
      const long width = units(report_, feq, PROP::Width);
      // A line runs from its top-left to (x + width, y + height); with no height set it is
      // horizontal.
      if (c.type() == CREATE::line) {
        document_.line(x, y, x + width, y + units(report_, feq, PROP::Height),
                       units(report_, feq, PROP::LineWidth, default_line_thickness), units(report_, feq, PROP::Color, 0));
        continue;
      }
      const FontSpec font = font_of(report_, feq);
      const std::string text = without_trailing_blanks(shown(c));
      // The text is converted from the code page of the control's font character set, so two
      // controls on one band can hold different scripts.
      document_.text(x, y, width, control_height(feq), to_utf8(text, code_page_of_charset(font.charset)), font);
    }
  }

  Report& report_;
  PrinterChoice destination_;
  PdfDocument document_;
  Area area_;
  std::vector<int> headers_;
  std::vector<int> footers_;
  bool page_open_ = false;
  bool details_on_page_ = false;
  long next_y_ = 0;
};

Report::Report(std::string_view title, Paper paper) : Window(title, CREATE::report), paper_(paper) {}

Report::~Report() = default;

// The printer choice is copied now, so a choice made after OPEN does not move this report. An
// earlier run still held is replaced without producing a document.
void OPEN(Report& report) {
  clear_error();
  report.print_error_.clear();
  report.page_ = 0;
  report.run_ = std::make_unique<ReportRun>(report, display().printer_choice());
}

// Before OPEN, only the error is set; nothing is printed.
void PRINT(Report& report, int band) {
  if (!report.run_) {
    set_error(err::NotOpen);
    return;
  }
  clear_error();
  report.run_->print_detail(band);
}

bool CLOSE(Report& report) {
  if (!report.run_) {
    set_error(err::NotOpen);
    report.print_error_ = "The report is not open.";
    return false;
  }
  // The run is moved out first, so the report counts as not open afterwards whether or not the
  // document goes.
  const std::unique_ptr<ReportRun> run = std::move(report.run_);
  std::string pdf;
  report.print_error_ = run->finish(pdf);
  // The document is sent only when it was made; otherwise the sentence from finish is kept.
  if (report.print_error_.empty())
    report.print_error_ = send_document(pdf, run->destination(), to_utf8(report.get(PROP::Text)));
  return report.print_error_.empty();
}

}  // namespace rt
