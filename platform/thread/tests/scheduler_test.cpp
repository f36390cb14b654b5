/*
 * Tests for the scheduler itself: numbering and reuse, round-robin order, the stack floor and
 * hooks. They also cover ending by end_program, by an exception or by exit(), deadlock reports,
 * where waits are allowed, and the virtual clock. slept_by_a_jump tells a clock jump from a
 * real-time wait by installing an idle handler that sleeps until the due time and noting whether
 * it ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "capture_stderr.h"
#include "rt/thread.h"

using testing::HasSubstr;

namespace {

// Its destructor records that a thread's stack was unwound.
struct SetsFlagOnUnwind {
  bool& flag;
  ~SetsFlagOnUnwind() { flag = true; }
};

TEST(Scheduler, BodyIsThreadOneAndOutsideCountsAsOne) {
  int inside = 0;
  EXPECT_EQ(rt::run_program([&] { inside = rt::THREAD(); }), 0);
  EXPECT_EQ(inside, 1);
  // Outside any program, THREAD() answers 1.
  EXPECT_EQ(rt::THREAD(), 1);
}

TEST(Scheduler, RunsUntilEveryStartedThreadHasEnded) {
  std::vector<std::string> log;
  rt::run_program([&] {
    rt::START([&] {
      rt::YIELD();
      rt::YIELD();
      log.push_back("started ends");
    });
    log.push_back("body ends");
  });
  // The program goes on after the body ends, until the started thread has ended too.
  EXPECT_EQ(log, (std::vector<std::string>{"body ends", "started ends"}));
}

TEST(Scheduler, NumbersAreReusedLowestFirst) {
  std::vector<int> numbers;
  rt::run_program([&] {
    bool b_may_end = false;
    const int a = rt::START([] {});
    const int b = rt::START([&] { rt::wait_until([&] { return b_may_end; }, "test"); });
    numbers = {a, b};
    rt::YIELD();  // a ends, b waits
    numbers.push_back(rt::START([] {}));  // a's number again
    numbers.push_back(rt::START([] {}));
    b_may_end = true;
    rt::YIELD();  // all three end
    numbers.push_back(rt::START([] {}));  // no other started thread runs
  });
  // a and b get 2 and 3. After a ends, 2 is free again and 4 follows 3; after all three end, 2 is
  // the lowest once more.
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 2, 4, 2}));
}

TEST(Scheduler, StartPassesTextArgumentsByValue) {
  std::vector<std::string> got;
  rt::run_program([&] {
    std::string a = "one", b = "two", c = "three";
    // 55000 is below the floor, so each stack is raised to the minimum.
    rt::START([&](std::string x) { got.push_back(x); }, 55000, a);
    rt::START([&](std::string x, std::string y) { got.push_back(x + y); }, 55000, a, b);
    rt::START([&](std::string x, std::string y, std::string z) { got.push_back(x + y + z); },
              55000, a, b, c);
    a = b = c = "changed";
  });
  EXPECT_EQ(got, (std::vector<std::string>{"one", "onetwo", "onetwothree"}));
}

int depth(int n) {
  // Each level takes over 1 KiB of stack, so depth(500) needs about half a megabyte, far more than
  // the 25000 bytes asked for.
  volatile char frame[1024];
  frame[0] = static_cast<char>(n);
  return n == 0 ? frame[0] : depth(n - 1) + 1;
}

TEST(Scheduler, SmallStackRequestsStillGetRoomForRealCode) {
  int result = 0;
  rt::run_program([&] { rt::START([&] { result = depth(500); }, 25000); });
  EXPECT_EQ(result, 500);
}

TEST(Scheduler, YieldTakesTurnsInThreadOrder) {
  std::string log;
  rt::run_program([&] {
    auto worker = [&](char name) {
      return [&log, name] {
        for (int i = 0; i < 3; ++i) {
          log += name;
          rt::YIELD();
        }
      };
    };
    rt::START(worker('a'));
    rt::START(worker('b'));
  });
  // The body ends first, then each yield passes to the other started thread in number order.
  EXPECT_EQ(log, "ababab");
}

TEST(Scheduler, HooksRunOnEachThreadAtItsStartAndEnd) {
  std::vector<std::string> log;
  const int start = rt::on_thread_start([&](int n) {
    log.push_back("start " + std::to_string(n) + " on " + std::to_string(rt::THREAD()));
  });
  const int end = rt::on_thread_end([&](int n) { log.push_back("end " + std::to_string(n)); });
  rt::run_program([&] {
    rt::START([&] { log.push_back("proc 2"); });
    rt::YIELD();
  });
  rt::remove_thread_hook(start);
  rt::remove_thread_hook(end);
  rt::run_program([] {});
  // Thread 1's hooks run too. end 1 comes last because the body resumes only after thread 2 has
  // ended, and the second program, with the hooks removed, adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"start 1 on 1", "start 2 on 2", "proc 2", "end 2",
                                           "end 1"}));
}

TEST(Scheduler, EndProgramUnwindsEveryThreadAndReturnsItsCode) {
  bool waiter_unwound = false, caller_unwound = false, after_end = false, never_ran = true;
  const int code = rt::run_program([&] {
    rt::START([&] {
      SetsFlagOnUnwind guard{waiter_unwound};
      rt::wait_event("nothing");
    });
    rt::START([&] {
      SetsFlagOnUnwind guard{caller_unwound};
      rt::START([&] { never_ran = false; });
      // Ends the program: unwind_all destroys the remaining stacks, so both guards run. Thread 4
      // is destroyed without running, and the body never gets past its wait.
      rt::end_program(7);
    });
    rt::wait_event("nothing");
    after_end = true;
  });
  EXPECT_EQ(code, 7);
  EXPECT_TRUE(waiter_unwound);
  EXPECT_TRUE(caller_unwound);
  EXPECT_FALSE(after_end);
  EXPECT_TRUE(never_ran);
}

TEST(Scheduler, ExceptionInAThreadEndsTheProgramAndReachesTheCaller) {
  bool body_unwound = false;
  auto program = [&] {
    rt::run_program([&] {
      SetsFlagOnUnwind guard{body_unwound};
      // The thread's exception is stored and the program ends; run_program rethrows it after
      // unwinding the body.
      rt::START([] { throw std::runtime_error("boom"); });
      rt::wait_event("nothing");
    });
  };
  EXPECT_THROW(program(), std::runtime_error);
  EXPECT_TRUE(body_unwound);
  EXPECT_EQ(rt::run_program([] {}), 0);  // the scheduler is usable again
}

TEST(Scheduler, DeadlockIsReportedWithWhatEachThreadWaitsOn) {
  CaptureStderr err;
  const int code = rt::run_program([] {
    rt::START([] { rt::wait_event("window Browse"); });
    rt::wait_event("frame");
  });
  EXPECT_EQ(code, rt::deadlock_exit_code);
  EXPECT_THAT(err.text(), HasSubstr("deadlock"));
  EXPECT_THAT(err.text(), HasSubstr("thread 1 waits for frame"));
  EXPECT_THAT(err.text(), HasSubstr("thread 2 waits for window Browse"));
}

TEST(Scheduler, WaitOutsideAThreadIsAnError) {
  // An unsatisfied wait needs a thread to block on; a satisfied one returns at once.
  EXPECT_THROW(rt::wait_until([] { return false; }, "x"), std::logic_error);
  EXPECT_NO_THROW(rt::wait_until([] { return true; }, "x"));
  // START needs a running program.
  EXPECT_THROW(rt::START([] {}), std::logic_error);
}

TEST(Scheduler, OnThreadOnlyWhereAWaitIsAllowed) {
  bool body = false, started = false, idle = true, idle_ran = false;
  std::vector<bool> predicate;
  rt::set_idle_handler([&](auto) {
    idle = rt::on_thread();
    idle_ran = true;
  });
  rt::run_program([&] {
    body = rt::on_thread();
    rt::START([&] { started = rt::on_thread(); });
    // The predicate is checked first on the thread itself, then by the scheduler's runnable with
    // inside_fiber false, so both values appear.
    rt::wait_until(
        [&] {
          predicate.push_back(rt::on_thread());
          return idle_ran;
        },
        "the idle handler");
  });
  rt::set_idle_handler(nullptr);
  EXPECT_FALSE(rt::on_thread());
  EXPECT_TRUE(body);
  EXPECT_TRUE(started);
  EXPECT_FALSE(idle);
  // Checked by the waiting thread itself, and by the scheduler while every thread waits.
  EXPECT_THAT(predicate, testing::Contains(true));
  EXPECT_THAT(predicate, testing::Contains(false));
}

// How long a sleep lasted on the scheduler's clock when it ended by a jump of the clock; nothing
// when the scheduler waited for it in real time (in the idle handler).
std::optional<std::chrono::steady_clock::duration> slept_by_a_jump(int hundredths) {
  bool waited_in_real_time = false;
  rt::set_idle_handler([&](std::optional<std::chrono::steady_clock::time_point> due) {
    waited_in_real_time = true;
    // Waits in real time; the due time is on steady_clock with skipped already subtracted.
    std::this_thread::sleep_until(*due);
  });
  std::chrono::steady_clock::duration slept{};
  rt::run_program([&] {
    const auto start = rt::now();
    rt::sleep_for_hundredths(hundredths);
    slept = rt::now() - start;
  });
  rt::set_idle_handler(nullptr);
  if (waited_in_real_time) return std::nullopt;
  return slept;
}

TEST(Scheduler, VirtualClockJumpsToTheNextSleepEnd) {
  const rt::VirtualClock clock;
  const auto slept = slept_by_a_jump(500);
  ASSERT_TRUE(slept.has_value());
  // 500 hundredths: the clock jumped at least 5 s without the idle handler running.
  EXPECT_GE(*slept, std::chrono::seconds(5));
}

TEST(Scheduler, VirtualClockGuardsPutBackTheStateTheyFound) {
  // Each guard restores the state it found: on_again's end restores off, and off's end restores
  // the outer on.
  ASSERT_FALSE(slept_by_a_jump(1).has_value());
  {
    const rt::VirtualClock on;
    EXPECT_TRUE(slept_by_a_jump(1).has_value());
    {
      const rt::VirtualClock off(false);
      EXPECT_FALSE(slept_by_a_jump(1).has_value());
      const rt::VirtualClock on_again;
      EXPECT_TRUE(slept_by_a_jump(1).has_value());
    }
    EXPECT_TRUE(slept_by_a_jump(1).has_value());
  }
  EXPECT_FALSE(slept_by_a_jump(1).has_value());
}

TEST(Scheduler, VirtualClockGuardTellsWhetherTheClockJumped) {
  const rt::VirtualClock clock;
  rt::run_program([] {
    rt::START([] {});
    rt::YIELD();
  });
  // No thread slept, so nothing was skipped.
  EXPECT_EQ(clock.skipped(), std::chrono::steady_clock::duration::zero());
  rt::run_program([] { rt::sleep_for_hundredths(100); });
  // skipped() counts the jumps made since the guard was built, across programs.
  EXPECT_GT(clock.skipped(), std::chrono::steady_clock::duration::zero());
}

// On the real clock a sleep lasts until its end in real time: when every thread waits, the idle
// handler (the display's wait) is told that end. Here it lets the time pass on the virtual clock
// instead of waiting for it.
TEST(Scheduler, RealClockSleepWaitsForItsEndAndLetsOthersRun) {
  std::optional<std::chrono::steady_clock::time_point> told;
  std::optional<rt::VirtualClock> clock;
  rt::set_idle_handler([&](std::optional<std::chrono::steady_clock::time_point> due) {
    told = due;
    // The first idle call is told the real due time and turns the virtual clock on, so the next
    // idle pass jumps to the end of the sleep.
    if (!clock) clock.emplace();
  });
  std::string log;
  const auto start = std::chrono::steady_clock::now();
  rt::run_program([&] {
    rt::START([&] { log += "other "; });
    const auto slept_from = rt::now();
    rt::sleep_for_hundredths(5);
    // The other thread ran during the sleep, and the scheduler's clock moved at least 50 ms.
    log += rt::now() - slept_from >= std::chrono::milliseconds(50) ? "slept" : "short";
  });
  rt::set_idle_handler(nullptr);
  EXPECT_EQ(log, "other slept");
  ASSERT_TRUE(told.has_value());
  EXPECT_GE(*told - start, std::chrono::milliseconds(50));
}

// Set just before exit() and read by __lsan_is_turned_off, so the exiting process skips the leak
// check.
bool exiting_on_a_thread = false;

// A library may end the process from a thread (the desktop's toolkit does when no display
// opens): the process ends with that status, other threads left as they are.
TEST(Scheduler, ExitOnAThreadEndsTheProcessWithItsStatus) {
  EXPECT_EXIT(rt::run_program([] {
                rt::START([] { rt::wait_event("nothing"); });
                rt::YIELD();
                exiting_on_a_thread = true;
                // exit() on the body's fiber ends the process with status 5 while thread 2 still
                // waits.
                std::exit(5);
              }),
              ::testing::ExitedWithCode(5), "");
}

}  // namespace

// exit() on a thread leaves what the stacks hold where the leak checker of a sanitizer build
// does not look (the other threads' stacks, run_program's caller): no check in that process.
extern "C" int __lsan_is_turned_off() { return exiting_on_a_thread; }
