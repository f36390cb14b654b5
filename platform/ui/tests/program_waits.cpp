/*
 * Implements the test waits declared in program_waits.h. wait_for polls a condition through
 * wait_until on the scheduler's clock. wait_for_change sleeps on inotify events in real time.
 * window and pending look up a window or modal through found_in_time, which retries a lookup
 * within wait_for's default bound and throws RobotError if it runs out.
 */
#include "program_waits.h"

#include "rt/accept.h"
#include "rt/display.h"
#include "rt/thread.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>

namespace rt::test_waits {

namespace {

// Calls found until it gives a non-null pointer and returns that pointer. If wait_for runs out
// first, it throws RobotError naming what was awaited.
template <class Found>
auto found_in_time(Found found, const std::string& what) {
  decltype(found()) result = nullptr;
  if (!wait_for([&] { return (result = found()) != nullptr; })) throw RobotError("gave up waiting for " + what);
  return result;
}

}  // namespace

bool wait_for(const std::function<bool()>& done, int hundredths) {
  // Hundredths become milliseconds: the default 3000 is 30000 ms. The predicate also turns true at
  // the deadline, so wait_until always ends, and done() is checked once more to tell success from
  // timeout.
  const auto deadline = now() + std::chrono::milliseconds(10L * hundredths);
  wait_until([&] { return done() || now() >= deadline; }, "what the test waits for");
  return done();
}

void let_clock_run(int hundredths) { sleep_for_hundredths(hundredths); }

bool wait_for_change(const std::filesystem::path& folder, const std::function<bool()>& done, int seconds) {
  // If inotify cannot be set up, the loop is skipped and only the first done() decides, with no
  // waiting. The descriptor is non-blocking so the drain below stops once no events are left.
  const int news = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (news >= 0)
    inotify_add_watch(news, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB);
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::seconds(seconds);
  bool held = done();
  while (!held && news >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) break;
    pollfd change{news, POLLIN, 0};
    if (poll(&change, 1, static_cast<int>(left.count())) > 0) {
      char events[4096];
      // Events are only drained, never examined: any change wakes the loop, and done() decides.
      while (read(news, events, sizeof events) > 0) {
      }
    }
    held = done();
  }
  if (news >= 0) close(news);
  return held;
}

Window& window(Robot& robot, std::string_view name) {
  Window* w = found_in_time(
      [&]() -> Window* {
        Window* found = nullptr;
        // The last matching window in open_windows order wins. It must be accepting input and not
        // hidden. It is then waited for by its procedure if it has one, otherwise by its title.
        for (Window* each : open_windows())
          if ((each->get(PROP::Text) == name || each->procedure() == name) && each->accepting() &&
              each->get_number(PROP::Hide) == 0)
            found = each;
        return found;
      },
      "the window " + std::string(name));
  return robot.wait_window(w->procedure().empty() ? w->get(PROP::Text) : w->procedure());
}

const PendingModal& pending(std::string_view caption) {
  auto& display = dynamic_cast<HeadlessDisplay&>(rt::display());
  const PendingModal* modal =
      found_in_time([&] { return display.pending_modal(); }, "a box or dialog \"" + std::string(caption) + "\"");
  // Only the modal pending now is checked. A different caption is an error, not a reason to wait
  // for the next box.
  if (modal->caption != caption)
    throw RobotError("the box \"" + modal->caption + "\" (" + modal->text + ") came instead of \"" +
                     std::string(caption) + "\"");
  return *modal;
}

std::string answer(Robot& robot, std::string_view caption, std::string_view with) {
  const std::string text = pending(caption).text;
  robot.answer(with);
  return text;
}

}  // namespace rt::test_waits
