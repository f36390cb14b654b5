// Reports: a report is a window model of type CREATE::report whose controls
// are its bands (page header, detail, page footer) and the controls each band
// holds. The program prints detail bands one by one; the report breaks the
// pages, prints the page header and footer on every page, and on CLOSE sends
// the document where the printer dialog said prints go (a queue of the print
// spooler, or a PDF file).
//
// Units are thousandths of an inch. The report's own Xpos, Ypos, Width and
// Height are the area the details fill on each page; a header's or footer's
// are its place on the page; a detail's Xpos is its offset in the area. A
// control's Xpos and Ypos are inside its band; its Width (when set) clips what
// it shows, its Height defaults to one line of its font. Fonts are the
// controls' own, else the report's (rt/font.h), found by name through
// fontconfig; texts are in the code page of the font's character set.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/display.h"
#include "rt/window.h"

namespace rt {

class ReportRun;

// Paper sizes in thousandths of an inch.
struct Paper {
  long width = 0;
  long height = 0;
};
inline constexpr Paper paper_a4{8268, 11693};
inline constexpr Paper paper_a4_landscape{11693, 8268};

class Report : public Window {
 public:
  explicit Report(std::string_view title = {}, Paper paper = paper_a4);
  ~Report();

  Paper paper() const { return paper_; }
  // The page being printed (from 1); after CLOSE the number of pages printed.
  int page() const { return page_; }
  // Why the last OPEN or CLOSE failed, as a sentence for the user; blank when it did not.
  const std::string& print_error() const { return print_error_; }

 private:
  friend void OPEN(Report& report);
  friend void PRINT(Report& report, int band);
  friend bool CLOSE(Report& report);
  friend class ReportRun;
  Paper paper_;
  int page_ = 0;
  std::unique_ptr<ReportRun> run_;
  std::string print_error_;
};

// Starts the document; where it will go is the display's printer_choice() now.
void OPEN(Report& report);
// Prints a detail band with the values its controls show now, on a new page
// when it does not fit on this one. A report not open gives ERRORCODE() 37.
void PRINT(Report& report, int band);
// Ends the last page (a report without details prints one page of header and
// footer) and sends the document. False, with ERRORCODE()/ERRORFILE() and
// print_error() saying why, when it could not be written or spooled.
bool CLOSE(Report& report);

}  // namespace rt
