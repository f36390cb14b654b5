// Cooperative threads: fibers on one operating-system thread, numbered from 1 (the program body),
// each with its own event queue, per-thread values, timers and re-entrant critical sections.
//
// A fiber gives way only when it waits (an event, a timer, a lock held by another fiber, a
// condition) or yields, so globals shared without locks see no data races. When every fiber waits
// and nothing is due, the idle handler runs (a desktop display); without one the scheduler reports
// a deadlock naming what each thread waits on and run_program returns deadlock_exit_code.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/events.h"

namespace rt {

// ---- Program and threads ----

// Runs body as thread 1 until every thread has ended. Returns 0, the code given to end_program,
// or deadlock_exit_code. An exception escaping a thread, the idle handler or a wait predicate ends
// the program: the threads are unwound and the exception is rethrown here. Not re-entrant.
int run_program(std::function<void()> body);

inline constexpr int deadlock_exit_code = 3;

// Ends the program from any thread: every thread is unwound (destructors run, end hooks do not)
// and run_program returns exit_code. Code running during that unwinding must not wait.
[[noreturn]] void end_program(int exit_code);

// The current thread's number: 1 for the program body (also before and after run_program), 0 in
// the scheduler's own context (the idle handler).
int THREAD();
// Whether the caller runs on one of the program's threads, where it may wait, sleep and yield:
// false outside run_program, in the idle handler and in a wait's predicate.
bool on_thread();
// Whether a thread of that number is alive (thread 1 always is while no program runs).
bool thread_exists(int thread);

// Starts proc on a new thread and returns its number: the lowest free number from 2 up. The new
// thread first runs when the caller waits or yields. Every fiber gets a stack of at least 2 MiB,
// whatever `stack` asks; larger requests are honoured. Only inside run_program.
int START(std::function<void()> proc, std::size_t stack = 0);
// The same with text arguments passed by value.
int START(std::function<void(std::string)> proc, std::size_t stack, std::string a);
int START(std::function<void(std::string, std::string)> proc, std::size_t stack, std::string a,
          std::string b);
int START(std::function<void(std::string, std::string, std::string)> proc, std::size_t stack,
          std::string a, std::string b, std::string c);

// Hooks run on each thread itself (thread 1 included) before its procedure and after it returns.
// They return an id for remove_thread_hook.
int on_thread_start(std::function<void(int thread)> hook);
int on_thread_end(std::function<void(int thread)> hook);
void remove_thread_hook(int id);

// ---- Giving way ----

// Lets every other ready thread run once, then continues.
void YIELD();
// Waits for the given time on the scheduler's clock; 0 or less only yields.
void sleep_for_hundredths(int hundredths);
// Waits until ready() is true. `what` names the wait in a deadlock report. ready() is called by
// the scheduler with THREAD() giving the waiting thread, and must not wait itself.
void wait_until(std::function<bool()> ready, std::string_view what);

// ---- Events ----

struct Event {
  int event;
  int control;
};

// Appends an event to a thread's queue (thread 0 = the current thread). Safe from any
// operating-system thread; from another one, `thread` must be given and the post reaches the
// queue when the scheduler next looks (which the post wakes). Returns false when there is no such
// thread (or, from another operating-system thread, when no program runs).
bool POST(int event, int control = 0, int thread = 0);
// Takes the next event of the current thread's queue, waiting for one.
Event wait_event(std::string_view what);
// Whether the current thread's queue holds an event.
bool peek_event();

// Posts EVENT::Timer to the thread's queue every interval (thread 0 = current; 0 stops it).
// A tick is not posted while the previous Timer event is still queued. Returns the previous
// interval (0 when none or no such thread).
int set_timer(int thread, int interval_hundredths);

// While one of these exists (a server on another operating-system thread), a scheduler with
// nothing due waits for posts instead of reporting a deadlock.
class ExternalPoster {
 public:
  ExternalPoster();
  ~ExternalPoster();
  ExternalPoster(const ExternalPoster&) = delete;
  ExternalPoster& operator=(const ExternalPoster&) = delete;
};

// ---- Idle handler and clock ----

using IdleHandler =
    std::function<void(std::optional<std::chrono::steady_clock::time_point> next_due)>;
// Called when every fiber waits: it should run until next_due (real steady_clock time) or until
// it has posted events. An empty function removes it.
void set_idle_handler(IdleHandler handler);

// The scheduler's clock: steady_clock plus the time skipped by the virtual clock.
std::chrono::steady_clock::time_point now();

// For tests: the virtual clock. While it is on, when every fiber waits and a timer or sleep is due
// later, the clock jumps to it at once (before the idle handler is consulted). A VirtualClock
// switches it on (or off, for a stretch that must run in real time) while it exists, and puts
// back the state it found however its scope is left: a failed assertion that ends a test early
// leaves the clock as the test found it.
class VirtualClock {
 public:
  explicit VirtualClock(bool on = true);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  // How far the clock has jumped since this guard was made: zero when nothing had to wait for a
  // timer or a sleep to come due.
  std::chrono::steady_clock::duration skipped() const;

 private:
  bool was_on_;
  std::chrono::steady_clock::duration skipped_before_;
};

// ---- Critical sections ----

// A re-entrant lock between fibers: a fiber that finds it held by another thread waits.
class CriticalSection {
 public:
  explicit CriticalSection(std::string name = "critical section");
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void enter();
  // Throws std::logic_error when the current thread does not hold it.
  void leave();

  class Guard {
   public:
    explicit Guard(CriticalSection& section) : section_(section) { section_.enter(); }
    ~Guard() { section_.leave(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    CriticalSection& section_;
  };

 private:
  std::string name_;
  int owner_ = 0;
  int depth_ = 0;
};

// ---- Per-thread values ----

namespace detail {

class PerThreadBase {
 public:
  PerThreadBase() = default;
  virtual ~PerThreadBase();
  PerThreadBase(const PerThreadBase&) = delete;
  PerThreadBase& operator=(const PerThreadBase&) = delete;
  virtual void drop(int thread) = 0;

 protected:
  // Remembers that this thread's value now exists, so it is destroyed when the thread ends
  // (values in the reverse order of their making).
  void note_made(int thread);
  static int current_thread();  // throws outside any thread
  static void check_thread(int thread);  // throws std::out_of_range for no such thread
};

// Destroys every per-thread value of a thread.
void drop_thread_values(int thread);

}  // namespace detail

// One T per thread, made on first use and destroyed when that thread ends.
template <class T>
class PerThread : detail::PerThreadBase {
 public:
  PerThread() = default;

  // The calling thread's value. The last one asked for is remembered: most code asks for the
  // same thread's value many times in a row.
  T& get() {
    const int thread = current_thread();
    if (thread != last_thread_) {
      last_value_ = &of(thread);
      last_thread_ = thread;
    }
    return *last_value_;
  }

  T& of(int thread) {
    check_thread(thread);
    auto it = values_.find(thread);
    if (it == values_.end()) {
      it = values_.emplace(thread, std::make_unique<T>()).first;
      note_made(thread);
    }
    return *it->second;
  }

 private:
  void drop(int thread) override {
    if (thread == last_thread_) last_thread_ = 0;
    auto node = values_.extract(thread);  // destroyed after leaving the map
  }

  std::map<int, std::unique_ptr<T>> values_;
  int last_thread_ = 0;  // 0: none remembered
  T* last_value_ = nullptr;
};

}  // namespace rt
