// Window manager life cycle, translation hooks, resizing and file choice.
#include <gtest/gtest.h>

#include <sstream>

#include "fw/select_file.h"
#include "fw/translator_class.h"
#include "fw/window_manager.h"
#include "fw/window_resize.h"
#include "rt/accept.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace fw {
namespace {

// Translates by marking every text, and counts the windows it translated.
class MarkingTranslator : public TranslatorClass {
 public:
  // Brackets around each text make the translated text easy to spot in the checks.
  std::string TranslateString(std::string_view text) override { return "[" + std::string(text) + "]"; }
  // Counts each window, then lets the base class translate it.
  void TranslateWindow(rt::Window* window) override {
    ++windows;
    TranslatorClass::TranslateWindow(window);
  }
  int windows = 0;
};

// A layer that translates each window once, just before its first event,
// rather than while it opens.
class TranslateBeforeAsk : public WindowManager {
 public:
  // Open runs with no translator, so the window opens untranslated. The translator is put back for
  // Ask.
  int Open() override {
    TranslatorClass* set_aside = Translator;
    Translator = nullptr;
    const int level = WindowManager::Open();
    Translator = set_aside;
    return level;
  }
  int Ask() override {
    // Translates the window once per Ask, before the base event loop starts.
    if (Translator) Translator->TranslateWindow(Win);
    return WindowManager::Ask();
  }
};

class WindowManagerTest : public ::testing::Test {
 protected:
  const rt::VirtualClock clock_;
  std::ostringstream transcript;
};

TEST_F(WindowManagerTest, ARefusedInitSkipsTheLoopButStillKills) {
  struct Refusing : WindowManager {
    int Init() override {
      WindowManager::Init();
      // The base Init succeeds, but reporting Notify makes Run skip Ask. Run still calls Kill and
      // returns Cancelled.
      return Level::Notify;
    }
    int Ask() override {
      asked = true;
      return WindowManager::Ask();
    }
    int Kill() override {
      killed = true;
      return WindowManager::Kill();
    }
    bool asked = false;
    bool killed = false;
  } manager;
  EXPECT_EQ(manager.Run(), Response::Cancelled);
  EXPECT_FALSE(manager.asked);
  EXPECT_TRUE(manager.killed);
}

TEST_F(WindowManagerTest, ComponentsAreResetWhenTheyNeedItAndCanTakeAnEventFirst) {
  struct Component : WindowComponent {
    bool required = false;
    std::vector<std::string> calls;
    void Reset(bool force) override { calls.push_back(force ? "reset forced" : "reset"); }
    bool ResetRequired() override { return required; }
    void UpdateWindow() override { calls.push_back("window"); }
    void Update() override { calls.push_back("update"); }
    void Kill() override { calls.push_back("kill"); }
  } quiet, needy;
  needy.required = true;
  WindowManager manager;
  manager.AddItem(quiet);
  manager.AddItem(needy);
  // A reset without force reaches only the component whose ResetRequired is true, then updates
  // every component's window.
  manager.Reset();
  EXPECT_EQ(quiet.calls, (std::vector<std::string>{"window"}));
  EXPECT_EQ(needy.calls, (std::vector<std::string>{"reset", "window"}));
  // A forced reset reaches every component, and Update and Kill then go to all of them. quiet's
  // calls show this order.
  manager.Reset(true);
  manager.Update();
  manager.Kill();
  EXPECT_EQ(quiet.calls, (std::vector<std::string>{"window", "reset forced", "window", "update", "kill"}));

  // A component that takes an event keeps it from the window's own handling.
  struct Taker : WindowComponent {
    // Returning Notify marks the event as taken, so the manager's own handling is skipped.
    int TakeEvent() override { return Level::Notify; }
  } taker;
  struct Counting : WindowManager {
    int accepted = 0;
    int TakeAccepted() override {
      ++accepted;
      return Level::Benign;
    }
  } counting;
  int accepted_without = 0;
  int accepted_with = 0;
  auto program = [&] {
    rt::Window w("Components");
    const int ok = w.add(rt::CREATE::button, "OK");
    counting.Win = &w;
    counting.Init();
    counting.Open();
    rt::ACCEPT();
    rt::POST(rt::EVENT::Accepted, ok);
    rt::ACCEPT();
    // TakeEvent is called by hand to handle the event ACCEPT returned, outside the Ask loop.
    counting.TakeEvent();
    accepted_without = counting.accepted;
    counting.AddItem(taker);
    rt::POST(rt::EVENT::Accepted, ok);
    rt::ACCEPT();
    counting.TakeEvent();
    accepted_with = counting.accepted;
    counting.Kill();
  };
  ASSERT_EQ(rt::run_program(program), 0);
  EXPECT_EQ(accepted_without, 1);
  // With taker added, the second Accepted never reaches TakeAccepted, so the count stays at 1.
  EXPECT_EQ(accepted_with, 1);
}

TEST_F(WindowManagerTest, RunByNumberSetsTheRequestAndReturnsTheResponse) {
  WindowManager manager;
  int seen_request = 0;
  // Procedure 3 records the request it saw and answers Completed through the global response.
  manager.SetProcedure(3, [&] {
    seen_request = GLOBALREQUEST();
    GLOBALRESPONSE() = Response::Completed;
  });
  EXPECT_EQ(manager.Run(3, Request::Change), Response::Completed);
  EXPECT_EQ(seen_request, Request::Change);
  // Running a number that no procedure is bound to returns Cancelled.
  EXPECT_EQ(manager.Run(4, Request::Insert), Response::Cancelled);  // no such procedure
  // While the manager's own request is View, Run does not call the procedure and returns
  // Cancelled.
  manager.Request = Request::View;
  seen_request = 0;
  EXPECT_EQ(manager.Run(3, Request::Change), Response::Cancelled);
  EXPECT_EQ(seen_request, 0);
}

TEST_F(WindowManagerTest, TheWindowIsTranslatedOnceBeforeItsFirstEvent) {
  MarkingTranslator translator;
  std::string title_at_open;
  auto program = [&] {
    rt::Window w("Browse the Dictionary");
    w.set(rt::PROP::Procedure, "EditDictFile");
    const int close = w.add(rt::CREATE::button, "Close");
    w[close].set(rt::PROP::Tip, "Close the window");
    struct Manager : TranslateBeforeAsk {
      int close = 0;
      std::string* title = nullptr;
      int TakeWindowEvent() override {
        // Captures the title as the OpenWindow event arrives, which shows the window was already
        // translated by its first event.
        if (rt::event() == rt::EVENT::OpenWindow) *title = Win->get(rt::PROP::Text);
        return TranslateBeforeAsk::TakeWindowEvent();
      }
      int TakeAccepted() override {
        if (rt::FIELD() == close) rt::POST(rt::EVENT::CloseWindow);
        return TranslateBeforeAsk::TakeAccepted();
      }
    } manager;
    manager.close = close;
    manager.title = &title_at_open;
    manager.Win = &w;
    manager.Init();
    manager.AddItem(translator);
    manager.Open();
    // After Open the title is still untranslated, because TranslateBeforeAsk hid the translator.
    EXPECT_EQ(w.get(rt::PROP::Text), "Browse the Dictionary");
    manager.Ask();
    manager.Kill();
  };
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("EditDictFile");
    // Control 1 is Close, the only control, and both its text and its tip are translated.
    EXPECT_EQ(w[1].get(rt::PROP::Text), "[Close]");
    EXPECT_EQ(w[1].get(rt::PROP::Tip), "[Close the window]");
    robot.press(w, 1);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  // One translation in all: Open skipped it and Ask did it once.
  EXPECT_EQ(translator.windows, 1);
  EXPECT_EQ(title_at_open, "[Browse the Dictionary]");
}

TEST_F(WindowManagerTest, ResizingGivesTheListTheExtraSpaceAndMovesItsNeighbours) {
  rt::Window w("Browse");
  w.set(rt::PROP::Width, 200);
  w.set(rt::PROP::Height, 100);
  const auto place = [&](int feq, long x, long y, long width, long height) {
    w[feq].set(rt::PROP::Xpos, x);
    w[feq].set(rt::PROP::Ypos, y);
    w[feq].set(rt::PROP::Width, width);
    w[feq].set(rt::PROP::Height, height);
  };
  const int list = w.add(rt::CREATE::list);
  const int beside = w.add(rt::CREATE::button, "&Insert");
  const int below = w.add(rt::CREATE::button, "Close");
  const int label = w.add(rt::CREATE::string, "Title");
  place(list, 0, 10, 150, 80);
  place(beside, 160, 10, 30, 12);
  place(below, 160, 90, 30, 12);
  place(label, 0, 0, 50, 8);
  WindowResizeClass resizer;
  resizer.Init(w);
  // Init classes each control by where it sits. The list takes the extra space, the button to its
  // right moves right, the button below and to the right moves both ways, and the label above is
  // locked. The window's opening width of 200 becomes its smallest width.
  EXPECT_EQ(resizer.Strategy(list), ResizeStrategy::Resize);
  EXPECT_EQ(resizer.Strategy(beside), ResizeStrategy::MoveRight);
  EXPECT_EQ(resizer.Strategy(below), ResizeStrategy::MoveRightDown);
  EXPECT_EQ(resizer.Strategy(label), ResizeStrategy::Lock);
  EXPECT_EQ(w.get_number(rt::PROP::MinWidth), 200);

  // The window grows 100 wide and 50 high. The list goes from 150 to 250 wide and from 80 to 130
  // high, beside moves from x 160 to 260, below moves from y 90 to 140, and the label stays at x
  // 0.
  w.set(rt::PROP::Width, 300);
  w.set(rt::PROP::Height, 150);
  resizer.Resize();
  EXPECT_EQ(w[list].get_number(rt::PROP::Width), 250);
  EXPECT_EQ(w[list].get_number(rt::PROP::Height), 130);
  EXPECT_EQ(w[beside].get_number(rt::PROP::Xpos), 260);
  EXPECT_EQ(w[below].get_number(rt::PROP::Ypos), 140);
  EXPECT_EQ(w[label].get_number(rt::PROP::Xpos), 0);

  w.set(rt::PROP::Width, 50);  // never smaller than the opening size
  resizer.Resize();
  // 50 is under the opening width of 200, so the list keeps its opening width of 150.
  EXPECT_EQ(w[list].get_number(rt::PROP::Width), 150);
}

// A window given a bigger size after its resizer took its layout, as a saved place restores it
// before the window takes its first event, is laid out for that size when it opens: its list
// fills it and the button below the list moves down.
TEST_F(WindowManagerTest, AWindowOpenedAtASavedSizeIsLaidOutForIt) {
  rt::Window w("Browse");
  w.set(rt::PROP::Procedure, "Browse");
  w.set(rt::PROP::Width, 200);
  w.set(rt::PROP::Height, 100);
  const int list = w.add(rt::CREATE::list);
  SETPOSITION(w, list, 4, 4, 192, 70);
  const int close = w.add(rt::CREATE::button, "Close");
  SETPOSITION(w, close, 150, 80, 46, 14);
  long list_w = 0, list_h = 0, close_y = 0;
  auto program = [&] {
    WindowManager manager;
    WindowResizeClass resizer;
    manager.Win = &w;
    manager.Init();
    manager.Open();
    // The resizer takes its layout after Open, at the size of 200 by 100.
    resizer.Init(w);
    manager.AddItem(resizer);
    w.set(rt::PROP::Width, 300);  // the saved size
    w.set(rt::PROP::Height, 160);
    manager.Ask();
    manager.Kill();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& shown = robot.wait_window("Browse");
    list_w = shown[list].get_number(rt::PROP::Width);
    list_h = shown[list].get_number(rt::PROP::Height);
    close_y = shown[close].get_number(rt::PROP::Ypos);
    robot.close(shown);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  // The window grows 100 wide and 60 high. The list goes from 192 to 292 wide and from 70 to 130
  // high, and Close moves from y 80 to 140.
  EXPECT_EQ(list_w, 292);
  EXPECT_EQ(list_h, 130);
  EXPECT_EQ(close_y, 140);
}

// Controls on a tab or in a group follow the resizer within it: a list on a tab grows with the
// sheet, a button beside it moves with the sheet's right edge, a group holding a list grows with
// it, and what a group that moves holds moves with it. A smallest size the window gives is kept.
TEST_F(WindowManagerTest, ControlsOnATabOrInAGroupFollowTheirContainer) {
  // Places a control of the given type under a parent, at the given position and size, and returns
  // its number. Controls placed straight on the window pass 0 as the parent.
  const auto add = [](rt::Window& w, int type, int parent, long x, long y, long width, long height) {
    const int feq = w.add(type, {}, parent);
    w[feq].set(rt::PROP::Xpos, x);
    w[feq].set(rt::PROP::Ypos, y);
    w[feq].set(rt::PROP::Width, width);
    w[feq].set(rt::PROP::Height, height);
    return feq;
  };
  const auto box = [](const rt::Window& w, int feq) {
    return std::vector<long>{w[feq].get_number(rt::PROP::Xpos), w[feq].get_number(rt::PROP::Ypos),
                             w[feq].get_number(rt::PROP::Width), w[feq].get_number(rt::PROP::Height)};
  };
  rt::Window browse("Language File");
  browse.set(rt::PROP::Width, 200);
  browse.set(rt::PROP::Height, 100);
  browse.set(rt::PROP::MinWidth, 150);
  const int options = add(browse, rt::CREATE::option, 0, 0, 0, 56, 80);
  const int radio = add(browse, rt::CREATE::radio, options, 4, 10, 40, 10);
  const int sheet = add(browse, rt::CREATE::sheet, 0, 60, 0, 140, 80);
  const int tab = add(browse, rt::CREATE::tab, sheet, 0, 0, 0, 0);
  const int list = add(browse, rt::CREATE::list, tab, 64, 14, 100, 60);
  const int beside = add(browse, rt::CREATE::button, tab, 170, 14, 26, 12);
  const int close = add(browse, rt::CREATE::button, 0, 150, 84, 46, 14);
  WindowResizeClass resizer;
  resizer.Init(browse);
  EXPECT_EQ(resizer.Strategy(list), ResizeStrategy::Resize);
  EXPECT_EQ(resizer.Strategy(beside), ResizeStrategy::MoveRight);
  // The option box on the left is locked, so the radio inside it keeps its place as well.
  EXPECT_EQ(resizer.Strategy(options), ResizeStrategy::Lock);
  // The window's own MinWidth of 150 is kept, not raised to the opening 200. MinHeight was not
  // set, so it becomes the opening 100.
  EXPECT_EQ(browse.get_number(rt::PROP::MinWidth), 150);
  EXPECT_EQ(browse.get_number(rt::PROP::MinHeight), 100);
  browse.set(rt::PROP::Width, 300);
  browse.set(rt::PROP::Height, 140);
  // The window grows 100 wide and 40 high. The sheet goes from 140 to 240 and from 80 to 120, the
  // list from 100 to 200 and from 60 to 100, beside moves from x 170 to 270, and close moves from
  // y 84 to 124.
  resizer.Resize();
  EXPECT_EQ(box(browse, sheet), (std::vector<long>{60, 0, 240, 120}));
  EXPECT_EQ(box(browse, list), (std::vector<long>{64, 14, 200, 100}));
  EXPECT_EQ(box(browse, beside), (std::vector<long>{270, 14, 26, 12}));
  EXPECT_EQ(box(browse, radio), (std::vector<long>{4, 10, 40, 10}));
  EXPECT_EQ(box(browse, close), (std::vector<long>{150, 124, 46, 14}));  // below the sheet
  browse.set(rt::PROP::Width, 160);  // down to the window's own smallest width
  resizer.Resize();
  // 160 is 40 under the opening width but over the MinWidth of 150, so the list shrinks from 100
  // to 60.
  EXPECT_EQ(browse[list].get_number(rt::PROP::Width), 60);

  rt::Window files("Select Files");
  files.set(rt::PROP::Width, 100);
  files.set(rt::PROP::Height, 100);
  const int group = add(files, rt::CREATE::group, 0, 0, 0, 100, 80);
  const int in_group = add(files, rt::CREATE::list, group, 4, 10, 92, 66);
  const int marks = add(files, rt::CREATE::option, 0, 0, 84, 60, 14);
  const int mark = add(files, rt::CREATE::radio, marks, 4, 86, 20, 10);
  WindowResizeClass group_resizer;
  group_resizer.Init(files);
  // A group holding a list gets the list's Resize strategy.
  EXPECT_EQ(group_resizer.Strategy(group), ResizeStrategy::Resize);
  files.set(rt::PROP::Width, 150);
  files.set(rt::PROP::Height, 130);
  // The window grows 50 wide and 30 high. The list in the group goes from 92 to 142 and from 66 to
  // 96, the option box below moves from y 84 to 114, and its radio moves with it from 86 to 116.
  group_resizer.Resize();
  EXPECT_EQ(box(files, in_group), (std::vector<long>{4, 10, 142, 96}));
  EXPECT_EQ(box(files, marks), (std::vector<long>{0, 114, 60, 14}));
  EXPECT_EQ(box(files, mark), (std::vector<long>{4, 116, 20, 10}));
}

TEST_F(WindowManagerTest, SelectFileAsksWithItsMasksAndKeepsTheNameOnCancel) {
  SelectFileClass chooser;
  chooser.Init();
  chooser.WindowTitle = "Open Language File";
  chooser.AddMask("Language files", "*.ltf");
  chooser.AddMask("All files", "*.*");
  chooser.InitDirectory = ".\\";
  chooser.DefaultFile = "*.ltf";
  // Each mask adds its description and pattern, joined with |.
  EXPECT_EQ(chooser.Filter(), "Language files|*.ltf|All files|*.*");
  EXPECT_EQ(chooser.ProposedName(), "*.ltf");
  chooser.InitDirectory = "data\\";
  // The proposed name joins the start folder and the default file, with the backslash written as
  // /. With ".\\" the folder drops out entirely.
  EXPECT_EQ(chooser.ProposedName(), "data/*.ltf");

  std::string first = "unchanged";
  std::string second = "unchanged";
  auto program = [&] {
    chooser.Ask(first);
    chooser.Ask(second);
  };
  auto script = [](rt::Robot& robot) {
    EXPECT_EQ(robot.wait_modal().caption, "Open Language File");
    // The first dialog is answered with a name. The second is cancelled, which leaves its string
    // as it was.
    robot.answer("german.ltf");
    robot.answer("cancel");
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  EXPECT_EQ(first, "german.ltf");
  EXPECT_EQ(second, "unchanged");
}

}  // namespace
}  // namespace fw
