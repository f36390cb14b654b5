#include "program_waits.h"

#include "rt/display.h"
#include "rt/thread.h"
#include "rt/accept.h"

namespace rt::test_waits {

namespace {

constexpr int give_up_after = 3000;  // hundredths of a second, on the virtual clock

template <class Found>
auto poll(Found found, const std::string& what) {
  for (int waited = 0; waited < give_up_after; waited += 5) {
    if (auto* result = found()) return result;
    sleep_for_hundredths(5);
  }
  throw RobotError("gave up waiting for " + what);
}

}  // namespace

Window& window(Robot& robot, std::string_view name) {
  Window* w = poll(
      [&]() -> Window* {
        Window* found = nullptr;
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
      poll([&] { return display.pending_modal(); }, "a box or dialog \"" + std::string(caption) + "\"");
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
