// The dictionary browse and form through the robot: the dictionary's languages added to the
// codes, the list following the language typed or chosen (an unknown code asks for one), and an
// entry added with its language chosen in the language codes.
#include <gtest/gtest.h>

#include <optional>

#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/date_time.h"
#include "rt/list_control.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

enum Browse : int { L_LANGUAGE = 2, LOOKUP, FILTERBTN, LIST, INSERT };
enum Form : int { DCT_LANGUAGE = 4, FORM_LOOKUP, DCT_LOOKUP = 7, DCT_REPLACEMENT = 11, OK = 16 };
enum Codes : int { CODES_LIST = 1, CODES_SELECT, CODES_EXIT = 6 };

class BrowseDictFile : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::COD = rt::PATH() + "/Codes.tps";
    G::DCT = rt::PATH() + "/Dict.ldf";
    rt::CREATE(CODES);
    rt::OPEN(CODES);
    CODES.clear();
    CODES->CODEX = "deu";
    CODES->DESCRIPTIONS = "German";
    rt::ADD(CODES);
    rt::CLOSE(CODES);
    rt::CREATE(DICTFILE);
    rt::OPEN(DICTFILE);
    for (const auto& [language, lookup] : {std::pair{"deu", "Open"}, {"deu", "Save"}, {"fra", "Open"}}) {
      DICTFILE.clear();
      DICTFILE->LANGUAGE = language;
      DICTFILE->LOOKUP = lookup;
      DICTFILE->REPLACEMENT = std::string(lookup) + "-" + language;
      rt::ADD(DICTFILE);
    }
    rt::CLOSE(DICTFILE);
  }
  static int rows(rt::Robot& robot, rt::Window& w) { return robot.list(w, LIST).rows(); }
  // The stored entry of a language and lookup text; none when there is none.
  static std::optional<lx::DictFileRecord> stored(const char* language, const char* lookup) {
    rt::OPEN(DICTFILE);
    DICTFILE.clear();
    DICTFILE->LANGUAGE = language;
    DICTFILE->LOOKUP = lookup;
    rt::GET(DICTFILE, DICTFILE.key("LOOKUPKEY"));
    std::optional<lx::DictFileRecord> found;
    if (rt::ERRORCODE() == 0) found = DICTFILE.record();
    rt::CLOSE(DICTFILE);
    return found;
  }
  static std::string codes() {
    std::string all;
    rt::OPEN(CODES);
    for (rt::SET(CODES.key("KCODE")), rt::NEXT(CODES); rt::ERRORCODE() == 0; rt::NEXT(CODES))
      all += CODES->CODEX.str() + "=" + CODES->DESCRIPTIONS.str() + ";";
    rt::CLOSE(CODES);
    return all;
  }
};

TEST_F(BrowseDictFile, TheListFollowsTheLanguageTypedOrChosen) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Browse the DictFile File");
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_EQ(robot.value(w, L_LANGUAGE), "deu");  // the first code
    EXPECT_EQ(rows(robot, w), 2);
    robot.type(w, L_LANGUAGE, "fra");  // known now: no question
    EXPECT_EQ(rows(robot, w), 1);
    robot.type(w, L_LANGUAGE, "DEU");
    EXPECT_EQ(rows(robot, w), 2);
    robot.type(w, L_LANGUAGE, "xyz");
    rt::Window& choose = robot.wait_window("Browse the Codes File");
    robot.pick_row(choose, CODES_LIST, 2);  // fra
    robot.press(choose, CODES_SELECT);
    robot.wait_closed(choose);
    EXPECT_EQ(robot.value(w, L_LANGUAGE), "fra");
    EXPECT_EQ(rows(robot, w), 1);
    robot.close(w);
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([] { test::call("BrowseDictFile"); }, script), 0) << transcript.str();
  EXPECT_EQ(codes(), "deu=German;fra=(From Dictionary);");
}

TEST_F(BrowseDictFile, AnEntryIsAddedUnderTheLanguageChosenInTheCodes) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Browse the DictFile File");
    robot.press(w, INSERT);
    rt::Window& form = robot.wait_window("Adding a DictFile Record");
    EXPECT_EQ(test::overlapping_controls(form), "");
    EXPECT_EQ(form[DCT_LANGUAGE].get_number(rt::PROP::Color), 0x8080FF);
    robot.press(form, FORM_LOOKUP);
    rt::Window& codes = robot.wait_window("Language Codes");
    robot.press(codes, CODES_EXIT);  // cancelled: the language stays
    robot.wait_closed(codes);
    EXPECT_EQ(robot.value(form, DCT_LANGUAGE), "deu");
    robot.press(form, FORM_LOOKUP);
    rt::Window& again = robot.wait_window("Language Codes");
    robot.pick_row(again, CODES_LIST, 2);
    robot.press(again, CODES_SELECT);
    robot.wait_closed(again);
    EXPECT_EQ(robot.value(form, DCT_LANGUAGE), "fra");
    robot.type(form, DCT_LOOKUP, "Yes");
    robot.type(form, DCT_REPLACEMENT, "Oui");
    robot.press(form, OK);
    robot.wait_closed(form);
    robot.type(w, L_LANGUAGE, "fra");
    EXPECT_EQ(rows(robot, w), 2);
    robot.close(w);
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([] { test::call("BrowseDictFile"); }, script), 0) << transcript.str();
  const auto entry = stored("fra", "Yes");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->REPLACEMENT, "Oui");
  const std::int32_t added = entry->ADDED;
  EXPECT_EQ(added, rt::TODAY());
}

// The codes are kept in lower case, and the list shows a language by its code in lower case: an
// entry whose code was typed in capitals is stored under it in lower case, or no list would show it.
TEST_F(BrowseDictFile, ALanguageTypedInCapitalsIsStoredInLowerCase) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Browse the DictFile File");
    robot.press(w, INSERT);
    rt::Window& form = robot.wait_window("Adding a DictFile Record");
    robot.type(form, DCT_LANGUAGE, "DEU");
    robot.type(form, DCT_LOOKUP, "Close");
    robot.type(form, DCT_REPLACEMENT, "Schliessen");
    robot.press(form, OK);
    robot.wait_closed(form);
    EXPECT_EQ(rows(robot, w), 3);
    robot.close(w);
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([] { test::call("BrowseDictFile"); }, script), 0) << transcript.str();
  const auto entry = stored("deu", "Close");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->LANGUAGE, "deu");
}

}  // namespace
}  // namespace lxsm
