// The project browse through the robot: a project made in its form, its folder of sources added
// to its file list and harvested into its language file from the browse; the merge posted to the
// main program; the language-file browse on a thread of its own seeing the highlighted project;
// the filter; the rebuild of a language file; the flag the browse keeps while it is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/constants.h"
#include "lx/record_translation_files.h"
#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "program_waits.h"
#include "rt/accept.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;
using test::control_of;
using test::Shown;

constexpr const char* Title = "Browse Projects";
// The browse list's control number; rows are picked and read in it.
constexpr int List = 1;

class ProjectBrowse : public test::SourceManagerTest {
 protected:
  // Points the project, file-list, label and code files at the test's PATH and the language file
  // extension at ltf; with EXTRACTHOTKEYS 1 the harvest stores "&Save" and "&Print" as Save and
  // Print, as the first test expects.
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::PROJECTS = rt::PATH() + "/Projects.tps";
    G::FILELIST = rt::PATH() + "/Filelist.tps";
    G::LABELS = rt::PATH() + "/Labels.tps";
    G::COD = rt::PATH() + "/Codes.tps";
    G::LTFEXT = "ltf";
    G::EXTRACTHOTKEYS = 1;
  }
  // Clears the language-file name and open flag before the base TearDown, so no test hands a
  // language file on to the next.
  void TearDown() override {
    G::LANGFILE = "";
    G::LANGFILEISOPEN = 0;
    SourceManagerTest::TearDown();
  }
  // Primes and inserts a PROJECTS record; the PROID read after Insert is the id the insert gave,
  // which the merge test compares with the event's field.
  static int add_project(const char* name, const char* language_file) {
    Relate::PROJECTS().Open();
    Access::PROJECTS().PrimeRecord();
    PROJECTS->PROJECT = name;
    PROJECTS->RESOURCEFILENAME = language_file;
    Access::PROJECTS().Insert();
    const int id = PROJECTS->PROID;
    Relate::PROJECTS().Close();
    return id;
  }
  // Writes each lookup as a String entry with empty hot keys and replacement; ASSERT_TRUE in this
  // void helper returns from the helper only, so the test goes on after a failed commit.
  static void write_language_file(const char* name, std::vector<const char*> lookups) {
    lx::LangFileWriter file(name);
    for (const char* lookup : lookups)
      file.add({.lookup = lookup,
                .lookup_hot_key = {},
                .replacement = {},
                .replacement_hot_key = {},
                .entry_type = "String"});
    ASSERT_TRUE(file.commit());
  }
  // Every entry in file order as "lookup/type", the form the expectations use.
  static std::vector<std::string> lookups_of(const char* name) {
    std::vector<std::string> found;
    lx::LangFileReader file(name);
    while (auto entry = file.next()) found.push_back(entry->lookup.str() + "/" + entry->entry_type.str());
    return found;
  }
  static int button(const rt::Window& w, const char* text) { return control_of(w, rt::CREATE::button, text); }
  static int item(const rt::Window& w, const char* text) { return control_of(w, rt::CREATE::item, text); }
  // One row's name and language file, clipped and joined by a space.
  static std::string shown_row(rt::Robot& robot, rt::Window& w, int row) {
    const rt::ListView list = robot.list(w, List);
    return rt::CLIP(list.cell(row, 1)) + " " + rt::CLIP(list.cell(row, 2));
  }
  int run_browse(std::function<void(rt::Robot&)> script) {
    // ProB is called directly on the program side, with no frame around it.
    return run([] { test::call("ProB"); }, std::move(script));
  }
  // The message boxes answered through answer_in_turn, in order.
  std::vector<Shown> shown;
};

TEST_F(ProjectBrowse, AProjectIsMadeItsFolderAddedAndItsSourcesHarvestedFromTheBrowse) {
  fs::create_directories("app");
  std::ofstream("app/main.clw") << "Main WINDOW('Customer &List')\n       BUTTON('&Save')\n     END\n";
  // The mask *.?L? takes main.clw and texts.tlf but not other.txt, so the file list ends with two
  // rows; the Tip line gives no entry.
  std::ofstream("app/texts.tlf") << "Text=&Print\nTip=not a type\n";
  std::ofstream("app/other.txt") << "not listed\n";
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.press(w, button(w, "&Add"));
    rt::Window& form = robot.wait_window("Project Name and Processing");
    robot.type(form, control_of(form, rt::CREATE::prompt, "&Project:") + 1, "Customers");
    robot.type(form, control_of(form, rt::CREATE::prompt, "Language File (LTF):") + 1, "app/customers.ltf");
    robot.press(form, button(form, "&OK"));
    robot.wait_closed(form);
    EXPECT_EQ(shown_row(robot, w, 1), "Customers app/customers.ltf");
    robot.press(w, item(w, "Browse &Text File List"));
    rt::Window& files = robot.wait_window("File List");
    robot.press(files, button(files, "Add Files"));
    rt::Window& folder = robot.wait_window("Select Files to Parse");
    robot.type(folder, control_of(folder, rt::CREATE::prompt, "&Mask:") + 1, "*.?L?");
    robot.press(folder, button(folder, "Mark &All"));
    robot.press(folder, button(folder, "&Update File List"));
    rt::test_waits::let_clock_run(150);
    robot.press(folder, button(folder, "Exit"));
    robot.wait_closed(folder);
    EXPECT_EQ(robot.list(files, 1).rows(), 2);
    robot.close(files);
    robot.wait_closed(files);
    robot.press(w, item(w, "&Create Language File"));
    rt::Window& confirm = robot.wait_window("Project Name and Processing");
    robot.press(confirm, button(confirm, "&OK"));
    robot.wait_closed(confirm);
    robot.close(robot.wait_window(Title));  // once the harvest has given the browse back
  };
  ASSERT_EQ(run_browse(script), 0) << transcript.str();
  // The button's and the Text line's ampersands are stripped while the window title keeps its own,
  // in the order the files were read.
  EXPECT_EQ(lookups_of("app/customers.ltf"),
            (std::vector<std::string>{"Customer &List/WinTitle", "Save/Text", "Print/Text"}));
}

TEST_F(ProjectBrowse, TheMergeButtonPostsTheHighlightedProjectToTheMainProgram) {
  add_project("Alpha", "a.ltf");
  const int beta = add_project("Beta", "b.ltf");
  int merged = 0;
  int windows_open = 0;
  // Stands in for the main program: ProB is started on its own thread, a frame is opened, and
  // ACCEPT loops until the merge event arrives.
  auto program = [&] {
    rt::START([] { test::call("ProB"); });
    rt::Window frame("Frame", rt::CREATE::application);
    rt::OPEN(frame);
    while (rt::ACCEPT()) {
      if (rt::event() != MergeEvent) continue;
      // FIELD carries the merged project's id; the windows are counted before each other window's
      // thread is told to close and the frame closes itself, ending the loop.
      merged = rt::FIELD();
      windows_open = static_cast<int>(rt::open_windows().size());
      for (rt::Window* w : rt::open_windows())
        if (w != &frame) rt::POST(rt::EVENT::CloseWindow, 0, w->thread());
      rt::POST(rt::EVENT::CloseWindow);
    }
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // Row 2 is Beta, whose id the event must carry.
    robot.pick_row(w, List, 2);
    robot.press(w, button(w, "SH+F3 Merge"));
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_EQ(merged, beta);
  EXPECT_EQ(windows_open, 2);  // the frame and the browse, nothing else
}

TEST_F(ProjectBrowse, TheLanguageFileBrowseOnItsOwnThreadShowsTheHighlightedProject) {
  write_language_file("alpha.ltf", {"Alpha text"});
  write_language_file("beta.ltf", {"Beta one", "Beta two"});
  add_project("Alpha", "alpha.ltf");
  add_project("Beta", "beta.ltf");
  int browse_thread = 0;
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // Row 2 is Beta, so the language-file browse must list beta.ltf's two entries.
    robot.pick_row(w, List, 2);
    robot.press(w, item(w, "&Browse Language File"));
    rt::Window& entries = robot.wait_window("Browse the Language Translation File");
    browse_thread = entries.thread();
    EXPECT_NE(browse_thread, w.thread());
    const rt::ListView list = robot.list(entries, control_of(entries, rt::CREATE::list, ""));
    ASSERT_EQ(list.rows(), 2);
    EXPECT_EQ(rt::CLIP(list.cell(1, 1)), "Beta one");
    robot.close(w);  // the project browse closes first; its procedure waits for the other
    // Waits until the project browse's window is gone or closed, then checks that the
    // language-file browse on the other thread is still open.
    ASSERT_TRUE(rt::test_waits::wait_for([&] { return !rt::window_exists(&w) || !w.is_open(); }));
    EXPECT_TRUE(robot.is_open(entries));
    robot.close(entries);
  };
  ASSERT_EQ(run_browse(script), 0) << transcript.str();
  EXPECT_NE(browse_thread, 0);
}

// A language file chosen in a project's form serves the form only: the language-file browse
// opened afterwards on the same thread shows the highlighted project's file, not that one.
TEST_F(ProjectBrowse, AFileChosenInTheFormIsNotShownForAnotherProject) {
  write_language_file("alpha.ltf", {"Alpha text"});
  write_language_file("other.ltf", {"Other text"});
  add_project("Alpha", "alpha.ltf");
  add_project("Beta", "beta.ltf");
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // The file picked in Beta's form is dropped by Cancel; View on Alpha must then show
    // alpha.ltf's single entry, and the open flag must be 0 after the run.
    robot.pick_row(w, List, 2);
    robot.press(w, button(w, "&Edit"));
    rt::Window& form = robot.wait_window("Project Name and Processing");
    robot.press(form, button(form, "&Select Existing File"));
    test::answer_in_turn(shown, {"other.ltf"})(robot);
    robot.press(form, button(form, "Cancel"));
    robot.wait_closed(form);
    robot.pick_row(w, List, 1);
    robot.press(w, button(w, "SH+F4 View"));
    rt::Window& entries = robot.wait_window("Browse the Language Translation File");
    const rt::ListView list = robot.list(entries, control_of(entries, rt::CREATE::list, ""));
    ASSERT_EQ(list.rows(), 1);
    EXPECT_EQ(rt::CLIP(list.cell(1, 1)), "Alpha text");
    robot.close(entries);
    robot.wait_closed(entries);
    robot.close(w);
  };
  ASSERT_EQ(run_browse(script), 0) << transcript.str();
  EXPECT_EQ(G::LANGFILEISOPEN, 0);
}

TEST_F(ProjectBrowse, AFilterThatMatchesNothingIsNamedAndTurnedOff) {
  add_project("Alpha", "alpha.ltf");
  add_project("Beta", "beta.ltf");
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // PROISUSED is 1 while the browse is open and 0 after it ends.
    EXPECT_EQ(G::PROISUSED, 1);
    // ETA.L matches only beta.ltf, though its letter case differs, leaving one row.
    test::filter_browse(robot, w, button(w, "&Filter Off"), "ETA.L");
    EXPECT_EQ(robot.list(w, List).rows(), 1);
    robot.press(w, button(w, "&Filter On"));
    // zzz matches nothing: one No Records message naming the text, and the filter is turned off so
    // both rows show again.
    test::filter_browse(robot, w, button(w, "&Filter Off"), "zzz");
    test::answer_in_turn(shown, {"OK"})(robot);
    EXPECT_EQ(robot.list(w, List).rows(), 2);
    robot.close(w);
  };
  ASSERT_EQ(run_browse(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "No Records");
  EXPECT_EQ(shown[0].text, "No Records match: zzz");
  EXPECT_EQ(G::PROISUSED, 0);
}

TEST_F(ProjectBrowse, TheRebuildPassesOverAMissingLanguageFileRebuildsAnExistingOneAndReportsADamagedOne) {
  write_language_file("there.ltf", {"One", "Two"});
  std::ofstream("damaged.ltf") << "not a language file\n";
  add_project("Damaged", "damaged.ltf");
  add_project("Missing", "missing.ltf");
  add_project("There", "there.ltf");
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // Rows 1 to 3 are Damaged, Missing and There; only the damaged file raises a message, answered
    // right after its rebuild.
    for (int row : {1, 2, 3}) {
      robot.pick_row(w, List, row);
      robot.press(w, item(w, "&Rebuild Highlight Language File"));
      if (row == 1) test::answer_in_turn(shown, {"OK"})(robot);
    }
    robot.close(w);
  };
  ASSERT_EQ(run_browse(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "File Open Error");
  // The missing file was passed over, not created, and there.ltf keeps both entries in order.
  EXPECT_FALSE(fs::exists("missing.ltf"));
  EXPECT_EQ(lookups_of("there.ltf"), (std::vector<std::string>{"One/String", "Two/String"}));
}

}  // namespace
}  // namespace lxsm
