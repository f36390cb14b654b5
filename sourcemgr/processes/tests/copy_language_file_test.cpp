// A new language file made from the project's: every source text, hot key and entry type with a
// blank translation; the questions on the way, Cancel while reading, the project's own file and
// other existing files, and files that cannot be made or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "damaged_file.h"
#include "fw/constants.h"
#include "lx/record_translation_files.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;
using test::Shown;

// A relative path: the tests read it back from the current folder, and the save dialog is expected
// to open in its folder, here + "/lang".
constexpr const char* ProjectFile = "lang/app.ltf";

class CopyLangFile : public test::SourceManagerTest {
 protected:
  // Each test starts with an empty "lang" folder, so the counts of files left in it after a run
  // stand for what the run made. The globals are reset so that any later value of LANGFILE or
  // LANGFILEISOPEN was set by the run.
  void SetUp() override {
    SourceManagerTest::SetUp();
    fs::remove_all("lang");
    fs::create_directories("lang");
    G::LTFEXT = "ltf";
    G::LANGFILE = "";
    G::LANGFILEISOPEN = 0;
  }
  // The globals are cleared again so that what one run leaves in them never reaches the next test.
  void TearDown() override {
    G::LANGFILE = "";
    G::LANGFILEISOPEN = 0;
    SourceManagerTest::TearDown();
  }
  // The project's language file: `count` translated entries of three types, hot keys on texts.
  static void write_project_file(int count) {
    // Types cycle through Text, String and MenuItem, and only the String entries (i % 3 == 1) have
    // no source hot key. For example, i = 4 gives "Entry 4", type String, hot key "", translation
    // "Eintrag 4". Every entry has a translation and a translation hot key, so blanks in a copy
    // show they were dropped.
    lx::LangFileWriter file(ProjectFile);
    const char* types[] = {"Text", "String", "MenuItem"};
    for (int i = 0; i < count; ++i) {
      lx::TranslationEntry entry;
      entry.lookup = "Entry " + std::to_string(i);
      entry.entry_type = types[i % 3];
      entry.lookup_hot_key = i % 3 == 1 ? "" : "E";
      entry.replacement = "Eintrag " + std::to_string(i);
      entry.replacement_hot_key = "N";
      file.add(entry);
    }
    // A failed commit records a fatal failure but returns only from this helper, so the calling
    // test goes on.
    ASSERT_TRUE(file.commit());
  }
  // Reads until next() gives an empty result, keeping the file's order so that copies can be
  // compared index by index with their source.
  static std::vector<lx::TranslationEntry> entries_of(const std::string& name) {
    std::vector<lx::TranslationEntry> entries;
    lx::LangFileReader file(name);
    while (auto entry = file.next()) entries.push_back(*entry);
    return entries;
  }
  // Runs the copy for the project whose language file is ProjectFile.
  int run_copy(std::function<void(rt::Robot&)> script) {
    // The program thread clears the project buffer and sets only the language file name before the
    // process runs. The response is read after CopyLangFile returns, so Cancel paths can be
    // checked.
    return run(
        [this] {
          PROJECTS.clear();
          PROJECTS->RESOURCEFILENAME = ProjectFile;
          PRO::CopyLangFile();
          response = fw::GLOBALRESPONSE();
        },
        std::move(script));
  }
  // Answers the first question with OK and waits for the save dialog (the reading is done).
  static const rt::PendingModal& confirm_and_read(rt::Robot& robot) {
    // The first modal is the "Create New File" question. The returned modal is the save dialog,
    // which is left unanswered for the caller's script.
    robot.wait_modal();
    robot.answer("OK");
    return robot.wait_modal();
  }

  std::vector<Shown> shown;
  int response = 0;
};

TEST_F(CopyLangFile, TheNewFileHoldsEverySourceTextHotKeyAndTypeWithBlankTranslations) {
  write_project_file(1000);
  // The current folder before the run: the dialog must show the project file's folder, and the run
  // must restore this one.
  const std::string here = rt::PATH();
  std::string folder_of_dialog;
  auto script = [&](rt::Robot& robot) {
    const rt::PendingModal& question = robot.wait_modal();
    EXPECT_EQ(question.caption, "Create New File");
    EXPECT_EQ(question.text, "[question] This procedure will create a new Language Translation File (LTF).");
    robot.answer("OK");
    const rt::PendingModal& dialog = robot.wait_modal();
    // Taken while the dialog is still open, since the check is that the current folder has moved
    // to "lang" only for the dialog.
    folder_of_dialog = rt::PATH();
    EXPECT_EQ(dialog.caption, "Save File");
    EXPECT_EQ(dialog.text, "*.ltf");
    EXPECT_EQ(dialog.choices, (std::vector<std::string>{"Language File *.ltf", "All *.*"}));
    // An absolute name in the original folder, so the copy is read below as plain "deutsch.ltf".
    robot.answer(here + "/deutsch.ltf");
  };
  ASSERT_EQ(run_copy(script), 0) << transcript.str();
  EXPECT_EQ(folder_of_dialog, here + "/lang");
  EXPECT_EQ(rt::PATH(), here);
  const std::vector<lx::TranslationEntry> source = entries_of(ProjectFile);
  std::vector<lx::TranslationEntry> copied = entries_of("deutsch.ltf");
  // All 1000 entries must be there, not only what a first batch reads.
  ASSERT_EQ(copied.size(), 1000u);
  for (std::size_t i = 0; i < copied.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copied[i].lookup, source[i].lookup);
    EXPECT_EQ(copied[i].lookup_hot_key, source[i].lookup_hot_key);
    EXPECT_EQ(copied[i].entry_type, source[i].entry_type);
    EXPECT_TRUE(copied[i].replacement.blank());
    EXPECT_TRUE(copied[i].replacement_hot_key.blank());
  }
  // The source still holds its translation, so the project's file was read and not changed.
  EXPECT_EQ(source.front().replacement, "Eintrag 0");
  // On success the project's file is left named and open in the globals.
  EXPECT_EQ(G::LANGFILE, ProjectFile);
  EXPECT_EQ(G::LANGFILEISOPEN, 1);
}

// Two runs in one test. Cancel at the question shows one modal and leaves LANGFILE unset. Cancel
// at the save dialog comes after reading, so LANGFILE names the project file but is not left open.
TEST_F(CopyLangFile, CancelledQuestionOrDialogMakesNoFile) {
  write_project_file(3);
  ASSERT_EQ(run_copy(test::answer_in_turn(shown, {"Cancel"})), 0) << transcript.str();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(G::LANGFILE, "");
  shown.clear();
  ASSERT_EQ(run_copy(test::answer_in_turn(shown, {"OK", "cancel"})), 0) << transcript.str();
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(G::LANGFILE, ProjectFile);
  EXPECT_EQ(G::LANGFILEISOPEN, 0);
  // The only entry in "lang" is the project's file, so no new file was made there.
  EXPECT_EQ(fs::directory_iterator("lang")->path().filename(), "app.ltf");
  EXPECT_EQ(std::distance(fs::directory_iterator("lang"), fs::directory_iterator()), 1);
}

// No project file is written, so the open fails. The second modal reports it, and the run must not
// create the file.
TEST_F(CopyLangFile, AMissingProjectFileIsReportedAndNeitherMadeNorCopied) {
  ASSERT_EQ(run_copy(test::answer_in_turn(shown, {"OK", "OK"})), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "File Open Error");
  EXPECT_FALSE(fs::exists(ProjectFile));
}

// A project file that hides records (a damaged page) is reported by name, and no copy is made of
// the part that could be read.
TEST_F(CopyLangFile, ADamagedProjectFileIsReportedAndNotCopied) {
  write_project_file(30);
  // Page 5 of the records is damaged in a 30-entry file. The test expects a named read error and
  // no copy of the entries read before it.
  lx::test::damage_page(ProjectFile, lx::test::DamagedPage::Records, 5);
  ASSERT_EQ(run_copy(test::answer_in_turn(shown, {"OK", "OK"})), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 2u) << transcript.str();
  EXPECT_EQ(shown[1].caption, "File Read Error");
  EXPECT_NE(shown[1].text.find("app.ltf"), std::string::npos) << shown[1].text;
  EXPECT_NE(shown[1].text.find("Error 36: Bad file error."), std::string::npos) << shown[1].text;
  // Only app.ltf stays in "lang".
  EXPECT_EQ(std::distance(fs::directory_iterator("lang"), fs::directory_iterator()), 1);
}

TEST_F(CopyLangFile, CancelWhileReadingStillSavesTheEntriesReadSoFar) {
  write_project_file(1000);
  const std::string here = rt::PATH();
  std::string shown_at_cancel;
  auto script = [&](rt::Robot& robot) {
    robot.wait_modal();
    robot.answer("OK");
    // The percentage text is the control just before the progress window's Cancel button.
    rt::Window& progress = robot.wait_window("PRO:CopyLangFile");
    const int percent = test::control_of(progress, rt::CREATE::button, "Cancel") - 1;
    const auto shown = [&] { return progress[percent].get(rt::PROP::Text); };
    // Cancel once the first batch is read; a slow machine may read another before the click.
    rt::wait_until([&] { return shown() != "0% Completed"; }, "the first batch read");
    robot.press(progress, percent + 1);
    robot.wait_modal();
    shown_at_cancel = shown();  // the save dialog comes while the progress window still shows it
    robot.answer(here + "/part.ltf");
  };
  ASSERT_EQ(run_copy(script), 0) << transcript.str();
  const std::size_t saved = entries_of("part.ltf").size();
  // At least 25 entries are saved, but fewer than all 1000, so reading stopped early yet what was
  // read is kept.
  EXPECT_GE(saved, 25u);
  EXPECT_LT(saved, 1000u);
  // The shown percentage uses whole-number division of the saved count. For example, 250 saved
  // gives 250 * 100 / 1000 = 25, so "25% Completed".
  EXPECT_EQ(std::to_string(saved * 100 / 1000) + "% Completed", shown_at_cancel);
}

TEST_F(CopyLangFile, TheProjectsOwnFileIsRefusedAndAnotherIsReplacedOnlyWhenTheUserSaysSo) {
  write_project_file(4);
  {
    // other.ltf starts with a single "Keep me" entry. After the replacement it holds the project's
    // 4 entries, starting with "Entry 0", so it was replaced and not appended to.
    lx::LangFileWriter other("lang/other.ltf");
    other.add({.lookup = "Keep me",
               .lookup_hot_key = {},
               .replacement = {},
               .replacement_hot_key = {},
               .entry_type = "String"});
    ASSERT_TRUE(other.commit());
  }
  const std::string folder = rt::PATH() + "/lang/";
  auto script = [&](rt::Robot& robot) {
    confirm_and_read(robot);
    // Modals in order: dialog (APP.LTF), refusal (OK), dialog (other.ltf), replace question (No),
    // dialog again, replace question (Yes). An upper-case name is still refused as the project's
    // own file.
    test::answer_in_turn(shown, {folder + "APP.LTF", "OK", folder + "other.ltf", "No", folder + "other.ltf", "Yes"})(
        robot);
  };
  ASSERT_EQ(run_copy(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[1].text, "[exclamation] " + folder +
                               "APP.LTF||This is the project's own language file. Choose another file for the new "
                               "language.");
  EXPECT_EQ(shown[3].text, "[question] " + folder + "other.ltf already exists.|Replace it?");
  EXPECT_EQ(shown[4].kind, "FILEDIALOG");
  EXPECT_EQ(entries_of(ProjectFile).front().replacement, "Eintrag 0");
  const std::vector<lx::TranslationEntry> other = entries_of("lang/other.ltf");
  ASSERT_EQ(other.size(), 4u);
  EXPECT_EQ(other.front().lookup, "Entry 0");
}

TEST_F(CopyLangFile, AFileThatCannotBeMadeOffersRetryAndOneThatCannotBeWrittenLeavesNothing) {
  write_project_file(4);
  // An existing folder with the file's name: the run sees the name as taken, but writing to it
  // fails.
  fs::create_directories("lang/taken.ltf");  // a folder where the file would go
  const std::string folder = rt::PATH() + "/lang/";
  auto script = [&](rt::Robot& robot) {
    confirm_and_read(robot);
    // Modals in order: dialog, File Open Error for a folder that is not there (Retry), dialog,
    // replace question (Yes), then the write error (OK).
    test::answer_in_turn(shown, {folder + "missing/new.ltf", "Retry", folder + "taken.ltf", "Yes", "OK"})(robot);
  };
  ASSERT_EQ(run_copy(script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[1].caption, "File Open Error");
  EXPECT_EQ(shown[1].choices, (std::vector<std::string>{"Retry", "Cancel"}));
  EXPECT_EQ(shown[4].caption, "File Error");
  // rfind at position 0 tests for a prefix, because the error number at the end is not fixed.
  EXPECT_EQ(shown[4].text.rfind("[exclamation] The new language file could not be written.|" + folder + "taken.ltf|Error ",
                                0),
            0u)
      << shown[4].text;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("lang")) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // Nothing was made under "missing", and the failed write left no file beside the folder.
  EXPECT_EQ(left, (std::vector<std::string>{"app.ltf", "taken.ltf"}));
  EXPECT_TRUE(fs::is_directory("lang/taken.ltf"));
  EXPECT_EQ(G::LANGFILEISOPEN, 0);
}

}  // namespace
}  // namespace lxsm
