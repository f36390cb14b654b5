// Windows driven through the robot, as a person would use them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/robot.h"
#include "rt/text.h"
#include "rt/thread.h"

namespace rt {
namespace {

// Bound with USE to the first test's controls; response records which button ended the form, 1 for
// OK and 2 for Cancel.
struct Customer {
  text<20> name;
  long count = 0;
  long agree = 0;
  std::string colour = "Red";
  int response = 0;
};

// One row of the queue the first test's list takes its cells from.
struct FileRow {
  long icon = 0;
  std::string name;
  long size = 0;
};

// Each test gets a VirtualClock and a transcript; run passes the program and script to
// run_with_robot and returns its exit code, which the tests expect to be 0 or deadlock_exit_code.
class RobotTest : public ::testing::Test {
 protected:
  const VirtualClock clock_;
  int run(std::function<void()> program, std::function<void(Robot&)> script) {
    return run_with_robot(std::move(program), std::move(script), transcript);
  }
  std::ostringstream transcript;
};

TEST_F(RobotTest, FormTakesTypedValuesAndClosesWithItsResponse) {
  Customer c;
  Queue<FileRow> files;
  for (auto [icon, name] : {std::pair{1L, "a.clw"}, {2L, "b.clw"}}) {
    files.icon = icon;
    files.name = name;
    // Each ADD appends the record as it stands at that moment, giving the rows a.clw and b.clw in
    // that order.
    files.ADD();
  }
  int picked_row = 0;
  auto program = [&] {
    Window w("Customer");
    // The robot finds this window by this procedure name rather than by its title.
    w.set(PROP::Procedure, "UpdateCustomer");
    const int menubar = w.add(CREATE::menubar);
    const int edit = w.add(CREATE::menu, "&Edit", menubar);
    const int clear = w.add(CREATE::item, "&Clear Name", edit);
    const int name = w.add(CREATE::entry, "@s20", USE(c.name));
    const int count = w.add(CREATE::spin, "@n3", USE(c.count));
    const int agree = w.add(CREATE::check, "&Agree", USE(c.agree));
    const int colour = w.add(CREATE::option, "Colour", USE(c.colour));
    w.add(CREATE::radio, "Red", colour);
    w.add(CREATE::radio, "Blue", colour);
    const int list = w.add(CREATE::list);
    QueueSource<FileRow> rows(files, &FileRow::name, &FileRow::icon);
    w[list].set(PROP::Format, "80L(2)|MI~File~@s20@");
    w[list].set_source(&rows);
    const int ok = w.add(CREATE::button, "&OK");
    const int cancel = w.add(CREATE::button, "&Cancel");
    (void)agree;
    OPEN(w);
    while (ACCEPT()) {
      // CHOICE counts rows from 1, so picking the second row, b.clw, sets picked_row to 2.
      if (event() == EVENT::NewSelection && FIELD() == list) picked_row = CHOICE(list);
      if (event() != EVENT::Accepted) continue;
      if (FIELD() == clear) {
        c.name = "";
        // Without DISPLAY the entry would go on showing the old name; the robot's value read
        // afterwards expects it empty.
        w.DISPLAY(name);
      } else if (FIELD() == ok || FIELD() == cancel) {
        c.response = FIELD() == ok ? 1 : 2;
        // The response is set before the close is posted, and the posted CloseWindow ends the
        // loop.
        POST(EVENT::CloseWindow);
      }
    }
    (void)count;
  };
  // Controls count from 1 in the order added: name 1, count 2, agree 3, the option 4 with its
  // radios 5 and 6, list 7, OK 8; Clear Name is -3 after the menubar and menu.
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("UpdateCustomer");
    robot.type(w, 1, "Someone");
    EXPECT_EQ(robot.value(w, 1), "Someone");
    robot.press(w, -3);  // Edit / Clear Name
    EXPECT_EQ(robot.value(w, 1), "");
    robot.type(w, 1, "Smith");
    robot.type(w, 2, "12");
    robot.press(w, 3);  // Agree
    robot.press(w, 6);  // Blue
    robot.pick_row(w, 7, 2);
    EXPECT_EQ(robot.list(w, 7).cell(2, 1), "b.clw");
    robot.press(w, 8);  // OK
    robot.wait_closed(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(c.name, "Smith");
  EXPECT_EQ(c.count, 12);
  EXPECT_EQ(c.agree, 1);
  EXPECT_EQ(c.colour, "Blue");
  EXPECT_EQ(picked_row, 2);
  EXPECT_EQ(c.response, 1);
}

TEST_F(RobotTest, ADropListTakesTheRowChosenAsItsValueAndReportsItAccepted) {
  std::string option = "None";
  std::vector<std::string> seen;
  auto program = [&] {
    Window w("Options");
    const int drop = w.add(CREATE::droplist, "@s20", USE(option));
    w[drop].set(PROP::From, "None|Windows|Auto|Other");
    OPEN(w);
    while (ACCEPT()) {
      // Picking row 3 of the From list gives NewSelection then Accepted, and option already holds
      // "Auto" at both.
      if (FIELD() == drop && (event() == EVENT::NewSelection || event() == EVENT::Accepted))
        seen.push_back(std::to_string(event()) + " " + option);
    }
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Options");
    robot.pick_row(w, 1, 3);
    robot.close(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(EVENT::NewSelection) + " Auto",
                                            std::to_string(EVENT::Accepted) + " Auto"}));
}

TEST_F(RobotTest, ResizedWithinItsMinimumThenClosedWhenItLosesFocus) {
  std::vector<std::pair<int, int>> sizes;
  auto program = [&] {
    Window w("Conflicts");
    // A resize below these limits is held at them: 100 by 100 becomes 315 by 192.
    w.set(PROP::MinWidth, 315);
    w.set(PROP::MinHeight, 192);
    OPEN(w);
    while (ACCEPT()) {
      if (event() == EVENT::Sized) sizes.emplace_back(w.get_number(PROP::Width), w.get_number(PROP::Height));
      // Losing focus closes the window, which is how focus_elsewhere ends this test.
      if (event() == EVENT::LoseFocus) POST(EVENT::CloseWindow);
    }
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Conflicts");
    robot.resize(w, 400, 300);
    robot.resize(w, 100, 100);
    robot.focus_elsewhere(w);
    robot.wait_closed(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{400, 300}, {315, 192}}));
}

TEST_F(RobotTest, ButtonAsksAQuestionTheRobotAnswers) {
  int answer = 0;
  auto program = [&] {
    Window w("Language File");
    const int remove = w.add(CREATE::button, "&Delete");
    OPEN(w);
    while (ACCEPT()) {
      if (event() == EVENT::Accepted && FIELD() == remove) {
        // BUTTON::YES + BUTTON::NO offers both buttons with NO as the default; MESSAGE waits for
        // an answer and returns the button chosen.
        answer = MESSAGE("Delete this entry?", "Confirm", ICON::Question, BUTTON::YES + BUTTON::NO, BUTTON::NO);
        POST(EVENT::CloseWindow);
      }
    }
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Language File");
    robot.press(w, 1);
    const PendingModal& box = robot.wait_modal();
    EXPECT_EQ(box.caption, "Confirm");
    EXPECT_EQ(box.choices, (std::vector<std::string>{"Yes", "No"}));
    // The answer "yes" picks the "Yes" choice, and the transcript marks it as given by the robot.
    robot.answer("yes");
    robot.wait_closed(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(answer, BUTTON::YES);
  EXPECT_NE(transcript.str().find("answer=\"yes\" (robot)"), std::string::npos) << transcript.str();
}

TEST_F(RobotTest, WaitingForAWindowThatNeverOpensEndsWithTheDeadlockReport) {
  testing::internal::CaptureStderr();
  // The program shows a box the robot answers and then ends without opening "Never", so the wait
  // can never be met.
  const int rc = run([] { MESSAGE("Done"); }, [](Robot& robot) {
    robot.answer("OK");
    robot.wait_window("Never");
  });
  const std::string report = testing::internal::GetCapturedStderr();
  // A deadlock ends the run with deadlock_exit_code, and stderr names what the robot was waiting
  // for.
  EXPECT_EQ(rc, deadlock_exit_code);
  EXPECT_NE(report.find("robot waiting for the window \"Never\""), std::string::npos) << report;
}

TEST_F(RobotTest, WrongActionsAreRefused) {
  auto program = [] {
    Window w("Refusals");
    const int off = w.add(CREATE::button, "&Off");
    w.add(CREATE::string, "Label");
    w.add(CREATE::list);
    w.DISABLE(off);
    OPEN(w);
    while (ACCEPT()) {
    }
  };
  auto script = [](Robot& robot) {
    // Button 1 is disabled, control 2 is a string, list 3 has no rows and no control 9 exists.
    Window& w = robot.wait_window("Refusals");
    EXPECT_THROW(robot.press(w, 1), RobotError);        // disabled
    EXPECT_THROW(robot.press(w, 2), RobotError);        // a string cannot be pressed
    EXPECT_THROW(robot.pick_row(w, 3, 1), RobotError);  // no such row
    EXPECT_THROW(robot.type(w, 9, "x"), RobotError);    // no such control
    EXPECT_THROW(robot.press_key(w, 0, KEY::AltF11), RobotError);  // not alerted
    robot.close(w);
  };
  EXPECT_EQ(run(program, script), 0);
}

TEST_F(RobotTest, ModalWindowBlocksItsCallerUntilItReturns) {
  std::vector<std::string> log;
  // Called inline from the parent's loop, the modal window runs its own loop on the parent's
  // thread, so the parent's loop resumes only when child() returns.
  auto child = [&log] {
    Window w("Child");
    w.set(PROP::Modal, 1);
    const int ok = w.add(CREATE::button, "&OK");
    OPEN(w);
    while (ACCEPT())
      if (event() == EVENT::Accepted && FIELD() == ok) CLOSE(w);  // its loop ends at the next ACCEPT
    log.push_back("child closed");
  };
  auto other_thread = [&log] {
    Window w("Other");
    w.add(CREATE::button, "&Ping");
    OPEN(w);
    while (ACCEPT())
      if (event() == EVENT::Accepted) log.push_back("ping");
  };
  auto program = [&] {
    // Other opens on its own thread and is blocked only while the modal window is open.
    START(other_thread);
    Window w("Parent");
    const int open_child = w.add(CREATE::button, "&Child");
    OPEN(w);
    while (ACCEPT()) {
      if (event() == EVENT::Accepted && FIELD() == open_child) {
        child();
        log.push_back("parent continues");
      }
    }
  };
  auto script = [&log](Robot& robot) {
    Window& parent = robot.wait_window("Parent");
    Window& other = robot.wait_window("Other");
    robot.press(parent, 1);
    Window& child_window = robot.wait_window("Child");
    EXPECT_THROW(robot.press(parent, 1), RobotError);  // its loop waits for the child
    EXPECT_THROW(robot.press(other, 1), RobotError);   // blocked by the modal window
    // A display hears the same refusals, and nothing reaches the windows.
    EXPECT_EQ(deliver_input(parent, EVENT::Accepted, 1).refused,
              "the window \"Parent\" waits for a window opened over it");
    // deliver_input returns the refusal text instead of delivering the event.
    EXPECT_EQ(deliver_input(other, EVENT::Accepted, 1).refused, "the window \"Other\" is blocked by a modal window");
    // Neither refused press reached a loop, so nothing is logged yet.
    EXPECT_TRUE(log.empty());
    robot.press(child_window, 1);
    // Pressing OK closes the child, ends its loop and lets the parent's loop go on, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"child closed", "parent continues"}));
    // With the modal window gone, Other takes presses again; its ping is the last entry in the
    // log.
    robot.press(other, 1);
    robot.close(other);
    robot.close(parent);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(log.back(), "ping");
}

TEST_F(RobotTest, WindowOnANewThreadRunsBesideTheFirstAndPostsReachIt) {
  int user_events = 0;
  int worker_thread = 0;
  auto form = [] {
    Window w("Form");
    OPEN(w);
    while (ACCEPT()) {
    }
  };
  // Started from the frame's loop, the worker runs on its own thread; THREAD() gives that thread's
  // number, expected above 1.
  auto worker = [&worker_thread, &form] {
    worker_thread = THREAD();
    Window w("Worker");
    w.set(PROP::MdiChild, 1);
    const int notify = w.add(CREATE::button, "&Notify");
    const int open_form = w.add(CREATE::button, "&Form");
    OPEN(w);
    while (ACCEPT()) {
      // Posted on the worker's thread, the event is heard by the frame's loop, which counts it as
      // 1026.
      if (event() == EVENT::Accepted && FIELD() == notify) POST(EVENT::User + 2, 0, 1);
      // form() opens its window on the worker's thread, over the worker.
      if (event() == EVENT::Accepted && FIELD() == open_form) form();
    }
  };
  auto program = [&] {
    Window frame("Frame", CREATE::application);
    const int start = frame.add(CREATE::button, "&Start");
    OPEN(frame);
    while (ACCEPT()) {
      if (event() == EVENT::Accepted && FIELD() == start) START(worker);
      if (event() == 1026) ++user_events;
    }
  };
  auto script = [&](Robot& robot) {
    Window& frame = robot.wait_window("Frame");
    robot.press(frame, 1);
    Window& w = robot.wait_window("Worker");
    EXPECT_NE(w.thread(), frame.thread());
    robot.press(w, 1);
    // The post crosses threads, so the script waits until the frame's loop has counted it before
    // going on.
    wait_until([&] { return user_events == 1; }, "the frame taking the user event");
    robot.press(w, 2);
    Window& over = robot.wait_window("Form");
    robot.close(frame);  // closes its MDI child too, and the window opened over it on its thread
    robot.wait_closed(over);
    robot.wait_closed(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(user_events, 1);
  EXPECT_GT(worker_thread, 1);
}

TEST_F(RobotTest, TimerTicksAndCanBeSwitchedOff) {
  int ticks = 0;
  std::chrono::steady_clock::duration took{};
  auto program = [&] {
    Window w("Ticking");
    // Three ticks of a timer set to 100 are expected to span 3 whole seconds by now(), a tick
    // about once a second.
    w.set(PROP::Timer, 100);
    const auto start = now();
    OPEN(w);
    while (ACCEPT()) {
      if (event() != EVENT::Timer) continue;
      if (++ticks == 3) {
        // A timer of 0 switches ticking off, so ticks stays at 3.
        w.set(PROP::Timer, 0);
        took = now() - start;
        POST(EVENT::CloseDown);  // closes this window as a close request does
      }
    }
  };
  // The script does nothing; the program closes itself after the third tick.
  EXPECT_EQ(run(program, [](Robot&) {}), 0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(took).count(), 3);
}

TEST_F(RobotTest, CloseRefusedOnceWithCycle) {
  int close_requests = 0;
  auto program = [&] {
    Window w("Version Log");
    OPEN(w);
    while (ACCEPT()) {
      // The first close request is answered with CYCLE, which skips its handling so the window
      // stays open; the second request falls through and the window closes.
      if (event() == EVENT::CloseWindow && ++close_requests == 1) {
        CYCLE();
        continue;
      }
    }
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Version Log");
    robot.close(w);
    EXPECT_TRUE(robot.is_open(w));
    robot.close(w);
    EXPECT_FALSE(robot.is_open(w));
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(close_requests, 2);
}

TEST_F(RobotTest, AlertKeysCarryTheirKeyCode) {
  int key = 0;
  int row = 0;
  int column = 0;
  int mouse_down_row = 0;
  auto program = [&] {
    Window w("Browse");
    const int list = w.add(CREATE::list);
    w[list].set(PROP::From, "one|two|three");
    w[list].set(PROP::Format, "40L@s5@#1#40L@s5@#1#");
    // A double left click is alerted on the list alone, AltF11 on the whole window; a key not
    // alerted is refused, as another test shows.
    w.ALERT(KEY::MouseLeft2, list);
    w.ALERT(KEY::AltF11);
    OPEN(w);
    while (ACCEPT()) {
      if (event() == EVENT::AlertKey && FIELD() == list) {
        key = KEYCODE();
        row = CHOICE(list);
        // PROP::MouseDownField gives the column the click hit, 2 here.
        column = static_cast<int>(w[list].get_number(PROP::MouseDownField));
      }
      if (event() == EVENT::MouseDown && KEYCODE() == KEY::MouseLeft)
        mouse_down_row = static_cast<int>(w[list].get_number(PROP::MouseDownRow));
      if (event() == EVENT::AlertKey && KEYCODE() == KEY::AltF11) POST(EVENT::CloseWindow);
    }
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Browse");
    // Double-clicks row 3 in column 2, giving AlertKey with that key code, row and column.
    robot.pick_row(w, 1, 3, KEY::MouseLeft2, 2);
    robot.mouse_down(w, 1, 1, 1);
    // A click in column 3 is refused where column 2 was taken.
    EXPECT_THROW(robot.mouse_down(w, 1, 1, 3), RobotError);
    robot.press_key(w, 0, KEY::AltF11);
    robot.wait_closed(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(key, KEY::MouseLeft2);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(mouse_down_row, 1);
}

TEST_F(RobotTest, SpinBoxRejectsInputOutsideItsPicture) {
  double version = 1.5;
  std::vector<int> events;
  auto program = [&] {
    Window w("Version");
    // The picture @n5.2 shows 1.5 as " 1.50", five wide with two decimals, and refuses text that
    // is not a number.
    const int spin = w.add(CREATE::spin, "@n5.2", USE(version));
    OPEN(w);
    while (ACCEPT()) {
      if (FIELD() != spin) continue;
      events.push_back(event());
      // On a refused entry the program resets the value and redraws the window's controls with
      // DISPLAY().
      if (event() == EVENT::Rejected) {
        version = 0;
        w.DISPLAY();
      }
    }
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Version");
    // shown gives the text under the picture, while value gives the bound value, "0" after the
    // reset.
    EXPECT_EQ(robot.shown(w, 1), " 1.50");
    robot.type(w, 1, "2.25");
    robot.type(w, 1, "abc");
    EXPECT_EQ(robot.value(w, 1), "0");
    robot.close(w);
  };
  EXPECT_EQ(run(program, script), 0);
  EXPECT_EQ(events, (std::vector<int>{EVENT::Accepted, EVENT::Rejected}));
  EXPECT_EQ(version, 0);
}

TEST_F(RobotTest, TabsFocusImmediateEntriesAndHiddenWindows) {
  std::vector<std::pair<int, int>> events;
  std::string search;
  auto program = [&] {
    Window w("Chooser");
    // The window opens hidden and is shown by the timer the open event starts.
    w.set(PROP::Hide, 1);
    const int sheet = w.add(CREATE::sheet);
    const int tab1 = w.add(CREATE::tab, "One", sheet);
    const int find = w.add(CREATE::entry, "@s10", USE(search), tab1);
    const int tab2 = w.add(CREATE::tab, "Two", sheet);
    const int show = w.add(CREATE::button, "&Show", tab2);
    // PROP::Imm makes the entry report NewSelection for each character typed.
    w[find].set(PROP::Imm, 1);
    // Tab One is selected at open, so the button on tab Two cannot be pressed until tab 4 is
    // picked.
    w[sheet].set(PROP::Selected, tab1);
    OPEN(w);
    while (ACCEPT()) {
      if (event() == EVENT::Timer) {
        w.set(PROP::Hide, 0);  // shown once the program is ready
        w.set(PROP::Timer, 0);
        continue;
      }
      if (event() == EVENT::OpenWindow) {
        w.set(PROP::Timer, 10);
        continue;
      }
      events.emplace_back(event(), FIELD());
    }
    (void)show;
  };
  auto script = [](Robot& robot) {
    Window& w = robot.wait_window("Chooser");
    // Hide already reads 0 here, so wait_window returned only once the window was shown.
    EXPECT_EQ(w.get_number(PROP::Hide), 0);
    EXPECT_THROW(robot.press(w, 5), RobotError);  // on the tab not shown
    robot.type(w, 3, "ab");
    robot.focus(w, 3);
    robot.pick_tab(w, 4);
    robot.press(w, 5);
    robot.close(w);
  };
  EXPECT_EQ(run(program, script), 0);
  // Typing "ab" gives NewSelection twice on entry 3 and then Accepted, focusing gives Selected,
  // picking tab 4 gives NewSelection on the sheet, 1, then come the press on 5 and the close.
  const std::vector<std::pair<int, int>> expected = {{EVENT::NewSelection, 3}, {EVENT::NewSelection, 3},
                                                      {EVENT::Accepted, 3},     {EVENT::Selected, 3},
                                                      {EVENT::NewSelection, 1}, {EVENT::Accepted, 5},
                                                      {EVENT::CloseWindow, 0}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(search, "ab");
}

TEST(EventLoop, SelectChoosesRowsTabsAndFocusOnTheCurrentTarget) {
  const int rc = run_program([] {
    Window w("Select");
    const int list = w.add(CREATE::list);
    w[list].set(PROP::From, "a|b|c");
    const int sheet = w.add(CREATE::sheet);
    w.add(CREATE::tab, "One", sheet);
    const int two = w.add(CREATE::tab, "Two", sheet);
    OPEN(w);
    // target() is the window just opened on this thread.
    EXPECT_EQ(&target(), &w);
    SELECT(list, 2);
    EXPECT_EQ(CHOICE(list), 2);
    // The posts queue behind the open event, so the first ACCEPT takes the open event and the next
    // three take one scroll each.
    POST(EVENT::ScrollDown, list);
    POST(EVENT::ScrollDown, list);
    POST(EVENT::ScrollUp, list);
    ACCEPT();  // the open event
    std::vector<int> rows;
    for (int i = 0; i < 3; ++i) {
      ACCEPT();
      rows.push_back(CHOICE(list));
    }
    // From row 2, down gives 3, down again stays at 3, the last of three rows, and up gives 2.
    EXPECT_EQ(rows, (std::vector<int>{3, 3, 2}));  // the last row stops the highlight
    // SELECT with a tab selects it on its sheet, and the window's PROP::Selected reports the same
    // tab.
    SELECT(two);
    EXPECT_EQ(w[sheet].get_number(PROP::Selected), two);
    EXPECT_EQ(w.get_number(PROP::Selected), two);
    CLOSE(w);
    // With its only window closed there is no target, and target() throws std::logic_error.
    EXPECT_THROW(target(), std::logic_error);
  });
  EXPECT_EQ(rc, 0);
}

TEST(EventLoop, WindowsOfAThreadThatEndsAreClosed) {
  // Declared outside the thread so its state can still be checked after the thread's lambda
  // returns.
  Window progress("Progress");  // outlives the thread that opens it
  bool opened = false;
  const int rc = run_program([&] {
    START([&] {
      OPEN(progress);
      opened = true;
    });
    // Passes only once the thread has opened the window and its end has closed it.
    wait_until([&] { return opened && !progress.is_open(); }, "the progress window to close with its thread");
  });
  EXPECT_EQ(rc, 0);
}

TEST(EventLoop, LoopLeftByBreakDoesNotEndTheNextWindowsLoop) {
  bool second_got_events = false;
  const int rc = run_program([&] {
    {
      auto first = std::make_unique<Window>("First");
      OPEN(*first);
      while (ACCEPT()) break;
      CLOSE(*first);
    }
    auto padding = std::make_unique<char[]>(4096);  // the next window lands elsewhere in memory
    Window second("Second");
    OPEN(second);
    // The second window's first ACCEPT must return true, taking its open event.
    second_got_events = ACCEPT();
    CLOSE(second);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(second_got_events);
}

TEST(EventLoop, WindowLeftWaitingEndsWithTheDeadlockReport) {
  testing::internal::CaptureStderr();
  // Nothing else can ever reach this window, so the run ends with deadlock_exit_code and stderr
  // names the waiting ACCEPT and its window.
  const int rc = run_program([] {
    Window w("Forgotten");
    OPEN(w);
    while (ACCEPT()) {
    }
  });
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, deadlock_exit_code);
  EXPECT_NE(report.find("ACCEPT on window \"Forgotten\""), std::string::npos) << report;
}

}  // namespace
}  // namespace rt
