// The language codes and the labels through the robot: a code typed in capitals stored in lower
// case; a label that retypes its texts and one that excludes them, then a harvest that follows
// both.
#include <gtest/gtest.h>

#include <fstream>

#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

// These are control numbers in each window, counted from the value each enum starts at. For
// example, CODES_OK is 7 and SAVE is 6.
enum CodesBrowse : int { CODES_LIST = 1, CODES_SELECT, CODES_INSERT };
enum CodesForm : int { COD_COD = 4, COD_DESCRIPTIONS = 6, CODES_OK };
enum LabelsBrowse : int { LABELS_LIST = 1, LABELS_INSERT, LABELS_CHANGE };
enum LabelsForm : int { TYPEPROMPT = 3, LAB_TYPE, EXCLUDE, SAVE };

class CodesAndLabels : public test::SourceManagerTest {
 protected:
  // Points the codes and labels files at the test folder. INSERTMESSAGE is the caption the label
  // form is later awaited by.
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::COD = rt::PATH() + "/Codes.tps";
    G::LABELS = rt::PATH() + "/Labels.tps";
    G::INSERTMESSAGE = "Adding a Label";
  }
};

TEST_F(CodesAndLabels, ACodeTypedInCapitalsIsStoredInLowerCase) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Language Codes");
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_FALSE(w.visible(CODES_SELECT));  // not called for a selection
    robot.press(w, CODES_INSERT);
    rt::Window& form = robot.wait_window("Adding a Codes Record");
    EXPECT_EQ(test::overlapping_controls(form), "");
    robot.type(form, COD_COD, "ITA");
    // The lower-casing is already visible in the field before OK is pressed.
    EXPECT_EQ(robot.shown(form, COD_COD), "ita");
    robot.type(form, COD_DESCRIPTIONS, "Italian");
    robot.press(form, CODES_OK);
    robot.wait_closed(form);
    EXPECT_EQ(rt::clip_view(robot.list(w, CODES_LIST).raw(1, 1)), "ita");
    robot.close(w);
    robot.wait_closed(w);
  };
  // A nonzero result fails the test and prints the transcript of the run.
  ASSERT_EQ(run([] { test::call("BROWSECODES"); }, script), 0) << transcript.str();
  // The browse has closed, so the file is reopened, and SET then NEXT reads its first record.
  rt::OPEN(CODES);
  rt::SET(CODES);
  rt::NEXT(CODES);
  EXPECT_EQ(CODES->CODEX, "ita");
  EXPECT_EQ(CODES->DESCRIPTIONS, "Italian");
  rt::CLOSE(CODES);
}

TEST_F(CodesAndLabels, ALabelThatRetypesAndOneThatExcludesAreFollowedByTheHarvest) {
  // A type_row of 0 leaves the type at its default, String. Excluding must disable both the type
  // and its prompt.
  auto add_label = [](rt::Robot& robot, rt::Window& w, const char* label, int type_row, bool exclude) {
    robot.press(w, LABELS_INSERT);
    rt::Window& form = robot.wait_window("Adding a Label");
    EXPECT_EQ(test::overlapping_controls(form), "");
    EXPECT_EQ(robot.value(form, LAB_TYPE), "String");
    // The label text goes into control 2, which has no name among the enums.
    robot.type(form, 2, label);
    if (type_row) robot.pick_row(form, LAB_TYPE, type_row);
    if (exclude) {
      robot.press(form, EXCLUDE);
      EXPECT_FALSE(form.enabled(LAB_TYPE));
      EXPECT_FALSE(form.enabled(TYPEPROMPT));
    }
    robot.press(form, SAVE);
    robot.wait_closed(form);
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Browse the Labels File");
    EXPECT_EQ(test::overlapping_controls(w), "");
    add_label(robot, w, "MyTip", 4, false);  // ToolTip
    add_label(robot, w, "MESSAGE", 0, true);
    EXPECT_EQ(robot.list(w, LABELS_LIST).rows(), 2);
    robot.close(w);
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([] { test::call("BrowseLabels"); }, script), 0) << transcript.str();

  // Three calls: MyTip retyped, MESSAGE excluded, and MSG untouched by either new label.
  std::ofstream("source.clw") << "  MyTip('Tip text')\n  MESSAGE('Excluded text')\n  MSG('Shown')\n";
  G::SOU = rt::PATH() + "/source.clw";
  G::LANGFILE = rt::PATH() + "/lang.ltf";
  // ISBATCH is on only for the import and is cleared after it.
  G::ISBATCH = 1;
  // The import procedure is found by its export name among the loaded libraries. A null result
  // stops the test before the call.
  auto* import = test::libraries().procedure<void(std::uint8_t)>("PRO:ImportSource");
  ASSERT_NE(import, nullptr);
  ASSERT_EQ(run([import] { import(1); }), 0) << transcript.str();
  G::ISBATCH = 0;
  std::map<std::string, std::string> harvested;
  rt::OPEN(LANGFILE);
  // SET then NEXT reads the first record, and the loop ends at the first nonzero ERRORCODE. Each
  // entry maps its lookup text to its entry type.
  for (rt::SET(LANGFILE), rt::NEXT(LANGFILE); rt::ERRORCODE() == 0; rt::NEXT(LANGFILE))
    harvested[LANGFILE->LOOKUP.str()] = LANGFILE->ENTRYTYPE.str();
  rt::CLOSE(LANGFILE);
  // The excluded label's text must never reach the language file.
  EXPECT_EQ(harvested.count("Excluded text"), 0u);
  EXPECT_EQ(harvested["Tip text"], "ToolTip");
  EXPECT_EQ(harvested["Shown"], "Message");  // a built-in label the file leaves alone
}

}  // namespace
}  // namespace lxsm
