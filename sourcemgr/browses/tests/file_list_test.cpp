// The file list of a project through the robot: tagging one file (from its button, the popup
// menu or the tag column) and all of them (with and without a filter), the next and previous
// tagged file, deleting the tagged files, adding a folder's files by mask, and the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/browse_conventions.h"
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

// The caption the scripts wait on, again after the folder window hands control back in close_both.
constexpr const char* Title = "File List";
constexpr int List = 1;

// One file-list record as stored() reads it; the defaulted == lets whole maps of these be compared
// in one EXPECT_EQ.
struct StoredFile {
  std::uint8_t tag;
  std::uint8_t source;
  bool operator==(const StoredFile&) const = default;
};

class FileList : public test::SourceManagerTest {
 protected:
  // Both files are created empty under the test's PATH before the projects are added, so each test
  // starts with no file-list records; project_ is the list the browse opens, and other_ holds
  // files that must stay untouched.
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::PROJECTS = rt::PATH() + "/Projects.tps";
    G::FILELIST = rt::PATH() + "/Filelist.tps";
    rt::CREATE(PROJECTS);
    rt::CREATE(FILELIST);
    // The language file lies under src, the folder the DirectoryImport tests fill and that the
    // folder window starts on.
    project_ = test::add_project("Accounts", "src/accounts.ltf");
    other_ = test::add_project("Other", "other.ltf");
  }
  // Adds one record per pair for the given project, each marked as source code (SOURCEFILE 1),
  // with FILELIST opened and closed around the whole batch.
  static void add_files(int project, std::vector<std::pair<const char*, std::uint8_t>> names_and_tags) {
    rt::OPEN(FILELIST);
    for (const auto& [name, tag] : names_and_tags) {
      // Cleared for each record so no field of the previous one is carried into the next.
      FILELIST.clear();
      FILELIST->PROID = project;
      FILELIST->FILENAME = name;
      FILELIST->TAG = tag;
      FILELIST->SOURCEFILE = 1;
      rt::ADD(FILELIST);
    }
    rt::CLOSE(FILELIST);
  }
  // Every file of the list by name: its tag and whether it is source code.
  static std::map<std::string, StoredFile> stored(int project) {
    std::map<std::string, StoredFile> files;
    rt::OPEN(FILELIST);
    // SET then NEXT walks every record in file order until ERRORCODE turns nonzero at the end;
    // other projects' records are skipped by PROID, and a name seen twice keeps the last record
    // read.
    rt::SET(FILELIST);
    for (rt::NEXT(FILELIST); rt::ERRORCODE() == 0; rt::NEXT(FILELIST))
      if (FILELIST->PROID == project) files[FILELIST->FILENAME.str()] = {FILELIST->TAG, FILELIST->SOURCEFILE};
    rt::CLOSE(FILELIST);
    return files;
  }
  // The file list of the project, as the project browse opens it.
  int run_list(std::function<void(rt::Robot&)> script) {
    // The PROJECTS record of project_ is fetched by its KPROID key, so the buffer holds that
    // project when FileListB runs; the relation is closed once the export returns.
    return run(
        [this] {
          Relate::PROJECTS().Open();
          PROJECTS.clear();
          PROJECTS->PROID = project_;
          Access::PROJECTS().Fetch("KPROID");
          test::call("FileListB");
          Relate::PROJECTS().Close();
        },
        std::move(script));
  }
  // Matches the button's exact text, ampersand included, so a changed hot key in a caption breaks
  // the lookup.
  static int button(const rt::Window& w, const char* text) { return control_of(w, rt::CREATE::button, text); }
  // The list's Selected row, counted from 1: after Tag on row 1 the test expects 2.
  static long highlighted(const rt::Window& w) { return w[List].get_number(rt::PROP::Selected); }
  // The tag column of every row: "*" or "".
  static std::vector<std::string> tags(rt::Robot& robot, rt::Window& w) {
    std::vector<std::string> shown;
    const rt::ListView list = robot.list(w, List);
    for (int row = 1; row <= list.rows(); ++row) shown.push_back(rt::CLIP(list.cell(row, 1)));
    return shown;
  }
  // The button reads "&Filter Off" while no filter is set and "&Filter On" once one is, and
  // pressing the latter shows all rows again.
  static void filter(rt::Robot& robot, rt::Window& w, const char* text) {
    test::filter_browse(robot, w, button(w, "&Filter Off"), text);
  }

  int project_ = 0;
  int other_ = 0;
  // Each message box the scripts answer through answer_in_turn, in order, for checks after the run
  // returns.
  std::vector<Shown> shown;
};

using Tags = std::vector<std::string>;

TEST_F(FileList, OneFileIsTaggedFromItsButtonThePopupOrItsColumnAndAllFilesTogether) {
  add_files(project_, {{"a.clw", 0}, {"b.clw", 0}, {"c.tlf", 0}});
  // The other project's file is never listed, and Tag All must leave its stored tag at 0.
  add_files(other_, {{"d.clw", 0}});
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    ASSERT_EQ(tags(robot, w), (Tags{"", "", ""}));
    EXPECT_EQ(robot.list(w, List).icon(1, 1), "~BOXEMPTY.ICO");
    robot.pick_row(w, List, 1);
    robot.press(w, button(w, "&Tag"));  // the highlight moves down
    EXPECT_EQ(tags(robot, w), (Tags{"*", "", ""}));
    EXPECT_EQ(robot.list(w, List).icon(1, 1), "~BOXCHECK.ICO");
    EXPECT_EQ(highlighted(w), 2);
    robot.press(w, button(w, "&Tag"));
    robot.press(w, button(w, "&Untag"));  // row 3 is not tagged: nothing changes but the highlight
    EXPECT_EQ(tags(robot, w), (Tags{"*", "*", ""}));
    EXPECT_EQ(highlighted(w), 3);
    // A right click on row 2 opens the popup, which the robot sees as a pending modal with these
    // choices.
    robot.pick_row(w, List, 2, rt::KEY::MouseRight);
    const rt::PendingModal& menu = robot.wait_modal();
    EXPECT_EQ(menu.choices, (std::vector<std::string>{"Insert", "Change", "Delete", "Tag", "Untag", "Flip", "Tag All",
                                                      "Untag All", "Flip All", "Prev Tag", "Next Tag"}));
    robot.answer("Flip");  // from the popup the highlight stays
    EXPECT_EQ(tags(robot, w), (Tags{"*", "", ""}));
    EXPECT_EQ(highlighted(w), 2);
    robot.pick_row(w, List, 3, rt::KEY::MouseLeft, 1);  // a click in the tag column
    EXPECT_EQ(tags(robot, w), (Tags{"*", "", "*"}));
    robot.pick_row(w, List, 3, rt::KEY::MouseLeft, 2);  // elsewhere on the row: no change
    EXPECT_EQ(tags(robot, w), (Tags{"*", "", "*"}));
    // Flip All inverts each row: "*", "", "*" becomes "", "*", "".
    robot.press(w, button(w, "F&lip All"));
    EXPECT_EQ(tags(robot, w), (Tags{"", "*", ""}));
    robot.press(w, button(w, "Tag &All"));
    EXPECT_EQ(tags(robot, w), (Tags{"*", "*", "*"}));
    robot.close(w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  // Tag All is written through: every file of this project is stored with tag 1, and its source
  // flag stays 1.
  EXPECT_EQ(stored(project_), (std::map<std::string, StoredFile>{
                                  {"a.clw", {1, 1}}, {"b.clw", {1, 1}}, {"c.tlf", {1, 1}}}));
  EXPECT_EQ(stored(other_).at("d.clw").tag, 0);
}

TEST_F(FileList, TagAllAndUntagAllTakeOnlyTheFilesThatPassTheFilter) {
  add_files(project_, {{"a.clw", 1}, {"b.clw", 0}, {"bb.tlf", 1}});
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    filter(robot, w, "B.");
    ASSERT_EQ(robot.list(w, List).rows(), 2);
    robot.press(w, button(w, "Tag &All"));
    robot.press(w, button(w, "&Filter On"));
    EXPECT_EQ(tags(robot, w), (Tags{"*", "*", "*"}));
    filter(robot, w, "a.c");
    robot.press(w, button(w, "Unta&g All"));
    robot.press(w, button(w, "&Filter On"));
    EXPECT_EQ(tags(robot, w), (Tags{"", "*", "*"}));
    robot.close(w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
}

TEST_F(FileList, AListLockedElsewhereIsReportedOnceAndLeftAsItWas) {
  add_files(project_, {{"a.clw", 0}, {"b.clw", 0}});
  bool release = false;
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    // This thread opens FILELIST shared, locks it and keeps the lock until release is set; YIELD
    // lets it take the lock before Tag All is pressed.
    rt::START([&release] {
      rt::OPEN(FILELIST, rt::ReadWrite | rt::DenyNone);
      rt::LOCK(FILELIST);
      rt::wait_until([&release] { return release; }, "the test");
      rt::UNLOCK(FILELIST);
      rt::CLOSE(FILELIST);
    });
    rt::YIELD();
    robot.press(w, button(w, "Tag &All"));
    // One message answered with OK, although two rows would be tagged: shown must hold exactly one
    // entry after the run.
    test::answer_in_turn(shown, {"OK"})(robot);
    // The lock goes only after the message, so the tags read next show that Tag All left both rows
    // untagged.
    release = true;
    EXPECT_EQ(tags(robot, w), (Tags{"", ""}));
    robot.close(w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Record Update Error");
  EXPECT_EQ(stored(project_), (std::map<std::string, StoredFile>{{"a.clw", {0, 1}}, {"b.clw", {0, 1}}}));
}

TEST_F(FileList, NextAndPrevTagStopAtTheLastTaggedFileWithAMessage) {
  // Rows 1 and 4 are tagged: Next Tag from 1 stops at 4, and a second Next Tag finds none and
  // leaves 4 highlighted after one message. Prev Tag from 5 goes to 4, then to 1, with no message.
  add_files(project_, {{"a.clw", 1}, {"b.clw", 0}, {"c.clw", 0}, {"d.clw", 1}, {"e.clw", 0}});
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.pick_row(w, List, 1);
    robot.press(w, button(w, "&Next Tag"));
    EXPECT_EQ(highlighted(w), 4);
    robot.press(w, button(w, "&Next Tag"));
    test::answer_in_turn(shown, {"OK"})(robot);
    EXPECT_EQ(highlighted(w), 4);
    robot.pick_row(w, List, 5);
    robot.press(w, button(w, "&Prev Tag"));
    EXPECT_EQ(highlighted(w), 4);
    robot.press(w, button(w, "&Prev Tag"));
    EXPECT_EQ(highlighted(w), 1);
    robot.close(w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "There are no more tagged records!");
}

TEST_F(FileList, DeleteTaggedAsksFirstAndDeletesOnlyThisProjectsTaggedFiles) {
  add_files(project_, {{"a.clw", 1}, {"b.clw", 0}, {"c.clw", 1}});
  // The other project's tagged d.clw must survive the delete.
  add_files(other_, {{"d.clw", 1}});
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.press(w, button(w, "De&lete Tagged"));
    test::answer_in_turn(shown, {"No"})(robot);
    EXPECT_EQ(robot.list(w, List).rows(), 3);
    robot.press(w, button(w, "De&lete Tagged"));
    test::answer_in_turn(shown, {"Yes"})(robot);
    // Yes runs the delete in its own window, which the script waits to see closed before reading
    // the list: only the untagged b.clw is left.
    rt::Window& progress = robot.wait_window("DeleteTaggedFileList");
    robot.wait_closed(progress);
    robot.wait_window(Title);
    EXPECT_EQ(robot.list(w, List).rows(), 1);
    robot.close(w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  EXPECT_EQ(shown[0].caption, "Delete Tagged Records");
  EXPECT_EQ(shown[0].text, "[question] This procedure will delete all tagged records.  Continue?");
  EXPECT_EQ(stored(project_), (std::map<std::string, StoredFile>{{"b.clw", {0, 1}}}));
  EXPECT_EQ(stored(other_).size(), 1u);
}

// Adds the Add Files folder window to the file-list fixture: files made on disk, its list read
// with marks, and its update run.
class DirectoryImport : public FileList {
 protected:
  // Creates any missing parent folders, then writes a one-line file, so a path like src/a.clw
  // works on an empty folder.
  static void touch(const std::string& name) {
    fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name) << "x\n";
  }
  // The entries of the folder's list: "name type", and "+" after a marked one.
  static std::vector<std::string> entries(rt::Robot& robot, rt::Window& w) {
    // Each row reads "name type"; a row counts as marked when its column 1 background is anything
    // but -1, and "+" is then appended.
    std::vector<std::string> shown;
    const rt::ListView view = robot.list(w, list_of(w));
    for (int row = 1; row <= view.rows(); ++row)
      shown.push_back(rt::CLIP(view.cell(row, 1)) + " " + rt::CLIP(view.cell(row, 2)) +
                      (view.colours(row, 1).background == -1 ? "" : "+"));
    return shown;
  }
  static int list_of(const rt::Window& w) { return control_of(w, rt::CREATE::list, ""); }
  // The mask's entry is the control numbered just after its prompt.
  static int mask_of(const rt::Window& w) { return control_of(w, rt::CREATE::prompt, "&Mask:") + 1; }
  // Update File List pressed and its run left to end (one batch a second).
  static void update(rt::Robot& robot, rt::Window& w) {
    robot.press(w, button(w, "&Update File List"));
    // Advances the test clock so the run's batches finish before the list is read again.
    rt::test_waits::let_clock_run(150);
  }
  // The folder window opened from the file list.
  static rt::Window& open_folder_window(rt::Robot& robot) {
    rt::Window& list = robot.wait_window(Title);
    robot.press(list, button(list, "Add Files"));
    return robot.wait_window("Select Files to Parse");
  }
  static void close_both(rt::Robot& robot, rt::Window& w) {
    // Exit closes the folder window; then the file list, waited for again, is closed.
    robot.press(w, button(w, "Exit"));
    robot.wait_closed(w);
    robot.close(robot.wait_window(Title));
  }
};

TEST_F(DirectoryImport, TheMarkedFilesOfTheMaskAreAddedOnceWithTheirSourceTypes) {
  for (const char* name : {"src/A.CLW", "src/b.clw", "src/notes.TLF", "src/readme.me", "src/noext", "src/x.inc"})
    touch(name);
  // b.clw is already listed with tag 1; neither run may add it again or reset its tag.
  add_files(project_, {{"src/b.clw", 1}});
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = open_folder_window(robot);  // the folder of the project's language file
    EXPECT_EQ(entries(robot, w), (std::vector<std::string>{"A.CLW Source", "b.clw Source"}));
    robot.type(w, mask_of(w), " ");  // a blank mask is *.CLW
    EXPECT_EQ(entries(robot, w).size(), 2u);
    robot.type(w, mask_of(w), " *.*");
    // With *.* each file appears, sorted without regard to case; no extension, or an unknown one,
    // shows [Source], and .TLF shows TLF.
    EXPECT_EQ(entries(robot, w), (std::vector<std::string>{"A.CLW Source", "b.clw Source", "noext [Source]",
                                                           "notes.TLF TLF", "readme.me [Source]", "x.inc Source"}));
    robot.press(w, button(w, "Mark &All"));
    robot.pick_row(w, list_of(w), 5, rt::KEY::MouseLeft);  // readme.me unmarked again
    robot.pick_row(w, list_of(w), 6);
    robot.press_key(w, list_of(w), rt::KEY::Space);  // and x.inc
    EXPECT_EQ(entries(robot, w), (std::vector<std::string>{"A.CLW Source+", "b.clw Source+", "noext [Source]+",
                                                           "notes.TLF TLF+", "readme.me [Source]", "x.inc Source"}));
    update(robot, w);
    // After the update the marks are gone (no "+") while the entries stay.
    EXPECT_EQ(entries(robot, w), (std::vector<std::string>{"A.CLW Source", "b.clw Source", "noext [Source]",
                                                           "notes.TLF TLF", "readme.me [Source]", "x.inc Source"}));
    robot.press(w, button(w, "Mark &All"));
    update(robot, w);  // a second run adds what was left out, nothing twice
    close_both(robot, w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  // A.CLW, noext and notes.TLF came from the first run, and readme.me and x.inc from the second;
  // notes.TLF alone is stored as not source, and b.clw keeps tag 1.
  EXPECT_EQ(stored(project_), (std::map<std::string, StoredFile>{{"src/A.CLW", {0, 1}},
                                                                 {"src/b.clw", {1, 1}},
                                                                 {"src/noext", {0, 1}},
                                                                 {"src/notes.TLF", {0, 0}},
                                                                 {"src/readme.me", {0, 1}},
                                                                 {"src/x.inc", {0, 1}}}));
}

TEST_F(DirectoryImport, ExitDuringARunAsksAndNoEndsIt) {
  touch("src/a.clw");
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = open_folder_window(robot);
    robot.press(w, button(w, "Mark &All"));
    robot.press(w, button(w, "&Update File List"));  // the run takes its first batch a second later
    robot.press(w, button(w, "Exit"));
    // Exit while the run is pending asks Procedure Interrupted with Yes and No; after No the clock
    // runs on, the window is still open and a.clw is never stored.
    test::answer_in_turn(shown, {"No"})(robot);
    rt::test_waits::let_clock_run(150);
    EXPECT_TRUE(robot.is_open(w));
    close_both(robot, w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Procedure Interrupted");
  EXPECT_EQ(shown[0].choices, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_TRUE(stored(project_).empty());
}

TEST_F(DirectoryImport, AFileWhosePathDoesNotFitIsNamedAndNotAdded) {
  // A 60-letter folder name, so src/<folder>/long.clw runs to 73 characters.
  const std::string folder = "src/" + std::string(60, 'd');
  touch(folder + "/long.clw");
  touch("src/short.clw");
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = open_folder_window(robot);
    // The entry after the Select Path button takes the folder; the long one leads the run to
    // long.clw.
    robot.type(w, control_of(w, rt::CREATE::button, "Select Path:") + 1, folder);
    robot.press(w, button(w, "Mark &All"));
    update(robot, w);
    // The one message, File Name Too Long, names the full path of long.clw, and that file is not
    // added.
    test::answer_in_turn(shown, {"OK"})(robot);
    // Back on src, a second run stores short.clw and nothing else.
    robot.type(w, control_of(w, rt::CREATE::button, "Select Path:") + 1, "src");
    robot.press(w, button(w, "Mark &All"));
    update(robot, w);
    close_both(robot, w);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "File Name Too Long");
  EXPECT_NE(shown[0].text.find(folder + "/long.clw"), std::string::npos) << shown[0].text;
  EXPECT_EQ(stored(project_), (std::map<std::string, StoredFile>{{"src/short.clw", {0, 1}}}));
}

TEST_F(FileList, TheFormTakesTheSourceTypeFromANewFilesExtension) {
  auto script = [&](rt::Robot& robot) {
    rt::Window& list = robot.wait_window(Title);
    // Each new file is typed into field 2, shown in the required colour; the type option follows
    // the extension, 1 for app.TP, whose folder v1.2 has a dot of its own, and 0 for texts.tlf.
    for (const auto& [name, source] : {std::pair{"lib/v1.2/app.TP", "Source Code"}, {"texts.tlf", "TLF (TextFile)"}}) {
      robot.press(list, button(list, "&Add"));
      rt::Window& form = robot.wait_window("Text File");
      EXPECT_EQ(form[2].get_number(rt::PROP::Color), RequiredColour);
      robot.type(form, 2, name);
      EXPECT_EQ(robot.value(form, control_of(form, rt::CREATE::option, "File and String Type")),
                source == std::string("Source Code") ? "1" : "0");
      robot.press(form, button(form, "OK"));
      robot.wait_closed(form);
    }
    robot.close(list);
  };
  ASSERT_EQ(run_list(script), 0) << transcript.str();
  EXPECT_EQ(stored(project_), (std::map<std::string, StoredFile>{{"lib/v1.2/app.TP", {0, 1}}, {"texts.tlf", {0, 0}}}));
}

}  // namespace
}  // namespace lxsm
