// LXTA on a desktop, used through the X server as a person uses it: its windows at two screen
// resolutions; Escape on its frame and in its browse; Auto Edit's Next and Previous leaving the
// typing in the replacement; its status bar's face after Setup's font dialog.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>

#include <string>
#include <utility>
#include <vector>

#include "lxta/edit_lang_file.h"
#include "lxta/entry_forms.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/program.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/thread.h"
#include "tests/desktop_fixture.h"

namespace lxta {
namespace {

using rt::testing::shown_window;
using rt::testing::until_drawn;
using rt::testing::wait_for;

// LXTA's frame once the About window it shows at start has been left by Enter (Continue).
rt::Window* started_frame(rt::FltkDisplay& desktop) {
  rt::Window* about = shown_window(desktop, "About");
  if (!about) return nullptr;
  rt::testing::point_at(*desktop.desktop_window(*about));
  rt::testing::press_key(XK_Return);
  return shown_window(desktop, "StartUp");
}

// The browse of a language file opened from the frame's menu (Language, Open Language File), its
// name typed into the file dialog.
rt::Window* browse_opened(rt::FltkDisplay& desktop, Fl_Window& frame, const std::string& name) {
  rt::testing::point_at(frame);
  rt::testing::press_key(XK_l, true);
  rt::testing::press_key(XK_o);
  if (!wait_for([&] { return desktop.modal_window(); })) return nullptr;
  until_drawn(*desktop.modal_window());
  rt::testing::type_text(name);
  rt::testing::press_key(XK_Return);
  return shown_window(desktop, "EditLangFile");
}

using LxtaDesktopTest = rt::testing::OnTheDesktop<test::LxtaTest>;

// Its frame and its About window take twice the room at 192 dpi as at 96 dpi.
TEST_F(LxtaDesktopTest, AtTwiceTheResolutionItsWindowsAreTwiceTheSize) {
  const auto measure = [&](int dpi, std::pair<int, int>& about, std::pair<int, int>& frame) {
    G::RESTART = 1;  // the program body runs its frame again
    rt::testing::DesktopDisplay shown(dpi);
    ASSERT_NE(shown.get(), nullptr) << shown.why_not();
    rt::FltkDisplay& desktop = *shown.get();
    rt::testing::run_beside(LXTA, [&] {
      rt::Window* about_window = shown_window(desktop, "About");
      ASSERT_NE(about_window, nullptr);
      Fl_Window& about_shown = *desktop.desktop_window(*about_window);
      about = {about_shown.w(), about_shown.h()};
      rt::testing::point_at(about_shown);
      rt::testing::press_key(XK_Return);  // Continue
      rt::Window* frame_window = shown_window(desktop, "StartUp");
      ASSERT_NE(frame_window, nullptr);
      Fl_Window& frame_shown = *desktop.desktop_window(*frame_window);
      frame = {frame_shown.w(), frame_shown.h()};
      const std::string name = "lxta_frame_" + std::to_string(dpi) + "dpi.png";
      EXPECT_TRUE(rt::testing::save_png(rt::testing::screenshot(frame_shown), rt::testing::screenshot_path(name)));
      frame_shown.do_callback();  // the close box
    });
  };
  std::pair<int, int> about96, frame96, about192, frame192;
  measure(96, about96, frame96);
  measure(192, about192, frame192);
  EXPECT_NEAR(about192.first, 2 * about96.first, 1);
  EXPECT_NEAR(about192.second, 2 * about96.second, 1);
  EXPECT_NEAR(frame192.first, 2 * frame96.first, 2);
  EXPECT_NEAR(frame192.second, 2 * frame96.second, 2);
}

// The About window shown at start is left by Escape as by Continue.
TEST_F(LxtaDesktopTest, TheAboutWindowClosesOnEscape) {
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  bool closed_by_escape = false;
  const int code = rt::testing::run_beside(LXTA, [&] {
    rt::Window* about = shown_window(desktop, "About");
    ASSERT_NE(about, nullptr);
    rt::testing::point_at(*desktop.desktop_window(*about));
    rt::testing::press_key(XK_Escape);
    closed_by_escape = wait_for([&] { return rt::testing::closed(about); });
    ASSERT_TRUE(closed_by_escape);
    rt::Window* frame = shown_window(desktop, "StartUp");
    ASSERT_NE(frame, nullptr);
    desktop.desktop_window(*frame)->do_callback();  // the close box
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(closed_by_escape);
}

// Windows come back at their saved places: the frame, saved at a size that fits the screen at
// 96 dpi but not at 192, comes back inside it; the browse, saved bigger than it was built
// (585x362 units), is laid out for that size: its list takes the room and its buttons stand at its
// bottom.
void restored_at(int dpi) {
  test::write_typ("three.typ", test::three);
  for (const auto& [key, value] : {std::pair{"XPos", "200"}, {"YPos", "150"}, {"Width", "1100"}, {"Height", "800"}})
    rt::PUTINI("StartUp", key, value, "lxta.INI");
  rt::PUTINI("EditLangFile", "Width", "585", "lxta.INI");
  rt::PUTINI("EditLangFile", "Height", "362", "lxta.INI");
  rt::testing::DesktopDisplay shown(dpi);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  const int code = rt::testing::run_beside(LXTA, [&] {
    rt::Window* frame = started_frame(desktop);
    ASSERT_NE(frame, nullptr);
    Fl_Window& frame_shown = *desktop.desktop_window(*frame);
    EXPECT_GE(frame_shown.x(), sx);
    EXPECT_GE(frame_shown.y(), sy);
    EXPECT_LE(frame_shown.x() + frame_shown.w(), sx + sw);
    EXPECT_LE(frame_shown.y() + frame_shown.h(), sy + sh);
    rt::Window* browse = browse_opened(desktop, frame_shown, "three.typ");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->get_number(rt::PROP::Width), 585);
    EXPECT_EQ(browse->get_number(rt::PROP::Height), 362);
    const Fl_Window& browse_shown = *desktop.desktop_window(*browse);
    const Fl_Widget& list = *desktop.widget(*browse, edit_lang_file::LIST);
    const Fl_Widget& close = *desktop.widget(*browse, edit_lang_file::CANCELBUTTON);
    EXPECT_LT(browse_shown.w() - (list.x() + list.w()), browse_shown.w() / 40);
    EXPECT_LT(browse_shown.h() - (close.y() + close.h()), browse_shown.h() / 40);
    const std::string name = "lxta_restored_" + std::to_string(dpi) + "dpi.png";
    EXPECT_TRUE(rt::testing::save_png(rt::testing::screenshot(frame_shown), rt::testing::screenshot_path(name)));
    frame_shown.do_callback();  // the close box
  });
  EXPECT_EQ(code, 0);
}

TEST_F(LxtaDesktopTest, WindowsRestoredAtTheirSavedSizesAreLaidOutAndStayOnTheScreen) { restored_at(96); }
TEST_F(LxtaDesktopTest, WindowsSavedAt96DpiAreRestoredAt192OnTheScreen) { restored_at(192); }

// Escape on the frame or in the browse ends nothing; in Auto Edit it stops as Stop does (the
// entry shown keeps its translation). After Next and Previous the typing goes on into the
// replacement: "Sie" typed there never presses Stop by its hot key.
TEST_F(LxtaDesktopTest, EscapeEndsNothingAndAutoEditKeepsTheTypingInTheReplacement) {
  test::write_typ("three.typ", {{"Cancel", "C", "Abbrechen", "A", "Text"},
                                {"File", "F", "", "", "Menu"},
                                {"Open", "O", "", "", "MenuItem"}});
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  bool still_running_after_escapes = false;
  std::vector<std::string> replacements;
  const int code = rt::testing::run_beside(LXTA, [&] {
    rt::Window* frame = started_frame(desktop);
    ASSERT_NE(frame, nullptr);
    Fl_Window& frame_shown = *desktop.desktop_window(*frame);
    rt::Window* browse = browse_opened(desktop, frame_shown, "three.typ");
    ASSERT_NE(browse, nullptr);
    rt::testing::click(*desktop.widget(*browse, edit_lang_file::LIST));
    rt::testing::press_key(XK_Escape);
    rt::testing::point_at(frame_shown);
    rt::testing::press_key(XK_Escape);
    rt::testing::click(*desktop.widget(*browse, edit_lang_file::AUTOEDITBUTTON));
    rt::Window* auto_edit = shown_window(desktop, "AutoEdit");
    ASSERT_NE(auto_edit, nullptr);
    still_running_after_escapes = browse->is_open() && frame->is_open();
    rt::testing::point_at(*desktop.desktop_window(*auto_edit));  // without a window manager keys go there
    Fl_Widget* replacement = desktop.widget(*auto_edit, auto_edit::LFQ_REPLACEMENT);
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == replacement; }));  // the first entry without one: File
    rt::testing::type_text("Datei");
    rt::testing::press_key(XK_n, true);  // Next: Open
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == replacement && LangFileQueue.LOOKUP.clipped() == "Open"; }));
    rt::testing::type_text("Sie");
    rt::testing::press_key(XK_p, true);  // Previous: back to the first entry, File being translated now
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == replacement && LangFileQueue.LOOKUP.clipped() == "Cancel"; }));
    rt::testing::type_text("x");  // then left by Escape, as by Stop: not kept
    rt::testing::press_key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return rt::testing::closed(auto_edit); }));
    for (std::size_t i = 1; i <= LangFileQueue.RECORDS(); ++i) {
      LangFileQueue.GET(i);
      replacements.push_back(LangFileQueue.REPLACEMENT.str());
    }
    frame_shown.do_callback();  // the close box, then No to saving the changes
    ASSERT_TRUE(wait_for([&] { return desktop.modal_window(); }));
    until_drawn(*desktop.modal_window());
    rt::testing::point_at(*desktop.modal_window());
    rt::testing::press_key(XK_n);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(still_running_after_escapes);
  EXPECT_EQ(replacements, (std::vector<std::string>{"Abbrechen", "Datei", "Sie"}));
}

// The frame's status bar keeps its face after the replacement font is chosen in Setup's font dialog
// (listing the desktop's fonts once gave the status bar's face another font's name) and after
// the language code is set.
TEST_F(LxtaDesktopTest, TheStatusBarKeepsItsFaceAfterSetupsFontDialog) {
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  std::vector<rt::testing::Pixels> status_bars;  // at start, after Set Language Code, after Setup
  rt::testing::Area bar;
  const int code = rt::testing::run_beside(LXTA, [&] {
    rt::Window* frame = started_frame(desktop);
    ASSERT_NE(frame, nullptr);
    Fl_Window& frame_shown = *desktop.desktop_window(*frame);
    const auto take_status_bar = [&] {
      until_drawn(frame_shown);
      status_bars.push_back(rt::testing::screenshot(frame_shown));
    };
    // The bar's zones right of the first, which shows what the mouse points at; the bar is 22
    // pixels high at 96 dpi.
    const int zones_from = frame_shown.w() / 3, bar_h = 20;
    bar = rt::testing::Area(zones_from, frame_shown.h() - bar_h, frame_shown.w() - zones_from, bar_h);
    take_status_bar();
    rt::testing::point_at(frame_shown);
    rt::testing::press_key(XK_l, true);  // Language, Set Language Code
    rt::testing::press_key(XK_s);
    rt::Window* language_code = shown_window(desktop, "SetLanguageCode");
    ASSERT_NE(language_code, nullptr);
    rt::testing::point_at(*desktop.desktop_window(*language_code));
    rt::testing::press_key(XK_Return);  // OK
    ASSERT_TRUE(wait_for([&] { return rt::testing::closed(language_code); }));
    take_status_bar();
    rt::testing::point_at(frame_shown);
    rt::testing::press_key(XK_f, true);  // File, Preferences
    rt::testing::press_key(XK_p);
    rt::Window* setup = shown_window(desktop, "UT:Setup");
    ASSERT_NE(setup, nullptr);
    rt::testing::point_at(*desktop.desktop_window(*setup));
    rt::testing::press_key(XK_End);  // the navigation list's last row: Replacement Font
    int font_dialog = 0;
    for (const auto& c : setup->controls())
      if (c->type() == rt::CREATE::button && c->get(rt::PROP::Text) == "Font Dialog") font_dialog = c->feq();
    ASSERT_TRUE(wait_for([&] { return desktop.widget(*setup, font_dialog)->visible_r(); }));
    rt::testing::click(*desktop.widget(*setup, font_dialog));
    ASSERT_TRUE(wait_for([&] { return desktop.modal_window() != nullptr; }));
    until_drawn(*desktop.modal_window());
    rt::testing::point_at(*desktop.modal_window());
    rt::testing::press_key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return desktop.modal_window() == nullptr; }));
    desktop.desktop_window(*setup)->do_callback();  // the close box
    ASSERT_TRUE(wait_for([&] { return rt::testing::closed(setup); }));
    take_status_bar();
    frame_shown.do_callback();
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(status_bars.size(), 3u);
  for (std::size_t after : {1u, 2u}) {
    int differ = 0;
    for (int y = bar.y; y < bar.y + bar.h; ++y)
      for (int x = bar.x; x < bar.x + bar.w; ++x) differ += status_bars[after].colour(x, y) != status_bars[0].colour(x, y);
    EXPECT_EQ(differ, 0) << (after == 1 ? "after Set Language Code" : "after Setup's font dialog");
  }
}

}  // namespace
}  // namespace lxta
