// File selection by kind: the dialog offered, a cancel, creating (and replacing) and opening a
// file, errors with Retry and Cancel, and the current directory kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "lx/shared_layouts.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

using test::Shown;

class SelectFile : public test::SourceManagerTest {
 protected:
  // A language file holding one entry.
  static void write_language_file(const std::string& name) {
    G::LANGFILE = name;
    rt::CREATE(LANGFILE);
    rt::OPEN(LANGFILE);
    LANGFILE.clear();
    LANGFILE->LOOKUP = "Open";
    LANGFILE->ENTRYTYPE = "Text";
    rt::ADD(LANGFILE);
    rt::CLOSE(LANGFILE);
  }
  std::vector<Shown> shown;
};

// Starts in one directory with the old name pointing into sub, so the later checks show that
// cancelling changes neither the name nor the current directory.
TEST_F(SelectFile, ACancelledDialogLeavesTheNameAndTheDirectory) {
  const std::string here = rt::PATH();
  G::LTFEXT = "typ";
  G::LANGFILE = here + "/sub/old.typ";
  std::filesystem::create_directories("sub");
  // Both start at 9, so the zeros expected below prove that SelectFile wrote each of them.
  std::uint8_t is_open = 9;
  std::uint8_t result = 9;
  ASSERT_EQ(run([&] { result = UT::SelectFile(1, G::LANGFILE, 0, &is_open); }, test::answer_in_turn(shown, {"cancel"})),
            0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(is_open, 0);
  EXPECT_EQ(G::LANGFILE, here + "/sub/old.typ");
  EXPECT_EQ(rt::PATH(), here);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Open File");
  // The filter and the first choice are built from G::LTFEXT: "typ" gives "*.typ" and,
  // upper-cased, "TYP File *.typ".
  EXPECT_EQ(shown[0].text, "*.typ");
  EXPECT_EQ(shown[0].choices.front(), "TYP File *.typ");
}

TEST_F(SelectFile, AChosenFileIsOpenedForTheCaller) {
  // The file is made under a name relative to the current directory, so rt::PATH() + "/lang.ltf"
  // names it below.
  write_language_file("lang.ltf");
  // The name is left empty, so it can only come from the dialog's answer.
  G::LANGFILE = "";
  std::uint8_t result = 0;
  long records = -1;
  ASSERT_EQ(run(
                [&] {
                  result = UT::SelectFile(1, G::LANGFILE, 0, nullptr);
                  // Counted while SelectFile still has the file open, then closed; 1 is the entry
                  // that write_language_file added.
                  records = rt::RECORDS(LANGFILE);
                  rt::CLOSE(LANGFILE);
                },
                test::answer_in_turn(shown, {rt::PATH() + "/lang.ltf"})),
            0)
      << transcript.str();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(G::LANGFILE, rt::PATH() + "/lang.ltf");
  EXPECT_EQ(records, 1);
}

TEST_F(SelectFile, CreatingOverAnExistingFileAsksFirst) {
  write_language_file("keep.ltf");
  const std::string name = rt::PATH() + "/keep.ltf";
  std::uint8_t first = 9;
  std::uint8_t second = 9;
  long records = -1;
  ASSERT_EQ(run(
                [&] {
                  // Flags of 1 give the Create File dialog; "No" to the replace question brings
                  // the dialog back, and "cancel" then ends with 0.
                  first = UT::SelectFile(1, G::LANGFILE, 1, nullptr);  // No, then cancel
                  second = UT::SelectFile(1, G::LANGFILE, 1, nullptr);  // Yes
                  records = rt::RECORDS(LANGFILE);
                  rt::CLOSE(LANGFILE);
                },
                test::answer_in_turn(shown, {name, "No", "cancel", name, "Yes"})),
            0)
      << transcript.str();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Zero records after "Yes" show that the one entry written earlier is gone, so the file was made
  // anew rather than opened.
  EXPECT_EQ(records, 0);
  // Five boxes in turn: dialog, question, dialog, dialog, question; only the question carries
  // "already exists".
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].caption, "Create File");
  EXPECT_EQ(shown[1].caption, "Create File");
  EXPECT_NE(shown[1].text.find("already exists"), std::string::npos);
}

TEST_F(SelectFile, AFileThatCannotBeCreatedOffersRetryWhichOpens) {
  // The folder "missing" is never made, so creating the file fails each time.
  const std::string name = rt::PATH() + "/missing/new.ldf";
  std::uint8_t result = 9;
  // Retry fails again and shows a second error box; Cancel then returns 0, giving three boxes in
  // all.
  ASSERT_EQ(run([&] { result = UT::SelectFile(4, G::DCT, 1, nullptr); },
                test::answer_in_turn(shown, {name, "Retry", "Cancel"})),
            0)
      << transcript.str();
  EXPECT_EQ(result, 0);
  ASSERT_EQ(shown.size(), 3u);
  for (int box : {1, 2}) {
    EXPECT_EQ(shown[box].caption, "File Error");
    // rfind with position 0 checks only that the text starts with the prefix.
    EXPECT_EQ(shown[box].text.rfind("[exclamation] Error: ", 0), 0u) << shown[box].text;
    EXPECT_NE(shown[box].text.find(name), std::string::npos);
    EXPECT_EQ(shown[box].choices, (std::vector<std::string>{"Retry", "Cancel"}));
  }
}

// A name longer than the caller's variable would be cut into the name of another file: it is
// refused as an invalid name, and nothing is opened or made under the cut name.
TEST_F(SelectFile, ANameLongerThanItsVariableIsRefusedNotCut) {
  // The full name is rt::PATH() plus 1 + 200 + 1 + 90 + 4 characters, at least 296, which the
  // assertion below confirms is over 255.
  const std::string folder = rt::PATH() + "/" + std::string(200, 'd');
  std::filesystem::create_directories(folder);
  const std::string name = folder + "/" + std::string(90, 'f') + ".ltf";
  ASSERT_GT(name.size(), 255u);
  // The same refusal is expected from the Open File dialog (0) and the Create File dialog (1).
  for (const std::uint8_t flags : {0, 1}) {
    // Cleared each round so that shown[1] is this round's error box.
    shown.clear();
    G::LANGFILE = "old.ltf";
    std::uint8_t result = 9;
    ASSERT_EQ(run([&] { result = UT::SelectFile(1, G::LANGFILE, flags, nullptr); },
                  test::answer_in_turn(shown, {name, "Cancel"})),
              0)
        << transcript.str();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(G::LANGFILE, "old.ltf");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, "File Error");
    EXPECT_EQ(shown[1].text.rfind("[exclamation] Error: Invalid filename.|", 0), 0u) << shown[1].text;
    // An empty folder shows that no file was opened or made under a shortened name.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
  }
}

}  // namespace
}  // namespace lxsm
