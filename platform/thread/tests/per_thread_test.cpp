/*
 * Tests for PerThread values. Each thread sees its own value and reads another thread's with of(),
 * and values are destroyed when their thread ends. A reused thread number starts fresh, and a
 * start hook can seed a new thread. Destroying a value at process exit, after the module's
 * statics, still exits with status 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/thread.h"

namespace {

TEST(PerThread, EachThreadHasItsOwnValue) {
  rt::PerThread<std::string> name;
  std::vector<std::string> seen;
  rt::run_program([&] {
    name.get() = "frame";
    auto worker = [&](std::string mine) {
      name.get() = mine;
      rt::YIELD();
      seen.push_back(name.get());
    };
    const int a = rt::START(worker, 0, "browse");
    rt::START(worker, 0, "form");
    rt::YIELD();
    seen.push_back(name.of(a));
    rt::YIELD();
    seen.push_back(name.get());
  });
  // The body yields to 2 (browse), 2 yields to 3 (form), and 3 yields back to the body, which
  // reads thread 2's value. Then 2, 3 and the body each read their own.
  EXPECT_EQ(seen, (std::vector<std::string>{"browse", "browse", "form", "frame"}));
}

struct Tracked {
  static inline std::vector<std::string>* log = nullptr;
  std::string label = "unset";
  // THREAD() here names the thread whose values are being dropped.
  ~Tracked() { log->push_back(label + " destroyed on " + std::to_string(rt::THREAD())); }
};

TEST(PerThread, ValuesDieWhenTheirThreadEndsLatestMadeFirst) {
  std::vector<std::string> log;
  Tracked::log = &log;
  rt::PerThread<Tracked> first, second;
  rt::run_program([&] {
    rt::START([&] {
      first.get().label = "first";
      second.get().label = "second";
    });
    rt::YIELD();
    log.push_back("thread 2 over");
  });
  // Dropped in reverse order of making, when thread 2 ends and before the body resumes.
  EXPECT_EQ(log, (std::vector<std::string>{"second destroyed on 2", "first destroyed on 2",
                                           "thread 2 over"}));
}

TEST(PerThread, ValuesOfAnEndedThreadDoNotReachItsSuccessor) {
  rt::PerThread<int> counter;
  std::vector<int> seen;
  rt::run_program([&] {
    rt::START([&] { counter.get() = 42; });
    rt::YIELD();
    rt::START([&] { seen.push_back(counter.get()); });  // number 2 again
  });
  // The new thread 2 gets a fresh value, 0, not the 42 its predecessor left.
  EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST(PerThread, OfAThreadThatDoesNotExistThrows) {
  rt::PerThread<int> value;
  rt::run_program([&] { EXPECT_THROW(value.of(5), std::out_of_range); });
  // With no program running, only thread 1 counts as existing.
  EXPECT_THROW(value.of(2), std::out_of_range);
  EXPECT_NO_THROW(value.of(1));
}

// A new thread's list starts as a copy of thread 1's, taken under a process-wide lock.
TEST(PerThread, StartHookCanSeedANewThreadFromThreadOne) {
  rt::PerThread<std::vector<std::string>> replacements;
  rt::CriticalSection lock("replacements");
  const int hook = rt::on_thread_start([&](int thread) {
    if (thread == 1) return;
    rt::CriticalSection::Guard guard(lock);
    // Start hooks run on the new thread itself, so get() is that thread's value and of(1) is the
    // body's.
    replacements.get() = replacements.of(1);
  });
  std::vector<std::string> copy;
  rt::run_program([&] {
    replacements.get() = {"Mon", "Tue"};
    rt::START([&] {
      copy = replacements.get();
      replacements.get().push_back("own");
    });
    rt::YIELD();
    EXPECT_EQ(replacements.get().size(), 2u);
  });
  rt::remove_thread_hook(hook);
  EXPECT_EQ(copy, (std::vector<std::string>{"Mon", "Tue"}));
}

// Made while the program starts, before any per-thread value, and destroyed after the module's
// own records at exit, as a library's registry of objects may be.
struct EarlyOwner {
  std::unique_ptr<rt::PerThread<int>> value;
} early_owner;

TEST(PerThread, AValueOwnedByAnEarlierStaticIsDestroyedSafelyAtExit) {
  EXPECT_EXIT(
      {
        early_owner.value = std::make_unique<rt::PerThread<int>>();
        early_owner.value->get() = 1;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
