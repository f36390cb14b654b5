// A browse over a record file and its form, used through the robot.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fw/browse_class.h"
#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/ini_class.h"
#include "fw/list_kit.h"
#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/ini.h"
#include "rt/robot.h"
#include "language_program.h"
#include "rt/thread.h"

namespace fw {
namespace {

using test::LanguageRecord;
using test::BrowseWindow;
using test::Program;

// Each test removes the sample files first, so its records are the only ones present.
class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override { test::remove_sample_files(); }
  const rt::VirtualClock clock_;
  std::ostringstream transcript;
};

// Returns column col of rows 1 through rows(), in display order. A list with no rows gives an
// empty vector.
std::vector<std::string> column(rt::Robot& robot, rt::Window& w, int list, int col) {
  std::vector<std::string> cells;
  const rt::ListView view = robot.list(w, list);
  for (int row = 1; row <= view.rows(); ++row) cells.push_back(view.cell(row, col));
  return cells;
}

using Names = std::vector<std::string>;

TEST_F(BrowseTest, SortTabsRangeLocatorsFilterAndUpdatesThroughTheForm) {
  Program p;
  BrowseWindow bw;
  auto program = [&] {
    p.relate.Open();
    // esp is in group B. The range on p.group leaves it out, as the script's first check shows
    // four codes.
    p.add("A", "fra", "French");
    p.add("A", "enu", "English");
    p.add("B", "esp", "Spanish");
    p.add("A", "ita", "Italian");
    p.add("A", "deu", "German");

    // The filter button sets the filter text; the browse's filter hook turns it into "KQ Filter".
    struct Filtered : BrowseClass {
      std::string filter_text;
      // Upper-cases both the filter text and each name, then keeps names that contain the text.
      // "an" keeps GERMAN and ITALIAN but not ENGLISH or FRENCH. An empty text passes an empty
      // std::function, and the second filter press then expects all four rows. The base
      // ApplyFilter runs last.
      void ApplyFilter() override {
        const std::string wanted = rt::UPPER(filter_text);
        SetFilter<LanguageRecord>(wanted.empty() ? std::function<bool(const LanguageRecord&)>()
                                                 : [wanted](const LanguageRecord& r) {
                                                     return rt::INSTRING(wanted, rt::UPPER(r.NAME.str())) > 0;
                                                   },
                                  "KQ Filter");
        BrowseClass::ApplyFilter();
      }
      // A hidden tag field marks one language, as a tagging browse marks its tagged rows.
      void SetQueueRecord(BrowseRow& row) override { row.fields.push_back(row.fields[0] == "fra" ? "*" : ""); }
    };
    class Manager : public WindowManager {
     public:
      BrowseWindow* bw = nullptr;
      Filtered* browse = nullptr;
      // Close posts CloseWindow. Filter toggles the text between "an" and empty, then calls
      // ResetQueue so the list is rebuilt with the new filter. Both cases still fall through to
      // the base handler.
      int TakeAccepted() override {
        if (rt::FIELD() == bw->close) rt::POST(rt::EVENT::CloseWindow);
        if (rt::FIELD() == bw->filter) {
          browse->filter_text = browse->filter_text.empty() ? "an" : "";
          browse->ResetQueue();
        }
        return WindowManager::TakeAccepted();
      }
    } manager;
    Filtered browse;
    StepLocatorClass step;
    IncrementalLocatorClass incremental;
    manager.bw = &bw;
    manager.browse = &browse;
    manager.Win = &bw.w;
    manager.Init();
    manager.AddItem(p.errors);
    // Called after manager.Init. Each sort order is followed by its own range and locator, and the
    // numbers returned feed AddSortTab.
    browse.Init(bw.list, p.access, manager);
    const int by_code = browse.AddSortOrder("KGRPCODE");
    browse.AddRange("GRP", [&] { return RangeValue(p.group.str()); });
    step.Init("CODE");
    browse.AddLocator(step);
    const int by_name = browse.AddSortOrder("KGRPNAME");
    browse.AddRange("GRP", [&] { return RangeValue(p.group.str()); });
    incremental.Init("NAME");
    browse.AddLocator(incremental);
    browse.AddSortTab(bw.by_code, by_code);
    browse.AddSortTab(bw.by_name, by_name);
    browse.AddField("CODE");
    browse.AddField("NAME");
    browse.InsertControl = bw.insert;
    browse.ChangeControl = bw.change;
    browse.DeleteControl = bw.remove;
    // Procedure 1, set on the manager below, runs update_language. That makes the insert, change
    // and delete buttons open the form.
    browse.AskProcedure = 1;
    manager.SetProcedure(1, [&] { p.update_language(); });
    manager.AddItem(browse);
    // Ask returns when the window closes. Kill follows, and the relation is closed only after it.
    manager.Open();
    manager.Ask();
    manager.Kill();
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    EXPECT_EQ(column(robot, w, bw.list, 1), (Names{"deu", "enu", "fra", "ita"}));
    EXPECT_EQ(w[bw.list].source()->field(3, 3), "*");  // a hidden field the row hook added
    // The step locator moves to the first code starting with f: fra on row 3.
    robot.press_key(w, bw.list, key_of_char('f'));
    EXPECT_EQ(w[bw.list].get_number(rt::PROP::Selected), 3);

    robot.pick_tab(w, bw.by_name);
    EXPECT_EQ(column(robot, w, bw.list, 2), (Names{"English", "French", "German", "Italian"}));
    // The incremental locator builds "Ge" from the two keys. German is row 3 in name order
    // (English, French, German, Italian).
    robot.press_key(w, bw.list, key_of_char('G'));
    robot.press_key(w, bw.list, key_of_char('e'));
    EXPECT_EQ(w[bw.list].get_number(rt::PROP::Selected), 3);

    robot.press(w, bw.filter);
    EXPECT_EQ(column(robot, w, bw.list, 2), (Names{"German", "Italian"}));
    robot.press(w, bw.filter);
    EXPECT_EQ(robot.list(w, bw.list).rows(), 4);

    // Insert: a required field, a duplicate key, then a record that goes in.
    robot.press(w, bw.insert);
    rt::Window& form = robot.wait_window("UpdateLanguage");
    // Saving with an empty code gives the Required Field message, which names Code.
    robot.press(form, 5);
    EXPECT_EQ(robot.wait_modal().caption, "Required Field");
    EXPECT_NE(robot.wait_modal().text.find("Code"), std::string::npos);
    robot.answer("OK");
    // Upper-case ENU clashes with the existing enu, so the code key compares without case.
    robot.type(form, 2, "ENU");
    robot.type(form, 4, "Dup");
    robot.press(form, 5);
    EXPECT_EQ(robot.wait_modal().caption, "Duplicate Key");
    EXPECT_NE(robot.wait_modal().text.find("Languages"), std::string::npos);
    robot.answer("OK");
    robot.type(form, 2, "nld");
    robot.type(form, 4, "Dutch");
    robot.press(form, 5);
    robot.wait_closed(form);
    // Dutch sorts first by name and the new record is highlighted, so the selection is row 1.
    EXPECT_EQ(column(robot, w, bw.list, 2), (Names{"Dutch", "English", "French", "German", "Italian"}));
    EXPECT_EQ(w[bw.list].get_number(rt::PROP::Selected), 1);

    // Change the highlighted record; the history key brings back the name last saved.
    robot.pick_row(w, bw.list, 2);
    robot.press(w, bw.change);
    rt::Window& change = robot.wait_window("UpdateLanguage");
    EXPECT_EQ(robot.value(change, 4), "English");
    robot.type(change, 4, "Anglais");
    robot.press_key(change, 4, HistoryKey);
    EXPECT_EQ(robot.value(change, 4), "Dutch");
    robot.type(change, 4, "Anglais");
    robot.press(change, 5);
    robot.wait_closed(change);
    EXPECT_EQ(column(robot, w, bw.list, 2), (Names{"Anglais", "Dutch", "French", "German", "Italian"}));

    // Delete asks first.
    robot.pick_row(w, bw.list, 2);
    robot.press(w, bw.remove);
    EXPECT_EQ(robot.wait_modal().caption, "Confirm Delete");
    robot.answer("No");
    EXPECT_EQ(robot.list(w, bw.list).rows(), 5);
    robot.press(w, bw.remove);
    robot.answer("Yes");
    EXPECT_EQ(column(robot, w, bw.list, 2), (Names{"Anglais", "French", "German", "Italian"}));
    robot.press(w, bw.close);
    robot.wait_closed(w);
  };
  EXPECT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
}

// A browse of group A by code, with the list kit; its settings and the
// window's position in kit.INI, under the procedure's section.
void run_kit_browse(Program& p) {
  BrowseWindow bw;
  WindowManager manager;
  BrowseClass browse;
  ListKit kit;
  INIClass ini;
  // The list kit and the window position share kit.INI under the BrowseLanguages section.
  ini.Init("kit.INI");
  manager.Win = &bw.w;
  manager.Init();
  browse.Init(bw.list, p.access, manager);
  browse.AddSortOrder("KGRPCODE");
  browse.AddRange("GRP", [&] { return RangeValue(p.group.str()); });
  browse.AddField("CODE");
  browse.AddField("NAME");
  kit.Init(browse, ini, "BrowseLanguages");
  manager.AddItem(browse);
  manager.AddItem(kit);
  // Fetch comes before Open, so the window opens with the saved settings. Update comes after Ask
  // and Kill, so it records what the user left.
  ini.Fetch("BrowseLanguages", bw.w);
  manager.Open();
  manager.Ask();
  manager.Kill();
  ini.Update("BrowseLanguages", bw.w);
}

TEST_F(BrowseTest, HeaderClicksSortWithinTheRangeAndTheListComesBackAfterARestart) {
  Program p;
  const std::string wider = "40L(2)|M~Code~@s3@120L(2)|M~Name~@s20@";
  auto program = [&] {
    p.relate.Open();
    p.add("A", "fra", "French");
    // Naming enu Zulu makes name order (French, German, Zulu) differ from code order (deu, enu,
    // fra).
    p.add("A", "enu", "Zulu");
    p.add("B", "esp", "Spanish");
    p.add("A", "deu", "German");
    run_kit_browse(p);
    run_kit_browse(p);
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    const int list = 4;
    rt::Window& w = robot.wait_window("BrowseLanguages");
    const auto click_header = [&](int col) {
      // Row 0 with a field number stands for a header click on that column. The first click sorts
      // ascending and the second descending.
      w[list].set(rt::PROP::MouseDownRow, 0);
      w[list].set(rt::PROP::MouseDownField, col);
      robot.press_key(w, list, rt::KEY::MouseLeft);
    };
    EXPECT_EQ(column(robot, w, list, 1), (Names{"deu", "enu", "fra"}));
    click_header(2);
    EXPECT_EQ(column(robot, w, list, 2), (Names{"French", "German", "Zulu"}));
    click_header(2);
    EXPECT_EQ(column(robot, w, list, 2), (Names{"Zulu", "German", "French"}));
    // The user widens the columns and moves the window, then closes it.
    w[list].set(rt::PROP::Format, wider);
    w.set(rt::PROP::Xpos, 77);
    robot.close(w);  // the window after it may take its place in memory: no wait_closed

    rt::Window& again = robot.wait_window("BrowseLanguages");
    // The second run of run_kit_browse restores the widened format, the position and the
    // descending name sort that the first run saved.
    EXPECT_EQ(again[list].get(rt::PROP::Format), wider);
    EXPECT_EQ(again.get_number(rt::PROP::Xpos), 77);
    EXPECT_EQ(column(robot, again, list, 2), (Names{"Zulu", "German", "French"}));
    // Alt+R brings the list back to code order.
    robot.press_key(again, 0, rt::KEY::AltR);
    EXPECT_EQ(column(robot, again, list, 1), (Names{"deu", "enu", "fra"}));
    robot.close(again);
    robot.wait_closed(again);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
}

// The process's ANSI code page for one test.
struct CodePageForTest {
  // Sets the code page on construction. The destructor always sets 1252, whatever the page was
  // before.
  explicit CodePageForTest(int code_page) { rt::set_ansi_code_page(code_page); }
  ~CodePageForTest() { rt::set_ansi_code_page(1252); }
};

TEST_F(BrowseTest, TheListExportsAsShownAndADamagedSavedFormatIsIgnored) {
  const CodePageForTest central_european(1250);
  Program p;
  // A saved format cut off mid-column. The browse ignores it and shows the default format checked
  // in the script.
  rt::PUTINI("BrowseLanguages", "?List", "40L(2|M~Co", "kit.INI");
  auto program = [&] {
    p.relate.Open();
    // The comma and quotes in the name exercise CSV quoting and HTML escaping.
    p.add("A", "fra", "French, \"Standard\"");
    run_kit_browse(p);
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    EXPECT_EQ(w[4].get(rt::PROP::Format), "20L(2)|M~Code~@s3@80L(2)|M~Name~@s20@");
    // Alt+F11 exports CSV and Alt+F12 exports HTML; each asks for a file name.
    robot.press_key(w, 0, rt::KEY::AltF11);
    robot.answer("export-" + rt::ansi_char(U'é') + ".csv");  // the dialog gives ANSI names
    robot.press_key(w, 0, rt::KEY::AltF12);
    robot.answer("export.html");
    robot.close(w);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  // The file is opened under the name as written in this source, so the ANSI name given to the
  // dialog must have become this name.
  std::ifstream csv("export-é.csv", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(csv), std::istreambuf_iterator<char>()};
  // Header row first, then records, each ending in CRLF. The field with a comma is quoted and its
  // inner quotes are doubled.
  EXPECT_EQ(text, "Code,Name\r\nfra,\"French, \"\"Standard\"\"\"\r\n");
  std::ifstream html("export.html");
  const std::string page{std::istreambuf_iterator<char>(html), std::istreambuf_iterator<char>()};
  EXPECT_NE(page.find("<th>Code</th><th>Name</th>"), std::string::npos);
  EXPECT_NE(page.find("<td>French, &quot;Standard&quot;</td>"), std::string::npos);
  EXPECT_NE(page.find("<meta charset=\"windows-1250\">"), std::string::npos);  // the texts' code page
}

TEST_F(BrowseTest, ASavedSortColumnNoNumberHoldsIsIgnored) {
  Program p;
  // 1e300 is too large for any integer column number. The browse ignores the saved sort and stays
  // in code order.
  rt::PUTINI("BrowseLanguages", "?List Sort", "1e300 D", "kit.INI");
  auto program = [&] {
    p.relate.Open();
    p.add("A", "fra", "French");
    p.add("A", "deu", "German");
    run_kit_browse(p);
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    EXPECT_EQ(column(robot, w, 4, 1), (Names{"deu", "fra"}));
    robot.close(w);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
}

TEST_F(BrowseTest, AnExportThatCannotBeWrittenLeavesTheEarlierFileAsItWas) {
  Program p;
  std::ofstream("export.csv", std::ios::binary) << "earlier export\r\n";
  // The export's new file cannot be written: meanwhile the process may write no file beyond
  // one byte.
  rlimit earlier_limit{};
  // Saves the current limits. limit_file_size changes only the soft limit and keeps the hard limit
  // as it was.
  getrlimit(RLIMIT_FSIZE, &earlier_limit);
  const auto limit_file_size = [&](rlim_t bytes) {
    rlimit limit = earlier_limit;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  // SIGXFSZ ends the process by default. Ignoring it makes a write past the limit fail instead.
  // The earlier handler is restored after the run.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  auto program = [&] {
    p.relate.Open();
    p.add("A", "fra", "French");
    run_kit_browse(p);
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    // The one-byte limit covers only the export. It is lifted before Close, so the settings can
    // still be written on close.
    limit_file_size(1);
    robot.press_key(w, 0, rt::KEY::AltF11);
    robot.answer("export.csv");
    robot.answer("OK");  // the list could not be written
    limit_file_size(earlier_limit.rlim_cur);
    robot.close(w);
  };
  const int code = rt::run_with_robot(program, script, transcript);
  std::signal(SIGXFSZ, handler);
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_NE(transcript.str().find("could not be written"), std::string::npos) << transcript.str();
  std::ifstream csv("export.csv", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(csv), std::istreambuf_iterator<char>()};
  // The failed export must leave the earlier file's content untouched.
  EXPECT_EQ(text, "earlier export\r\n");
}

TEST(ListKitText, CsvQuotesOnlyWhatNeedsItAndHtmlEscapes) {
  // A space alone needs no quotes, but a comma or a quote does, and inner quotes are doubled. HTML
  // escaping covers <, &, " and >.
  EXPECT_EQ(csv_line({"a", "b c", "x,y", "say \"hi\""}), "a,b c,\"x,y\",\"say \"\"hi\"\"\"");
  EXPECT_EQ(html_escape("<a & \"b\">"), "&lt;a &amp; &quot;b&quot;&gt;");
}

}  // namespace
}  // namespace fw
