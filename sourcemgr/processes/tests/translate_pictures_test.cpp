// The picture translation of a language file: the settings asked for, then every Picture entry
// (any letter case of the type) given its picture translated for German as its replacement,
// other entries left as they were; cancelled settings change nothing.
#include <gtest/gtest.h>

#include <map>

#include "damaged_file.h"
#include "lx/locale_record.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/list_control.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

enum Settings : int { LOCALE = 5, CURRENCY = 7, SYMBOL = 9, OK = 23, EXIT };

struct Entry {
  const char* lookup;
  const char* type;
};
constexpr Entry entries[] = {{"@D2", "Picture"},   {"@D17", "Picture"},  {"@T3", "Picture"},  {"@N10.2", "Picture"},
                             {"@N$10.2", "Picture"}, {"@S20", "Picture"}, {"Amount", "Picture"}, {"@d2", "PICTURE"},
                             {"@D2", "PICTURES"},  {"Hello", "String"}};

class TranslatePictures : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::LANGFILE = rt::PATH() + "/lang.ltf";
    G::LANGFILEISOPEN = 0;
    rt::CREATE(LANGFILE);
    rt::OPEN(LANGFILE);
    for (const Entry& e : entries) {
      LANGFILE.clear();
      LANGFILE->LOOKUP = e.lookup;
      LANGFILE->ENTRYTYPE = e.type;
      LANGFILE->REPLACEMENT = "old";
      rt::ADD(LANGFILE);
    }
    rt::CLOSE(LANGFILE);
  }
  // The replacements by lookup text and type.
  static std::map<std::string, std::string> replacements() {
    std::map<std::string, std::string> found;
    rt::OPEN(LANGFILE);
    for (rt::SET(LANGFILE), rt::NEXT(LANGFILE); rt::ERRORCODE() == 0; rt::NEXT(LANGFILE))
      found[LANGFILE->LOOKUP.str() + " " + LANGFILE->ENTRYTYPE.str()] = LANGFILE->REPLACEMENT.str();
    rt::CLOSE(LANGFILE);
    return found;
  }
  static int row_of(rt::Robot& robot, rt::Window& w, int list, std::string_view lcid) {
    const rt::ListView view = robot.list(w, list);
    for (int row = 1; row <= view.rows(); ++row)
      if (view.raw(row, 2) == lcid) return row;
    return 0;
  }
  // The settings confirmed for a locale and its currency; `refused` answers No to the question
  // about values the code page cannot hold, which must come next; `later` answers the boxes shown
  // after the settings window closed.
  int translate(bool confirm, std::string_view lcid = "0407", bool refused = false,
                std::vector<std::string> later = {}) {
    auto script = [&](rt::Robot& robot) {
      robot.wait_modal();  // the language file
      robot.answer(rt::PATH() + "/lang.ltf");
      rt::Window& w = robot.wait_window("Translate Pictures");
      EXPECT_EQ(test::overlapping_controls(w), "");
      if (!confirm) {
        robot.press(w, EXIT);
        return;
      }
      robot.pick_row(w, LOCALE, row_of(robot, w, LOCALE, lcid));
      robot.pick_row(w, CURRENCY, row_of(robot, w, CURRENCY, lcid));
      robot.type(w, SYMBOL, "$");
      robot.press(w, OK);
      robot.wait_modal();  // the settings confirmed
      robot.answer("OK");
      if (refused) {
        EXPECT_EQ(robot.wait_modal().caption, "Code Page");
        robot.answer("No");
      }
      robot.wait_closed(w);
      for (const std::string& answer : later) {
        robot.wait_modal();
        robot.answer(answer);
      }
    };
    return run(
        [] {
          PRO::TranslatePictures();
          rt::CLOSE(LANGFILE);
        },
        script);
  }
};

TEST_F(TranslatePictures, EveryPictureEntryGetsItsPictureTranslated) {
  ASSERT_EQ(translate(true), 0) << transcript.str();
  lx::LXPICCT german;
  german.INIT(1031, 0, 1031, "$");
  const std::map<std::string, std::string> expected{
      {"@D2 Picture", "@D6."},
      {"@D17 Picture", "@D17"},  // no country convention
      {"@T3 Picture", "@T1"},
      {"@N10.2 Picture", "@N10.`2"},
      {"@N$10.2 Picture", german.TRANSLATEPICTURE("@N$10.2", 0, true)},  // the source currency
      {"@S20 Picture", "@S20"},
      {"Amount Picture", "@Amount"},  // no picture: its text with an "@"
      {"@d2 PICTURE", "@D6."},
      {"@D2 PICTURES", "old"},
      {"Hello String", "old"}};
  EXPECT_EQ(replacements(), expected);
  EXPECT_NE(expected.at("@N$10.2 Picture"), "@N10.`2");
}

// Russian in code page 1252: its texts cannot be held, and the user who will not have them blank
// has nothing translated.
TEST_F(TranslatePictures, ALocaleTheCodePageCannotHoldIsTranslatedOnlyWhenTheUserAgrees) {
  ASSERT_EQ(translate(true, "0419", true), 0) << transcript.str();
  for (const auto& [entry, replacement] : replacements()) EXPECT_EQ(replacement, "old") << entry;
}

// A file whose records cannot be counted (a damaged page) is told as one that cannot be read, not
// as one without records, and nothing is written.
TEST_F(TranslatePictures, AFileWhoseCountFailsIsToldAsSuch) {
  lx::test::damage_page("lang.ltf", lx::test::DamagedPage::Records, -5000);
  const std::string before = test::file_text("lang.ltf");
  ASSERT_EQ(translate(true, "0407", false, {"OK"}), 0) << transcript.str();
  EXPECT_NE(transcript.str().find("caption=\"File Read Error\""), std::string::npos) << transcript.str();
  EXPECT_EQ(transcript.str().find("No Records"), std::string::npos) << transcript.str();
  EXPECT_EQ(test::file_text("lang.ltf"), before);
}

TEST_F(TranslatePictures, CancelledSettingsChangeNothing) {
  ASSERT_EQ(translate(false), 0) << transcript.str();
  for (const auto& [entry, replacement] : replacements()) EXPECT_EQ(replacement, "old") << entry;
}

}  // namespace
}  // namespace lxsm
