// LXEV on a desktop, used through the X server as a person uses it: at 96 dpi the environment
// browse's headers and the record form's locale list show their texts whole, in the font's real
// metrics.
#include <gtest/gtest.h>

#include <FL/Fl_Choice.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>

#include <cstdlib>
#include <string>

#include "lxev/env_browse.h"
#include "lxev/env_form.h"
#include "lxev/program.h"
#include "program_run.h"
#include "rt/font.h"
#include "src/control_views.h"
#include "src/look.h"
#include "tests/desktop_fixture.h"

namespace lxev {
namespace {

using rt::testing::shown_window;
using rt::testing::until_drawn;
using rt::testing::wait_for;

class LxevDesktopTest : public rt::testing::OnTheDesktop<test::ProgramRun> {
 protected:
  void SetUp() override {
    OnTheDesktop::SetUp();
    setenv("LORVANE_LCID", "1033", 1);
  }
  void TearDown() override {
    unsetenv("LORVANE_LCID");
    OnTheDesktop::TearDown();
  }
};

// "Language Code" heads a column of 48 dialog units, and the locale "United States ENU 0409" shows
// its id after columns of 110 and 24 units in a list of 160: neither is cut short.
TEST_F(LxevDesktopTest, TheBrowsesHeaderAndTheLocaleListShowTheirTextsWholeAt96Dpi) {
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  bool header_whole = false, id_whole = false;
  const int code = rt::testing::run_beside(LXEV, [&] {
    rt::Window* splash = shown_window(desktop, "Splash");
    ASSERT_NE(splash, nullptr);
    desktop.desktop_window(*splash)->do_callback();  // the close box
    ASSERT_TRUE(wait_for([&] { return rt::testing::closed(splash); }));
    rt::Window* frame = shown_window(desktop, "Main");
    ASSERT_NE(frame, nullptr);
    Fl_Window& frame_shown = *desktop.desktop_window(*frame);
    rt::testing::point_at(frame_shown);
    rt::testing::press_key(XK_i, true);  // International Files, then Environment Files
    rt::testing::press_key(XK_e);
    rt::Window* browse = shown_window(desktop, "EnvB");
    ASSERT_NE(browse, nullptr);
    Fl_Window& browse_shown = *desktop.desktop_window(*browse);
    until_drawn(browse_shown);
    const rt::FontSpec font = rt::font_of(*browse, env_browse::LIST);
    const Fl_Widget& list = *desktop.widget(*browse, env_browse::LIST);
    header_whole = rt::testing::shows_text(rt::testing::screenshot(browse_shown),
                                           rt::testing::Area(list.x(), list.y(), list.w(), 3 * rt::pixel_size(font.size)),
                                           "Language Code", rt::fl_face(font), rt::pixel_size(font.size));
    rt::testing::click(*desktop.widget(*browse, env_browse::INSERT));
    rt::Window* form = shown_window(desktop, "EnvF");
    ASSERT_NE(form, nullptr);
    Fl_Window& form_shown = *desktop.desktop_window(*form);
    auto& locales = static_cast<Fl_Choice&>(*desktop.widget(*form, env_form::ENV_COUNTRY));
    ASSERT_TRUE(wait_for([&] {
      return locales.mvalue() && rt::item_cells(locales.mvalue()->label()).back() == "0409";
    })) << "the system's locale, 1033, is chosen";
    until_drawn(form_shown);
    const rt::testing::Pixels shot = rt::testing::screenshot(form_shown);
    EXPECT_TRUE(rt::testing::save_png(shot, rt::testing::screenshot_path("lxev_record_96dpi.png")));
    id_whole = rt::testing::shows_text(shot, rt::testing::Area(locales), "0409", locales.textfont(), locales.textsize());
    rt::testing::click(*desktop.widget(*form, env_form::CANCEL));
    ASSERT_TRUE(wait_for([&] { return rt::testing::closed(form); }));
    rt::testing::click(*desktop.widget(*browse, env_browse::CLOSE));
    ASSERT_TRUE(wait_for([&] { return rt::testing::closed(browse); }));
    frame_shown.do_callback();  // the close box
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(header_whole);
  EXPECT_TRUE(id_whole);
}

}  // namespace
}  // namespace lxev
