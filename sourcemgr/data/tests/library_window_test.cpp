// The window conventions of the libraries on a window of a frame of the test's own: the
// procedure name, the saved position, and a registration refused for a window reached again
// from inside itself.
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "lxsm/library_frame.h"
#include "lxsm/library_window.h"
#include "lxsm_test.h"
#include "rt/accept.h"
#include "rt/ini.h"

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
    }
    return LibraryWindow::TakeAccepted();
  }
  int events = 0;
  int inner_response = 0;
  int inner_events = -1;
  std::string procedure_named;

 private:
  rt::Window window_{"Sample Window"};
  int again_ = 0;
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
  auto program = [&] {
    frame.attach();
    Sample outer(frame, 200);
    outer.Run();
    events = outer.events;
    inner_response = outer.inner_response;
    inner_events = outer.inner_events;
    named = outer.procedure_named;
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
  EXPECT_GT(events, 0);
  EXPECT_EQ(rt::GETINI("Sample", "Width", "", "sample.INI"), "200");
}

}  // namespace
}  // namespace lxsm
