// The source manager's browses on a desktop, used through the X server as a person uses them: the
// language-file browse resized and maximised (the list on its tab takes the room), the project
// browse laid out again once the browse it opened has closed, the keys of its toolbar, and its
// place kept once the user moved it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>

#include <functional>
#include <utility>


#include "lx/record_translation_files.h"
#include "lxsm_test.h"
#include "lxsmb_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/accept.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "tests/desktop_fixture.h"

namespace lxsm {
namespace {

using rt::testing::shown_window;
using rt::testing::until_drawn;
using rt::testing::wait_for;

class BrowsesOnTheDesktop : public rt::testing::OnTheDesktop<test::SourceManagerTest> {
 protected:
  void SetUp() override {
    OnTheDesktop::SetUp();
    G::PROJECTS = rt::PATH() + "/Projects.tps";
    G::FILELIST = rt::PATH() + "/Filelist.tps";
    G::LABELS = rt::PATH() + "/Labels.tps";
    G::COD = rt::PATH() + "/Codes.tps";
    G::LTFEXT = "ltf";
  }
  void TearDown() override {
    G::LANGFILE = "";
    G::LANGFILEISOPEN = 0;
    OnTheDesktop::TearDown();
  }
};

TEST_F(BrowsesOnTheDesktop, ListsTakeTheRoomTheirWindowsAreGiven) {
  {
    lx::LangFileWriter file("alpha.ltf");
    file.add({.lookup = "Alpha text", .lookup_hot_key = {}, .replacement = {}, .replacement_hot_key = {},
              .entry_type = "String"});
    ASSERT_TRUE(file.commit());
  }
  rt::CREATE(PROJECTS);
  rt::CREATE(FILELIST);
  test::add_project("Alpha", "alpha.ltf");
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  int entries_at_first = 0, entries_resized = 0, entries_maximised = 0, screen_w = 0;
  int projects_at_first = 0, projects_after = 0;
  bool file_list_opened = false, file_list_left = false;
  const int code = rt::testing::run_beside([] { test::call("ProB"); }, [&] {
    rt::Window* projects = shown_window(desktop, "ProB");
    ASSERT_NE(projects, nullptr);
    Fl_Window& projects_shown = *desktop.desktop_window(*projects);
    Fl_Widget& projects_list = *desktop.widget(*projects, test::control_of(*projects, rt::CREATE::list, ""));
    projects_at_first = projects_list.w();
    const int header_and_half_a_row = 2 * projects_list.labelsize();
    rt::testing::click_at(projects_list, projects_list.x() + 20, projects_list.y() + header_and_half_a_row);
    const int list = test::control_of(*projects, rt::CREATE::list, "");
    ASSERT_TRUE(wait_for([&] { return (*projects)[list].get_number(rt::PROP::Selected) == 1; }));
    rt::testing::press_keys({XK_Shift_L, XK_F4});  // "SH+F4 View": the language-file browse
    rt::Window* entries = shown_window(desktop, "BrowseLTF");
    ASSERT_NE(entries, nullptr);
    Fl_Window& entries_shown = *desktop.desktop_window(*entries);
    Fl_Widget& entries_list = *desktop.widget(*entries, test::control_of(*entries, rt::CREATE::list, ""));
    entries_at_first = entries_list.w();
    rt::testing::resize_as_window_manager(entries_shown, entries_shown.w() + 200, entries_shown.h() + 100);
    ASSERT_TRUE(wait_for([&] { return entries_list.w() >= entries_at_first + 190; }));
    entries_resized = entries_list.w();
    screen_w = Fl::w();
    rt::testing::resize_as_window_manager(entries_shown, Fl::w(), Fl::h());  // maximised
    ASSERT_TRUE(wait_for([&] { return entries_list.w() > entries_resized + 100; }));
    entries_maximised = entries_list.w();
    // The project browse made bigger meanwhile, beneath the browse it opened.
    rt::testing::resize_as_window_manager(projects_shown, projects_shown.w() + 150, projects_shown.h());
    entries_shown.do_callback();  // the close box
    ASSERT_TRUE(
        wait_for([&] { return rt::testing::closed(entries) && projects_list.w() >= projects_at_first + 140; }));
    projects_after = projects_list.w();
    rt::testing::point_at(projects_shown);
    rt::testing::press_keys({XK_Shift_L, XK_F2});  // "SH+F2 Files": the file list
    rt::Window* files = shown_window(desktop, "FileListB");
    file_list_opened = files != nullptr;
    ASSERT_TRUE(file_list_opened);
    rt::testing::point_at(*desktop.desktop_window(*files));
    rt::testing::press_key(XK_x, true);  // "E&xit"
    file_list_left = wait_for([&] { return rt::testing::closed(files); });
    projects_shown.do_callback();
  });
  EXPECT_EQ(code, 0);
  EXPECT_GE(entries_resized, entries_at_first + 190);
  EXPECT_GT(entries_maximised, screen_w / 2);
  EXPECT_GE(projects_after, projects_at_first + 140);
  EXPECT_TRUE(file_list_opened);
  EXPECT_TRUE(file_list_left);
}

// The project browse moved by the user comes back where it was moved when it is opened again: its
// place is saved as it closes.
TEST_F(BrowsesOnTheDesktop, AMovedBrowseComesBackWhereItWasMoved) {
  rt::CREATE(PROJECTS);
  rt::testing::DesktopDisplay shown(96);
  ASSERT_NE(shown.get(), nullptr) << shown.why_not();
  rt::FltkDisplay& desktop = *shown.get();
  const auto opened_at = [&](const std::function<void(Fl_Window&)>& act) {
    std::pair<int, int> place{-1, -1};
    const int code = rt::testing::run_beside([] { test::call("ProB"); }, [&] {
      rt::Window* projects = shown_window(desktop, "ProB");
      ASSERT_NE(projects, nullptr);
      Fl_Window& on_screen = *desktop.desktop_window(*projects);
      until_drawn(on_screen);
      place = {on_screen.x(), on_screen.y()};
      act(on_screen);
      on_screen.do_callback();  // the close box
    });
    EXPECT_EQ(code, 0);
    return place;
  };
  const std::pair<int, int> moved_to{137, 91};
  const std::pair<int, int> first = opened_at([&](Fl_Window& browse) {
    rt::testing::move_as_window_manager(browse, moved_to.first, moved_to.second);
    ASSERT_TRUE(wait_for([&] { return std::pair{browse.x(), browse.y()} == moved_to; }));
  });
  EXPECT_NE(first, moved_to);
  // Saved in dialog units (a pixel and a half each at 96 dpi): back to the pixel, or the next.
  const auto [x, y] = opened_at([](Fl_Window&) {});
  EXPECT_NEAR(x, moved_to.first, 1);
  EXPECT_NEAR(y, moved_to.second, 1);
}

}  // namespace
}  // namespace lxsm
