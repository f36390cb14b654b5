// The converters where a run goes wrong or is cut short: Cancel in the middle of a run, a target
// that cannot be written, a source that cannot be read whole, a translation without a target, and
// two merges at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "conversion_files.h"
#include "damaged_file.h"
#include "lx/record_translation_files.h"
#include "lx/trn_group_file.h"
#include "lxsm_test.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "program_waits.h"
#include "rt/accept.h"
#include "rt/thread.h"
#include "trn_columns.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;

// Each test sets by hand the globals a converter reads, runs one choice with no wizard in front of
// it, and checks the boxes gathered in `shown` and the files left behind.
class ConverterFaults : public test::SourceManagerTest {
 protected:
  // A TYP file of `count` entries.
  static void make_typ(const std::string& name, int count) {
    // With count 3 the file holds "Text 0"/"Texte 0" to "Text 2"/"Texte 2", all of type String, so
    // each lookup is distinct.
    lx::LangFileWriter writer(name);
    for (int i = 0; i < count; ++i) {
      lx::TranslationEntry entry;
      entry.lookup = "Text " + std::to_string(i);
      entry.replacement = "Texte " + std::to_string(i);
      entry.entry_type = "String";
      writer.add(entry);
    }
    ASSERT_TRUE(writer.commit());
  }
  // `answers` go to the boxes in the order they appear, and `shown` records each box. Waiting for
  // the conversions before `run` returns lets the checks read finished files.
  int run_choice(int choice, std::vector<std::string> answers) {
    return run(
        [choice] {
          PRO::Exec(choice);
          PRO::wait_for_conversions();
        },
        test::answer_in_turn(shown, std::move(answers)));
  }
  std::vector<test::Shown> shown;
};

// The progress window: its percentage and its Cancel, in the order they are declared.
constexpr int percent_text = 3;
// Both indexes follow the order in which the progress window declares its controls, so a control
// declared before them would shift them.
constexpr int cancel_button = 4;

// Three hundred entries keep the run going long enough for Cancel to land partway through it.
TEST_F(ConverterFaults, CancelInTheMiddleWritesAGroupWhoseCountAgreesWithItsEntries) {
  make_typ("input.typ", 300);
  G::LANGFILE = "input.typ";
  G::SOU = "output.trn";
  G::GROUPNAME = "Cut";
  ASSERT_EQ(run(
                [] {
                  // Choice 2 turns the TYP named by LANGFILE into a TRN at SOU, grouped under
                  // GROUPNAME.
                  PRO::Exec(2);
                  PRO::wait_for_conversions();
                },
                [](rt::Robot& robot) {
                  rt::Window& progress = robot.wait_window("Processing Records");
                  // Pressing only after the percentage has left "0% Completed" means some records
                  // are already written, which the EXPECT_GT below depends on.
                  ASSERT_TRUE(rt::test_waits::wait_for(
                      [&] { return progress[percent_text].get(rt::PROP::Text) != "0% Completed"; }));
                  robot.press(progress, cancel_button);
                }),
            0)
      << transcript.str();
  // An empty result means the cut-short file still has well-formed Pairs columns.
  EXPECT_EQ(lx::test::trn_column_faults(test::file_text("output.trn"), lx::TrnLayout::Pairs), "");
  lx::TrnGroupReader reader("output.trn", lx::TrnLayout::Pairs);
  int pairs = 0;
  while (reader.next()) ++pairs;
  // A count from 1 to 299 shows the run stopped partway, neither before writing nor after
  // finishing.
  EXPECT_GT(pairs, 0);
  EXPECT_LT(pairs, 300);
}

struct UnwritableTarget {
  int choice;
  const char* caption;  // of the one box shown
};

void PrintTo(const UnwritableTarget& c, std::ostream* out) { *out << "choice " << c.choice; }

class UnwritableTargets : public ConverterFaults, public testing::WithParamInterface<UnwritableTarget> {};

TEST_P(UnwritableTargets, AreReportedOnceAndTheRunStops) {
  make_typ("input.typ", 50);
  const std::string before = test::listing_of("input.typ");
  G::LANGFILE = "input.typ";
  // All three target globals name a path in a folder that does not exist, so each choice fails the
  // same way whichever global it writes.
  G::STRINGS = G::SOU = G::TARGETPATH = "no folder/output";
  G::GROUPNAME = "G";
  ASSERT_EQ(run_choice(GetParam().choice, {"OK"}), 0) << transcript.str();
  // Exactly one box: the run reports the failure once and stops, rather than once per entry.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, GetParam().caption);
  EXPECT_NE(shown[0].text.find("Path not found."), std::string::npos) << shown[0].text;
  // A failed run leaves its source unchanged.
  EXPECT_EQ(test::listing_of("input.typ"), before);
}

// Choice 8, the TYP merge, reports under "Add Error". Choices 1 and 2 fail when opening the
// target.
INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableTargets,
                         testing::Values(UnwritableTarget{8, "Add Error"}, UnwritableTarget{1, "File Open Error"},
                                         UnwritableTarget{2, "File Open Error"}),
                         [](const auto& info) { return "choice_" + std::to_string(info.param.choice); });

struct DamagedSource {
  int choice;
  lx::test::DamagedPage page;
  std::vector<std::string> answers;
  const char* caption;  // of the box that reports it
};

void PrintTo(const DamagedSource& c, std::ostream* out) {
  *out << "choice " << c.choice << (c.page == lx::test::DamagedPage::Key ? ", key" : ", records");
}

class DamagedSources : public ConverterFaults, public testing::WithParamInterface<DamagedSource> {};

// A source that hides records (a damaged page of records, or of its key) is reported with its name and error 36, and neither the target nor a merge's source is
// written from the part that could be read.
TEST_P(DamagedSources, AreReportedAndNothingIsWrittenFromThem) {
  make_typ("input.typ", 30);
  lx::test::damage_page("input.typ", GetParam().page, GetParam().page == lx::test::DamagedPage::Key ? 30 : 5);
  {
    // An earlier output.str lets the test show that the target is kept byte for byte, not
    // rewritten from the records that could be read.
    lx::StrFileWriter earlier("output.str");
    lx::TranslationEntry entry;
    entry.lookup = "Earlier";
    earlier.add(entry);
    ASSERT_TRUE(earlier.commit());
  }
  const std::string source = test::file_text("input.typ");
  const std::string target = test::file_text("output.str");
  G::LANGFILE = "input.typ";
  G::STRINGS = "output.str";
  // The merge's target must not come into being at all.
  G::TARGETPATH = "merged.typ";
  ASSERT_EQ(run_choice(GetParam().choice, GetParam().answers), 0) << transcript.str();
  // Every answer matches one box, and the last box is the error report. With choice 8's answers
  // {"Yes", "OK"}, two boxes are expected and the second reports the error.
  ASSERT_EQ(shown.size(), GetParam().answers.size()) << transcript.str();
  EXPECT_EQ(shown.back().caption, GetParam().caption);
  EXPECT_NE(shown.back().text.find("input.typ"), std::string::npos) << shown.back().text;
  EXPECT_NE(shown.back().text.find("Error 36: Bad file error."), std::string::npos) << shown.back().text;
  EXPECT_EQ(test::file_text("input.typ"), source);
  EXPECT_EQ(test::file_text("output.str"), target);
  EXPECT_FALSE(fs::exists("merged.typ"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSources,
    testing::Values(DamagedSource{1, lx::test::DamagedPage::Records, {"OK"}, "File Read Error"},
                    DamagedSource{1, lx::test::DamagedPage::Key, {"OK"}, "File Read Error"},
                    DamagedSource{8, lx::test::DamagedPage::Records, {"Yes", "OK"}, "File Read Error"}),
    [](const auto& info) {
      // This yields names such as "choice_1_key" and "choice_8_records".
      return "choice_" + std::to_string(info.param.choice) +
             (info.param.page == lx::test::DamagedPage::Key ? "_key" : "_records");
    });

TEST_F(ConverterFaults, ATranslationWithoutATargetSaysSoAndWritesNothing) {
  test::make_file("input.trn", test::conversion_cases() / "trn-to-trn-single" / "input.trn");
  test::make_dictionary(test::conversion_cases() / "trn-to-trn-single" / "dictionary");
  G::SOU = "input.trn";
  // An empty TARGETPATH is the case under test. SOU, TRNTYPE and LANGUAGE are set so that nothing
  // else is missing.
  G::TARGETPATH = "";
  G::TRNTYPE = 1;
  G::LANGUAGE = "fra";
  const std::string before = test::file_text("input.trn");
  ASSERT_EQ(run_choice(7, {"OK"}), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "File Error");
  EXPECT_EQ(shown[0].text, "[exclamation] Target file path omitted");
  EXPECT_EQ(test::file_text("input.trn"), before);
  // A completed translation makes SOU name its target, as the wizard tests check. Here, with
  // nothing written, it keeps naming the source.
  EXPECT_EQ(G::SOU, "input.trn");
}

// TARGETPATH changes between the two Exec calls, so both files appear only if each merge takes its
// target when it is started rather than when it runs.
TEST_F(ConverterFaults, TwoMergesAtOnceEachWriteTheirOwnTarget) {
  make_typ("input.typ", 40);
  G::LANGFILE = "input.typ";
  ASSERT_EQ(run(
                [] {
                  G::TARGETPATH = "first.typ";
                  PRO::Exec(8);
                  G::TARGETPATH = "second.typ";
                  PRO::Exec(8);
                  PRO::wait_for_conversions();
                },
                test::answer_in_turn(shown, {"No", "No"})),
            0)
      << transcript.str();
  const std::string source = test::listing_of("input.typ");
  EXPECT_EQ(test::listing_of("first.typ"), source);
  EXPECT_EQ(test::listing_of("second.typ"), source);
}

}  // namespace
}  // namespace lxsm
