// The Translation File Wizard used as a person uses it, through robot scripts: each of the nine
// choices taken to its converter, and the wizard's checks, Back and Cancel.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "conversion_files.h"
#include "damaged_file.h"
#include "file_permissions.h"
#include "fw/constants.h"
#include "lx/record_translation_files.h"
#include "lx/translator.h"
#include "lxsm_test.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/accept.h"
#include "rt/headless_display.h"
#include "rt/paths.h"
#include "rt/robot_script.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;

class Wizard : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    test::SourceManagerTest::SetUp();
    G::COD = "Codes.tps";
    test::write_codes({"deu", "fra"});
  }
  // The wizard, then the conversion chosen, as the main program runs them; the script and the
  // answers stand for the user.
  int run_wizard(const std::string& script, std::vector<std::string> answers) {
    return rt::run_robot_script(
        rt::parse_robot_script(script),
        [this] {
          PRO::Convert();
          response = fw::GLOBALRESPONSE();
          if (response == fw::Response::Completed) PRO::Exec(G::CONVERT);
          PRO::wait_for_conversions();
        },
        std::make_unique<rt::HeadlessDisplay>(transcript, std::move(answers)), transcript);
  }
  static std::string here(const std::string& name) { return rt::PATH() + "/" + name; }
  // The script's first steps: the choice pressed, then the source and the target selected.
  static std::string files_selected(const std::string& choice) {
    return "window \"Translation File Wizard\"\npress \"" + choice +
           "\"\npress \"Next\"\npress \"Select\"\npress \"Next\"\npress \"Select\"\n";
  }
  // A conversion to a TRN file from start to Finish, its group named.
  static std::string to_trn(const std::string& choice, const std::string& group) {
    return files_selected(choice) + "press \"Next\"\ntype \"Group Name\" \"" + group +
           "\"\npress \"Next\"\npress \"Finish\"\n";
  }
  int response = 0;  // the wizard's
};

struct ChoiceRun {
  const char* radio;
  int choice;
  const char* golden;   // the case whose files the run uses
  const char* append;   // the answer to "Append strings to an existing file?", if asked
  const char* trn_tab;  // the lines of the Trn tab, if it is shown
  std::vector<std::string> converter_answers;
};

void PrintTo(const ChoiceRun& run, std::ostream* out) { *out << run.radio; }

const ChoiceRun choice_runs[] = {
    {"1 TYP to STR", 1, "typ-to-str", "No", nullptr, {"OK"}},
    {"2 TYP to TRN", 2, "typ-to-trn", nullptr, "type \"Group Name\" \"Messages\"\n", {}},
    {"3 STR to TYP", 3, "str-to-typ", "Yes", nullptr, {"OK"}},
    {"4 STR to TRN", 4, "str-to-trn", nullptr, "type \"Group Name\" \"StringGroupWithALongName\"\n", {}},
    {"5 TRN to TYP", 5, "trn-to-typ-pairs", "No", "press \"PString -- Source/Replacement Pairs\"\n", {}},
    {"6 TRN to STR", 6, "trn-to-str-pairs", "No", "press \"PString -- Source/Replacement Pairs\"\n", {}},
    {"7 TRN to TRN", 7, "trn-to-trn-single", nullptr, "", {}},
    {"8 Merge STRs", 9, "str-merge", nullptr, nullptr, {"OK"}},
    {"9 Merge TYPs", 8, "typ-merge-keep", nullptr, nullptr, {"No"}},
};

class WizardChoice : public Wizard, public testing::WithParamInterface<ChoiceRun> {};

TEST_P(WizardChoice, RunsItsConversion) {
  const ChoiceRun& r = GetParam();
  const fs::path folder = test::conversion_cases() / r.golden;
  const std::string source = "input" + test::source_kind(r.choice);
  const std::string target = "output" + test::target_kind(r.choice);
  test::make_file(source, folder / source);
  if (fs::exists(folder / ("earlier" + test::target_kind(r.choice))))
    test::make_file(target, folder / ("earlier" + test::target_kind(r.choice)));
  if (fs::exists(folder / "dictionary")) test::make_dictionary(folder / "dictionary");

  std::string script = files_selected(r.radio) + "press \"Next\"\n";
  std::vector<std::string> answers{here(source)};
  if (r.append) answers.push_back(r.append);
  answers.push_back(here(target));
  if (r.trn_tab) script += std::string(r.trn_tab) + "press \"Next\"\n";
  if (r.choice == 7) {
    script += "type \"Language Code\" \"fra\"\npress \"Select\"\npress \"Next\"\n";
    answers.push_back(here("dictionary.ldf"));
  }
  script += "expect \"Press the Finish Button to export strings to the Target File.\"\npress \"Finish\"\n";
  answers.insert(answers.end(), r.converter_answers.begin(), r.converter_answers.end());

  ASSERT_EQ(run_wizard(script, answers), 0) << transcript.str();
  EXPECT_EQ(G::CONVERT, r.choice);
  EXPECT_EQ(test::listing_of(target), test::file_text((folder / ("expected" + test::target_kind(r.choice))).string()));
}

INSTANTIATE_TEST_SUITE_P(Choices, WizardChoice, testing::ValuesIn(choice_runs),
                         [](const auto& info) { return "choice_" + std::to_string(info.param.choice); });

TEST_F(Wizard, AskForWhatIsMissingBeforeGoingOn) {
  test::make_file("input.typ", test::conversion_cases() / "typ-to-trn" / "input.typ");
  ASSERT_EQ(run_wizard("window \"Translation File Wizard\"\n"
                       "press \"2 TYP to TRN\"\n"
                       "press \"Next\"\n"
                       "press \"Next\"\n"  // no source yet
                       "press \"Select\"\n"
                       "press \"Next\"\n"
                       "press \"Next\"\n"  // no target yet
                       "press \"Select\"\n"
                       "press \"Next\"\n"
                       "press \"Next\"\n"  // no group name
                       "type \"Group Name\" \"Named\"\n"
                       "press \"Next\"\n"
                       "press \"Back\"\n"
                       "expect \"Export a Type (TYP) file translations to a Group (TRN) File\"\n"
                       "press \"Next\"\n"
                       "press \"Finish\"\n",
                       {"OK", here("input.typ"), "OK", here("output.trn"), "OK"}),
            0)
      << transcript.str();
  const std::string shown = transcript.str();
  for (const char* box : {"caption=\"Select File\" text=\"[exclamation] Please select a Source File\"",
                          "caption=\"Select File\" text=\"[exclamation] Please select a Target File\"",
                          "caption=\"Group Name\" text=\"[exclamation] Please enter a Group Name\""})
    EXPECT_NE(shown.find(box), std::string::npos) << box << "\n" << shown;
  EXPECT_EQ(G::GROUPNAME, "Named");
  EXPECT_TRUE(test::listing_of("output.trn").starts_with("Named               GROUP\n"));
}

// In the user's language every text is translated once: a translation shown in a box or as a
// converter's title is not looked up again (which would record it as a text not found).
TEST_F(Wizard, ItsBoxesAndItsConvertersTitleAreTranslatedOnce) {
  {
    lx::LangFileWriter ui("ui.ltf");
    for (const auto& [lookup, replacement, type] :
         {std::tuple{"Please select a Source File", "Choisissez le fichier source", "String"},
          std::tuple{"Select File", "Choix du fichier", "String"},
          std::tuple{"Append strings to an existing file?", "Ajouter au fichier ?", "String"},
          std::tuple{"Append File", "Ajout", "String"},
          std::tuple{"Processing Records", "Traitement", "String"},
          std::tuple{"Processing Records", "Traitement", "WinTitle"}})
      ui.add({.lookup = lookup, .lookup_hot_key = {}, .replacement = replacement, .replacement_hot_key = {},
              .entry_type = type});
    ASSERT_TRUE(ui.commit());
  }
  test::make_file("input.typ", test::conversion_cases() / "typ-to-str" / "input.typ");
  std::set<std::string> not_found;
  const int status = rt::run_robot_script(
      rt::parse_robot_script("window \"Translation File Wizard\"\n"
                             "press \"1 TYP to STR\"\n"
                             "press \"Next\"\n"
                             "press \"Next\"\n"  // no source yet
                             "press \"Select\"\n"
                             "press \"Next\"\n"
                             "press \"Select\"\n"
                             "press \"Next\"\n"
                             "press \"Finish\"\n"),
      [&] {
        rt::text<255> ui("ui.ltf");
        LXTrn.INIT(lx::OPTION::Load | lx::OPTION::Export | lx::OPTION::HotKeys);
        LXTrn.SETFILE(ui);
        LXTrn.FREEREPLACEMENTS();
        LXTrn.LOADFILE();
        LXTrn.INSTALLHOOKS(&KQ::MessageHook);
        LXTrn.REHOOK(lx::HOOK::Message);
        PRO::Convert();
        PRO::Exec(G::CONVERT);
        PRO::wait_for_conversions();
        LXTrn.UNHOOK(lx::HOOK::Message);
        for (const lx::NotFound& text : LXTrn.NFQ) not_found.insert(text.SOURCE);
        LXTrn.INIT(0);
      },
      std::make_unique<rt::HeadlessDisplay>(
          transcript, std::vector<std::string>{"OK", here("input.typ"), "No", here("output.str"), "OK"}),
      transcript);
  ASSERT_EQ(status, 0) << transcript.str();
  const std::string shown = transcript.str();
  EXPECT_NE(shown.find("caption=\"Choix du fichier\" text=\"[exclamation] Choisissez le fichier source\""),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("caption=\"Ajout\" text=\"[question] Ajouter au fichier ?\""), std::string::npos) << shown;
  for (const char* translation : {"Choisissez le fichier source", "Choix du fichier", "Ajouter au fichier ?", "Ajout",
                                  "Traitement"})
    EXPECT_EQ(not_found.count(translation), 0u) << translation;
}

TEST_F(Wizard, CancelLeavesTheGlobalsAsTheyWere) {
  test::make_file("input.trn", test::conversion_cases() / "trn-to-trn-single" / "input.trn");
  G::SOU = "before.trn";
  G::TXTISUSED = 0;
  G::CONVERT = 4;
  ASSERT_EQ(run_wizard(files_selected("7 TRN to TRN") +
                       "press \"Cancel\"\n",
                       {here("input.trn"), here("output.trn")}),
            0)
      << transcript.str();
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(G::SOU, "before.trn");
  EXPECT_EQ(G::TXTISUSED, 0);
  EXPECT_EQ(G::CONVERT, 4);
}

// A target chosen to be written anew keeps its earlier file until the conversion puts the new one
// in its place: after Cancel following "Replace it?", and after a conversion whose source could
// not be read whole; a conversion that completes leaves the converted entries alone.
TEST_F(Wizard, ATargetToWriteAnewKeepsItsEarlierFileUntilTheConversionCompletes) {
  const fs::path golden = test::conversion_cases() / "typ-to-str";
  {
    lx::StrFileWriter earlier("output.str");
    lx::TranslationEntry entry;
    entry.lookup = "Earlier";
    entry.replacement = "Avant";
    earlier.add(entry);
    ASSERT_TRUE(earlier.commit());
  }
  const std::string before = test::listing_of("output.str");
  const std::vector<std::string> selections{here("input.typ"), "No", here("output.str"), "Yes"};
  const auto run_to = [&](const std::string& last_step, std::vector<std::string> more_answers) {
    std::vector<std::string> answers = selections;
    answers.insert(answers.end(), more_answers.begin(), more_answers.end());
    return run_wizard(files_selected("1 TYP to STR") + "press \"Next\"\npress \"" + last_step + "\"\n", answers);
  };
  {
    lx::LangFileWriter damaged("input.typ");
    for (int i = 0; i < 30; ++i) {
      lx::TranslationEntry entry;
      entry.lookup = "Text " + std::to_string(i);
      damaged.add(entry);
    }
    ASSERT_TRUE(damaged.commit());
  }
  lx::test::damage_page("input.typ", lx::test::DamagedPage::Records, 5);
  for (const auto& [last_step, more_answers] : {std::pair<std::string, std::vector<std::string>>{"Cancel", {}},
                                                {"Finish", {"OK"}}}) {
    ASSERT_EQ(run_to(last_step, more_answers), 0) << transcript.str();
    EXPECT_EQ(test::listing_of("output.str"), before) << last_step;
  }
  EXPECT_NE(transcript.str().find("Error 36: Bad file error."), std::string::npos) << transcript.str();

  test::make_file("input.typ", golden / "input.typ");
  ASSERT_EQ(run_to("Finish", {"OK"}), 0) << transcript.str();  // OK: the source's duplicate
  EXPECT_EQ(test::listing_of("output.str"), test::file_text((golden / "expected.str").string()));
}

// A choice changed after its files were selected keeps the file of a kind it still converts and
// forgets the other, and converts the files it shows: here the TYP merge's target had been
// selected into the global that names the TYP source.
TEST_F(Wizard, AChangedChoiceConvertsTheFilesItShows) {
  test::make_file("input.typ", test::conversion_cases() / "typ-to-str" / "input.typ");
  test::make_file("other.typ", test::conversion_cases() / "typ-merge-keep" / "earlier.typ");
  ASSERT_EQ(run_wizard(files_selected("9 Merge TYPs") +
                       "tab \"Intro\"\n"
                       "press \"1 TYP to STR\"\n"
                       "press \"Next\"\n"
                       "expect \"INPUT.TYP\"\n"
                       "press \"Next\"\n"
                       "press \"Next\"\n"  // the TYP target is no STR target
                       "press \"Select\"\n"
                       "press \"Next\"\n"
                       "expect \"OUTPUT.STR\"\n"
                       "press \"Finish\"\n",
                       {here("input.typ"), here("other.typ"), "OK", "No", here("output.str"), "OK"}),
            0)
      << transcript.str();
  EXPECT_NE(transcript.str().find("Please select a Target File"), std::string::npos) << transcript.str();
  EXPECT_EQ(G::LANGFILE, here("input.typ"));
  EXPECT_EQ(test::listing_of("output.str"),
            test::file_text((test::conversion_cases() / "typ-to-str" / "expected.str").string()));
}

TEST_F(Wizard, TheDictionaryTabWantsALanguageAndADictionary) {
  test::make_file("input.trn", test::conversion_cases() / "trn-to-trn-single" / "input.trn");
  test::make_dictionary(test::conversion_cases() / "trn-to-trn-single" / "dictionary");
  ASSERT_EQ(run_wizard(files_selected("7 TRN to TRN") +
                       "press \"Next\"\n"
                       "press \"Next\"\n"
                       "expect \"Enter the language code and dictionary file to use.\"\n"
                       "press \"Next\"\n"  // no language: stays
                       "press \"...\"\n"
                       "window \"Browse the Codes File\"\n"
                       "choose \"#1\" 1\n"  // deu, the first code
                       "window \"Translation File Wizard\"\n"
                       "press \"Next\"\n"  // no dictionary: stays
                       "expect \"TRN to TRN Translation.\"\n"
                       "press \"Select\"\n"
                       "press \"Next\"\n"
                       "press \"Back\"\n"
                       "expect \"Enter the language code and dictionary file to use.\"\n"
                       "press \"Next\"\n"
                       "press \"Finish\"\n",
                       {here("input.trn"), here("output.trn"), here("dictionary.ldf")}),
            0)
      << transcript.str();
  EXPECT_EQ(G::LANGUAGE, "deu");
  EXPECT_EQ(G::TARGETPATH, here("output.trn"));
  EXPECT_EQ(G::SOU, here("output.trn")) << "the translation names its target from now on";
  EXPECT_NE(test::listing_of("output.trn").find("EQUATE('\\xD6ffnen')"), std::string::npos);
}

// Codes and the dictionary's languages are kept in lower case: a code typed in capitals, which
// the look-up finds, is taken in lower case, and the translation finds the dictionary's texts.
TEST_F(Wizard, ALanguageCodeTypedInCapitalsFindsTheDictionarysTexts) {
  const fs::path folder = test::conversion_cases() / "trn-to-trn-single";
  test::make_file("input.trn", folder / "input.trn");
  test::make_dictionary(folder / "dictionary");
  ASSERT_EQ(run_wizard(files_selected("7 TRN to TRN") +
                       "press \"Next\"\n"
                       "press \"Next\"\n"
                       "type \"Language Code\" \"FRA\"\n"
                       "press \"Select\"\n"
                       "press \"Next\"\n"
                       "press \"Finish\"\n",
                       {here("input.trn"), here("output.trn"), here("dictionary.ldf")}),
            0)
      << transcript.str();
  EXPECT_EQ(G::LANGUAGE, "fra");
  EXPECT_EQ(test::listing_of("output.trn"), test::file_text((folder / "expected.trn").string()));
}

TEST_F(Wizard, ExecStartsNothingForAValueThatIsNoChoice) {
  int windows = -1;
  ASSERT_EQ(run([&] {
              PRO::Exec(0);
              PRO::Exec(10);
              rt::YIELD();
              windows = static_cast<int>(rt::open_windows().size());
            }),
            0);
  EXPECT_EQ(windows, 0);
}

// The source manager run from outside as a user scripts it: "lxsm PRO:Convert" runs the wizard,
// then the conversion chosen, and ends when it is done.
TEST_F(Wizard, TheProgramRunsTheWizardAndItsConversion) {
  test::make_file("input.str", test::conversion_cases() / "str-to-trn" / "input.str");
  std::ofstream("script.txt") << to_trn("4 STR to TRN", "StringGroupWithALongName");
  std::ofstream("answers.txt") << here("input.str") << "\n" << here("output.trn") << "\n";
  const int status = std::system("LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt " LXSM_PROGRAM
                                 " PRO:Convert >out.txt 2>err.txt");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << test::file_text("err.txt");
  EXPECT_EQ(test::listing_of("output.trn"),
            test::file_text((test::conversion_cases() / "str-to-trn" / "expected.trn").string()));
  // Nothing is left beside the source read or the target written.
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with("input.str") && name != "input.str") << name;
    EXPECT_FALSE(name.starts_with("output.trn") && name != "output.trn") << name;
  }
}

// A source in a folder the user cannot write is converted, and nothing is left beside it.
TEST_F(Wizard, TheProgramConvertsASourceInAFolderTheUserCannotWrite) {
  const fs::path folder = test::conversion_cases() / "typ-to-trn";
  fs::create_directory("ro");
  test::make_file("ro/input.typ", folder / "input.typ");
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  std::ofstream("script.txt") << to_trn("2 TYP to TRN", "Messages");
  std::ofstream("answers.txt") << here("ro/input.typ") << "\n" << here("output.trn") << "\n";
  const int status = lorvane_test::as_ordinary_user([] {
    return std::system("LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt " LXSM_PROGRAM " PRO:Convert >out.txt 2>err.txt");
  });
  fs::permissions("ro", fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << test::file_text("err.txt");
  EXPECT_EQ(test::listing_of("output.trn"), test::file_text((folder / "expected.trn").string()));
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator("ro")) beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"input.typ"});
}

// The same under a limit on the size of the files the process may write (ulimit -f), once a
// first run has made the program's own files: the conversion fails as on a full disk, with its
// message, leaves nothing beside its target, and the program ends as it does after a conversion.
// What the program writes to standard error passes through a pipe, which the limit does not hold.
TEST_F(Wizard, TheProgramsConversionBeyondTheFileSizeLimitFailsAsOnAFullDisk) {
  test::make_file("input.str", test::conversion_cases() / "str-to-trn" / "input.str");
  std::ofstream("script.txt") << to_trn("4 STR to TRN", "StringGroupWithALongName");
  const auto convert = [&](const std::string& target, const std::string& limit) {
    std::ofstream("answers.txt") << here("input.str") << "\n" << here(target) << "\n";
    std::system(("{ (" + limit + "LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt exec " LXSM_PROGRAM
                 " PRO:Convert >/dev/null) 2>&1; echo $? >status.txt; } | cat >err.txt")
                    .c_str());
    return test::file_text("status.txt");
  };
  ASSERT_EQ(convert("first.trn", ""), "0\n") << test::file_text("err.txt");
  EXPECT_EQ(convert("output.trn", "ulimit -f 0; "), "0\n") << test::file_text("err.txt");
  const std::string err = test::file_text("err.txt");
  const std::string failure = "MESSAGE caption=\"Record Insert Error\" text=\"[exclamation] The record could not be added "
                              "to " + here("output.trn") + ".|Error 90: File System Error\"";
  EXPECT_NE(err.find(failure), std::string::npos) << err;
  EXPECT_EQ(err.find("MESSAGE", err.find(failure) + 1), std::string::npos) << "one message\n" << err;
  EXPECT_EQ(test::file_text("output.trn"), "") << "as the file selection left it";
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_FALSE(entry.path().filename().string().starts_with("output.trn.")) << entry.path();
}

}  // namespace
}  // namespace lxsm
