/*
 * Prints reports end to end and reads the PDFs back with pdftotext. Each test installs a
 * ChoosingDisplay whose printer dialog answers with the choice set by print_to, and OPEN takes
 * that choice. PriceList builds one report with a header, a detail and a footer for several tests.
 * SpoolerTest puts a shell script named lp first on PATH, which records its arguments and a copy
 * of the document it was given.
 */
#include "rt/report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pdf_text.h"
#include "rt/codepage.h"
#include "rt/errors.h"
#include "rt/format.h"
#include "rt/headless_display.h"
#include "rt/ui_equates.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::lines_with;
using testing::pdf_pages;

// A headless display whose printer dialog answers what the test chose.
class ChoosingDisplay : public HeadlessDisplay {
 public:
  explicit ChoosingDisplay(std::ostream& transcript) : HeadlessDisplay(transcript, {}) {}
  PrinterChoice next;

 protected:
  // Always answers with a choice, so the dialog is never cancelled in these tests.
  std::optional<PrinterChoice> ask_printer(const PrinterRequest&, const PrinterChoice&) override { return next; }
};

// A price list: page header with a title, captions and a rule; one detail of
// name, price and date; a page footer with the page number.
struct PriceList {
  std::string name;
  double price = 0;
  long date = 0;
  Report report{"Price List"};
  int detail = 0;

  // The detail area is 500..7768 across and 1500..10500 down; the header at 500 and the footer at
  // 10700 lie outside it.
  PriceList() {
    report.set(PROP::Xpos, 500L);
    report.set(PROP::Ypos, 1500L);
    report.set(PROP::Width, 7268L);
    report.set(PROP::Height, 9000L);
    const int header = place(report.add(CREATE::header), 500, 500);
    place(report.add(CREATE::string, "Price List", header), 0, 0);
    place(report.add(CREATE::string, "Name", header), 0, 400);
    place(report.add(CREATE::string, "Price", header), 3000, 400);
    place(report.add(CREATE::line, {}, header), 0, 650, 7000);
    detail = report.add(CREATE::detail);
    // Picture @s10 cuts names to ten characters.
    place(report.add(CREATE::sstring, "@s10", USE(name), detail), 0, 0, 2800);
    place(report.add(CREATE::sstring, "@n9.2", USE(price), detail), 3000, 0);
    place(report.add(CREATE::sstring, "@d6", USE(date), detail), 5000, 0);
    const int footer = place(report.add(CREATE::footer), 500, 10700);
    place(report.add(CREATE::string, "Page", footer), 0, 0);
    // The PageNo property makes this control print the page number instead of a variable.
    report[place(report.add(CREATE::sstring, "@n3", footer), 500, 0)].set(PROP::PageNo, 1L);
  }

  int place(int feq, long x, long y, long width = 0) {
    report[feq].set(PROP::Xpos, x);
    report[feq].set(PROP::Ypos, y);
    if (width != 0) report[feq].set(PROP::Width, width);
    return feq;
  }

  // Names are "Item " with the number padded to three digits, 7 giving "Item 007", so text order
  // matches print order.
  bool print(int items) {
    OPEN(report);
    for (int i = 1; i <= items; ++i) {
      std::ostringstream label;
      label << "Item " << (i < 10 ? "00" : i < 100 ? "0" : "") << i;
      name = label.str();
      price = i * 10.5;
      date = 80000 + i;
      PRINT(report, detail);
    }
    return CLOSE(report);
  }
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<ChoosingDisplay>(transcript);
    chooser = d.get();
    previous = set_display(std::move(d));
  }
  void TearDown() override { set_display(std::move(previous)); }

  void print_to(PrinterChoice where) {
    chooser->next = std::move(where);
    // The choice becomes the display's printer choice, which OPEN reads; it must therefore come
    // before OPEN.
    ASSERT_TRUE(display().choose_printer({}));
  }

  std::ostringstream transcript;
  ChoosingDisplay* chooser = nullptr;
  std::unique_ptr<Display> previous;
};

// 100 details are enough to need a second page but not a third.
TEST_F(ReportTest, PagesCarryHeaderFooterAndEveryDetailInOrder) {
  print_to({"", "prices.pdf"});
  PriceList list;
  ASSERT_TRUE(list.print(100)) << list.report.print_error();
  EXPECT_EQ(list.report.page(), 2);
  const std::vector<std::string> pages = pdf_pages("prices.pdf");
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> items;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(lines_with(pages[p], "Price List").size(), 1u) << "page " << p + 1;
    EXPECT_EQ(lines_with(pages[p], "Name Price").size(), 1u) << "page " << p + 1;
    EXPECT_EQ(lines_with(pages[p], "Page " + std::to_string(p + 1)).size(), 1u) << pages[p];
    for (const std::string& line : lines_with(pages[p], "Item ")) items.push_back(line);
  }
  ASSERT_EQ(items.size(), 100u);
  // The date's text comes from FORMAT with the same picture, so the check does not depend on how
  // @d6 writes dates.
  EXPECT_EQ(items.front(), "Item 001 10.50 " + FORMAT(80001.0, "@d6"));
  EXPECT_EQ(items[99], "Item 100 1,050.00 " + FORMAT(80100.0, "@d6"));
  // Strictly increasing names show every detail printed once and in order across the page break.
  for (std::size_t i = 1; i < items.size(); ++i) EXPECT_LT(items[i - 1], items[i]);
}

TEST_F(ReportTest, PicturesCutTextsAndAReportWithoutDetailsPrintsOnePage) {
  print_to({"", "short.pdf"});
  PriceList list;
  OPEN(list.report);
  list.name = "A very long name";
  PRINT(list.report, list.detail);
  ASSERT_TRUE(CLOSE(list.report));
  // "A very long name" cut to ten characters is "A very lon"; the blank at position 10 shows that
  // nothing more of the name printed.
  EXPECT_EQ(lines_with(pdf_pages("short.pdf").at(0), "A very lon").at(0).substr(0, 11), "A very lon ");

  print_to({"", "empty.pdf"});
  // With no details, CLOSE still makes one page with header and footer.
  ASSERT_TRUE(list.print(0));
  const std::vector<std::string> pages = pdf_pages("empty.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(lines_with(pages[0], "Price List").size(), 1u);
  EXPECT_EQ(lines_with(pages[0], "Page 1").size(), 1u);
}

TEST_F(ReportTest, TextsPrintFromTheCodePageOfTheirCharacterSet) {
  print_to({"", "cyrillic.pdf"});
  Report report("Cyrillic");
  const int detail = report.add(CREATE::detail);
  // The report's character set, 204 (code page 1251), covers controls that set none; the second
  // text sets 0, the ANSI code page, for its accented letter.
  report.add(CREATE::string, ansi_char(U'\u0416', 1251) + ansi_char(U'\u0438', 1251), detail);
  const int western = report.add(CREATE::string, "caf" + ansi_char(U'\u00E9', 1252), detail);
  report.set(PROP::FontCharSet, 204L);
  report[western].set(PROP::FontCharSet, 0L);
  report[western].set(PROP::Xpos, 2000L);
  OPEN(report);
  PRINT(report, detail);
  ASSERT_TRUE(CLOSE(report)) << report.print_error();
  EXPECT_EQ(lines_with(pdf_pages("cyrillic.pdf").at(0), "\u0416\u0438 caf\u00e9").size(), 1u);
}

TEST_F(ReportTest, ReportsNotOpenAndFilesThatCannotBeWrittenAreRefused) {
  Report report("Nothing");
  const int detail = report.add(CREATE::detail);
  // PRINT and CLOSE before OPEN must both report NotOpen.
  PRINT(report, detail);
  EXPECT_EQ(ERRORCODE(), err::NotOpen);
  EXPECT_FALSE(CLOSE(report));
  EXPECT_EQ(ERRORCODE(), err::NotOpen);

  // The folder does not exist, so the file cannot be written and ERRORFILE names it.
  print_to({"", "no such folder/list.pdf"});
  OPEN(report);
  PRINT(report, detail);
  EXPECT_FALSE(CLOSE(report));
  EXPECT_NE(ERRORCODE(), 0);
  EXPECT_EQ(ERRORFILE(), "no such folder/list.pdf");
  EXPECT_NE(report.print_error().find("no such folder/list.pdf"), std::string::npos) << report.print_error();
}

// The print spooler: a stand-in lp, first on PATH, that keeps its arguments and
// the document it was given, and fails for the queue "broken".
class SpoolerTest : public ReportTest {
 protected:
  // The script writes its arguments to $SPOOLED/args, copies its last argument, the document file,
  // to job.pdf, and exits 1 when its second argument, the queue after -d, is "broken".
  void SetUp() override {
    ReportTest::SetUp();
    fs::create_directories("spooler");
    std::ofstream("spooler/lp") << "#!/bin/sh\n"
                                   "echo \"$@\" > \"$SPOOLED/args\"\n"
                                   "for a; do last=$a; done\n"
                                   "/bin/cp \"$last\" \"$SPOOLED/job.pdf\"\n"
                                   "[ \"$2\" = broken ] && { echo 'lp: The printer or class does not exist.' >&2; exit 1; }\n"
                                   "exit 0\n";
    // owner_all includes execute, so the script can be run as lp.
    fs::permissions("spooler/lp", fs::perms::owner_all);
    fs::create_directories("spooled");
    const char* path = std::getenv("PATH");
    saved_path = path ? path : "";
    ::setenv("PATH", ((fs::current_path() / "spooler").string() + ":" + saved_path).c_str(), 1);
    ::setenv("SPOOLED", (fs::current_path() / "spooled").c_str(), 1);
    ::setenv("TMPDIR", fs::current_path().c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", saved_path.c_str(), 1);
    ::unsetenv("TMPDIR");
    ReportTest::TearDown();
  }

  static std::string args() {
    std::ifstream file("spooled/args");
    std::string line;
    std::getline(file, line);
    return line;
  }

  std::string saved_path;
};

TEST_F(SpoolerTest, DocumentsGoToTheChosenQueueOrTheDefaultOne) {
  PriceList list;
  print_to({"office", ""});
  ASSERT_TRUE(list.print(3)) << list.report.print_error();
  const std::string office = args();
  // The recorded arguments end with the document's file; cutting at the last blank leaves the
  // queue and title.
  EXPECT_EQ(office.substr(0, office.rfind(' ')), "-d office -t Price List");
  EXPECT_EQ(lines_with(pdf_pages("spooled/job.pdf").at(0), "Item 003").size(), 1u);
  // The spooler has the document: the file handed to it is gone.
  EXPECT_FALSE(fs::exists(office.substr(office.rfind(' ') + 1)));

  // An empty choice sends to the default queue, so no -d is passed.
  print_to({});
  ASSERT_TRUE(list.print(1));
  EXPECT_EQ(args().substr(0, args().rfind(' ')), "-t Price List");
}

TEST_F(SpoolerTest, ARefusedOrMissingSpoolerIsReported) {
  PriceList list;
  print_to({"broken", ""});
  EXPECT_FALSE(list.print(1));
  EXPECT_EQ(list.report.print_error(), "The print spooler refused the document: lp: The printer or class does not exist.");
  EXPECT_EQ(ERRORFILE(), "broken");

  ::setenv("PATH", (fs::current_path() / "spooler").c_str(), 1);  // no lp at all
  // PATH now holds only this folder and lp is gone, so the spooler cannot be started and NoFile is
  // expected.
  fs::remove("spooler/lp");
  print_to({"office", ""});
  EXPECT_FALSE(list.print(1));
  EXPECT_EQ(ERRORCODE(), err::NoFile);
  EXPECT_NE(list.report.print_error().find("could not be started"), std::string::npos);
}

}  // namespace
}  // namespace rt
