// The fiber scheduler: thread records, round-robin running, waits, timers, idle and deadlock.
#include "rt/thread.h"

#include <algorithm>
#include <atomic>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace rt {
namespace {

namespace ctx = boost::context;
using Clock = std::chrono::steady_clock;

// 2 << 20 is 2,097,152 bytes; smaller requests, including run_program's 0, are raised to it.
constexpr std::size_t min_stack_bytes = 2 << 20;

// One program thread, held by unique_ptr so that the address its context's lambda captured does
// not move.
struct Fiber {
  int number = 0;
  std::function<void()> proc;
  ctx::fiber context;  // resumes this thread
  ctx::fiber back;     // resumes the scheduler while this thread runs

  // Set by block and cleared by run before each resume; waits_for feeds the deadlock report.
  bool waiting = false;
  std::string waits_for;
  std::function<bool()> ready;
  std::optional<Clock::time_point> deadline;

  std::deque<Event> events;
  int timer_interval = 0;
  Clock::time_point timer_due;
};

struct Hook {
  int id;
  std::function<void(int)> run;
};

struct Scheduler {
  bool running = false;
  std::map<int, std::unique_ptr<Fiber>> threads;
  Fiber* current = nullptr;  // the thread running, or the one whose predicate is checked
  // True only while run has a fiber resumed. When current is set without it, a predicate is being
  // checked or values are being dropped, and blocking is refused there.
  bool inside_fiber = false;
  int last_run = 0;

  // Set by end_program or by an escaped exception; schedule stops right after that run. failure
  // keeps the first exception.
  bool ending = false;
  int exit_code = 0;
  std::exception_ptr failure;

  // Sum of the virtual-clock jumps: now() adds it, and idle subtracts it to get real time.
  Clock::duration skipped{};
  bool virtual_clock = false;
  IdleHandler idle_handler;

  std::vector<Hook> start_hooks;
  std::vector<Hook> end_hooks;
  int next_hook_id = 1;
};

// Never destroyed: when a library calls exit() on a thread, destroying the threads' fibers from
// within one of them would wind through the stacks of the others and of run_program's caller.
Scheduler& sched() {
  static auto* const s = new Scheduler;
  return *s;
}

// Posts from other operating-system threads wait here until the scheduler drains them.
struct Inbox {
  std::atomic<std::thread::id> owner{};
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::pair<int, Event>> posts;
  std::atomic<bool> has_posts{false};  // lets the scheduler skip the lock when nothing came
  // While this is above zero, an idle scheduler with nothing due waits for posts instead of
  // reporting a deadlock.
  int external_posters = 0;
};

Inbox& inbox() {
  static Inbox box;
  return box;
}

Fiber* find(int number) {
  auto& threads = sched().threads;
  auto it = threads.find(number);
  return it == threads.end() ? nullptr : it->second.get();
}

// Also throws inside a wait predicate or the idle handler, where inside_fiber is false.
Fiber& running_fiber(const char* operation) {
  auto& s = sched();
  if (!s.inside_fiber) throw std::logic_error(std::string(operation) + ": not on a thread");
  return *s.current;
}

// When run resumes this fiber, resume returns the scheduler's new continuation, which the next
// switch needs.
void switch_to_scheduler(Fiber& f) { f.back = std::move(f.back).resume(); }

void block(Fiber& f, std::string_view what, std::function<bool()> ready,
           std::optional<Clock::time_point> deadline) {
  f.waiting = true;
  f.waits_for = what;
  f.ready = std::move(ready);
  f.deadline = deadline;
  switch_to_scheduler(f);
}

int add_hook(std::vector<Hook>& hooks, std::function<void(int)> hook) {
  const int id = sched().next_hook_id++;
  hooks.push_back({id, std::move(hook)});
  return id;
}

void run_hooks(const std::vector<Hook>& hooks, int thread) {
  const std::vector<Hook> copy = hooks;  // a hook may add or remove hooks
  for (const Hook& hook : copy) hook.run(thread);
}

// End hooks run before the values are dropped, so they can still read them. If proc throws, retire
// drops the values instead.
void thread_body(Fiber& f) {
  run_hooks(sched().start_hooks, f.number);
  f.proc();
  run_hooks(sched().end_hooks, f.number);
  detail::drop_thread_values(f.number);
}

ctx::fiber make_context(Fiber& f, std::size_t stack) {
  ctx::protected_fixedsize_stack stack_allocator(std::max(stack, min_stack_bytes));
  return ctx::fiber(std::allocator_arg, std::move(stack_allocator), [&f](ctx::fiber&& back) {
    // The ucontext variant of Boost.Context enters a fiber that never ran in order to destroy
    // it; only the scheduler's resume may run the thread's procedure.
    if (!sched().inside_fiber) return std::move(back);
    f.back = std::move(back);
    try {
      thread_body(f);
    } catch (const ctx::detail::forced_unwind&) {
      throw;  // the scheduler is unwinding this fiber
    } catch (...) {
      auto& s = sched();
      if (!s.failure) s.failure = std::current_exception();
      s.ending = true;
    }
    // Returning ends the fiber: run sees an empty context and retires the thread.
    return std::move(f.back);
  });
}

void spawn(int number, std::function<void()> proc, std::size_t stack) {
  auto f = std::make_unique<Fiber>();
  f->number = number;
  f->proc = std::move(proc);
  f->context = make_context(*f, stack);
  sched().threads.emplace(number, std::move(f));
}

// Walks the ordered map for the first gap, starting from 2. With threads 1, 2 and 4, n becomes 3
// at 2 and the walk stops at 4, giving 3.
int lowest_free_number() {
  int n = 2;
  for (const auto& [number, fiber] : sched().threads) {
    if (number == n) ++n;
    else if (number > n) break;
  }
  return n;
}

// With THREAD() set to the waiting thread, so that predicates may use per-thread values.
bool runnable(Fiber& f) {
  if (!f.waiting) return true;
  if (f.deadline && now() >= *f.deadline) return true;
  if (!f.ready) return false;
  auto& s = sched();
  // THREAD() answers the waiting thread's number; inside_fiber stays false, so the predicate
  // cannot block.
  s.current = &f;
  const bool ready = f.ready();
  s.current = nullptr;
  return ready;
}

// Round robin in thread-number order, starting after the thread that ran last.
Fiber* next_runnable() {
  auto& s = sched();
  // With threads 1, 2 and 3 and last_run 2, the order is 3, 1, 2, so a thread that just yielded
  // comes last.
  auto start = s.threads.upper_bound(s.last_run);
  for (auto it = start; it != s.threads.end(); ++it)
    if (runnable(*it->second)) return it->second.get();
  for (auto it = s.threads.begin(); it != start; ++it)
    if (runnable(*it->second)) return it->second.get();
  return nullptr;
}

void retire(Fiber& f) {
  auto& s = sched();
  // Dropped values see THREAD() as this thread. After a normal end, thread_body has already
  // dropped them, so this call finds none.
  s.current = &f;
  detail::drop_thread_values(f.number);
  s.current = nullptr;
  s.threads.erase(f.number);
}

void run(Fiber& f) {
  auto& s = sched();
  f.waiting = false;
  f.ready = nullptr;
  f.deadline.reset();
  s.last_run = f.number;
  s.current = &f;
  s.inside_fiber = true;
  // Returns when the fiber switches back or finishes; an empty context means it finished.
  f.context = std::move(f.context).resume();
  s.inside_fiber = false;
  s.current = nullptr;
  if (!f.context) retire(f);
}

bool deliver(int thread, Event e) {
  Fiber* f = find(thread);
  if (!f) return false;
  f->events.push_back(e);
  return true;
}

void drain_inbox() {
  auto& box = inbox();
  if (!box.has_posts.load()) return;
  std::vector<std::pair<int, Event>> posts;
  {
    std::lock_guard lock(box.mutex);
    // Delivered after unlocking; deliver drops posts to threads that have ended.
    posts.swap(box.posts);
    box.has_posts = false;
  }
  for (const auto& [thread, e] : posts) deliver(thread, e);
}

bool timer_event_queued(const Fiber& f) {
  return std::any_of(f.events.begin(), f.events.end(),
                     [](const Event& e) { return e.event == EVENT::Timer; });
}

Clock::duration hundredths(int n) { return std::chrono::milliseconds(10LL * n); }

void fire_due_timers() {
  // Read once, and only if some timer is on, so every timer compares with the same instant.
  std::optional<Clock::time_point> read_once;
  for (auto& [number, f] : sched().threads) {
    if (f->timer_interval <= 0) continue;
    if (!read_once) read_once = now();
    const auto t = *read_once;
    if (f->timer_due > t) continue;
    // At most one Timer event is queued per thread, so a busy thread sees one tick, not a backlog.
    if (!timer_event_queued(*f)) f->events.push_back({EVENT::Timer, 0});
    f->timer_due += hundredths(f->timer_interval);
    // Take a 100 ms interval due at 0 with t at 350 ms: due becomes 100 ms, which is still not
    // after t, so it moves to 450 ms and the missed ticks are dropped.
    if (f->timer_due <= t) f->timer_due = t + hundredths(f->timer_interval);  // ticks missed
  }
}

// The earliest timer tick or wait deadline; nothing when neither exists.
std::optional<Clock::time_point> next_due() {
  std::optional<Clock::time_point> due;
  auto consider = [&due](Clock::time_point t) {
    if (!due || t < *due) due = t;
  };
  for (const auto& [number, f] : sched().threads) {
    if (f->timer_interval > 0) consider(f->timer_due);
    if (f->waiting && f->deadline) consider(*f->deadline);
  }
  return due;
}

// Sleeps until the real time given (or for good when none), a post arrives, or the last
// external poster goes. Returns false when it would sleep for good with no poster left.
bool wait_for_posts(std::optional<Clock::time_point> until) {
  auto& box = inbox();
  std::unique_lock lock(box.mutex);
  if (until) {
    box.wake.wait_until(lock, *until, [&box] { return !box.posts.empty(); });
    return true;
  }
  if (box.posts.empty() && box.external_posters == 0) return false;
  // When the last poster leaves without posting, this returns true; the next idle pass then
  // returns false.
  box.wake.wait(lock, [&box] { return !box.posts.empty() || box.external_posters == 0; });
  return true;
}

void report_deadlock() {
  std::cerr << "deadlock: every thread waits and nothing is due\n";
  for (const auto& [number, f] : sched().threads)
    std::cerr << "  thread " << number << " waits for " << f->waits_for << "\n";
}

// Every fiber waits. Returns false on a deadlock.
bool idle() {
  auto& s = sched();
  const auto due = next_due();
  if (due && s.virtual_clock) {
    const auto t = now();
    if (*due > t) s.skipped += *due - t;
    return true;
  }
  const auto real = [&s](Clock::time_point t) { return t - s.skipped; };
  if (s.idle_handler) {
    s.idle_handler(due ? std::optional(real(*due)) : std::nullopt);
    return true;
  }
  if (wait_for_posts(due ? std::optional(real(*due)) : std::nullopt)) return true;
  report_deadlock();
  return false;
}

// Destroys the fibers still alive, latest first; their stacks unwind.
void unwind_all() {
  auto& s = sched();
  while (!s.threads.empty()) {
    Fiber& f = *std::prev(s.threads.end())->second;
    s.current = &f;
    { ctx::fiber doomed = std::move(f.context); }
    s.current = nullptr;
    retire(f);
  }
}

// The inbox owner is set under the lock, so posts from other threads are accepted only from here
// on.
void begin_program() {
  auto& s = sched();
  if (s.running) throw std::logic_error("run_program: a program is already running");
  s.running = true;
  s.ending = false;
  s.exit_code = 0;
  s.failure = nullptr;
  s.last_run = 0;
  std::lock_guard lock(inbox().mutex);
  inbox().posts.clear();
  inbox().has_posts = false;
  inbox().owner = std::this_thread::get_id();
}

// From here POST refuses everything, and THREAD() answers 1 again.
void end_of_program() {
  auto& s = sched();
  {
    std::lock_guard lock(inbox().mutex);
    inbox().owner = std::thread::id{};
    inbox().posts.clear();
  }
  s.running = false;
}

// Each pass takes in posts, fires timers and runs at most one thread. An empty map means every
// thread has ended.
void schedule() {
  auto& s = sched();
  while (!s.threads.empty()) {
    drain_inbox();
    fire_due_timers();
    if (Fiber* f = next_runnable()) {
      run(*f);
      if (s.ending) return;
      continue;
    }
    if (!idle()) {
      s.exit_code = deadlock_exit_code;
      return;
    }
  }
}

}  // namespace

// Cleanup runs before a stored failure is rethrown, so the scheduler is ready for the next
// program.
int run_program(std::function<void()> body) {
  begin_program();
  auto& s = sched();
  try {
    spawn(1, std::move(body), 0);
    schedule();
  } catch (...) {  // from the idle handler or a wait predicate
    if (!s.failure) s.failure = std::current_exception();
  }
  unwind_all();
  end_of_program();
  if (s.failure) std::rethrow_exception(s.failure);
  return s.exit_code;
}

// schedule sees ending and returns, and unwind_all then destroys this stack instead of resuming
// it.
void end_program(int exit_code) {
  Fiber& f = running_fiber("end_program");
  auto& s = sched();
  s.ending = true;
  s.exit_code = exit_code;
  switch_to_scheduler(f);
  throw std::logic_error("end_program: resumed after the end");  // never: the fiber is unwound
}

// Returns 0 inside a running program but off every thread (the scheduler itself or the idle
// handler), and 1 outside any program.
int THREAD() {
  auto& s = sched();
  if (s.current) return s.current->number;
  return s.running ? 0 : 1;
}

bool on_thread() { return sched().inside_fiber; }

int START(std::function<void()> proc, std::size_t stack) {
  if (!sched().running) throw std::logic_error("START: no program is running");
  const int number = lowest_free_number();
  spawn(number, std::move(proc), stack);
  return number;
}

int START(std::function<void(std::string)> proc, std::size_t stack, std::string a) {
  // The strings are captured by value, so later changes by the caller do not reach the thread.
  return START([proc = std::move(proc), a = std::move(a)] { proc(a); }, stack);
}

int START(std::function<void(std::string, std::string)> proc, std::size_t stack, std::string a,
          std::string b) {
  return START([proc = std::move(proc), a = std::move(a), b = std::move(b)] { proc(a, b); },
               stack);
}

int START(std::function<void(std::string, std::string, std::string)> proc, std::size_t stack,
          std::string a, std::string b, std::string c) {
  return START([proc = std::move(proc), a = std::move(a), b = std::move(b),
                c = std::move(c)] { proc(a, b, c); },
               stack);
}

int on_thread_start(std::function<void(int)> hook) {
  return add_hook(sched().start_hooks, std::move(hook));
}

int on_thread_end(std::function<void(int)> hook) {
  return add_hook(sched().end_hooks, std::move(hook));
}

void remove_thread_hook(int id) {
  auto& s = sched();
  auto has_id = [id](const Hook& h) { return h.id == id; };
  std::erase_if(s.start_hooks, has_id);
  std::erase_if(s.end_hooks, has_id);
}

// A no-op off a fiber. The thread stays runnable, so every thread after it in the round robin goes
// first.
void YIELD() {
  auto& s = sched();
  if (s.inside_fiber) switch_to_scheduler(*s.current);
}

void sleep_for_hundredths(int hundredths_to_wait) {
  if (hundredths_to_wait <= 0) return YIELD();
  Fiber& f = running_fiber("sleep_for_hundredths");
  // With no predicate, only the deadline on the scheduler's clock wakes it.
  block(f, "sleep", nullptr, now() + hundredths(hundredths_to_wait));
}

void wait_until(std::function<bool()> ready, std::string_view what) {
  // Checked first, so a wait that is already satisfied returns even off a thread.
  if (ready()) return;
  Fiber& f = running_fiber("wait_until");
  while (!ready()) block(f, what, ready, std::nullopt);
}

// Returns false when no program runs. A post from another operating-system thread must name a
// positive thread and is queued for drain_inbox. On the program's own thread, 0 means the current
// thread and delivery is immediate.
bool POST(int event, int control, int thread) {
  auto& box = inbox();
  const auto owner = box.owner.load();
  if (owner == std::thread::id{}) return false;
  if (owner != std::this_thread::get_id()) {
    if (thread <= 0) return false;
    {
      std::lock_guard lock(box.mutex);
      box.posts.push_back({thread, {event, control}});
      box.has_posts = true;
    }
    box.wake.notify_one();
    return true;
  }
  return deliver(thread == 0 ? THREAD() : thread, {event, control});
}

Event wait_event(std::string_view what) {
  Fiber& f = running_fiber("wait_event");
  wait_until([&f] { return !f.events.empty(); }, what);
  const Event e = f.events.front();
  f.events.pop_front();
  return e;
}

bool peek_event() {
  Fiber* f = find(THREAD());
  return f && !f->events.empty();
}

// Returns the previous interval, or 0 when there is no such thread. A negative interval turns the
// timer off and leaves any queued Timer event in place.
int set_timer(int thread, int interval_hundredths) {
  Fiber* f = find(thread == 0 ? THREAD() : thread);
  if (!f) return 0;
  const int previous = f->timer_interval;
  f->timer_interval = std::max(interval_hundredths, 0);
  f->timer_due = now() + hundredths(f->timer_interval);
  return previous;
}

ExternalPoster::ExternalPoster() {
  std::lock_guard lock(inbox().mutex);
  ++inbox().external_posters;
}

ExternalPoster::~ExternalPoster() {
  {
    std::lock_guard lock(inbox().mutex);
    --inbox().external_posters;
  }
  // Wakes a wait_for_posts that is blocked for good, so it sees the count fall.
  inbox().wake.notify_all();
}

void set_idle_handler(IdleHandler handler) { sched().idle_handler = std::move(handler); }

std::chrono::steady_clock::time_point now() { return Clock::now() + sched().skipped; }

// Guards nest: each one restores the on/off state it found, and skipped() counts only the jumps
// made since it was built.
VirtualClock::VirtualClock(bool on)
    : was_on_(std::exchange(sched().virtual_clock, on)), skipped_before_(sched().skipped) {}

VirtualClock::~VirtualClock() { sched().virtual_clock = was_on_; }

std::chrono::steady_clock::duration VirtualClock::skipped() const { return sched().skipped - skipped_before_; }

bool thread_exists(int thread) {
  auto& s = sched();
  // Outside a program, only thread 1 exists.
  return s.running ? find(thread) != nullptr : thread == 1;
}

}  // namespace rt
