// The dictionary in LXEV, used through the frame: opened (and files that are no dictionary
// refused, the earlier name kept), browsed across languages and within one, filtered by its texts
// and dates, and edited in its form.
#include "lxev/dictionary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "dictionary_entries.h"
#include "lx/filter_window.h"
#include "lxev/frame.h"
#include "lxev/globals.h"
#include "program_run.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;
using namespace browse_dictionary;

// Two dates for the ADDED field, so that filter text taken from one date's formatted form can
// separate the 2019 entries from the 2020 ones.
const long day_2019 = rt::DATE(3, 14, 2019);
const long day_2020 = rt::DATE(7, 1, 2020);

// run_frame starts the frame, runs the script and then presses EXIT, so run can return the
// program's exit code for each test.
class Dictionary : public test::ProgramRun {
 protected:
  int run_frame(std::function<void(rt::Robot&, rt::Window& frame)> script) {
    return run([&](rt::Robot& robot) {
      rt::Window& frame = test::started_frame(robot);
      script(robot, frame);
      robot.press(frame, frame::EXIT);
    });
  }
  // The status bar once the frame's timer has shown the dictionary again.
  static std::string status(rt::Window& frame) {
    rt::test_waits::let_clock_run(150);
    return frame.get(rt::PROP::StatusText, frame::DictionaryZone);
  }
};

TEST_F(Dictionary, OpeningAFileThatIsNoDictionaryKeepsTheEarlierNameAndLeavesNoneAvailable) {
  test::write_dictionary(home / "good.ldf", {{"fra", "Open", "", "Ouvrir", ""}});
  std::ofstream(home / "notes.txt") << "Dear reviewer,\n";
  // The frame starts with DictFile.ldf in home as its dictionary; the failed opens below must
  // bring back this full path.
  const std::string earlier = home.string() + "\\DictFile.ldf";
  const int code = run_frame([&](rt::Robot& robot, rt::Window& frame) {
    EXPECT_EQ(status(frame), "Dictionary: DictFile.ldf");
    robot.press(frame, frame::DICTIONARYFILE);
    EXPECT_EQ(test::answer_dialog(robot, "Open Dictionary File", "notes.txt"),
              (std::vector<std::string>{"Dictionary File *.ldf", "TopSpeed *.tps", "All *.*"}));
    // The refusal of notes.txt is answered Retry, which brings the open dialog back. The missing
    // file is then answered Cancel. The codes in the two messages differ: 36 for the file that is
    // no dictionary, 2 for the missing one.
    const std::string told = test::answer(robot, "File Open Error", "Retry");
    EXPECT_TRUE(told.starts_with("An error occured opening this file||36 ")) << told;
    test::answer(robot, "Open Dictionary File", "missing.ldf");
    EXPECT_TRUE(test::answer(robot, "File Open Error", "Cancel").starts_with("An error occured opening this file||2 "));
    // After Cancel the global name is the earlier path, yet no dictionary is open: the status says
    // None and editing is disabled.
    EXPECT_EQ(G::DICTFILE.str(), earlier) << "the earlier name comes back";
    EXPECT_EQ(status(frame), "Dictionary: None");
    EXPECT_FALSE(frame.enabled(frame::DICTIONARYEDITDICTIONARY));
    // The working directory must be home again once the dialogs are done.
    EXPECT_EQ(rt::PATH(), home.string()) << "the working directory is current again";

    robot.press(frame, frame::DICTIONARYFILE);
    test::answer(robot, "Open Dictionary File", "good.ldf");
    EXPECT_EQ(status(frame), "Dictionary: good.ldf");
    EXPECT_TRUE(frame.enabled(frame::DICTIONARYEDITDICTIONARY));
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // The successful open is saved under DictFile/Path in lxev.INI, which is read after the program
  // has ended.
  EXPECT_EQ(rt::GETINI("DictFile", "Path", "", "lxev.INI"), (home / "good.ldf").string());
}

TEST_F(Dictionary, TheBrowseShowsAllLanguagesOrOneAndFiltersByTextAndDate) {
  test::write_dictionary(home / "DictFile.ldf", {{"enu", "Cancel", "", "Cancel", "", day_2019},
                                                 {"fra", "Cancel", "", "Annuler", "", day_2019},
                                                 {"fra", "Open", "", "Ouvrir", "", day_2020},
                                                 {"fra", "Save", "", "Enregistrer", "", day_2020},
                                                 {"deu", "Open", "", "Offnen", "", day_2020}});
  // The first four characters of day_2019 in the @d17 picture, used as filter text that should
  // match only the two 2019 entries.
  const std::string day_part = rt::FORMAT(static_cast<double>(day_2019), "@d17").substr(0, 4);
  // Read before the run, in key order, so the final comparison only needs the one new entry
  // inserted.
  std::vector<test::Entry> expected = test::read_dictionary(home / "DictFile.ldf");
  const int code = run_frame([&](rt::Robot& robot, rt::Window& frame) {
    robot.press(frame, frame::DICTIONARYEDITDICTIONARY);
    rt::Window& browse = test::window(robot, "BrowseDictionary");
    const auto lookups = [&] {
      std::vector<std::string> shown;
      const rt::ListView list = robot.list(browse, BROWSE_1);
      // Rows are 1-based. Each row joins the language and lookup columns, with trailing blanks
      // clipped.
      for (int row = 1; row <= list.rows(); ++row)
        shown.push_back(rt::CLIP(list.cell(row, 1) + " " + list.cell(row, 2)));
      return shown;
    };
    using Rows = std::vector<std::string>;
    // Sorted by language, then lookup text: deu, then enu, then fra.
    EXPECT_EQ(lookups(), (Rows{"deu Open", "enu Cancel", "fra Cancel", "fra Open", "fra Save"}));
    // Row 4 is fra Open, so the language tab then shows only the fra rows.
    robot.pick_row(browse, BROWSE_1, 4);
    robot.pick_tab(browse, LANGUAGETAB);
    EXPECT_EQ(lookups(), (Rows{"fra Cancel", "fra Open", "fra Save"}));
    robot.pick_tab(browse, ALLTAB);
    EXPECT_EQ(lookups().size(), 5u);

    const auto filter_by = [&](std::string_view text) {
      robot.press(browse, FILTERBTN);
      rt::Window& ask = test::window(robot, "UT:FilterWindow");
      robot.type(ask, lx::UT::filter_window::L_FILTER, text);
      robot.press(ask, lx::UT::filter_window::OKBUTTON);
    };
    filter_by(day_part);
    EXPECT_EQ(lookups(), (Rows{"enu Cancel", "fra Cancel"})) << "the day " << day_part << " of the date added";
    // The caption shows the state: "&Filter On" while a filter applies. Pressing the button again
    // clears the filter and gives "&Filter Off".
    EXPECT_EQ(browse[FILTERBTN].get(rt::PROP::Text), "&Filter On");
    robot.press(browse, FILTERBTN);
    EXPECT_EQ(lookups().size(), 5u);
    EXPECT_EQ(browse[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    filter_by("ouvr");
    EXPECT_EQ(lookups(), (Rows{"fra Open"})) << "in any letter case";
    robot.press(browse, FILTERBTN);
    filter_by("zzz");
    // A filter that matches nothing is told and not applied, so all five rows stay shown.
    EXPECT_EQ(test::answer(robot, "No Records", "OK"), "[information] No Records match: zzz");
    EXPECT_EQ(lookups().size(), 5u);
    EXPECT_EQ(browse[FILTERBTN].get(rt::PROP::Text), "&Filter Off");

    // A new entry while a filter is on: added today, its language code kept in lower case as the
    // suite's programs look it up, and shown with the filter off.
    filter_by("deu");
    // Inserting while the deu filter is on. After saving, the browse shows all six rows with the
    // filter off.
    robot.press(browse, INSERT_3);
    rt::Window& form = test::window(robot, "UpdateDictFile");
    EXPECT_EQ(form.get(rt::PROP::Text), "Adding a DictFile Record");
    EXPECT_EQ(robot.value(form, update_dict_file::DCT_ADDED), std::to_string(rt::TODAY()));
    robot.type(form, update_dict_file::DCT_LANGUAGE, "FRA");
    EXPECT_EQ(robot.value(form, update_dict_file::DCT_LANGUAGE), "fra");
    robot.type(form, update_dict_file::DCT_LOOKUP, "Close");
    robot.type(form, update_dict_file::DCT_REPLACEMENT, "Fermer");
    robot.press(form, update_dict_file::OK);
    robot.wait_closed(form);
    EXPECT_EQ(lookups().size(), 6u);
    EXPECT_EQ(browse[FILTERBTN].get(rt::PROP::Text), "&Filter Off");

    // The key refuses a second entry of a language and lookup text.
    robot.press(browse, INSERT_3);
    rt::Window& again = test::window(robot, "UpdateDictFile");
    robot.type(again, update_dict_file::DCT_LANGUAGE, "Fra");
    robot.type(again, update_dict_file::DCT_LOOKUP, "Open");
    robot.press(again, update_dict_file::OK);
    // Typed "Fra" is lowered to fra, so the key (fra, Open) clashes with a stored entry. The form
    // stays open, and Cancel closes it without adding.
    test::answer(robot, "Duplicate Key", "OK");
    robot.press(again, update_dict_file::CANCEL);
    robot.wait_closed(again);
    robot.press(browse, CLOSE);
    robot.wait_closed(browse);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // Index 3 is where (fra, Close) sorts: after deu Open, enu Cancel and fra Cancel, and before fra
  // Open.
  expected.insert(expected.begin() + 3, {"fra", "Close", "", "Fermer", "", rt::TODAY()});
  EXPECT_EQ(test::read_dictionary(home / "DictFile.ldf"), expected);
}

}  // namespace
}  // namespace lxev
