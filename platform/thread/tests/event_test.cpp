/*
 * Tests for per-thread event queues, timers, posts from other operating-system threads and the
 * idle handler. Timer tests run under a VirtualClock, so idle time is jumped over instead of
 * waited for. Idle-handler tests set the handler back to null before checking, since it stays set
 * across programs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "capture_stderr.h"
#include "rt/thread.h"

using testing::HasSubstr;

namespace {

using namespace std::chrono_literals;

TEST(Events, TwoStartedThreadsExchangePostedEvents) {
  std::vector<int> pinged, ponged;
  rt::run_program([&] {
    const int ping = rt::START([&] {
      for (;;) {
        const rt::Event e = rt::wait_event("ping");
        if (e.event == rt::EVENT::CloseWindow) return;
        pinged.push_back(e.control);
        // Replies go to thread 3, the number the second START receives.
        rt::POST(rt::EVENT::Accepted, e.control + 1, 3);
      }
    });
    rt::START([&, ping] {
      rt::POST(rt::EVENT::Accepted, 1, ping);
      for (;;) {
        const rt::Event e = rt::wait_event("pong");
        ponged.push_back(e.control);
        if (e.control >= 6) break;
        rt::POST(rt::EVENT::Accepted, e.control + 1, ping);
      }
      rt::POST(rt::EVENT::CloseWindow, 0, ping);
    });
  });
  // The values alternate: ping takes the odd ones and adds one, and pong takes the even ones up to
  // 6, then sends CloseWindow.
  EXPECT_EQ(pinged, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(ponged, (std::vector<int>{2, 4, 6}));
}

TEST(Events, QueueKeepsOrderAndAcceptsUserEvents) {
  std::vector<rt::Event> got;
  bool peeked_empty = true;
  rt::run_program([&] {
    rt::START([] {
      rt::POST(rt::EVENT::User + 2, 0, 1);
      rt::POST(rt::EVENT::Accepted, -8, 1);
    });
    got.push_back(rt::wait_event("first"));
    // The second posted event is still queued here.
    peeked_empty = !rt::peek_event();
    got.push_back(rt::wait_event("second"));
    rt::POST(rt::EVENT::CloseWindow);  // to itself
    got.push_back(rt::wait_event("third"));
  });
  ASSERT_EQ(got.size(), 3u);
  // The user event that was posted first comes out first.
  EXPECT_EQ(got[0].event, 1026);
  EXPECT_FALSE(peeked_empty);
  EXPECT_EQ(got[1].event, rt::EVENT::Accepted);
  EXPECT_EQ(got[1].control, -8);
  EXPECT_EQ(got[2].event, rt::EVENT::CloseWindow);
}

TEST(Events, PostToNoSuchThreadIsRefused) {
  bool to_missing = true, outside = true;
  // No thread 9 exists, so delivery fails.
  rt::run_program([&] { to_missing = rt::POST(rt::EVENT::Accepted, 0, 9); });
  // After run_program the inbox has no owner, so every post is refused.
  outside = rt::POST(rt::EVENT::Accepted, 0, 1);
  EXPECT_FALSE(to_missing);
  EXPECT_FALSE(outside);
}

TEST(Timers, TickAtTheirIntervalOnTheVirtualClock) {
  const rt::VirtualClock clock;
  std::vector<long> ticks_at;  // hundredths since the timer was set
  int previous = -1;
  rt::run_program([&] {
    const auto start = rt::now();
    rt::set_timer(0, 25);
    while (ticks_at.size() < 3) {
      if (rt::wait_event("timer").event != rt::EVENT::Timer) continue;
      const auto elapsed = std::chrono::round<std::chrono::milliseconds>(rt::now() - start);
      // Milliseconds are rounded to hundredths: 250 ms gives (250 + 5) / 10 = 25.
      ticks_at.push_back((elapsed.count() + 5) / 10);
    }
    previous = rt::set_timer(0, 0);
  });
  EXPECT_EQ(ticks_at, (std::vector<long>{25, 50, 75}));
  EXPECT_EQ(previous, 25);
}

TEST(Timers, TicksDoNotPileUpWhileTheThreadIsBusy) {
  const rt::VirtualClock clock;
  int queued_timers = 0;
  rt::run_program([&] {
    rt::set_timer(0, 10);
    // Ten ticks fall due during the sleep, but a Timer event is added only when none is queued, so
    // exactly one is found.
    rt::sleep_for_hundredths(100);
    while (rt::peek_event())
      if (rt::wait_event("drain").event == rt::EVENT::Timer) ++queued_timers;
    rt::set_timer(0, 0);
  });
  EXPECT_EQ(queued_timers, 1);
}

TEST(Timers, AStoppedTimerLeavesAWaitingThreadToTheDeadlockReport) {
  const rt::VirtualClock clock;
  CaptureStderr err;
  const int code = rt::run_program([] {
    rt::set_timer(0, 10);
    rt::wait_event("first tick");
    rt::set_timer(0, 0);
    // With the timer off, no poster and nothing due, idle reports a deadlock.
    rt::wait_event("a tick that never comes");
  });
  EXPECT_EQ(code, rt::deadlock_exit_code);
  EXPECT_THAT(err.text(), HasSubstr("thread 1 waits for a tick that never comes"));
}

// The real thread acts once the program's thread has come to wait for it.
TEST(OsThreads, PostFromARealThreadWakesTheScheduler) {
  std::optional<rt::Event> got;
  std::atomic<bool> waiting{false};
  std::thread server;
  {
    // The poster keeps the idle scheduler waiting for posts instead of reporting a deadlock.
    rt::ExternalPoster poster;
    rt::run_program([&] {
      server = std::thread([&waiting] {
        waiting.wait(false);
        // Posted from another operating-system thread, so it goes through the inbox and wakes the
        // scheduler.
        rt::POST(rt::EVENT::User + 2, 5, 1);
      });
      waiting = true;
      waiting.notify_one();
      got = rt::wait_event("server");
    });
  }
  server.join();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->event, 1026);
  EXPECT_EQ(got->control, 5);
}

TEST(OsThreads, PosterGoneWithoutPostingEndsInADeadlockReport) {
  CaptureStderr err;
  std::thread server;
  std::optional<rt::ExternalPoster> poster(std::in_place);
  std::atomic<bool> waiting{false};
  const int code = rt::run_program([&] {
    server = std::thread([&poster, &waiting] {
      waiting.wait(false);
      // Destroying the last poster wakes the scheduler with no post, so the next idle pass reports
      // the deadlock.
      poster.reset();
    });
    waiting = true;
    waiting.notify_one();
    rt::wait_event("server answer");
  });
  server.join();
  EXPECT_EQ(code, rt::deadlock_exit_code);
  EXPECT_THAT(err.text(), HasSubstr("thread 1 waits for server answer"));
}

// Each time the handler runs, input arrives: first while a timer tick is due in a second, then
// while nothing is due.
TEST(IdleHandler, RunsWhenEveryThreadWaitsAndIsToldWhatIsDue) {
  std::vector<std::optional<std::chrono::steady_clock::time_point>> told;
  rt::set_idle_handler([&](std::optional<std::chrono::steady_clock::time_point> due) {
    told.push_back(due);
    rt::POST(rt::EVENT::Accepted, 0, 1);
  });
  const auto start = std::chrono::steady_clock::now();
  rt::Event before_the_tick{}, got{};
  rt::run_program([&] {
    // A 100-hundredth timer puts a due time one second ahead in the first idle call, and the
    // handler's post lets the wait end before the tick.
    rt::set_timer(0, 100);
    before_the_tick = rt::wait_event("input before the tick");
    rt::set_timer(0, 0);
    // The timer is off and no thread waits with a deadline, so the handler is told that nothing is
    // due.
    got = rt::wait_event("input");
  });
  rt::set_idle_handler(nullptr);
  ASSERT_EQ(told.size(), 2u);
  ASSERT_TRUE(told[0].has_value());
  EXPECT_GE(*told[0] - start, 1s);
  EXPECT_FALSE(told[1].has_value());
  EXPECT_EQ(before_the_tick.event, rt::EVENT::Accepted);
  EXPECT_EQ(got.event, rt::EVENT::Accepted);
}

TEST(IdleHandler, AFailureInItEndsTheProgramAndReachesTheCaller) {
  rt::set_idle_handler([](auto) { throw std::runtime_error("display lost"); });
  bool waiter_unwound = false;
  struct Unwound {
    bool& flag;
    ~Unwound() { flag = true; }
  };
  // The handler's exception reaches run_program's catch, and the waiting body is unwound before
  // the exception is rethrown.
  EXPECT_THROW(rt::run_program([&] {
                 Unwound guard{waiter_unwound};
                 rt::wait_event("input");
               }),
               std::runtime_error);
  rt::set_idle_handler(nullptr);
  EXPECT_TRUE(waiter_unwound);
  // The failed program left the scheduler usable.
  EXPECT_EQ(rt::run_program([] {}), 0);
}

}  // namespace
