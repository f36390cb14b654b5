// The printed lists, printed through the frame to PDF files that the printer dialog named, and read
// back with pdftotext: headers, captions, every entry in order, page numbers, texts cut at 64.
#include <gtest/gtest.h>

#include <filesystem>

#include "dictionary_records.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta_fixture.h"
#include "pdf_text.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/ini.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using rt::testing::lines_with;
using rt::testing::pdf_pages;
using namespace frame;

// The lines of every page that hold an entry: those that start with the lookup texts' prefix.
std::vector<std::string> entry_lines(const std::vector<std::string>& pages, const std::string& prefix) {
  // lines_with matches anywhere in a line; the rfind(prefix, 0) == 0 test keeps only lines that
  // start with the prefix. With "Text ", "Text 105 …" is kept, but a header line that merely
  // mentions the word is not.
  std::vector<std::string> lines;
  for (const std::string& page : pages)
    for (const std::string& line : lines_with(page, prefix))
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

class PrintedListsTest : public test::LxtaTest {
 protected:
  // Print Setup: prints go to this PDF file.
  static void print_to(rt::Robot& robot, rt::Window& frame, const std::string& pdf) {
    // Print Setup opens a "Select A Printer" dialog; answering it with a path makes later prints
    // write that PDF.
    robot.press(frame, PRINTSETUP);
    test::answer(robot, "Select A Printer", pdf);
  }
  // Waits until a print started on a thread of its own has written its file.
  static void wait_for(const std::string& pdf) {
    // The toolbar print runs on its own thread, so the test polls for the file before pressing
    // Exit.
    rt::test_waits::wait_for([&] { return std::filesystem::exists(pdf); });
  }
};

TEST_F(PrintedListsTest, TheDictionaryPrintsEveryRecordGroupedByLanguageOnNumberedPages) {
  // The year is the only part of this date that the test later checks.
  const long added = rt::DATE(5, 6, 2021);
  // At a 64-character cut, the 60 x's and "ABCD" stay and "EFGH" is the first text lost.
  const std::string long_text = std::string(60, 'x') + "ABCD" + "EFGH" + std::string(32, 'y');  // 100 characters
  std::vector<test::Record> records;
  for (const char* language : {"fra", "deu", "enu"})
    for (int i = 0; i < 40; ++i)
      records.push_back({language, "Text " + std::to_string(100 + i), std::string(language) + " " + std::to_string(i),
                         added});
  // The records are inserted fra first, so index 5 is fra "Text 105".
  records[5].replacement = long_text;  // fra, Text 105
  test::write_dictionary("dict.ldf", records);
  // Naming the dictionary in lxta.INI makes the program open it at start.
  rt::PUTINI("Setup", "Dict File", "dict.ldf", "lxta.INI");
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    print_to(robot, frame, "menu.pdf");
    robot.press(frame, PRINTDICTFILE);
    print_to(robot, frame, "toolbar.pdf");
    robot.press(frame, PRINTDICTFILEBTN);
    wait_for("toolbar.pdf");
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();

  const std::vector<std::string> pages = pdf_pages("menu.pdf");
  // The 3 × 40 = 120 records fill three pages.
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(lines_with(pages[p], "Language File Maintenance Utility: Language Dictionary Print").size(), 1u);
    // Dates show as the locale's short date (the picture is translated with the report).
    const std::vector<std::string> dated = lines_with(pages[p], "Print Date: ");
    ASSERT_EQ(dated.size(), 1u);
    // The print date's year and the count of 120 appear together on the Print Date line.
    EXPECT_NE(dated[0].find(std::to_string(rt::YEAR(rt::TODAY())) + " Entries: 120"), std::string::npos) << dated[0];
    EXPECT_EQ(lines_with(pages[p], "File: dict.ldf").size(), 1u);
    EXPECT_EQ(lines_with(pages[p], "Lookup Value Replacement Value Date Added").size(), 1u);
    EXPECT_EQ(lines_with(pages[p], "Page " + std::to_string(p + 1)).size(), 1u);
  }
  const std::vector<std::string> lines = entry_lines(pages, "Text ");
  ASSERT_EQ(lines.size(), 120u);
  // The date is the last word of the first entry line and must be the same on every line.
  const std::string date = lines[0].substr(lines[0].rfind(' ') + 1);
  EXPECT_NE(date.find("2021"), std::string::npos);
  // Lines are grouped by language in alphabetical order (deu, enu, fra), 40 per language, so enu
  // starts at 40 and fra at 80. Index 85 is therefore fra "Text 105".
  EXPECT_EQ(lines[0], "Text 100 deu 0 " + date);
  EXPECT_EQ(lines[40], "Text 100 enu 0 " + date);
  EXPECT_EQ(lines[119], "Text 139 fra 39 " + date);
  EXPECT_EQ(lines[85], "Text 105 " + long_text.substr(0, 64) + " " + date);
  // The toolbar button's print must match the menu's print page for page.
  EXPECT_EQ(pdf_pages("toolbar.pdf"), pages);
}

TEST_F(PrintedListsTest, TheLanguageFilePrintsInListOrderAndAnStrFileLoadedAtStartHasNoFileName) {
  test::write_str("app.str", {{"&Open", "", "&Ouvrir", "", ""}, {"E&xit", "", "&Quitter", "", ""},
                              {"Cancel", "", std::string(100, 'c'), "", ""}});
  // LastFile, LastType 1 and "ALWAYS" together make the program load app.str at start.
  rt::PUTINI("Setup", "LastFile", folder + "/app.str", "lxta.INI");
  rt::PUTINI("Setup", "LastType", "1", "lxta.INI");
  rt::PUTINI("Setup", "Load Last Translation", "ALWAYS", "lxta.INI");
  std::string failure;
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    // A PDF in a folder that does not exist cannot be written. The "Print Error" message it raises
    // is answered with OK, and its text is kept for the check below.
    print_to(robot, frame, "no such folder/list.pdf");
    robot.press(frame, PRINTLANGFILE);
    failure = test::answer(robot, "Print Error", "OK");
    print_to(robot, frame, "lang.pdf");
    robot.press(frame, PRINTLANGFILE);
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_NE(failure.find("no such folder/list.pdf could not be written"), std::string::npos) << failure;
  const std::vector<std::string> pages = pdf_pages("lang.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(lines_with(pages[0], "Language File Maintenance Utility: Language File Print").size(), 1u);
  EXPECT_EQ(lines_with(pages[0], "Lookup Value Replacement Value Entry Type").size(), 1u);
  // A file loaded at start prints "File:" with nothing after it.
  EXPECT_EQ(lines_with(pages[0], "File:"), std::vector<std::string>{"File:"});
  EXPECT_EQ(lines_with(pages[0], "Entries: 3").size(), 1u);
  EXPECT_EQ(lines_with(pages[0], "Page 1").size(), 1u);
  // The order here is the str file's key order: "&" sorts before "C" and "E", so &Open comes first
  // and E&xit last. Cancel's 100 c's are cut to 64.
  EXPECT_EQ(lines_with(pages[0], " String"), (std::vector<std::string>{"&Open &Ouvrir String",
                                                                       "Cancel " + std::string(64, 'c') + " String",
                                                                       "E&xit &Quitter String"}));
}

}  // namespace
}  // namespace lxta
