// PRO:ImportSource beyond the golden folders: the interactive file choice, its logs, a file
// without lines, and entries that cannot be stored.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "program_waits.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;
using test::Shown;

class ImportSourceTest : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    home = rt::PATH();
    fs::remove_all("sources");
    fs::create_directories("sources");
    G::LANGFILE = (fs::absolute("lang.typ")).string();
    G::COD = (fs::absolute("Codes.tps")).string();
    G::LABELS = (fs::absolute("Labels.tps")).string();
    fs::remove("lang.typ");
    G::ISBATCH = 0;
  }
  void TearDown() override {
    rt::SETPATH(home);
    SourceManagerTest::TearDown();
  }

  static void write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

  static std::int64_t language_entries() {
    std::int64_t entries = -1;
    rt::OPEN(LANGFILE, rt::ReadOnly | rt::DenyNone);
    if (rt::ERRORCODE() == 0) entries = rt::RECORDS(LANGFILE);
    rt::CLOSE(LANGFILE);
    return entries;
  }

  // PRO:ImportSource run interactively, the script answering; `response` keeps its response.
  int import_source(std::function<void(rt::Robot&)> script = {}) {
    return run(
        [this] {
          PRO::ImportSource(1);
          response = fw::GLOBALRESPONSE();
        },
        std::move(script));
  }

  std::string home;
  std::vector<Shown> shown;
  int response = 0;
};

TEST_F(ImportSourceTest, TheUserChoosesTheFileFromTheFolderOfTheLastOne) {
  write("sources/window.clw", "W WINDOW('Customers')\r\n  BUTTON('&OK')\r\n");
  G::SOU = fs::absolute("sources/earlier.clw").string();
  ASSERT_EQ(import_source(test::answer_in_turn(shown, {"window.clw"})), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Completed);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "FILEDIALOG");
  EXPECT_EQ(shown[0].caption, "Open Source File");
  EXPECT_EQ(G::SOU, "window.clw");
  EXPECT_EQ(G::TXTISUSED, 1);
  // The folder chosen stays the current one, and the logs are written there.
  EXPECT_EQ(fs::current_path(), fs::absolute(home + "/sources"));
  EXPECT_EQ(rt::GETINI("KQSM", "File", "", ".\\LXSM.LOG"), "window.clw");
  EXPECT_EQ(rt::GETINI("KQSM", "Line", "", ".\\KQSM.LOG"), "3");  // two records, then the end
  rt::SETPATH(home);
  EXPECT_EQ(language_entries(), 2);
}

// The progress window names the file, is made 62 units wider than designed, keeps its texts
// inside its frame, and its Cancel ends the import with what was stored until then.
TEST_F(ImportSourceTest, ItsProgressWindowNamesTheFileAndCancelKeepsWhatWasStored) {
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += "  MESSAGE('Text number " + std::to_string(i) + "')\r\n";
  write("sources/long.clw", lines);
  G::SOU = fs::absolute("sources/long.clw").string();
  G::ISBATCH = 1;
  std::string shown_name;
  long width = 0;
  std::vector<std::string> outside_the_frame;
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Processing Records");
    const int frame = test::control_of(w, rt::CREATE::group, "");
    const auto right = [&](int feq) { return w[feq].get_number(rt::PROP::Xpos) + w[feq].get_number(rt::PROP::Width); };
    for (const auto& c : w.controls())
      if (c->type() == rt::CREATE::string &&
          (c->get_number(rt::PROP::Xpos) <= w[frame].get_number(rt::PROP::Xpos) || right(c->feq()) >= right(frame)))
        outside_the_frame.push_back(c->get(rt::PROP::Text));
    shown_name = robot.shown(w, test::control_of(w, rt::CREATE::string, "long.clw"));
    width = w.get_number(rt::PROP::Width);
    // The window shows once the first batch is stored; Cancel then ends the import.
    robot.press(w, test::control_of(w, rt::CREATE::button, "Cancel"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(import_source(script), 0) << transcript.str();
  EXPECT_EQ(shown_name, "long.clw");
  EXPECT_EQ(width, 142 + 62);
  EXPECT_TRUE(outside_the_frame.empty()) << outside_the_frame.front();
  EXPECT_EQ(response, fw::Response::Cancelled);
  const std::int64_t stored = language_entries();
  EXPECT_GT(stored, 0);
  EXPECT_LT(stored, 20000);
}

TEST_F(ImportSourceTest, ACancelledChoiceStoresNothingAndShowsNoWindow) {
  G::SOU = fs::absolute("sources/earlier.clw").string();
  ASSERT_EQ(import_source(test::answer_in_turn(shown, {"cancel"})), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(transcript.str().find("Processing Records"), std::string::npos);
  EXPECT_FALSE(fs::exists(home + "/lang.typ"));
  EXPECT_FALSE(fs::exists(home + "/sources/LXSM.LOG"));
}

TEST_F(ImportSourceTest, AFileThatDoesNotOpenOffersRetry) {
  fs::create_directories("sources/folder.clw");
  G::SOU = fs::absolute("sources/earlier.clw").string();
  ASSERT_EQ(import_source(test::answer_in_turn(shown, {"folder.clw", "Retry", "cancel"})), 0)
      << transcript.str();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].caption, "File Open Error");
  EXPECT_EQ(shown[1].text.rfind("An error occured opening this file||5 ", 0), 0u) << shown[1].text;
  EXPECT_EQ(shown[1].choices, (std::vector<std::string>{"Retry", "Cancel"}));
  EXPECT_EQ(shown[2].kind, "FILEDIALOG");
}

TEST_F(ImportSourceTest, AFileWithoutLinesEndsCancelledWithoutAMessage) {
  write("sources/empty.clw", "");
  G::SOU = fs::absolute("sources/empty.clw").string();
  G::ISBATCH = 1;
  ASSERT_EQ(import_source(), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(transcript.str().find("MESSAGE"), std::string::npos) << transcript.str();
  EXPECT_EQ(rt::GETINI("KQSM", "Line", "", ".\\KQSM.LOG"), "1");
}

TEST_F(ImportSourceTest, ContinuedLinesAreNotCountedInTheLineLog) {
  write("sources/joined.clw", "STRING('a')\nMESSAGE('b' & |\n  'c')\nSTRING('d')\n");
  G::SOU = fs::absolute("sources/joined.clw").string();
  G::ISBATCH = 1;
  ASSERT_EQ(import_source(), 0) << transcript.str();
  EXPECT_EQ(rt::GETINI("KQSM", "Line", "", ".\\KQSM.LOG"), "4");  // three reads of the loop, then the end
  EXPECT_EQ(rt::GETINI("KQSM", "File", "", ".\\LXSM.LOG"), "joined.clw");
}

// A full disk, made by a limit on the size of the files the process writes: the user is told
// once how many entries were lost, and the language file keeps what it held.
TEST_F(ImportSourceTest, EntriesThatCannotBeStoredAreReportedOnceWithTheirCount) {
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "STRING('Text number " + std::to_string(i) + std::string(100, 'x') + "')\n";
  write("sources/many.clw", many);
  EXPECT_TRUE(lx::test::holds_under_file_size_limit(64 * 1024, [this] {
    G::SOU = fs::absolute("sources/earlier.clw").string();
    import_source(test::answer_in_turn(shown, {"many.clw", "OK"}));
    return shown.size() == 2 && shown[1].caption == "File Error" &&
           shown[1].text.find("3000 entries could not be stored in ") != std::string::npos;
  }));
  EXPECT_EQ(language_entries(), 0);
}

}  // namespace
}  // namespace lxsm
