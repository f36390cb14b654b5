// The language-file browse through the robot: icons by entry type, the list narrowed by type and
// to untranslated entries, an entry changed and one added in the form, and Picture entries
// translated for the locale of the stored settings or of the settings window.
#include <gtest/gtest.h>

#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

constexpr const char* Title = "Browse the Language Translation File";
enum Browse : int {
  RADIO_ALL = 2, RADIO_PICTURE, RADIO_STRING, RADIO_TEXT = 6, L_EMPTY = 14, LIST = 18, PICBUTTON, INSERT, CHANGE,
  CLOSE = 23
};
enum Form : int { LTF_LOOKUP = 5, LTF_LUHOTKEY = 7, LTF_REPLACEMENT = 9, RADIO_FORM_STRING = 13, OK = 24 };

struct Entry {
  const char* lookup;
  const char* hot_key;
  const char* type;
  const char* replacement;
};
// In key order (lookup text, case counts).
constexpr Entry entries[] = {{"@D2", "", "Picture", ""},       {"@n10.2", "", "PICTURE", ""},
                             {"Hello world", "", "String", "Hallo Welt"}, {"Open", "O", "Text", "Oeffnen"},
                             {"STRINGY", "", "STRING", ""},     {"Save", "S", "Text", ""},
                             {"Title", "", "WinTitle", "Titel"}};

class BrowseLTF : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::LANGFILE = "lang.ltf";
    rt::CREATE(LANGFILE);
    rt::OPEN(LANGFILE);
    for (const Entry& e : entries) {
      LANGFILE.clear();
      LANGFILE->LOOKUP = e.lookup;
      LANGFILE->LUHOTKEY = e.hot_key;
      LANGFILE->ENTRYTYPE = e.type;
      LANGFILE->REPLACEMENT = e.replacement;
      rt::ADD(LANGFILE);
    }
    rt::CLOSE(LANGFILE);
    G::LANGFILE = "";
  }
  int browse(std::function<void(rt::Robot&)> script) {
    return run(
        [] {
          PROJECTS->RESOURCEFILENAME = "lang.ltf";
          test::call("BrowseLTF");
        },
        std::move(script));
  }
  // The stored entry of a lookup text.
  static lx::LangFileRecord stored(std::string_view lookup) {
    G::LANGFILE = "lang.ltf";
    rt::OPEN(LANGFILE);
    lx::LangFileRecord found;
    for (rt::SET(LANGFILE), rt::NEXT(LANGFILE); rt::ERRORCODE() == 0; rt::NEXT(LANGFILE))
      if (LANGFILE->LOOKUP == lookup) found = LANGFILE.record();
    rt::CLOSE(LANGFILE);
    return found;
  }
  static std::vector<std::string> lookups(rt::Robot& robot, rt::Window& w) {
    std::vector<std::string> shown;
    const rt::ListView list = robot.list(w, LIST);
    for (int row = 1; row <= list.rows(); ++row) shown.push_back(std::string(rt::clip_view(list.raw(row, 1))));
    return shown;
  }
  using Lookups = std::vector<std::string>;
};

TEST_F(BrowseLTF, TheListIsNarrowedByEntryTypeAndToUntranslatedEntries) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    ASSERT_EQ(lookups(robot, w).size(), 7u);
    EXPECT_EQ(test::overlapping_controls(w), "");
    const rt::ListView list = robot.list(w, LIST);
    EXPECT_EQ(list.icon(1, 1), "~PIC.ICO");
    EXPECT_EQ(list.icon(2, 1), "");  // "PICTURE": no type of that exact name
    EXPECT_EQ(list.icon(4, 1), "~TEXT.ICO");
    EXPECT_EQ(list.icon(5, 1), "");
    robot.press(w, RADIO_STRING);
    EXPECT_EQ(lookups(robot, w), Lookups({"Hello world"}));
    EXPECT_EQ(robot.list(w, LIST).header(1), "Strings");
    robot.press(w, RADIO_ALL);
    robot.press(w, L_EMPTY);
    EXPECT_EQ(lookups(robot, w), Lookups({"@D2", "@n10.2", "STRINGY", "Save"}));
    EXPECT_EQ(robot.list(w, LIST).header(1), "All Source Strings");
    robot.press(w, RADIO_TEXT);
    EXPECT_EQ(lookups(robot, w), Lookups({"Save"}));
    robot.press(w, CLOSE);
    robot.wait_closed(w);
  };
  ASSERT_EQ(browse(script), 0) << transcript.str();
}

TEST_F(BrowseLTF, AnEntryIsChangedAndOneAddedInTheForm) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.pick_row(w, LIST, 4);  // Open
    robot.press(w, CHANGE);
    rt::Window& form = robot.wait_window("Changing a KQCON Record");
    EXPECT_EQ(test::overlapping_controls(form), "");
    EXPECT_TRUE(form.visible(LTF_LUHOTKEY));
    robot.press(form, RADIO_FORM_STRING);
    EXPECT_FALSE(form.visible(LTF_LUHOTKEY));
    EXPECT_EQ(robot.value(form, LTF_LUHOTKEY), "O");  // hidden, not cleared
    robot.type(form, LTF_REPLACEMENT, "Oeffnen!");
    robot.press(form, OK);
    robot.wait_closed(form);
    robot.press(w, INSERT);
    rt::Window& added = robot.wait_window("Adding a KQCON Record");
    EXPECT_FALSE(added.visible(LTF_LUHOTKEY));
    robot.type(added, LTF_LOOKUP, "Zoom");
    robot.press(added, OK);
    robot.wait_closed(added);
    EXPECT_EQ(lookups(robot, w).size(), 8u);
    robot.press(w, CLOSE);
    robot.wait_closed(w);
  };
  ASSERT_EQ(browse(script), 0) << transcript.str();
  const lx::LangFileRecord changed = stored("Open");
  EXPECT_EQ(changed.REPLACEMENT, "Oeffnen!");
  EXPECT_EQ(changed.ENTRYTYPE, "String");
  EXPECT_EQ(changed.LUHOTKEY, "O");
  EXPECT_EQ(stored("Zoom").ENTRYTYPE, "String");
}

TEST_F(BrowseLTF, PicturesAreTranslatedWithTheStoredSettingsOrThoseChosen) {
  rt::PUTINI("LXSM", "Setup", "TRUE", "LXSM.INI");
  rt::PUTINI("LXSM", "Primary  (Hex)", "0407", "LXSM.INI");
  rt::PUTINI("LXSM", "Currency (Hex)", "0407", "LXSM.INI");
  rt::PUTINI("LXSM", "Flags", "0", "LXSM.INI");
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.pick_row(w, LIST, 4);  // Open, a Text entry
    EXPECT_FALSE(w.enabled(PICBUTTON));
    robot.pick_row(w, LIST, 2);  // "PICTURE" in other letter case
    ASSERT_TRUE(w.enabled(PICBUTTON));
    robot.press(w, PICBUTTON);
    EXPECT_EQ(rt::clip_view(robot.list(w, LIST).raw(2, 3)), "@N10.`2");  // shown at once
    rt::PUTINI("LXSM", "Setup", "", "LXSM.INI");
    robot.pick_row(w, LIST, 1);
    robot.press(w, PICBUTTON);
    rt::Window& settings = robot.wait_window("Translate Pictures");  // no file asked: the browse's is open
    robot.press(settings, 13 + 1);  // "&4 Digit Year" (after "&2 Digit Year", the group's first box)
    robot.press(settings, 23);      // &OK
    robot.wait_modal();
    robot.answer("OK");
    robot.wait_closed(settings);
    robot.press(w, CLOSE);
    robot.wait_closed(w);
  };
  ASSERT_EQ(browse(script), 0) << transcript.str();
  EXPECT_EQ(stored("@n10.2").REPLACEMENT, "@N10.`2");
  EXPECT_EQ(stored("@D2").REPLACEMENT, "@D6.");
}

// Another language file chosen in the settings window takes the place of the browse's: the
// highlighted row's position names an entry of the file shown before, so nothing is written into
// the other file's entry at that position.
TEST_F(BrowseLTF, PicturesAfterAnotherFileWasChosenLeaveThatFilesEntriesAlone) {
  G::LANGFILE = "other.ltf";
  rt::CREATE(LANGFILE);
  rt::OPEN(LANGFILE);
  LANGFILE.clear();
  LANGFILE->LOOKUP = "Alpha";
  LANGFILE->ENTRYTYPE = "String";
  LANGFILE->REPLACEMENT = "Alfa";
  rt::ADD(LANGFILE);
  rt::CLOSE(LANGFILE);
  G::LANGFILE = "";
  std::vector<test::Shown> shown;
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.pick_row(w, LIST, 1);  // @D2
    robot.press(w, PICBUTTON);
    rt::Window& settings = robot.wait_window("Translate Pictures");
    robot.press(settings, 3);  // "..." beside the language file
    test::answer_in_turn(shown, {"other.ltf", "other.ltf"})(robot);
    robot.press(settings, 23);  // &OK
    test::answer_in_turn(shown, {"OK"})(robot);
    robot.wait_closed(settings);
    robot.press(w, CLOSE);
    robot.wait_closed(w);
  };
  ASSERT_EQ(browse(script), 0) << transcript.str();
  G::LANGFILE = "other.ltf";
  rt::OPEN(LANGFILE);
  rt::SET(LANGFILE);
  rt::NEXT(LANGFILE);
  EXPECT_EQ(LANGFILE->REPLACEMENT, "Alfa");
  rt::CLOSE(LANGFILE);
  G::LANGFILE = "";
  EXPECT_EQ(stored("@D2").REPLACEMENT, "");
}

}  // namespace
}  // namespace lxsm
