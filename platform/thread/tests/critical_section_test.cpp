/*
 * Tests for CriticalSection. A holder keeps other threads out across yields, and the owner can
 * re-enter but needs one leave for each enter. Leaving a section it does not hold throws. A wait
 * that can never end appears in the deadlock report with the holder's number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "capture_stderr.h"
#include "rt/thread.h"

using testing::HasSubstr;

namespace {

TEST(CriticalSection, HeldAcrossAYieldMakesAnotherThreadWait) {
  rt::CriticalSection section("cache");
  std::string log;
  rt::run_program([&] {
    rt::START([&] {
      rt::CriticalSection::Guard guard(section);
      log += "2 in, ";
      rt::YIELD();  // the other thread runs and finds the section held
      rt::YIELD();
      log += "2 out, ";
    });
    rt::START([&] {
      rt::CriticalSection::Guard guard(section);
      log += "3 in, ";
    });
  });
  // Thread 3 ran while thread 2 yielded but waited at its guard, so it entered only after thread
  // 2's guard left.
  EXPECT_EQ(log, "2 in, 2 out, 3 in, ");
}

TEST(CriticalSection, IsReEnteredByItsOwnerAndFreedByTheLastLeave) {
  rt::CriticalSection section;
  std::string log;
  rt::run_program([&] {
    rt::START([&] {
      section.enter();
      section.enter();
      rt::YIELD();
      section.leave();
      log += "one leave, ";
      rt::YIELD();
      rt::YIELD();
      section.leave();
      log += "last leave, ";
    });
    rt::START([&] {
      rt::CriticalSection::Guard guard(section);
      log += "other in";
    });
  });
  // After one leave the section is still held, so thread 2 gets in only after the last leave.
  EXPECT_EQ(log, "one leave, last leave, other in");
}

TEST(CriticalSection, LeaveWithoutHoldingIsAnError) {
  rt::CriticalSection section("lonely");
  EXPECT_THROW(section.leave(), std::logic_error);
  rt::run_program([&] {
    section.enter();
    // Thread 2 is not the owner, so its leave throws.
    rt::START([&] { EXPECT_THROW(section.leave(), std::logic_error); });
    rt::YIELD();
    section.leave();
  });
}

TEST(CriticalSection, AWaitThatNeverEndsIsReportedWithTheHolder) {
  rt::CriticalSection section("LXTrn");
  CaptureStderr err;
  const int code = rt::run_program([&] {
    rt::START([&] {
      section.enter();
      rt::wait_event("progress window");
    });
    rt::YIELD();
    rt::CriticalSection::Guard guard(section);
  });
  EXPECT_EQ(code, rt::deadlock_exit_code);
  EXPECT_THAT(err.text(), HasSubstr("thread 1 waits for LXTrn held by thread 2"));
  EXPECT_THAT(err.text(), HasSubstr("thread 2 waits for progress window"));
}

}  // namespace
