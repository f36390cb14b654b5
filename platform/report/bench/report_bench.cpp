// Printing a list of 10,000 entries (two texts of up to 64 characters and a
// date per line) to a PDF file: pages broken, headers and footers, cairo's
// rendering and the file written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "rt/headless_display.h"
#include "rt/report.h"
#include "rt/ui_equates.h"

namespace {

class PdfDisplay : public rt::HeadlessDisplay {
 public:
  explicit PdfDisplay(std::ostream& transcript) : HeadlessDisplay(transcript, {}) {}

 protected:
  // Answers the printer dialog without asking. The choice names the file bench-list.pdf, which the
  // benchmark measures and removes at the end.
  std::optional<rt::PrinterChoice> ask_printer(const rt::PrinterRequest&, const rt::PrinterChoice&) override {
    return rt::PrinterChoice{"", "bench-list.pdf"};
  }
};

void place(rt::Report& r, int feq, long x, long y, long width = 0) {
  r[feq].set(rt::PROP::Xpos, x);
  r[feq].set(rt::PROP::Ypos, y);
  if (width != 0) r[feq].set(rt::PROP::Width, width);
}

void BM_PrintTenThousandEntriesToPdf(benchmark::State& state) {
  std::ostringstream transcript;
  // The previous display is kept and put back at the end, so the benchmark leaves the process's
  // display as it found it.
  auto previous = rt::set_display(std::make_unique<PdfDisplay>(transcript));
  // OPEN takes its destination from the display's printer choice, so the choice is settled once,
  // before the timed loop.
  rt::display().choose_printer({});
  std::string lookup, replacement;
  long added = 0;
  long count = 10000;
  rt::Report report("List", rt::paper_a4_landscape);
  report.set(rt::PROP::FontName, "Arial");
  // In thousandths of an inch, the details fill 1400 to 7700 down the 8268-high landscape page.
  // That leaves room for the header placed at 500 and the footer at 7900.
  report.set(rt::PROP::Ypos, 1400L);
  report.set(rt::PROP::Height, 6300L);
  const int header = report.add(rt::CREATE::header);
  place(report, header, 500, 500);
  place(report, report.add(rt::CREATE::string, "Language File Maintenance Utility", header), 0, 0);
  place(report, report.add(rt::CREATE::sstring, "@n8", rt::USE(count), header), 0, 250);
  place(report, report.add(rt::CREATE::line, {}, header), 0, 800, 10600);
  const int detail = report.add(rt::CREATE::detail);
  // The 4900 width clips a 64-character text to its column, so the two texts cannot run into the
  // next column, which starts at 5000.
  place(report, report.add(rt::CREATE::sstring, "@s64", rt::USE(lookup), detail), 0, 0, 4900);
  place(report, report.add(rt::CREATE::sstring, "@s64", rt::USE(replacement), detail), 5000, 0, 4900);
  place(report, report.add(rt::CREATE::sstring, "@d6", rt::USE(added), detail), 10000, 0);
  const int footer = report.add(rt::CREATE::footer);
  place(report, footer, 500, 7900);
  const int page = report.add(rt::CREATE::sstring, "@n_3", footer);
  report[page].set(rt::PROP::PageNo, 1L);
  for (auto _ : state) {
    rt::OPEN(report);
    // PRINT reads the bound variables as they are at that moment, so each detail line shows the
    // values just assigned above it.
    for (long i = 0; i < count; ++i) {
      lookup = "Lookup text number " + std::to_string(i) + " with some words after it";
      replacement = "Replacement text number " + std::to_string(i);
      added = 80000 + i % 1000;
      rt::PRINT(report, detail);
    }
    if (!rt::CLOSE(report)) state.SkipWithError(report.print_error().c_str());
  }
  state.counters["pages"] = report.page();
  // The size is read here, before the file is removed on the next line.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("bench-list.pdf"));
  std::filesystem::remove("bench-list.pdf");
  rt::set_display(std::move(previous));
}
BENCHMARK(BM_PrintTenThousandEntriesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
