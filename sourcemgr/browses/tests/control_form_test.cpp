// The data-path form and the about box through the robot: a blank path refused, the
// library-source path kept by a change and by an insert, a delete refused; the about box's texts.
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/data_library.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

enum : int { CTL_PATHTOFILES = 5, SELECTDIRBTN, LOGO = 9, ACTIONMESSAGE = 11, OK = 12 };

class ControlForm : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::PROGRAMPATH = rt::PATH();
    G::INSERTMESSAGE = "Adding the Data Path";
    rt::CREATE(CTL);
  }
  // Runs the form for a request on the control record (the first, when there is one).
  int form(int request, std::function<void(rt::Robot&)> script) {
    return run(
        [request] {
          rt::OPEN(CTL);
          rt::SET(CTL);
          rt::NEXT(CTL);
          fw::GLOBALREQUEST() = request;
          test::call("CtlF");
          rt::CLOSE(CTL);
        },
        std::move(script));
  }
  static std::string library_source() { return rt::GETINI("Paths", "LibSrc", "(none)", rt::PATH() + "/LXSM.ini"); }
  std::vector<test::Shown> shown;
};

TEST_F(ControlForm, ABlankPathIsRefusedAndAnInsertKeepsTheStoredLibrarySource) {
  rt::PUTINI("Paths", "LibSrc", "/opt/clarion/libsrc", rt::PATH() + "/LXSM.ini");
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("CtlF");
    EXPECT_EQ(w[ACTIONMESSAGE].get(rt::PROP::Text), "Adding the Data Path");
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_EQ(w[LOGO].get(rt::PROP::Text), G::PROGRAMPATH.str() + "/KESTRUM.JPG");  // not the data folder's
    EXPECT_EQ(robot.value(w, CTL_PATHTOFILES), (rt::PATH() + "/data/").substr(0, 52));  // as far as it holds
    robot.type(w, CTL_PATHTOFILES, "");
    robot.press(w, OK);
    EXPECT_TRUE(robot.is_open(w));
    EXPECT_EQ(w.get_number(rt::PROP::Selected), CTL_PATHTOFILES);
    robot.type(w, CTL_PATHTOFILES, "/srv/lxsm");
    robot.press(w, OK);
    robot.wait_closed(w);
  };
  ASSERT_EQ(form(fw::Request::Insert, script), 0) << transcript.str();
  EXPECT_EQ(test::stored_data_path(), "/srv/lxsm");
  EXPECT_EQ(library_source(), "/opt/clarion/libsrc");
}

TEST_F(ControlForm, AChangeWritesBackTheLibrarySourceItRead) {
  rt::OPEN(CTL);
  CTL.clear();
  CTL->PATHTOFILES = "/srv/old";
  rt::ADD(CTL);
  rt::CLOSE(CTL);
  rt::PUTINI("Paths", "LibSrc", "/opt/libsrc", rt::PATH() + "/LXSM.ini");
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("CtlF");
    robot.type(w, CTL_PATHTOFILES, "/srv/new");
    robot.press(w, OK);
    robot.wait_closed(w);
  };
  ASSERT_EQ(form(fw::Request::Change, script), 0) << transcript.str();
  EXPECT_EQ(test::stored_data_path(), "/srv/new");
  EXPECT_EQ(library_source(), "/opt/libsrc");
}

// A folder chosen in the dialog whose path is longer than the record holds is refused by name:
// cut short, it would name another folder.
TEST_F(ControlForm, AFolderTooLongForThePathIsRefusedByName) {
  const std::string folder = "/srv/" + std::string(60, 'd');
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("CtlF");
    robot.type(w, CTL_PATHTOFILES, "/srv/lxsm");
    robot.press(w, SELECTDIRBTN);
    test::answer_in_turn(shown, {folder, "OK"})(robot);
    EXPECT_EQ(rt::CLIP(robot.value(w, CTL_PATHTOFILES)), "/srv/lxsm");
    robot.press(w, OK);
    robot.wait_closed(w);
  };
  ASSERT_EQ(form(fw::Request::Insert, script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "File Name Too Long");
  EXPECT_NE(shown[1].text.find(folder), std::string::npos) << shown[1].text;
  EXPECT_EQ(test::stored_data_path(), "/srv/lxsm");
}

TEST_F(ControlForm, ADeleteIsRefusedWithoutOpeningTheWindow) {
  rt::PUTINI("Paths", "LibSrc", "/opt/kept", rt::PATH() + "/LXSM.ini");
  ASSERT_EQ(form(fw::Request::Delete, test::answer_in_turn(shown, {"OK"})), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Delete Not Allowed");
  EXPECT_EQ(library_source(), "/opt/kept");
}

TEST_F(ControlForm, TheAboutBoxShowsTheVersionsAndExitCloses) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("AboutIRF");
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_EQ(w.get(rt::PROP::Text), "KQ Lorvane");
    EXPECT_EQ(w[1].get(rt::PROP::Text), "Version: 6.10  0001");
    bool shows_varnisk = false;
    for (const auto& c : w.controls())
      if (c->get(rt::PROP::Text).find(VARNISK_VERSION()) != std::string::npos) shows_varnisk = true;
    EXPECT_TRUE(shows_varnisk);
    robot.press(w, static_cast<int>(w.controls().size()));  // Exit, the last control
    robot.wait_closed(w);
  };
  ASSERT_EQ(run([] { test::call("AboutIRF"); }, script), 0) << transcript.str();
}

}  // namespace
}  // namespace lxsm
