// What the desktop shows, looked at as a person would: windows resized and maximised, an MDI
// child's title-bar pictures, windows at two resolutions, readable selected rows, message boxes,
// drop lists and list headers shown whole, lists scrolling across only when their texts are
// wider, pictures and the gaps beside them growing with the text.
#include "rt/accept.h"
#include "rt/font.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/queue.h"
#include "src/control_views.h"
#include "src/list_widget.h"
#include "src/look.h"
#include "src/project_pictures.h"
#include "tests/desktop_fixture.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace rt {
namespace {

using namespace testing;  // the desktop fixture

// An MDI child the user can resize and maximise: its smallest size is the size it opens with.
void resizable_child(Window& child, int width, int height) {
  child.set(PROP::MdiChild, 1);
  child.set(PROP::Width, width);
  child.set(PROP::Height, height);
  child.set(PROP::MinWidth, width);
  child.set(PROP::MinHeight, height);
}

bool saw(const std::vector<Seen>& seen, int event) {
  for (const Seen& s : seen)
    if (s.event == event && s.field == 0) return true;
  return false;
}

// The picture of a title-bar button, as a screenshot of its frame shows it.
Pixels button_picture(Fl_Window& frame, Fl_Widget& button) {
  until_drawn(frame);
  const Pixels shot = screenshot(frame);
  Pixels picture{button.w(), button.h(), {}};
  for (int y = button.y(); y < button.y() + button.h(); ++y)
    for (int x = button.x(); x < button.x() + button.w(); ++x)
      for (int shift : {16, 8, 0}) picture.rgb.push_back(static_cast<unsigned char>(shot.colour(x, y) >> shift));
  return picture;
}

// An MDI child whose window has a smallest size: its border's corner dragged makes it bigger, its
// maximise button fills the frame's area with it, and a second press gives it its size back; the
// program hears Sized, Maximized and Sized with the window's new measures. The button shows a
// window's outline, hollow, and while the child is maximised another picture.
TEST_F(DesktopTest, AnMdiChildIsResizedByItsBorderAndMaximisedToFillTheFrame) {
  Window frame("Frame", CREATE::application);
  frame.set(PROP::Width, 400);
  frame.set(PROP::Height, 240);
  Window child("Browse");
  resizable_child(child, 150, 80);
  SETPOSITION(child, child.add(CREATE::list), 4, 4, 142, 72);
  std::vector<Seen> seen;
  std::map<int, long> widths;  // the model's width when each event came
  auto on_child_event = [&] {
    seen.push_back(testing::seen_now());
    widths[event()] = child.get_number(PROP::Width);
  };
  int dragged_w = 0, first_w = 0, maximised_w = 0, area_w = 0, restored_w = 0;
  Pixels maximise_picture, restore_picture;
  run_in_frame(frame, child, [&] {
    Fl_Group& child_frame = *desktop->desktop_window(child)->parent();
    first_w = child_frame.w();
    const int right = child_frame.x() + child_frame.w() - 2, bottom = child_frame.y() + child_frame.h() - 2;
    testing::drag(child_frame, right, bottom, right + 60, bottom + 40);
    ASSERT_TRUE(wait_for([&] { return saw(seen, EVENT::Sized) && child_frame.w() == first_w + 60; }))
        << describe(seen);
    dragged_w = child_frame.w();
    Fl_Window& frame_shown = *desktop->desktop_window(frame);
    Fl_Widget& button = *child_frame.child(2);
    maximise_picture = button_picture(frame_shown, button);
    EXPECT_TRUE(save_png(screenshot(frame_shown), screenshot_path("mdi_child_resized.png")));
    testing::click(button);  // the maximise button
    ASSERT_TRUE(wait_for([&] { return saw(seen, EVENT::Maximized); })) << describe(seen);
    maximised_w = child_frame.w();
    area_w = child_frame.parent()->w();
    restore_picture = button_picture(frame_shown, button);
    EXPECT_TRUE(save_png(screenshot(frame_shown), screenshot_path("mdi_child_maximised.png")));
    seen.clear();
    testing::click(button);  // now the restore button
    ASSERT_TRUE(wait_for([&] { return saw(seen, EVENT::Sized); })) << describe(seen);
    restored_w = child_frame.w();
    desktop->desktop_window(frame)->do_callback();
  }, on_child_event);
  EXPECT_GT(widths[EVENT::Sized], 150);
  EXPECT_EQ(maximised_w, area_w);
  EXPECT_GT(widths[EVENT::Maximized], widths[EVENT::Sized]);
  EXPECT_EQ(restored_w, dragged_w);
  // The outline is drawn in the darkest colour; the middle of the picture is not.
  const Pixels& p = maximise_picture;
  unsigned ink = 0xFFFFFF;
  int inked = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) ink = std::min(ink, p.colour(x, y));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) inked += near(p.colour(x, y), ink, 10);
  EXPECT_FALSE(near(p.colour(p.width / 2, p.height / 2), ink)) << "a solid square";
  EXPECT_GT(inked, 2 * p.height);
  EXPECT_NE(restore_picture.rgb, maximise_picture.rgb);
}

// Where a title-bar button's picture is inked, in the darkest colour it shows.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool operator==(const Ink&) const = default;
};
Ink ink_of(const Pixels& p) {
  unsigned darkest = 0xFFFFFF;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) darkest = std::min(darkest, p.colour(x, y));
  Ink ink;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (near(p.colour(x, y), darkest, 10))
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
  return ink;
}

// An MDI child's minimise picture, a bar, lies at the foot of the maximise button's outline, as
// wide, at 96 and at 192 dpi alike (a text's underscore sat lower as the resolution grew).
TEST_F(DesktopTest, AnMdiChildsMinimisePictureEndsWhereItsMaximiseOutlineEnds) {
  Window frame("Frame", CREATE::application);
  frame.set(PROP::Width, 300);
  frame.set(PROP::Height, 160);
  Window child("Browse");
  resizable_child(child, 150, 60);
  std::map<int, std::pair<Ink, Ink>> inks;  // by resolution: minimise, maximise
  for (int dpi : {96, 192}) {
    if (dpi != 96) start_desktop(dpi);
    run_in_frame(frame, child, [&] {
      Fl_Group& child_frame = *desktop->desktop_window(child)->parent();
      Fl_Window& frame_shown = *desktop->desktop_window(frame);
      inks[dpi] = {ink_of(button_picture(frame_shown, *child_frame.child(1))),
                   ink_of(button_picture(frame_shown, *child_frame.child(2)))};
      frame_shown.do_callback();
    });
  }
  for (int dpi : {96, 192}) {
    const auto& [minimise, maximise] = inks[dpi];
    EXPECT_EQ(minimise.bottom, maximise.bottom) << dpi << " dpi";
    EXPECT_EQ(minimise.left, maximise.left) << dpi << " dpi";
    EXPECT_EQ(minimise.right, maximise.right) << dpi << " dpi";
    EXPECT_GT(minimise.top, maximise.top) << dpi << " dpi: a bar, not an outline";
  }
}

// A window resized (as a window manager does) while a window it opened on its thread is over it
// hears of it once that window has closed, and can lay itself out again then.
TEST_F(DesktopTest, AWindowResizedUnderAnotherHearsOfItWhenThatOneCloses) {
  Window browse("Projects");
  browse.set(PROP::Width, 160);
  browse.set(PROP::Height, 80);
  browse.set(PROP::MinWidth, 160);
  browse.set(PROP::MinHeight, 80);
  const int open_form = browse.add(CREATE::button, "&Form");
  SETPOSITION(browse, open_form, 4, 4, 50, 14);
  Window form("Form");
  form.set(PROP::Width, 100);
  form.set(PROP::Height, 40);
  const int done = form.add(CREATE::button, "&Done");
  SETPOSITION(form, done, 4, 4, 50, 14);
  std::vector<Seen> seen;
  long width_heard = 0;
  auto on_event = [&] {
    seen.push_back(testing::seen_now());
    if (event() == EVENT::Sized) width_heard = browse.get_number(PROP::Width);
    if (event() != EVENT::Accepted || FIELD() != open_form) return true;
    OPEN(form);
    while (ACCEPT())
      if (event() == EVENT::Accepted) POST(EVENT::CloseWindow);
    return true;
  };
  run(browse, [&] {
    Fl_Window& shown = *desktop->desktop_window(browse);
    testing::click(*desktop->widget(browse, open_form));
    ASSERT_TRUE(wait_for([&] { return form.accepting() && desktop->desktop_window(form); }));
    until_drawn(*desktop->desktop_window(form));
    testing::resize_as_window_manager(shown, shown.w() + 100, shown.h() + 50);
    ASSERT_TRUE(wait_for([&] { return browse.get_number(PROP::Width) > 160; }));
    EXPECT_FALSE(saw(seen, EVENT::Sized)) << "heard while the form is over it";
    testing::click(*desktop->widget(form, done));
    ASSERT_TRUE(wait_for([&] { return saw(seen, EVENT::Sized); })) << describe(seen);
    shown.do_callback();
  }, on_event);
  EXPECT_GT(width_heard, 160);
}

// A window restored, once open, at a place and size saved on a bigger screen (or at a lower
// resolution) comes back inside the screen's work area: as big as the area where its smallest size
// allows, placed inside it, and the program hears the size it got. A window that cannot be
// resized keeps its size and is moved onto the screen.
TEST_F(DesktopTest, AWindowRestoredBiggerThanTheScreenComesBackInsideIt) {
  struct Shown {
    int x = 0, y = 0, w = 0, h = 0;
    long model_w = 0, model_h = 0;
    bool heard_its_size = false;
  };
  const auto restored = [&](Window& w, long x, long y, long width, long height) {
    Shown shown;
    bool heard = false;
    auto program = [&] {
      OPEN(w);
      w.set(PROP::Xpos, x);  // as the saved place is restored, before the first event
      w.set(PROP::Ypos, y);
      w.set(PROP::Width, width);
      w.set(PROP::Height, height);
      while (ACCEPT())
        if (FIELD() == 0 && (event() == EVENT::Sized || event() == EVENT::Maximized)) heard = true;
    };
    run(program, [&] {
      ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
      Fl_Window& on_screen = *desktop->desktop_window(w);
      until_drawn(on_screen);
      // Waiting for input, the window has taken what its opening posted.
      shown = {on_screen.x(), on_screen.y(), on_screen.w(), on_screen.h(), w.get_number(PROP::Width),
               w.get_number(PROP::Height), heard};
      on_screen.do_callback();
    });
    return shown;
  };
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);

  Window browse("Browse");
  browse.set(PROP::Width, 200);
  browse.set(PROP::Height, 100);
  browse.set(PROP::MinWidth, 200);
  browse.set(PROP::MinHeight, 100);
  SETPOSITION(browse, browse.add(CREATE::list), 4, 4, 192, 92);
  const Shown big = restored(browse, 900, 700, 3000, 2000);
  EXPECT_EQ(big.x, sx);
  EXPECT_EQ(big.y, sy);
  EXPECT_EQ(big.w, sw);
  EXPECT_EQ(big.h, sh);
  EXPECT_TRUE(big.heard_its_size);
  EXPECT_LT(big.model_w, 3000);
  EXPECT_LT(big.model_h, 2000);

  Window about("About");
  about.set(PROP::Width, 180);
  about.set(PROP::Height, 76);
  SETPOSITION(about, about.add(CREATE::button, "&Continue"), 64, 54, 52, 14);
  const Shown off = restored(about, 5000, 4000, 180, 76);
  EXPECT_EQ(off.x + off.w, sx + sw);
  EXPECT_EQ(off.y + off.h, sy + sh);
  EXPECT_EQ(off.model_w, 180);
  EXPECT_FALSE(off.heard_its_size);

  // An MDI child bigger than its frame's area fits in it.
  Window frame("Frame", CREATE::application);
  frame.set(PROP::Width, 300);
  frame.set(PROP::Height, 160);
  browse.set(PROP::MdiChild, 1);
  browse.set(PROP::Width, 3000);
  browse.set(PROP::Height, 2000);
  int child_w = 0, child_h = 0, area_w = 0, area_h = 0;
  run_in_frame(frame, browse, [&] {
    const Fl_Group& child_frame = *desktop->desktop_window(browse)->parent();
    std::tie(child_w, child_h, area_w, area_h) =
        std::tuple{child_frame.w(), child_frame.h(), child_frame.parent()->w(), child_frame.parent()->h()};
    desktop->desktop_window(frame)->do_callback();
  });
  EXPECT_EQ(child_w, area_w);
  EXPECT_EQ(child_h, area_h);
}

// Text follows the screen's resolution: the same window at 192 dpi is twice its size at 96 dpi.
TEST_F(DesktopTest, AWindowAt192DpiIsTwiceItsSizeAt96Dpi) {
  Window w("About");
  w.set(PROP::Width, 180);
  w.set(PROP::Height, 76);
  SETPOSITION(w, w.add(CREATE::string, "KQ Translation Assistant"), 46, 10, 128, 10);
  const int button = w.add(CREATE::button, "&Continue");
  SETPOSITION(w, button, 64, 54, 52, 14);
  const auto measure = [&](int& width, int& height, int& button_w) {
    run(w, [&] {
      width = desktop->desktop_window(w)->w();
      height = desktop->desktop_window(w)->h();
      button_w = desktop->widget(w, button)->w();
      desktop->desktop_window(w)->do_callback();
    });
  };
  int w96 = 0, h96 = 0, button96 = 0, w192 = 0, h192 = 0, button192 = 0;
  measure(w96, h96, button96);
  start_desktop(192);
  measure(w192, h192, button192);
  EXPECT_NEAR(w192, 2 * w96, 1);
  EXPECT_NEAR(h192, 2 * h96, 1);
  EXPECT_NEAR(button192, 2 * button96, 1);
}

// The colours of a list's selected row, found in a screenshot: the colour most of the row has,
// and the one of its text that stands out most from it.
std::pair<unsigned, unsigned> row_colours(const testing::Pixels& shot, const Area& row) {
  std::map<unsigned, int> counts;
  for (int j = row.y; j < row.y + row.h; ++j)
    for (int i = row.x; i < row.x + row.w; ++i) ++counts[shot.colour(i, j)];
  unsigned background = 0;
  int most = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) most = count, background = colour;
  unsigned text = background;
  for (const auto& [colour, count] : counts)
    if (testing::contrast(colour, background) > testing::contrast(text, background)) text = colour;
  return {background, text};
}

struct Country {
  std::string name;
  long text = -1, back = -1, selected_text = -1, selected_back = -1;  // -1: the list's own
  std::string code;
};

// A selected row is readable: its text stands out from its colour at 4.5:1 at least, also when the
// list has not the focus; a list whose program colours its rows shows them as given.
TEST_F(DesktopTest, ASelectedRowIsReadable) {
  Queue<Country> countries;
  QueueSource<Country> plain(countries, &Country::name, &Country::code);
  for (const char* name : {"Austria", "Belgium", "Canada"}) {
    countries.name = name;
    countries.code = "XX";
    countries.selected_text = 0xFFFFFF;  // white on blue (BGR)
    countries.selected_back = 0xFF0000;
    countries.ADD();
  }
  QueueSource<Country> coloured(countries, &Country::name, &Country::text, &Country::back, &Country::selected_text,
                                &Country::selected_back, &Country::code);
  Window w("Countries");
  w.set(PROP::Width, 220);
  w.set(PROP::Height, 60);
  const int list = w.add(CREATE::list);
  SETPOSITION(w, list, 4, 4, 100, 50);
  w[list].set(PROP::Format, "60L(2)|M~Country~@s20@30L(2)|M~Code~@s3@");
  w[list].set_source(&plain);
  const int given = w.add(CREATE::list);
  SETPOSITION(w, given, 112, 4, 100, 50);
  w[given].set(PROP::Format, "60L(2)|M*~Country~@s20@30L(2)|M~Code~@s3@");
  w[given].set_source(&coloured);
  std::pair<unsigned, unsigned> focused, unfocused, program_given;
  auto on_event = [&] {
    if (event() == EVENT::OpenWindow) {
      SELECT(list, 2);
      w[given].set(PROP::Selected, 2);
    }
    return true;
  };
  run(w, [&] {
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == desktop->widget(w, list); }));
    const auto shoot = [&](int feq) {
      until_drawn(*desktop->desktop_window(w));
      const testing::Pixels shot = testing::screenshot(*desktop->desktop_window(w));
      auto& table = static_cast<ListWidget&>(*desktop->widget(w, feq));
      int x = 0, y = 0, width = 0, height = 0;
      EXPECT_TRUE(table.cell_box(2, 1, x, y, width, height));
      return row_colours(shot, Area(x + 1, y + 1, width - 2, height - 2));
    };
    focused = shoot(list);
    EXPECT_TRUE(testing::save_png(testing::screenshot(*desktop->desktop_window(w)),
                                  testing::screenshot_path("selected_rows.png")));
    Fl_Widget& other = *desktop->widget(w, given);
    testing::click_at(other, other.x() + other.w() / 2, other.y() + 4);  // its header: the row stays
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == &other; }));
    unfocused = shoot(list);
    program_given = shoot(given);
    desktop->desktop_window(w)->do_callback();
  }, on_event);
  EXPECT_GE(testing::contrast(focused.first, focused.second), 4.5);
  EXPECT_GE(testing::contrast(unfocused.first, unfocused.second), 4.5);
  EXPECT_TRUE(testing::near(program_given.first, 0x0000FF, 8)) << std::hex << program_given.first;
  EXPECT_TRUE(testing::near(program_given.second, 0xFFFFFF, 8)) << std::hex << program_given.second;
}

// The rows of text drawn in an area: bands of rows with ink, apart by rows without.
int text_lines(const testing::Pixels& shot, const Area& a, unsigned background) {
  int lines = 0;
  bool in_line = false;
  for (int j = a.y; j < a.y + a.h; ++j) {
    const bool ink = testing::drawn_pixels(shot, Area(a.x, j, a.w, 1), background) > 0;
    if (ink && !in_line) ++lines;
    in_line = ink;
  }
  return lines;
}

// A message box of one to five lines shows each of them, the last one above its buttons.
TEST_F(DesktopTest, AMessageBoxShowsEveryLineAboveItsButtons) {
  std::vector<std::string> texts;
  for (int lines = 1; lines <= 5; ++lines) {
    std::string text = "Would you like to load the last file";
    for (int line = 2; line <= lines; ++line) text += "|Line " + std::to_string(line) + " of the last file";
    texts.push_back(text);
  }
  std::vector<int> lines_shown;
  int answered = 0;
  auto program = [&] {
    for (const std::string& text : texts) {
      MESSAGE(text, "Last File", ICON::Question, BUTTON::YES + BUTTON::NO, BUTTON::YES);
      ++answered;
    }
  };
  run(program, [&] {
    for (std::size_t box = 0; box < texts.size(); ++box) {
      ASSERT_TRUE(wait_for([&] { return answered == static_cast<int>(box) && desktop->modal_window(); }));
      Fl_Window& shown = *desktop->modal_window();
      until_drawn(shown);
      const testing::Pixels shot = testing::screenshot(shown);
      int buttons_top = shown.h(), text_left = 0, text_top = 0, text_w = 0;
      for (int i = 0; i < shown.children(); ++i) {
        Fl_Widget& part = *shown.child(i);
        if (dynamic_cast<Fl_Button*>(&part)) buttons_top = std::min(buttons_top, part.y());
        else if (!part.image() && part.label()) text_left = part.x(), text_top = part.y(), text_w = part.w();
      }
      // Every line between the top of the text and the buttons, none hidden under them.
      const Area text_to_buttons(text_left, text_top, text_w, buttons_top - text_top);
      lines_shown.push_back(text_lines(shot, text_to_buttons, shot.colour(1, 1)));
      testing::point_at(shown);
      testing::press_key(XK_Return);
    }
  });
  EXPECT_EQ(lines_shown, (std::vector<int>{1, 2, 3, 4, 5}));
}

// A drop list shows the columns its format declares, side by side, and "&" in a row as "&"; rows
// of the same text stay apart ("Spain" twice), so the row picked is the row the program gets.
// A locale as the drop lists below show it: its name, code and id.
struct Locale {
  std::string name, code, id;
};

TEST_F(DesktopTest, ADropListShowsItsColumnsAndAnAmpersandAsWritten) {
  Queue<Locale> rows;
  QueueSource<Locale> source(rows, &Locale::name, &Locale::code, &Locale::id);
  for (const auto& [name, code, id] : {std::tuple{"Spain", "ESN", "0C0A"}, {"Spain", "CAT", "0403"},
                                       {"Trinidad & Tobago", "ENT", "2C09"}, {"Trinidad/Tobago", "ENT", "2C09"}}) {
    rows.name = name;
    rows.code = code;
    rows.id = id;
    rows.ADD();
  }
  std::string country;
  Window w("Locales");
  w.set(PROP::Width, 200);
  w.set(PROP::Height, 30);
  const int drop = w.add(CREATE::droplist, "@s35", USE(country));
  SETPOSITION(w, drop, 4, 4, 190, 12);
  w[drop].set(PROP::Format, "110L(2)|M~LocaleName~@s25@24L(2)|M~Code~@s3@36L(2)|M~LocaleID~@s8@");
  w[drop].set_source(&source);
  std::vector<std::vector<std::string>> items;
  int shown = -1, code_ink = 0, id_ink = 0;
  run(w, [&] {
    w[drop].set(PROP::Selected, 3);
    until_drawn(*desktop->desktop_window(w));
    auto& choice = static_cast<Fl_Choice&>(*desktop->widget(w, drop));
    for (int i = 0; i < choice.size() - 1; ++i) items.push_back(item_cells(choice.menu()[i].label()));
    shown = choice.value();
    // The row shown in the closed list has ink in the code's and the id's columns too.
    const testing::Pixels shot = testing::screenshot(*desktop->desktop_window(w));
    EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("drop_list.png")));
    const double unit = choice.w() / 190.0;  // pixels in a dialog unit across
    const auto ink = [&](int from_du, int to_du) {
      return testing::drawn_pixels(shot, Area(choice.x() + static_cast<int>(from_du * unit), choice.y() + 2,
                                              static_cast<int>((to_du - from_du) * unit), choice.h() - 4),
                                   shot.colour(choice.x() + choice.w() / 2, choice.y() + 3));
    };
    code_ink = ink(112, 132);
    id_ink = ink(136, 166);
    choice.value(1);  // the second "Spain"
    choice.do_callback();
    ASSERT_TRUE(wait_for([&] { return w[drop].get_number(PROP::Selected) == 2; }));
    desktop->desktop_window(w)->do_callback();
  });
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2], (std::vector<std::string>{"Trinidad & Tobago", "ENT", "2C09"}));
  EXPECT_EQ(items[3], (std::vector<std::string>{"Trinidad/Tobago", "ENT", "2C09"}));
  EXPECT_EQ(shown, 2);
  EXPECT_GT(code_ink, 10);
  EXPECT_GT(id_ink, 10);
  EXPECT_EQ(country, "Spain");
}

// A header wider in the font's real metrics than its column's dialog units, and the last column of
// a drop list after columns wider than their texts, show their texts whole at either resolution.
TEST_F(DesktopTest, AListsHeaderAndADropListsLastColumnShowTheirTextsWhole) {
  Queue<Locale> rows;
  QueueSource<Locale> source(rows, &Locale::name, &Locale::code, &Locale::id);
  rows.name = "United States";
  rows.code = "ENU";
  rows.id = "0409";
  rows.ADD();
  std::string locale;
  Window w("Locales");
  w.set(PROP::Width, 260);
  w.set(PROP::Height, 80);
  const int list = w.add(CREATE::list);
  SETPOSITION(w, list, 4, 4, 250, 50);
  w[list].set(PROP::Format, "48L(2)|M~Language Code~@s3@80L(2)|M~Language~@s20@");
  w[list].set_source(&source);
  const int drop = w.add(CREATE::droplist, "@s35", USE(locale));
  SETPOSITION(w, drop, 4, 60, 160, 12);
  w[drop].set(PROP::Format, "110L(2)|M~LocaleName~@s25@24L(2)|M~Code~@s3@36L(2)|M~LocaleID~@s8@");
  w[drop].set_source(&source);
  struct Seen {
    bool header = false, longer_header = false, id = false;
  };
  std::map<int, Seen> seen;  // by resolution
  for (int dpi : {96, 192}) {
    if (dpi != 96) start_desktop(dpi);
    run(w, [&] {
      w[drop].set(PROP::Selected, 1);
      Fl_Window& shown = *desktop->desktop_window(w);
      until_drawn(shown);
      const Pixels shot = screenshot(shown);
      EXPECT_TRUE(save_png(shot, screenshot_path("texts_whole_" + std::to_string(dpi) + "dpi.png")));
      const FontSpec font = font_of(w, list);
      const int face = fl_face(font), size = pixel_size(font.size);
      const Fl_Widget& shown_list = *desktop->widget(w, list);
      const Area headers(shown_list.x(), shown_list.y(), shown_list.w(), 3 * size);
      seen[dpi].header = shows_text(shot, headers, "Language Code", face, size);
      seen[dpi].longer_header = shows_text(shot, headers, "Language Codes", face, size);
      const auto& choice = static_cast<const Fl_Choice&>(*desktop->widget(w, drop));
      seen[dpi].id = shows_text(shot, Area(choice), "0409", choice.textfont(), choice.textsize());
      shown.do_callback();
    });
  }
  for (int dpi : {96, 192}) {
    EXPECT_TRUE(seen[dpi].header) << dpi << " dpi";
    EXPECT_FALSE(seen[dpi].longer_header) << dpi << " dpi: a text that is not there is not found";
    EXPECT_TRUE(seen[dpi].id) << dpi << " dpi";
  }
}

// A list shows a horizontal scroll bar only when its texts are wider than it: a navigation tree
// whose one column the format makes far wider than the list, its rows short, shows none; the same
// list with a row wider than itself does.
TEST_F(DesktopTest, AListScrollsAcrossOnlyWhenItsTextsAreWider) {
  struct TreeRow {
    std::string name;
    std::int32_t level = 0;
  };
  const auto scrolls_across = [&](const std::vector<std::string>& names) {
    Queue<TreeRow> rows;
    QueueSource<TreeRow> source(rows, &TreeRow::name, &TreeRow::level);
    for (const std::string& name : names) {
      rows.name = name;
      rows.level = name == names.front() ? 1 : 2;
      rows.ADD();
    }
    Window w("Setup");
    w.set(PROP::Width, 100);
    w.set(PROP::Height, 100);
    const int list = w.add(CREATE::list);
    SETPOSITION(w, list, 4, 4, 90, 90);
    w[list].set(PROP::Format, "400L(2)T@s250@");
    w[list].set_source(&source);
    bool shown = false;
    run(w, [&] {
      const auto& table = static_cast<const Fl_Group&>(*desktop->widget(w, list));
      for (int i = 0; i < table.children(); ++i)
        if (const auto* bar = dynamic_cast<const Fl_Scrollbar*>(table.child(i)); bar && bar->type() == FL_HORIZONTAL)
          shown = bar->visible();
      desktop->desktop_window(w)->do_callback();
    });
    return shown;
  };
  EXPECT_FALSE(scrolls_across({"Setup", "Language", "Translation Files", "Dictionary", "Replacement Font"}));
  EXPECT_TRUE(scrolls_across({"Setup", "A row of the tree far wider than the list it stands in"}));
}

// Ink of this colour (within a little) in an area.
int pixels_of(const Pixels& shot, const Area& area, unsigned colour) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) count += near(shot.colour(x, y), colour, 24);
  return count;
}

// The widest run of columns without ink between the first and the last column with ink in an
// area: the gap between a radio's mark and its text.
int widest_gap(const Pixels& shot, const Area& area) {
  const unsigned background = shot.colour(area.x + area.w - 1, area.y + area.h / 2);
  int widest = 0, run = 0;
  bool inked = false;
  for (int x = area.x; x < area.x + area.w; ++x) {
    const bool ink = drawn_pixels(shot, Area(x, area.y, 1, area.h), background) > 0;
    if (ink && inked) widest = std::max(widest, run);
    run = ink ? 0 : run + 1;
    inked = inked || ink;
  }
  return widest;
}

// Pictures and the room beside them grow with the text: at 192 dpi an icon on a button and a
// picture without a size take four times the pixels they take at 96 dpi, a drop list's arrows
// several times, and a radio's text stands twice as far from its mark.
TEST_F(DesktopTest, PicturesAndTheGapsBesideThemGrowWithTheText) {
  ASSERT_TRUE(write_globe_gif("Globe.gif"));
  std::string choice_value, option = "1";
  Window w("Pictures");
  w.set(PROP::Width, 200);
  w.set(PROP::Height, 110);
  const int button = w.add(CREATE::button, "&Filter");
  SETPOSITION(w, button, 4, 4, 60, 16);
  w[button].set(PROP::Icon, "~FILTER.ICO");
  const int box = w.add(CREATE::option, "Display", USE(option));
  SETPOSITION(w, box, 4, 24, 90, 30);
  const int radio = w.add(CREATE::radio, "Strings", box);
  SETPOSITION(w, radio, 8, 34, 70, 12);
  const int globe = w.add(CREATE::image, "Globe.gif");
  SETPOSITION(w, globe, 110, 4);
  const int drop = w.add(CREATE::droplist, "@s10", USE(choice_value));
  SETPOSITION(w, drop, 4, 60, 80, 12);
  w[drop].set(PROP::From, "One|Two");
  struct Measures {
    int filter = 0, globe = 0, arrows = 0, gap = 0;
  };
  std::map<int, Measures> measured;  // by resolution
  for (int dpi : {96, 192}) {
    if (dpi != 96) start_desktop(dpi);
    run(w, [&] {
      Fl_Window& shown = *desktop->desktop_window(w);
      until_drawn(shown);
      const Pixels shot = screenshot(shown);
      EXPECT_TRUE(save_png(shot, screenshot_path("pictures_" + std::to_string(dpi) + "dpi.png")));
      Measures& m = measured[dpi];
      m.filter = pixels_of(shot, Area(*desktop->widget(w, button)), 0x2F74D0);
      const Area picture(*desktop->widget(w, globe));
      m.globe = drawn_pixels(shot, picture, shot.colour(picture.x, picture.y));
      const Fl_Widget& choice = *desktop->widget(w, drop);
      const Area arrows(choice.x() + choice.w() - choice.h(), choice.y() + 2, choice.h() - 2, choice.h() - 4);
      m.arrows = pixels_of(shot, arrows, 0x000000);
      m.gap = widest_gap(shot, Area(*desktop->widget(w, radio)));
      shown.do_callback();
    });
  }
  const Measures &at96 = measured[96], &at192 = measured[192];
  EXPECT_GT(at96.filter, 10);
  EXPECT_GT(at96.globe, 500);
  EXPECT_GT(at96.arrows, 10);
  EXPECT_GE(at96.gap, 4);
  EXPECT_NEAR(at192.filter, 4 * at96.filter, at96.filter);
  EXPECT_NEAR(at192.globe, 4 * at96.globe, at96.globe);
  EXPECT_GE(at192.arrows, 5 * at96.arrows / 2);
  EXPECT_GE(at192.gap, 2 * at96.gap - 1);
}

}  // namespace
}  // namespace rt
