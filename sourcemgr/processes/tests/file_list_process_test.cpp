// PRO:FileListP and PRO:FileListP040705 over a project seeded in the data files: the confirmed
// project's tagged files harvested into its cleared language file, the log of the files taken,
// the variants' missing files, an empty file list, a cancelled project form, one run at a time,
// and the project of the calling thread.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;
using test::Shown;

struct Row {
  std::string file;
  std::uint8_t tag;
  std::uint8_t source;
};

class FileListTest : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    for (const char* file : {"Projects.tps", "Filelist.tps", "Labels.tps", "Codes.tps", "KQSMLog.txt"})
      fs::remove(file);
    G::PROJECTS = fs::absolute("Projects.tps").string();
    G::FILELIST = fs::absolute("Filelist.tps").string();
    G::LABELS = fs::absolute("Labels.tps").string();
    G::COD = fs::absolute("Codes.tps").string();
    fs::create_directories("src");
    std::ofstream("src/a.clw") << "W WINDOW('Orders')\n  BUTTON('&Close')\n";
    std::ofstream("src/b.tlf") << "ToolTip=Print the orders\n";
    std::ofstream("src/c.clw") << "STRING('Untagged')\n";
    fs::remove("src/missing.clw");
    G::EXTRACTHOTKEYS = 0;
  }

  // A project with its file list; its id.
  std::int32_t add_project(const std::string& name, const std::string& language_file, bool tagged_only,
                           bool clear, const std::vector<Row>& rows) {
    fs::remove(language_file);
    rt::OPEN(PROJECTS);
    if (rt::ERRORCODE() == rt::err::NoFile) {
      rt::CREATE(PROJECTS);
      rt::OPEN(PROJECTS);
    }
    PROJECTS.clear();
    PROJECTS->PROJECT = name;
    PROJECTS->RESOURCEFILENAME = language_file;  // names in the file list are short: relative
    PROJECTS->TAGGEDFILES = tagged_only;
    PROJECTS->CLEARFILE = clear;
    rt::ADD(PROJECTS);
    const std::int32_t id = PROJECTS->PROID;
    rt::CLOSE(PROJECTS);
    rt::OPEN(FILELIST);
    if (rt::ERRORCODE() == rt::err::NoFile) {
      rt::CREATE(FILELIST);
      rt::OPEN(FILELIST);
    }
    for (const Row& row : rows) {
      FILELIST.clear();
      FILELIST->PROID = id;
      FILELIST->FILENAME = row.file;
      FILELIST->TAG = row.tag;
      FILELIST->SOURCEFILE = row.source;
      rt::ADD(FILELIST);
    }
    rt::CLOSE(FILELIST);
    return id;
  }

  // The project's record in the calling thread's buffer, as the project browse leaves it.
  static void choose_project(std::int32_t id) {
    PROJECTS->PROID = id;
    rt::OPEN(PROJECTS, rt::ReadOnly | rt::DenyNone);
    rt::GET(PROJECTS, PROJECTS.key("KPROID"));
    rt::CLOSE(PROJECTS);
  }

  static std::vector<std::string> lookups(const std::string& language_file) {
    std::vector<std::string> found;
    G::LANGFILE = fs::absolute(language_file).string();
    rt::OPEN(LANGFILE, rt::ReadOnly | rt::DenyNone);
    rt::SET(LANGFILE);
    for (rt::NEXT(LANGFILE); rt::ERRORCODE() == 0; rt::NEXT(LANGFILE)) found.push_back(LANGFILE->LOOKUP.str());
    rt::CLOSE(LANGFILE);
    return found;
  }

  // A file-list run for the project (FileListP unless another is named), the script answering
  // its windows; `response` keeps the response it leaves.
  int run_for(std::int32_t project, std::function<void(rt::Robot&)> script, void (*process)() = &PRO::FileListP) {
    return run(
        [this, project, process] {
          choose_project(project);
          process();
          response = fw::GLOBALRESPONSE();
        },
        std::move(script));
  }

  // Presses OK (or Cancel) in the project form, then answers what comes after.
  std::function<void(rt::Robot&)> confirm(std::string button, std::vector<std::string> answers = {}) {
    return [this, button, answers](rt::Robot& robot) {
      rt::Window& form = robot.wait_window("UT:ProF");
      robot.press(form, button_named(form, button));
      test::answer_in_turn(shown, answers)(robot);
    };
  }

  static int button_named(const rt::Window& w, const std::string& caption) {
    for (const auto& control : w.controls()) {
      std::string text = control->get(rt::PROP::Text);
      std::erase(text, '&');
      if (control->type() == rt::CREATE::button && text == caption) return control->feq();
    }
    return 0;
  }

  std::vector<Shown> shown;
  int response = 0;
};

TEST_F(FileListTest, TheTaggedFilesOfTheProjectGoIntoItsClearedLanguageFile) {
  const std::int32_t id = add_project("Orders", "orders.typ", true, true,
                                      {{"src/a.clw", 1, 1}, {"src/b.tlf", 1, 0}, {"src/c.clw", 0, 1},
                                       {"src/missing.clw", 1, 1}, {"", 1, 1}});
  {
    G::LANGFILE = fs::absolute("orders.typ").string();
    rt::CREATE(LANGFILE);
    rt::OPEN(LANGFILE);
    LANGFILE->LOOKUP = "Earlier text";
    LANGFILE->ENTRYTYPE = "String";
    rt::ADD(LANGFILE);
    rt::CLOSE(LANGFILE);
  }
  G::EXTRACTHOTKEYS = 1;
  ASSERT_EQ(run_for(id, confirm("OK")), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Completed);
  EXPECT_EQ(G::ISBATCH, 0);
  EXPECT_EQ(lookups("orders.typ"), (std::vector<std::string>{"Orders", "Close", "Print the orders"}));
  // One key per second in which an import ended; the later file replaces the earlier.
  const std::string log = test::file_text("KQSMLog.txt");
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(\[Files Processed\]\n\d{8} \d{1,2}:\d\d:\d\d[AP]M=)"))) << log;
  EXPECT_EQ(log.find("c.clw"), std::string::npos) << log;
  EXPECT_EQ(log.find("missing.clw"), std::string::npos) << log;
  EXPECT_NE(log.find("b.tlf"), std::string::npos) << log;
}

TEST_F(FileListTest, TheVariantHandsAMissingFileToItsImport) {
  const std::int32_t id = add_project("Orders", "orders.typ", false, false, {{"src/missing.clw", 0, 1}, {"src/a.clw", 0, 1}});
  ASSERT_EQ(run_for(id, confirm("OK", {"OK"}), &PRO::FileListP040705), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("The file src/missing.clw could not be opened."), std::string::npos) << shown[0].text;
  EXPECT_FALSE(fs::exists("src/missing.clw"));
  EXPECT_EQ(lookups("orders.typ"), (std::vector<std::string>{"Orders", "&Close"}));
  EXPECT_NE(test::file_text("KQSMLog.txt").find("missing.clw"), std::string::npos);
}

TEST_F(FileListTest, AnEmptyFileListSaysSoAndLeavesTheClearedFileEmpty) {
  const std::int32_t id = add_project("Empty", "empty.typ", false, true, {});
  ASSERT_EQ(run_for(id, confirm("OK", {"OK"})), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Cancelled);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "No Records");
  EXPECT_TRUE(lookups("empty.typ").empty());
  EXPECT_FALSE(fs::exists("KQSMLog.txt"));
}

// Every import of the run would report the language file again: it is reported once, and the run
// does not start.
TEST_F(FileListTest, ALanguageFileThatDoesNotOpenIsReportedOnceAndNoFileIsTaken) {
  const std::int32_t id = add_project("Orders", "orders.typ", false, false, {{"src/a.clw", 0, 1}, {"src/b.tlf", 0, 0}});
  std::ofstream("orders.typ") << "not a language file\n";
  ASSERT_EQ(run_for(id, confirm("OK", {"OK"})), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u) << transcript.str();
  EXPECT_NE(shown[0].text.find("orders.typ could not be opened"), std::string::npos) << shown[0].text;
  EXPECT_EQ(test::file_text("orders.typ"), "not a language file\n");
  EXPECT_FALSE(fs::exists("KQSMLog.txt"));
  EXPECT_EQ(G::ISBATCH, 0);
}

TEST_F(FileListTest, ACancelledProjectFormOpensAndEmptiesNothing) {
  const std::int32_t id = add_project("Orders", "orders.typ", false, true, {{"src/a.clw", 0, 1}});
  ASSERT_EQ(run_for(id, confirm("Cancel")), 0) << transcript.str();
  EXPECT_NE(response, fw::Response::Completed);
  EXPECT_FALSE(fs::exists("orders.typ"));
  EXPECT_EQ(G::ISBATCH, 0);
}

// A file-list run takes its files one after the other without waiting for its timer: the
// virtual clock never has to jump to a tick during a run of small files.
TEST_F(FileListTest, EachFileFollowsTheOneBeforeAtOnce) {
  const std::int32_t id =
      add_project("Orders", "orders.typ", false, true, {{"src/a.clw", 0, 1}, {"src/b.tlf", 0, 0}, {"src/c.clw", 0, 1}});
  std::chrono::steady_clock::duration skipped_at_start{};
  std::chrono::steady_clock::duration skipped_during_run{};
  ASSERT_EQ(run(
                [&] {
                  choose_project(id);
                  PRO::FileListP();
                  response = fw::GLOBALRESPONSE();
                  skipped_during_run = virtual_clock.skipped() - skipped_at_start;
                },
                [&](rt::Robot& robot) {
                  rt::Window& form = robot.wait_window("UT:ProF");
                  skipped_at_start = virtual_clock.skipped();
                  robot.press(form, button_named(form, "OK"));
                }),
            0)
      << transcript.str();
  EXPECT_EQ(response, fw::Response::Completed);
  EXPECT_EQ(lookups("orders.typ"), (std::vector<std::string>{"Orders", "&Close", "Print the orders", "Untagged"}));
  EXPECT_EQ(skipped_during_run, std::chrono::steady_clock::duration::zero());
}

// Cancel pressed between two files ends the run; the files taken before stay imported. The first
// file (in the order of their names) is longer than an import's first batch, so that the robot's
// press of OK is taken while it runs.
TEST_F(FileListTest, CancelBetweenTwoFilesKeepsWhatWasImported) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "STRING('Line " + std::to_string(i) + "')\n";
  std::ofstream("src/1.clw") << lines;
  const std::int32_t id =
      add_project("Orders", "orders.typ", false, true, {{"src/1.clw", 0, 1}, {"src/a.clw", 0, 1}, {"src/b.tlf", 0, 0}});
  ASSERT_EQ(run_for(id,
                    [this](rt::Robot& robot) {
                      confirm("OK")(robot);
                      // Between two files the run takes input without waiting for it.
                      rt::wait_until([] { return fs::exists("KQSMLog.txt"); }, "the first file taken");
                      for (rt::Window* run : rt::open_windows())
                        if (run->procedure() == "PRO:FileListP")
                          robot.press(*run, test::control_of(*run, rt::CREATE::button, "Cancel"));
                    }),
            0)
      << transcript.str();
  EXPECT_EQ(response, fw::Response::Cancelled);
  const std::vector<std::string> imported = lookups("orders.typ");
  EXPECT_EQ(imported.size(), 100u);
  EXPECT_EQ(std::count(imported.begin(), imported.end(), "Orders"), 0);
}

// The project browse runs on a thread of its own: the run takes the project of that thread's
// record buffer, and a second run started while it goes is refused.
TEST_F(FileListTest, ARunTakesItsThreadsProjectAndRunsAlone) {
  const std::int32_t first = add_project("First", "first.typ", false, false, {{"src/c.clw", 0, 1}});
  const std::int32_t second = add_project("Second", "second.typ", false, false, {{"src/a.clw", 0, 1}});
  ASSERT_EQ(run(
                [&] {
                  choose_project(first);
                  bool started = false;
                  bool done = false;
                  rt::START([&] {
                    choose_project(second);
                    started = true;
                    PRO::FileListP();
                    done = true;
                  });
                  rt::wait_until([&] { return started; }, "the browse's run");
                  PRO::FileListP();
                  response = fw::GLOBALRESPONSE();
                  rt::wait_until([&] { return done; }, "the browse's run to end");
                },
                [this](rt::Robot& robot) {
                  test::answer_in_turn(shown, {"OK"})(robot);
                  confirm("OK")(robot);
                }),
            0)
      << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("A file list is being processed already."), std::string::npos);
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(lookups("second.typ"), (std::vector<std::string>{"Orders", "&Close"}));
  EXPECT_FALSE(fs::exists("first.typ"));
}

}  // namespace
}  // namespace lxsm
