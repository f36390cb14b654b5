// The window conventions of the libraries on a window of a frame of the test's own: the
// procedure name (given back to the window below when one closes), the saved position, a registration refused for a window reached again from
// inside itself, and a file that does not open.
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_frame.h"
#include "lxsmf/library_window.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"

namespace lxsm {
namespace {

class Sample : public LibraryWindow {
 public:
  Sample(LibraryFrame& frame, long width) : LibraryWindow(frame, "Sample", window_) {
    window_.set(rt::PROP::Width, width);
    again_ = window_.add(rt::CREATE::button, "&Again");
  }
  int TakeEvent() override {
    if (++events == 1) procedure_named = Frame().Errors().GetProcedureName();
    return LibraryWindow::TakeEvent();
  }
  int TakeAccepted() override {
    if (rt::FIELD() == again_) {
      Sample inner(Frame(), 123);
      inner_response = inner.Run();
      inner_events = inner.events;
      named_after_inner = Frame().Errors().GetProcedureName();
    }
    return LibraryWindow::TakeAccepted();
  }
  int events = 0;
  int inner_response = 0;
  int inner_events = -1;
  std::string procedure_named;
  std::string named_after_inner;

 private:
  rt::Window window_{"Sample Window"};
  int again_ = 0;
};

// A window over three files, the last of which it may or may not need.
class OverFiles : public LibraryWindow {
 public:
  OverFiles(LibraryFrame& frame, bool last_needed) : LibraryWindow(frame, "OverFiles", window_) {
    window_.add(rt::CREATE::button, "OK");
    AddFile(Relate::CTL());
    AddFile(Relate::CODES());
    AddFile(Relate::LABELS(), last_needed);
  }
  int TakeEvent() override {
    ++events;
    return LibraryWindow::TakeEvent();
  }
  int events = 0;

 private:
  rt::Window window_{"Over Files"};
};

class LibraryWindowTest : public test::SourceManagerTest {
 protected:
  LibraryFrame frame{"sample.INI"};
};

TEST_F(LibraryWindowTest, AWindowReachedFromInsideItselfClosesWithoutRunningButIsKilled) {
  int events = 0;
  int inner_response = 0;
  int inner_events = -1;
  std::string named;
  std::string named_after_inner;
  auto program = [&] {
    frame.attach();
    Sample outer(frame, 200);
    outer.Run();
    events = outer.events;
    inner_response = outer.inner_response;
    inner_events = outer.inner_events;
    named = outer.procedure_named;
    named_after_inner = outer.named_after_inner;
    EXPECT_EQ(frame.Errors().GetProcedureName(), "");
    frame.detach();
  };
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample");
    robot.press(w, 1);
    EXPECT_EQ(rt::GETINI("Sample", "Width", "", "sample.INI"), "123");  // the refused window's kill
    robot.close(w);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_EQ(inner_response, fw::Response::Cancelled);
  EXPECT_EQ(inner_events, 0);
  EXPECT_EQ(named, "Sample");
  EXPECT_EQ(named_after_inner, "Sample");  // the inner window gives the outer one's name back
  EXPECT_GT(events, 0);
  EXPECT_EQ(rt::GETINI("Sample", "Width", "", "sample.INI"), "200");
}

// A file the window needs that does not open is reported by its manager and the window does not
// run; the files it opened are closed again, and one the thread had open before stays open. A
// file it can do without is reported too, and the window runs.
TEST_F(LibraryWindowTest, AWindowWhoseFileDoesNotOpenIsToldAndRunsOnlyWithoutNeedingIt) {
  G::COD = rt::PATH() + "/Codes.tps";
  G::LABELS = rt::PATH() + "/missing/Labels.tps";
  for (const bool needed : {true, false}) {
    int events = 0;
    std::vector<test::Shown> shown;
    auto program = [&] {
      frame.attach();
      Relate::CTL().Open();
      OverFiles window(frame, needed);
      window.Run();
      events = window.events;
      EXPECT_EQ(Access::CODES().UseCount(), 0);
      EXPECT_EQ(Access::CTL().UseCount(), 1);
      Relate::CTL().Close();
      frame.detach();
    };
    auto script = [&](rt::Robot& robot) {
      test::answer_in_turn(shown, {"OK"})(robot);
      if (!needed) robot.close(robot.wait_window("Over Files"));
    };
    ASSERT_EQ(run(program, script), 0) << transcript.str();
    ASSERT_EQ(shown.size(), 1u) << needed;
    EXPECT_EQ(shown[0].caption, "File Open Error");
    EXPECT_NE(shown[0].text.find("Labels.tps"), std::string::npos) << shown[0].text;
    EXPECT_EQ(events > 0, !needed);
  }
}

}  // namespace
}  // namespace lxsm
