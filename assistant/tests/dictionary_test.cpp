// The dictionary in LXTA, used through the frame: a new dictionary (and one that would replace a
// file), an existing one assigned, files that are no dictionary for it refused, and the browse of
// one language code with its filter, sort and record form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "dictionary_records.h"
#include "lx/filter_window.h"
#include "lxta/dictionary_browse.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/setup.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/text.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using test::Record;
using namespace frame;

// Two distinct day numbers. The filter test picks out the records that carry the later one.
const long day_2019 = rt::DATE(3, 14, 2019);
const long day_2020 = rt::DATE(7, 1, 2020);

// Five records under three language codes, given out of key order, so a file read back must come
// out sorted to match. Three are under fra, and two of those carry the later day.
const std::vector<Record> two_languages = {
    {"enu", "Cancel", "Cancel", day_2019}, {"fra", "Cancel", "Annuler", day_2019},
    {"fra", "Open", "Ouvrir", day_2020},   {"fra", "Save", "Enregistrer", day_2020},
    {"deu", "Open", "Offnen", day_2020}};

// Records as the dictionary's key orders them: language, then lookup text.
std::vector<Record> in_key_order(std::vector<Record> records) {
  // std::tie compares the language first and the lookup only on a tie, so "deu Open" comes before
  // "enu Cancel", which comes before "fra Cancel".
  std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return std::tie(a.language, a.lookup) < std::tie(b.language, b.lookup);
  });
  return records;
}

// Runs LXTA through the robot, with the INI entries it reads at start set beforehand.
class DictionaryTest : public test::LxtaTest {
 protected:
  // The dictionary the program assigns at its start, and the language code it edits.
  void start_with(const std::string& dictionary, const std::string& language = "enu") {
    // Written before run_lxta starts the program, so its start-up reads these values and assigns
    // the dictionary and language code from them.
    rt::PUTINI("Setup", "Dict File", dictionary, "lxta.INI");
    rt::PUTINI("Setup", "sLanguage", language, "lxta.INI");
  }
  // The frame's status-bar zone that names the assigned dictionary, or says that none is assigned.
  static std::string dict_zone(rt::Window& frame) { return frame.get(rt::PROP::StatusText, DictFileZone); }
  static std::vector<std::string> column(rt::Robot& robot, rt::Window& w, int list, int col) {
    const rt::ListView view = robot.list(w, list);
    std::vector<std::string> cells;
    // List rows count from 1, and each cell is clipped before it is compared.
    for (int row = 1; row <= view.rows(); ++row) cells.push_back(rt::CLIP(view.cell(row, col)));
    return cells;
  }
};

TEST_F(DictionaryTest, ANewDictionaryIsCreatedAndAssignedAndAnExistingFileIsReplacedOnlyWhenAllowed) {
  test::write_dictionary("full.ldf", two_languages);
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    EXPECT_EQ(dict_zone(frame), "No Dictionary Assigned");
    robot.press(frame, NEWDICT);
    test::answer(robot, "Dictionary Files", "new.ldf");
    // The zone shows the file name in capitals, while the INI keeps it as it was typed.
    EXPECT_EQ(dict_zone(frame), "NEW.LDF");
    EXPECT_TRUE(frame.enabled(EDITDICT));

    // The second way to make a new dictionary, this time naming a file that exists. Answering No
    // must leave both the assignment and the file's five records untouched.
    robot.press(frame, NEWDICTFILEBTN);
    test::answer(robot, "Dictionary Files", "full.ldf");
    const std::string asked = test::answer(robot, "New Dictionary File", "No");
    EXPECT_NE(asked.find("full.ldf already exists"), std::string::npos) << asked;
    EXPECT_EQ(dict_zone(frame), "NEW.LDF");
    EXPECT_EQ(test::read_dictionary("full.ldf"), in_key_order(two_languages));

    // Answering Yes this time replaces full.ldf with an empty dictionary, which is checked after
    // the run.
    robot.press(frame, NEWDICT);
    test::answer(robot, "Dictionary Files", "full.ldf");
    test::answer(robot, "New Dictionary File", "Yes");
    EXPECT_EQ(dict_zone(frame), "FULL.LDF");
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_TRUE(test::read_dictionary("full.ldf").empty());
  EXPECT_TRUE(test::read_dictionary("new.ldf").empty());
  EXPECT_EQ(rt::GETINI("Setup", "Dict File", "", "lxta.INI"), "full.ldf");
}

TEST_F(DictionaryTest, FilesThatAreNoDictionaryAreRefusedAndTheEarlierDictionaryStays) {
  test::write_dictionary("good.ldf", two_languages);
  test::write_dictionary("second.ldf", {});
  // The same records written under an owner that is not the suite's, so opening the file is
  // refused with Access denied.
  test::write_dictionary("locked.ldf", two_languages, "not ours");
  test::write_typ("lang.typ", {{"Open", "", "Ouvrir", "", "String"}});
  std::ofstream("notes.txt") << "Dear reviewer,\n";
  start_with("good.ldf");
  struct Case {
    const char* file;
    const char* told;
  };
  // One file for each way an assignment can fail: a dictionary under another owner, a language
  // file, a plain text file and a name with no file behind it.
  const Case cases[] = {{"locked.ldf", "Access denied."},
                        {"lang.typ", "is not a Dictionary file."},
                        {"notes.txt", "is not a Dictionary file."},
                        {"missing.ldf", "File not found."}};
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    EXPECT_EQ(dict_zone(frame), "GOOD.LDF");
    // After each refusal, the dictionary assigned at start must stay assigned and open.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      robot.press(frame, ASSIGNDICT);
      test::answer(robot, "Select Dictionary File", c.file);
      const std::string told = test::answer(robot, "Dictionary Open Error", "OK");
      EXPECT_NE(told.find(c.told), std::string::npos) << told;
      EXPECT_EQ(dict_zone(frame), "GOOD.LDF");
      EXPECT_EQ(G::DICTFILE.str(), "good.ldf");
      EXPECT_EQ(G::DictFileOpen, 1);
    }
    // The frame's button is a second way to assign a dictionary, and a valid empty one is taken.
    robot.press(frame, SELECTDICTFILEBTN);
    test::answer(robot, "Select Dictionary File", "second.ldf");
    EXPECT_EQ(dict_zone(frame), "SECOND.LDF");
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(rt::GETINI("Setup", "Dict File", "", "lxta.INI"), "second.ldf");
}

TEST_F(DictionaryTest, ADictionaryNamedInThePreferencesIsTakenOrLeftUnassignedNeverMadeEmpty) {
  test::write_dictionary("good.ldf", two_languages);
  test::write_dictionary("second.ldf", {});
  start_with("good.ldf");
  const auto name_in_preferences = [](rt::Robot& robot, rt::Window& frame, const std::string& name) {
    robot.press(frame, FILEPREFERENCES);
    rt::Window& prefs = test::window(robot, "UT:Setup");
    // The fourth row of Setup's list is picked before the dictionary-file field is typed into.
    robot.pick_row(prefs, setup::LIST, 4);
    robot.type(prefs, setup::L_DICTFILE, name);
    robot.press(prefs, setup::OKBUTTON);
    robot.wait_closed(prefs);
  };
  // The frame takes the new name after its next event (its clock's every second).
  const auto zone_becomes = [](rt::Window& frame, const std::string& text) {
    // The zone's text is returned either way, so that a timeout shows up as a mismatch in the
    // EXPECT and not as a bare false.
    rt::test_waits::wait_for([&] { return dict_zone(frame) == text; }, 300);
    return dict_zone(frame);
  };
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    name_in_preferences(robot, frame, "second.ldf");
    EXPECT_EQ(zone_becomes(frame, "SECOND.LDF"), "SECOND.LDF");
    name_in_preferences(robot, frame, "missing.ldf");
    // A name with no file behind it leaves the program without a dictionary, and the edit command
    // is disabled.
    EXPECT_EQ(zone_becomes(frame, "No Dictionary Assigned"), "No Dictionary Assigned");
    EXPECT_EQ(G::DictFileOpen, 0);
    EXPECT_FALSE(frame.enabled(EDITDICT));
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // The missing file is left unassigned rather than created empty.
  EXPECT_FALSE(std::filesystem::exists("missing.ldf"));
}

TEST_F(DictionaryTest, TheBrowseShowsOneLanguageFiltersAndSortsByAnyColumn) {
  using namespace edit_dict_file;
  test::write_dictionary("dict.ldf", two_languages);
  start_with("dict.ldf", "fra");
  std::string no_match;
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    robot.press(frame, EDITDICT);
    rt::Window& browse = test::window(robot, "EditDictFile");
    EXPECT_EQ(browse.get(rt::PROP::Text), "Browse the Dictionary File Language Code: fra");
    // Only the three fra records are listed, by lookup text in column 1.
    EXPECT_EQ(column(robot, browse, BROWSE_1, 1), (std::vector<std::string>{"Cancel", "Open", "Save"}));

    robot.press(browse, FILTERBTN);
    rt::Window& filter = test::window(robot, "UT:FilterWindow");
    // The text 2020 keeps Open and Save, the two fra records with the later day, so the filter
    // matches the added column's text.
    robot.type(filter, lx::UT::filter_window::L_FILTER, "2020");
    robot.press(filter, lx::UT::filter_window::OKBUTTON);
    EXPECT_EQ(column(robot, browse, BROWSE_1, 1), (std::vector<std::string>{"Open", "Save"}));
    EXPECT_EQ(browse[FILTERBTN].get(rt::PROP::Text), "&Filter On");
    // A second press on the filter button switches the filter off, and all three rows come back.
    robot.press(browse, FILTERBTN);
    EXPECT_EQ(column(robot, browse, BROWSE_1, 1).size(), 3u);

    robot.press(browse, FILTERBTN);
    rt::Window& again = test::window(robot, "UT:FilterWindow");
    // Offnen is only a deu translation, so nothing under fra matches. The browse reports that,
    // switches the filter off and keeps all three rows.
    robot.type(again, lx::UT::filter_window::L_FILTER, "Offnen");  // a German translation
    robot.press(again, lx::UT::filter_window::OKBUTTON);
    no_match = test::answer(robot, "No Records", "OK");
    EXPECT_EQ(browse[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    EXPECT_EQ(column(robot, browse, BROWSE_1, 1).size(), 3u);

    // A click on the replacement column's header sorts by it, a second one the other way.
    for (const auto& expected : {std::vector<std::string>{"Annuler", "Enregistrer", "Ouvrir"},
                                 std::vector<std::string>{"Ouvrir", "Enregistrer", "Annuler"}}) {
      // Row 0 with field 3 stands for a click on the replacement column's header.
      browse[BROWSE_1].set(rt::PROP::MouseDownRow, 0);
      browse[BROWSE_1].set(rt::PROP::MouseDownField, 3);
      robot.press_key(browse, BROWSE_1, rt::KEY::MouseLeft);
      EXPECT_EQ(column(robot, browse, BROWSE_1, 3), expected);
    }
    robot.press(browse, CLOSE);
    robot.wait_closed(browse);
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_NE(no_match.find("No Records match: Offnen"), std::string::npos) << no_match;
  // The sort left by the second click is kept in the INI as column 3 with D, the reversed order
  // seen above.
  EXPECT_EQ(rt::GETINI("EditDictFile", "?Browse:1 Sort", "", "lxta.INI"), "3 D");
}

TEST_F(DictionaryTest, RecordsAreChangedInsertedAndDeletedInTheForm) {
  using namespace edit_dict_file;
  namespace form = update_dict_file;
  test::write_dictionary("dict.ldf", two_languages);
  // Given in capitals, while the records are stored under fra. The form below shows the code in
  // lower case.
  start_with("dict.ldf", "FRA");  // the records are found and added under the code in lower case
  const int code = run_lxta([&](rt::Robot& robot) {
    robot.press(test::started_frame(robot), EDITDICTFILEBTN);
    rt::Window& browse = test::window(robot, "EditDictFile");
    // Row 2 in lookup order (Cancel, Open, Save) is Open, and a double click opens the change form
    // on it.
    robot.pick_row(browse, BROWSE_1, 2, rt::KEY::MouseLeft2);  // Open
    rt::Window& change = test::window(robot, "UpdateDictFile");
    EXPECT_EQ(change.get(rt::PROP::Text), "Record will be CHANGED");
    robot.type(change, form::DCT_REPLACEMENT, "Ouvrir le fichier");
    robot.press(change, form::OK);
    robot.wait_closed(change);

    robot.press(browse, INSERT_2);
    rt::Window& insert = test::window(robot, "UpdateDictFile");
    // The insert form starts with the browse's language code filled in.
    EXPECT_EQ(robot.value(insert, form::DCT_LANGUAGE), "fra");
    robot.type(insert, form::DCT_LANGUAGE, "FRA");  // typed in capitals, stored in lower case
    EXPECT_EQ(robot.value(insert, form::DCT_LANGUAGE), "fra");
    robot.type(insert, form::DCT_LOOKUP, "Close");
    robot.type(insert, form::DCT_REPLACEMENT, "Fermer");
    robot.press(insert, form::OK);
    robot.wait_closed(insert);
    EXPECT_EQ(column(robot, browse, BROWSE_1, 1), (std::vector<std::string>{"Cancel", "Close", "Open", "Save"}));

    // Close was inserted before Open, so Save is now row 4.
    robot.pick_row(browse, BROWSE_1, 4);  // Save
    robot.press(browse, DELETE_2);
    robot.answer("Yes");
    EXPECT_EQ(column(robot, browse, BROWSE_1, 1), (std::vector<std::string>{"Cancel", "Close", "Open"}));
    robot.press(browse, CLOSE);
    robot.wait_closed(browse);
    robot.press(test::window(robot, "StartUp"), EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  std::vector<Record> expected = two_languages;
  // Index 2 is the fra Open record, and index 3, the fra Save record, is the one deleted.
  expected[2].replacement = "Ouvrir le fichier";
  expected.erase(expected.begin() + 3);
  // The inserted record carries the day of the run as its added value.
  expected.push_back({"fra", "Close", "Fermer", rt::TODAY()});
  EXPECT_EQ(test::read_dictionary("dict.ldf"), in_key_order(expected));
}

}  // namespace
}  // namespace lxta
