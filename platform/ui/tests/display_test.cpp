/*
 * Checks how display() picks a display: LORVANE_DISPLAY names one outright and an unknown name
 * throws std::runtime_error; otherwise a registered display whose check reports a screen wins;
 * otherwise the headless one is used. Each set_display(nullptr) drops the current choice so the
 * next display() chooses afresh, and the display in use before the test is put back at the end.
 */
#include "rt/display.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "rt/headless_display.h"

namespace rt {
namespace {

// A display that says it has a screen, as a desktop display registers itself.
class DesktopStandIn : public HeadlessDisplay {
 public:
  DesktopStandIn() : HeadlessDisplay(std::cerr, {}) {}
  std::string name() const override { return "desktop"; }
};

TEST(DisplayChoice, EnvironmentForcesOneElseARegisteredScreenElseHeadless) {
  std::unique_ptr<Display> previous = set_display(nullptr);
  unsetenv("LORVANE_DISPLAY");
  EXPECT_EQ(display().name(), "headless");  // nothing registered
  set_display(nullptr);
  bool screen = true;
  // The first function is asked each time a choice is made, so flipping screen changes the result
  // of the next display() call.
  register_display("desktop", {[&screen] { return screen; }, [] { return std::make_unique<DesktopStandIn>(); }});
  EXPECT_EQ(display().name(), "desktop");
  set_display(nullptr);
  screen = false;
  EXPECT_EQ(display().name(), "headless");
  set_display(nullptr);
  setenv("LORVANE_DISPLAY", "desktop", 1);
  EXPECT_EQ(display().name(), "desktop");
  set_display(nullptr);
  setenv("LORVANE_DISPLAY", "headless", 1);
  screen = true;
  EXPECT_EQ(display().name(), "headless");
  set_display(nullptr);
  setenv("LORVANE_DISPLAY", "nonsense", 1);
  EXPECT_THROW(display(), std::runtime_error);
  setenv("LORVANE_DISPLAY", "headless", 1);
  set_display(std::move(previous));
}

}  // namespace
}  // namespace rt
