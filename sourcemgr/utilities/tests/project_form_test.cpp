// The project form through the robot: a new project with a new language file, the one flag bit
// the form shows, view mode, a language file whose name does not fit; and the splash window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

using test::control_of;
using test::Shown;

// This is the caption of the project form that the scripts wait for.
constexpr const char* Title = "Project Name and Processing";

class ProjectForm : public test::SourceManagerTest {
 protected:
  // The data files sit in the current directory. The insert and change texts are what the form
  // shows as its heading, and LANGFILE starts empty so that no earlier name is offered.
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::PROJECTS = rt::PATH() + "/Projects.tps";
    G::FILELIST = rt::PATH() + "/Filelist.tps";
    G::LTFEXT = "ltf";
    G::INSERTMESSAGE = "Adding a Project";
    G::CHANGEMESSAGE = "Changing a Project";
    G::LANGFILE = "";
    rt::CREATE(PROJECTS);
  }
  // Clearing LANGFILE and its open flag keeps a language file from one test out of the next.
  void TearDown() override {
    G::LANGFILE = "";
    G::LANGFILEISOPEN = 0;
    SourceManagerTest::TearDown();
  }
  // Runs the form for the request, on the project of that id for a change or a view.
  int run_form(int request, int project, std::function<void(rt::Robot&)> script) {
    // On the program thread the PROJECTS relation is opened, and for a change or view the project
    // is fetched by KPROID. Then the global request is set, ProF runs, and its global response is
    // taken before the relation closes.
    return run(
        [this, request, project] {
          Relate::PROJECTS().Open();
          if (project != 0) {
            PROJECTS.clear();
            PROJECTS->PROID = project;
            Access::PROJECTS().Fetch("KPROID");
          }
          fw::GLOBALREQUEST() = request;
          UT::ProF();
          response = fw::GLOBALRESPONSE();
          Relate::PROJECTS().Close();
        },
        std::move(script));
  }
  // Every stored project starts with "old.ltf" as its language file, so a refused name shows as
  // that name left in place.
  static int add_project(const char* name, std::uint32_t flags) { return test::add_project(name, "old.ltf", flags); }
  // The record is read straight from the file by id after the form has closed, so the test sees
  // only what the form wrote.
  static ProjectsRecord stored(int id) {
    rt::OPEN(PROJECTS);
    PROJECTS.clear();
    PROJECTS->PROID = id;
    rt::GET(PROJECTS, PROJECTS.key("KPROID"));
    const ProjectsRecord record = PROJECTS.record();
    rt::CLOSE(PROJECTS);
    return record;
  }
  static int check(rt::Window& w, const char* text) { return control_of(w, rt::CREATE::check, text); }
  static int button(rt::Window& w, const char* text) { return control_of(w, rt::CREATE::button, text); }
  // The entry is taken to be the field right after its prompt, so this needs each prompt to be
  // followed by its entry.
  static int entry_after(rt::Window& w, const char* prompt) { return control_of(w, rt::CREATE::prompt, prompt) + 1; }
  std::vector<Shown> shown;
  int response = 0;
};

// An insert shows the insert text, and the required entries have colour 8421631. Only pressing
// "New Language File" opens the Create File dialog, and the named file is made on disk and closed
// again with the form.
TEST_F(ProjectForm, ANewProjectGetsANewLanguageFileAndTheExtractPicturesBit) {
  const std::string language_file = "app.ltf";
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    EXPECT_EQ(w[control_of(w, rt::CREATE::string, "Adding a Project")].get(rt::PROP::Text), "Adding a Project");
    EXPECT_EQ(w[entry_after(w, "&Project:")].get_number(rt::PROP::Color), 8421631);
    EXPECT_EQ(w[entry_after(w, "Language File (LTF):")].get_number(rt::PROP::Color), 8421631);
    robot.type(w, entry_after(w, "&Project:"), "Accounts");
    robot.focus(w, button(w, "&New Language File"));  // tabbing onto the button asks nothing
    robot.press(w, button(w, "&New Language File"));
    const rt::PendingModal& dialog = robot.wait_modal();
    EXPECT_EQ(dialog.caption, "Create File");
    robot.answer(language_file);
    EXPECT_EQ(rt::CLIP(robot.shown(w, entry_after(w, "Language File (LTF):"))), language_file);
    robot.press(w, check(w, "Extract &Pictures from Format Strings"));
    robot.press(w, button(w, "&OK"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run_form(fw::Request::Insert, 0, script), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Completed);
  // The first project added to the empty file is expected to get id 1.
  const ProjectsRecord project = stored(1);
  EXPECT_EQ(project.PROJECT, "Accounts");
  EXPECT_EQ(project.RESOURCEFILENAME, language_file);
  EXPECT_EQ(std::uint32_t{project.FLAGS}, ProjectFlag::ExtractPictures);  // packed: by value
  EXPECT_TRUE(rt::EXISTS(language_file));
  EXPECT_EQ(G::LANGFILEISOPEN, 0);  // made, and closed with the form
}

// Each pass starts with bits 0x4001 plus the opposite of the box's target state; one press and OK
// must flip only the ExtractPictures bit and keep 0x4001.
TEST_F(ProjectForm, TheCheckBoxChangesOnlyItsOwnBitOfTheFlagWord) {
  for (const bool tick : {false, true}) {
    const std::uint32_t others = 0x4001;
    const int id = add_project(tick ? "Ticked" : "Unticked", tick ? others : others | ProjectFlag::ExtractPictures);
    auto script = [&](rt::Robot& robot) {
      rt::Window& w = robot.wait_window(Title);
      const int box = check(w, "Extract &Pictures from Format Strings");
      EXPECT_EQ(robot.value(w, box), tick ? "0" : "1");
      robot.press(w, box);
      robot.press(w, button(w, "&OK"));
      robot.wait_closed(w);
    };
    ASSERT_EQ(run_form(fw::Request::Change, id, script), 0) << transcript.str();
    EXPECT_EQ(std::uint32_t{stored(id).FLAGS}, tick ? others | ProjectFlag::ExtractPictures : others);
  }
}

// In view mode the entries are disabled, OK gives the Cancelled response, and the record stays as
// it was.
TEST_F(ProjectForm, ViewModeShowsViewRecordAndOkWritesNothing) {
  const int id = add_project("Viewed", 0);
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    EXPECT_NE(control_of(w, rt::CREATE::string, "View Record"), 0);
    EXPECT_FALSE(w.enabled(entry_after(w, "&Project:")));
    robot.press(w, button(w, "&OK"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run_form(fw::Request::View, id, script), 0) << transcript.str();
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(stored(id).PROJECT, "Viewed");
}

// A 70-character folder makes the path of an existing file too long for the project's name field,
// and choosing it brings a "File Name Too Long" message naming the whole path.
TEST_F(ProjectForm, ALanguageFileWhoseNameDoesNotFitIsRefusedByName) {
  const int id = add_project("Long", 0);
  const std::string folder = rt::PATH() + "/" + std::string(70, 'd');
  std::filesystem::create_directories(folder);
  const std::string long_name = folder + "/lang.ltf";
  {
    // The file really exists, so the refusal can come only from the name's length.
    G::LANGFILE = long_name;
    rt::CREATE(LANGFILE);
  }
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.press(w, button(w, "&Select Existing File"));
    test::answer_in_turn(shown, {long_name, "OK"})(robot);
    // After the message the entry still shows "old.ltf", so nothing cut short was taken.
    EXPECT_EQ(rt::CLIP(robot.shown(w, entry_after(w, "Language File (LTF):"))), "old.ltf");
    robot.press(w, button(w, "Cancel"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run_form(fw::Request::Change, id, script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "File Name Too Long");
  EXPECT_NE(shown[1].text.find(long_name), std::string::npos) << shown[1].text;
  EXPECT_EQ(stored(id).RESOURCEFILENAME, "old.ltf");
}

// A new language file under a name longer than any file name may be is refused before anything
// is made: no file appears under the name cut short.
TEST_F(ProjectForm, ANewLanguageFileWhoseNameIsTooLongIsNeverMade) {
  // The 200-character folder and 100-character name make a name that is refused as invalid before
  // anything is created. The "Cancel" answers the retry question, and the empty folder shows that
  // nothing was made under a shortened name.
  const int id = add_project("Long", 0);
  const std::string folder = rt::PATH() + "/" + std::string(200, 'd');
  std::filesystem::create_directories(folder);
  const std::string long_name = folder + "/" + std::string(100, 'f') + ".tps";
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.press(w, button(w, "&New Language File"));
    test::answer_in_turn(shown, {long_name, "Cancel"})(robot);
    robot.press(w, button(w, "Cancel"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(run_form(fw::Request::Change, id, script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "File Error");
  EXPECT_NE(shown[1].text.find("Invalid filename."), std::string::npos) << shown[1].text;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_EQ(stored(id).RESOURCEFILENAME, "old.ltf");
}

class Splash : public test::SourceManagerTest {};

// The window's timer is 800 hundredths of a second, so the check allows from 7 to 9 seconds
// between opening and closing.
TEST_F(Splash, ItClosesByItselfAfterEightSecondsOrWhenClicked) {
  std::chrono::steady_clock::duration shown_for{};
  auto by_itself = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("UT:Splash");
    EXPECT_NE(control_of(w, rt::CREATE::string, "Version 6.10  0001"), 0);
    EXPECT_EQ(test::overlapping_controls(w), "");
    const auto opened = rt::now();
    robot.wait_closed(w);
    shown_for = rt::now() - opened;
  };
  ASSERT_EQ(run(&UT::Splash, by_itself), 0) << transcript.str();
  EXPECT_GE(shown_for, std::chrono::seconds(7));
  EXPECT_LE(shown_for, std::chrono::seconds(9));
  // Closed by the click, not by its time: the clock does not jump while it is shown.
  std::chrono::steady_clock::duration jumped{};
  auto clicked = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("UT:Splash");
    // skipped() counts the time the test clock jumped; a difference of zero shows that the click,
    // not the timer, closed the window.
    const auto skipped_when_opened = virtual_clock.skipped();
    robot.press(w, control_of(w, rt::CREATE::region, ""));  // the region over the whole window
    robot.wait_closed(w);
    jumped = virtual_clock.skipped() - skipped_when_opened;
  };
  ASSERT_EQ(run(&UT::Splash, clicked), 0) << transcript.str();
  EXPECT_EQ(jumped, std::chrono::steady_clock::duration::zero());
}

}  // namespace
}  // namespace lxsm
