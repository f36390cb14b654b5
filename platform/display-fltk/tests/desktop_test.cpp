// The desktop display under a private X server, used as a person would:
// real clicks and keys through the X server, screenshots kept for review.
#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/fltk_display.h"
#include "rt/font.h"
#include "rt/list_control.h"
#include "rt/locale.h"
#include "rt/message.h"
#include "rt/queue.h"
#include "src/pictures.h"
#include "tests/desktop_fixture.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rt {
namespace {

using namespace testing;  // the desktop fixture

// Code points below 0x80 become one byte and the others two. U+041F becomes 0xC0 | (0x41F >> 6) =
// 0xD0, then 0x80 | (0x41F & 0x3F) = 0x9F. The strings built here are compared with what FLTK
// shows.
std::string utf8(std::u32string_view code_points) {
  std::string out;
  for (char32_t c : code_points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Each code point goes through ansi_char for code page 1251, giving the single-byte text the model
// holds for a Cyrillic font group.
std::string windows_1251(std::u32string_view code_points) {
  std::string out;
  for (char32_t c : code_points) out += ansi_char(c, 1251);
  return out;
}

// The darkest pixel of an area, by its brightest channel: how dark its text is drawn.
int darkest(const testing::Pixels& p, const Area& a) {
  // Starts at 255, so an area that lies wholly outside the picture reports 255. The loops clip the
  // area to the picture. Since the brightest channel is used, a pixel counts as dark only if every
  // channel is dark: black text gives 0, and a mid grey of (128, 128, 128) gives 128.
  int dark = 255;
  for (int j = std::max(0, a.y); j < a.y + a.h && j < p.height; ++j)
    for (int i = std::max(0, a.x); i < a.x + a.w && i < p.width; ++i) {
      const unsigned c = p.colour(i, j);
      dark = std::min(dark, static_cast<int>(std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF})));
    }
  return dark;
}

// Places a control at (x, y) with a size when one is given, else its natural size.
void place(Window& w, int feq, int x, int y, int width = 0, int height = 0) {
  // A width or height of 0 leaves that size property unset, so the control keeps its natural size.
  w[feq].set(PROP::Xpos, x);
  w[feq].set(PROP::Ypos, y);
  if (width > 0) w[feq].set(PROP::Width, width);
  if (height > 0) w[feq].set(PROP::Height, height);
}

// QueueSource reads these members through member pointers; the order of those pointers is the
// column order.
struct FileRow {
  std::string name;
  long icon = 0;
  long size = 0;
  std::string kind;
};

// The whole path of a sample window: the menu, toolbar, entries, list, picture and buttons all
// shown, then typing, a double click on the list, a window-wide Alt key and the OK button, checked
// against the model's variables and the events the program heard.
TEST_F(DesktopTest, SampleWindowShowsItsControlsAndTakesTypingAndPresses) {
  // A 120x90 picture: the left half is RGB (200, 60, 30), or 0xC83C1E, and the right half is (30,
  // 60, 200), or 0x1E3CC8. It is written as JPEG, and near() later allows for compression error.
  testing::Pixels halves;
  halves.width = 120;
  halves.height = 90;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x)
      halves.rgb.insert(halves.rgb.end(), {static_cast<unsigned char>(x < 60 ? 200 : 30), 60,
                                           static_cast<unsigned char>(x < 60 ? 30 : 200)});
  ASSERT_TRUE(testing::save_jpeg(halves, "sample.jpg"));

  Queue<FileRow> files;
  QueueSource<FileRow> rows(files, &FileRow::name, &FileRow::icon, &FileRow::size, &FileRow::kind);
  // Each row is built in the queue's buffer fields and then appended by ADD.
  for (auto [name, icon, size, kind] : {std::tuple{"LXTA.TRN", 1L, 12345L, "Strings"},
                                       std::tuple{"KESTRUM.JPG", 2L, 40960L, "Picture"},
                                       std::tuple{"README.TXT", 3L, 812L, "Text"}}) {
    files.name = name;
    files.icon = icon;
    files.size = size;
    files.kind = kind;
    files.ADD();
  }
  std::string name, city;
  Window w("Sample Window");
  w.set(PROP::Width, 330);
  w.set(PROP::Height, 150);
  const int bar = w.add(CREATE::menubar);
  const int file_menu = w.add(CREATE::menu, "&File", bar);
  const int open_item = w.add(CREATE::item, "&Open...", file_menu);
  w[open_item].set(PROP::Icon, "~BOOKS01.ICO");
  const int save_item = w.add(CREATE::item, "&Save", file_menu);
  w[save_item].set(PROP::Disable, 1);
  w.add(CREATE::item, "E&xit", file_menu);
  w.add(CREATE::menu, "&Help", bar);
  const int tools = w.add(CREATE::toolbar);
  const int filter = w.add(CREATE::button, "", tools);
  w[filter].set(PROP::Icon, "~Filter.ico");
  w[filter].set(PROP::Tip, "Filter the list");
  const int unfilter = w.add(CREATE::button, "", tools);
  w[unfilter].set(PROP::Icon, "~FilterOff.ico");
  w[unfilter].set(PROP::Tip, "Show every row");
  place(w, w.add(CREATE::prompt, "&Name:"), 8, 8, 30, 10);
  const int name_entry = w.add(CREATE::entry, "@s20", USE(name));
  place(w, name_entry, 42, 6, 100, 12);
  place(w, w.add(CREATE::prompt, "&City:"), 8, 24, 30, 10);
  const int city_entry = w.add(CREATE::entry, "@s20", USE(city));
  place(w, city_entry, 42, 22, 100, 12);
  w[city_entry].set(PROP::Color, 0x8080FF);
  const int list = w.add(CREATE::list);
  place(w, list, 8, 42, 220, 90);
  w[list].set(PROP::Format, "90L(2)|MI~Name~@s20@50R(2)|M~Size~@n7@60L(2)|M~Kind~@s10@");
  w[list].set(PROP::IconList, "~STR.ICO", 1);
  w[list].set(PROP::IconList, "~PIC.ICO", 2);
  w[list].set(PROP::IconList, "~TEXT.ICO", 3);
  w[list].set_source(&rows);
  // The first ALERT ties a double left click to the list, and the second ties Alt+M to the whole
  // window. Each comes back as AlertKey, the second with field 0.
  w.ALERT(KEY::MouseLeft2, list);
  w.ALERT(KEY::AltM);
  const int image = w.add(CREATE::image, "sample.jpg");
  place(w, image, 236, 6, 80, 60);
  const int ok = w.add(CREATE::button, "OK");
  place(w, ok, 246, 100, 60, 14);
  w[ok].set(PROP::Default, 1);
  const int cancel = w.add(CREATE::button, "Cancel");
  place(w, cancel, 246, 118, 60, 14);

  std::vector<Seen> seen;
  int rows_shown = 0, columns_shown = 0;
  unsigned left_of_picture = 0, right_of_picture = 0;
  int list_row = 0, list_column = 0;
  // The program side opens the window and records every event with its field and key until OK is
  // accepted. The second lambda given to run plays the user.
  auto program = [&] {
    OPEN(w);
    while (ACCEPT()) {
      seen.push_back({event(), FIELD(), KEYCODE()});
      if (event() == EVENT::Accepted && FIELD() == ok) break;
    }
    CLOSE(w);
  };
  // code is the value run reports for the program, expected to be 0.
  const int code = run(program, [&] {
      ASSERT_TRUE(wait_for([&] { return w.accepting(); }));
      Fl_Window* shown = desktop->desktop_window(w);
      ASSERT_NE(shown, nullptr);
      until_drawn(*shown);
      // Taken before any input, so it shows the window as first drawn.
      const testing::Pixels shot = testing::screenshot(*shown);
      EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("sample_window.png")));
      for (int feq : {name_entry, city_entry, list, image, ok, cancel}) {
        Fl_Widget* widget = desktop->widget(w, feq);
        ASSERT_NE(widget, nullptr) << "control " << feq;
        EXPECT_TRUE(widget->visible_r()) << "control " << feq;
      }
      auto* table = static_cast<Fl_Table*>(desktop->widget(w, list));
      rows_shown = table->rows();
      columns_shown = table->cols();
      Fl_Widget* picture_box = desktop->widget(w, image);
      // Points 20 pixels either side of the picture's centre, one in each half, checked at the end
      // against the two halves' colours.
      const int centre_x = picture_box->x() + picture_box->w() / 2, centre_y = picture_box->y() + picture_box->h() / 2;
      left_of_picture = shot.colour(centre_x - 20, centre_y);
      right_of_picture = shot.colour(centre_x + 20, centre_y);

      testing::click(*desktop->widget(w, name_entry));
      // Typing waits for the focus, so no key goes to a control that has not taken it yet.
      ASSERT_TRUE(wait_for([&] { return Fl::focus() == desktop->widget(w, name_entry); }));
      testing::type_text("Hello World");
      ASSERT_TRUE(wait_for([&] {
        return std::string(static_cast<Fl_Input*>(desktop->widget(w, name_entry))->value()) == "Hello World";
      }));
      // Double click on the second row, third column.
      const int cx = table->x() + Fl::box_dx(table->box()) + table->col_width(0) + table->col_width(1) + 10;
      const int cy = table->y() + Fl::box_dy(table->box()) + table->col_header_height() + table->row_height(0) +
                     table->row_height(1) / 2;
      testing::click_at(*table, cx, cy, 1, 2);
      ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::AlertKey, list, KEY::MouseLeft2}}); }));
      // Read inside the script, right after the double click was heard.
      list_row = static_cast<int>(w[list].get_number(PROP::MouseDownRow));
      list_column = static_cast<int>(w[list].get_number(PROP::MouseDownField));
      testing::press_key(XK_m, true);
      ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::AlertKey, 0, KEY::AltM}}); })) << describe(seen);
      testing::click(*desktop->widget(w, ok));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(rows_shown, 3);
  EXPECT_EQ(columns_shown, 3);
  EXPECT_TRUE(near(left_of_picture, 0xC83C1E)) << std::hex << left_of_picture;
  EXPECT_TRUE(near(right_of_picture, 0x1E3CC8)) << std::hex << right_of_picture;
  EXPECT_EQ(name, "Hello World");
  EXPECT_EQ(city, "");
  EXPECT_EQ(list_row, 2);
  EXPECT_EQ(list_column, 3);
  // The double click also made the second row the selected one.
  EXPECT_EQ(w[list].get_number(PROP::Selected), 2);
  // Expected events in the order the program heard them, from opening the window to accepting OK.
  EXPECT_TRUE(in_order(seen, {{EVENT::OpenWindow, 0, 0},
                              {EVENT::Accepted, name_entry, 0},
                              {EVENT::NewSelection, list, 0},
                              {EVENT::AlertKey, list, KEY::MouseLeft2},
                              {EVENT::AlertKey, 0, KEY::AltM},
                              {EVENT::Accepted, ok, 0}}))
      << describe(seen);
}

// Cyrillic texts kept in code page 1251 reach FLTK as UTF-8, and text typed in the entry comes
// back in 1251.
TEST_F(DesktopTest, CyrillicFontGroupShowsWindows1251Texts) {
  const std::u32string greeting = U"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440";
  const std::u32string typed = U"\u0414\u0430";
  std::string answer;
  Window w(windows_1251(U"\u041E\u043A\u043D\u043E"));  // the title is converted too
  w.set(PROP::FontName, "Arial");
  w.set(PROP::FontSize, 12);
  w.set(PROP::FontCharSet, 204);
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 50);
  const int text = w.add(CREATE::string, windows_1251(greeting));
  place(w, text, 8, 8);
  const int entry = w.add(CREATE::entry, "@s10", USE(answer));
  place(w, entry, 8, 26, 80);
  const int ok = w.add(CREATE::button, "OK");
  place(w, ok, 100, 26, 50);
  std::string label, title;
  int drawn = 0;
  run(w, [&] {
      Fl_Widget* shown_text = desktop->widget(w, text);
      label = shown_text->label();
      title = desktop->desktop_window(w)->label();
      const testing::Pixels shot = testing::screenshot(*desktop->desktop_window(w));
      EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("cyrillic_window.png")));
      // Counted against the pixel at (0, 0) as background; more than 40 changed pixels means the
      // greeting's glyphs were drawn.
      drawn = drawn_pixels(shot, Area(*shown_text), shot.colour(0, 0));
      // What the user types comes back in the window's code page.
      auto* input = static_cast<Fl_Input*>(desktop->widget(w, entry));
      testing::click(*input);
      ASSERT_TRUE(wait_for([&] { return Fl::focus() == input; }));
      // The UTF-8 text is set directly, not typed. set_changed marks the entry as edited, as
      // typing would, so leaving it hands the value to the model.
      input->value(utf8(typed).c_str());
      input->set_changed();
      testing::press_key(XK_Tab);  // on to the button: the entry is left
      ASSERT_TRUE(wait_for([&] { return !answer.empty(); }));
      // Calling the top window's callback stands for the close box.
      desktop->desktop_window(w)->do_callback();  // the close box
  });
  // FLTK shows UTF-8 while the model gave and takes back 1251.
  EXPECT_EQ(label, utf8(greeting));
  EXPECT_EQ(title, utf8(U"\u041E\u043A\u043D\u043E"));
  EXPECT_GT(drawn, 40);
  EXPECT_EQ(answer, windows_1251(typed));
}

// An application frame holding an MDI child with a menu bar, a toolbar, status sections and a
// grouped list. It checks the child stands inside the frame, a few painted colours, the two-level
// list header, tiling and closing the frame.
TEST_F(DesktopTest, FrameHoldsItsMdiChildWithMenusToolbarAndStatusBar) {
  Window frame("Translation Assistant", CREATE::application);
  const int bar = frame.add(CREATE::menubar);
  const int file_menu = frame.add(CREATE::menu, "&File", bar);
  const int exit_item = frame.add(CREATE::item, "E&xit", file_menu);
  frame[exit_item].set(PROP::Icon, "~BOOKS01.ICO");
  const int edit_menu = frame.add(CREATE::menu, "&Edit", bar);
  for (const char* item : {"Cu&t", "&Copy", "&Paste"}) frame.add(CREATE::item, item, edit_menu);
  const int window_menu = frame.add(CREATE::menu, "&Window", bar);
  // Each item of the Window menu is bound to a standard MDI command.
  for (auto [text, command] : {std::pair{"&Tile", MDI_COMMAND::Tile}, std::pair{"&Cascade", MDI_COMMAND::Cascade},
                               std::pair{"&Arrange Icons", MDI_COMMAND::ArrangeIcons}})
    frame[frame.add(CREATE::item, text, window_menu)].set(PROP::Std, command);
  const int tools = frame.add(CREATE::toolbar);
  for (const char* icon_name : {"~BOOKS01.ICO", "~Filter.ico", "~FilterOff.ico", "~MESSAGE.ICO", "~HELPITEM.ICO"}) {
    const int button = frame.add(CREATE::button, "", tools);
    frame[button].set(PROP::Icon, icon_name);
    // icon_name + 1 drops the leading '~', so the tip is the bare file name.
    frame[button].set(PROP::Tip, icon_name + 1);
  }
  frame.set(PROP::Width, 480);
  frame.set(PROP::Height, 250);
  // The last argument picks the status section, here 2, 3 and 4.
  frame.set(PROP::StatusText, "No Language File Loaded", 2);
  frame.set(PROP::StatusText, "No Dictionary Assigned", 3);
  frame.set(PROP::StatusText, "Saturday, December 12, 2026", 4);

  Window child("Dictionary");
  child.set(PROP::MdiChild, 1);
  child.set(PROP::Width, 220);
  child.set(PROP::Height, 150);
  std::string lookup;
  const int prompt = child.add(CREATE::prompt, "&Lookup:");
  place(child, prompt, 6, 8);
  const int entry = child.add(CREATE::entry, "@s30", USE(lookup));
  place(child, entry, 46, 6, 166);
  const int check = child.add(CREATE::check, "&Match case");
  place(child, check, 6, 24);
  const int progress = child.add(CREATE::progress);
  place(child, progress, 6, 40, 206);
  // The bar is filled to 40, so one fifth of its width lies inside the filled part that is sampled
  // below.
  child[progress].set(PROP::Value, 40);
  const int close_button = child.add(CREATE::button, "&Close");
  place(child, close_button, 162, 130);
  struct Pair {
    std::string source, source_key, replacement, replacement_key;
  };
  Queue<Pair> pairs;
  for (auto [source, key, replacement, replacement_key] :
       {std::tuple{"&Open", "O", "&Ouvrir", "O"}, std::tuple{"E&xit", "x", "&Quitter", "Q"}}) {
    pairs.source = source;
    pairs.source_key = key;
    pairs.replacement = replacement;
    pairs.replacement_key = replacement_key;
    pairs.ADD();
  }
  QueueSource<Pair> pair_rows(pairs, &Pair::source, &Pair::source_key, &Pair::replacement, &Pair::replacement_key);
  const int grouped = child.add(CREATE::list);
  child[grouped].set(PROP::Format,
                     "[70L(2)|M~Source~@s20@20L(2)|M~Acc~@s1@]|M~Source Strings~"
                     "[70L(2)|M~Replacement~@s20@20L(2)|M~Acc~@s1@]|M~Replacement Strings~");
  child[grouped].set_source(&pair_rows);
  place(child, grouped, 6, 54, 206, 70);

  bool inside_frame = false;
  int tiled_w = 0, area_w = 0, header_h = 0, row_h = 0;
  unsigned title_bar = 0, around_child = 0, progress_done = 0;
  bool sized_event = false;
  // The third lambda sees each event the program hears, and records when the child is resized.
  run_in_frame(frame, child, [&] {
    Fl_Window* shown_frame = desktop->desktop_window(frame);
    Fl_Window* shown_child = desktop->desktop_window(child);
    ASSERT_NE(shown_child, nullptr);
    inside_frame = shown_child->top_window() == shown_frame;
    auto* table = static_cast<Fl_Table*>(desktop->widget(child, grouped));
    header_h = table->col_header_height();
    row_h = table->row_height(0);
    // The status text changes while running, before the screenshot, so the shot shows the update.
    frame.set(PROP::StatusText, "lxta.trn", 2);
    until_drawn(*shown_frame);
    const testing::Pixels shot = testing::screenshot(*shown_frame);
    EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("mdi_frame.png")));
    // The child's title bar, the frame's client area beside it, and the child's controls drawn in the frame.
    const Fl_Group& child_frame = *shown_child->parent();
    const Area title(*child_frame.child(0)), area(*child_frame.parent());
    // Sampled 50 pixels in from the title bar's right end, 2 pixels down; the client area is
    // sampled 3 pixels inside its top-right corner.
    title_bar = shot.colour(title.x + title.w - 50, title.y + 2);
    around_child = shot.colour(area.x + area.w - 3, area.y + 3);
    const Area bar(*desktop->widget(child, progress));
    progress_done = shot.colour(shown_child->x() + bar.x + bar.w / 5, shown_child->y() + bar.y + bar.h / 2);
    // Tiling resizes the child. The wait for Sized means its width is read after the layout, and
    // with one child the tiled width equals the client area's.
    desktop->tile();
    ASSERT_TRUE(wait_for([&] { return sized_event; }));
    tiled_w = shown_child->parent()->w();
    area_w = shown_child->parent()->parent()->w();
    shown_frame->do_callback();  // the close box
  }, [&] {
    if (event() == EVENT::Sized) sized_event = true;
  });
  EXPECT_TRUE(inside_frame);
  EXPECT_TRUE(near(title_bar, 0x1F4E9A)) << std::hex << title_bar;
  EXPECT_TRUE(near(around_child, 0x808080)) << std::hex << around_child;
  EXPECT_TRUE(near(progress_done, 0x2F74D0)) << std::hex << progress_done;
  // The list's groups put a second header row above the column captions, so the header is at least
  // two rows tall, less 4 pixels of slack.
  EXPECT_GE(header_h, 2 * row_h - 4);  // the groups' headers above the columns' headers
  EXPECT_EQ(tiled_w, area_w);
  EXPECT_FALSE(child.is_open());  // closing the frame closed its child
}

// Cut, copy and paste through the X CLIPBOARD between the desktop display and a second client
// standing for another program.
TEST_F(DesktopTest, CutCopyAndPasteGoThroughTheDesktopsClipboard) {
  Window frame("Editor", CREATE::application);
  frame.set(PROP::Width, 320);
  frame.set(PROP::Height, 160);
  const int edit_menu = frame.add(CREATE::menu, "&Edit", frame.add(CREATE::menubar));
  // The Edit menu's items are bound to the standard clipboard commands.
  for (auto [text, command] : {std::pair{"Cu&t", CLIPBOARD_COMMAND::Cut}, {"&Copy", CLIPBOARD_COMMAND::Copy},
                               {"&Paste", CLIPBOARD_COMMAND::Paste}})
    frame[frame.add(CREATE::item, text, edit_menu)].set(PROP::Std, command);
  Window child("Names");
  child.set(PROP::MdiChild, 1);
  child.set(PROP::Width, 200);
  child.set(PROP::Height, 50);
  std::string first, second;
  const int one = child.add(CREATE::entry, "@s30", USE(first));
  place(child, one, 6, 6, 150);
  const int two = child.add(CREATE::entry, "@s30", USE(second));
  place(child, two, 6, 24, 150);
  // A command of the Edit menu chosen from the keyboard: Alt+E, then its letter, both queued
  // before the menu opens (the open menu holds the idle handler, and with it this script).
  auto choose = [](unsigned long letter) {
    testing::press_key(XK_e, true);
    testing::press_key(letter);
  };
  std::optional<std::string> copied;
  std::string shown;
  run_in_frame(frame, child, [&] {
    auto& input = *static_cast<Fl_Input*>(desktop->widget(child, one));
    testing::click(input);
    testing::type_text("hello world");
    ASSERT_TRUE(wait_for([&] { return std::string(input.value()) == "hello world"; }));
    // A double click on "world" selects it.
    testing::click_at(input, testing::text_x(input, "hello wor"), input.y() + input.h() / 2, 1, 2);
    // A selection exists once the mark differs from the cursor position.
    ASSERT_TRUE(wait_for([&] { return input.mark() != input.position(); }));
    choose(XK_t);
    // Cutting "world" leaves "hello ".
    ASSERT_TRUE(wait_for([&] { return child.value(one) == "hello "; })) << child.value(one);
    testing::ClipboardClient elsewhere;
    // After the cut the desktop display owns the clipboard. These waits' results are not checked,
    // because copied is checked at the end.
    wait_for([&] { return elsewhere.owned_by_another(); });  // the desktop display took the clipboard
    elsewhere.ask_for_text();
    // Only poll() reads the owner's answer off this client's connection, so it runs inside the
    // wait.
    wait_for([&] {
      elsewhere.poll();
      return elsewhere.received().has_value();
    });
    copied = elsewhere.received();
    // Clicked and chosen at once, as a quick user does: the paste goes to the control clicked.
    testing::click(*desktop->widget(child, two));
    choose(XK_p);
    ASSERT_TRUE(wait_for([&] { return child.value(two) == "world"; })) << child.value(two);
    // Text another program put on the clipboard, pasted at the end of the first entry (which
    // shows "hello": an entry shows no blanks at the end of its text).
    elsewhere.own(" from elsewhere");
    testing::click(input);
    testing::press_key(XK_End);
    choose(XK_p);
    // The desktop display's request for the text reaches this client, which answers only inside
    // poll(). Without polling here the paste would never get its text.
    wait_for([&] {
      elsewhere.poll();
      return child.value(one) == "hello from elsewhere";
    });
    shown = input.value();
    desktop->desktop_window(frame)->do_callback();  // the close box
  });
  EXPECT_EQ(copied, "world");
  EXPECT_EQ(shown, "hello from elsewhere");
  EXPECT_EQ(first, "hello from elsewhere");
  EXPECT_EQ(second, "world");
}

// Two message boxes in a row. The first's icon, text and buttons are read from its widgets and the
// screenshot, then each box is answered by a key.
TEST_F(DesktopTest, MessageBoxShowsItsIconLinesAndButtonsAndAnswersWithTheDefault) {
  int first = 0, second = 0;
  std::vector<std::string> captions;
  std::string text;
  int icon_drawn = 0, text_drawn = 0;
  auto program = [&] {
    // The '|' in the text becomes a line break (checked below). The default is NO, which Return
    // then gives.
    first = MESSAGE("Save the changes to the dictionary?|They are lost otherwise.", "Dictionary", ICON::Question,
                    BUTTON::YES + BUTTON::NO + BUTTON::CANCEL, BUTTON::NO);
    second = MESSAGE("Stop the import?", "Import", ICON::Exclamation, BUTTON::YES + BUTTON::CANCEL, BUTTON::YES);
  };
  run(program, [&] {
      ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; }));
      Fl_Window* box = desktop->modal_window();
      until_drawn(*box);
      const testing::Pixels shot = testing::screenshot(*box);
      EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("message_box.png")));
      // The box's own background, used to count drawn pixels.
      const unsigned background = shot.colour(1, 1);
      // Buttons give their captions, a child with an image is the icon, and any other labelled
      // child is the text.
      for (int i = 0; i < box->children(); ++i) {
        Fl_Widget& child = *box->child(i);
        if (auto* button = dynamic_cast<Fl_Button*>(&child)) {
          captions.push_back(button->label());
        } else if (child.image()) {
          icon_drawn = drawn_pixels(shot, Area(child), background);
        } else if (child.label()) {
          text = child.label();
          text_drawn = drawn_pixels(shot, Area(child), background);
        }
      }
      // Without a window manager keys go where the pointer is, so the pointer is moved over the
      // box first.
      testing::point_at(*box);
      testing::press_key(XK_Return);
      // Waits until the first answer has come and the second box is up.
      ASSERT_TRUE(wait_for([&] { return first != 0 && desktop->modal_window() != nullptr; }));
      until_drawn(*desktop->modal_window());
      testing::point_at(*desktop->modal_window());
      // Escape answers CANCEL even though that box's default is YES.
      testing::press_key(XK_Escape);
  });
  EXPECT_EQ(first, BUTTON::NO);
  EXPECT_EQ(second, BUTTON::CANCEL);
  EXPECT_EQ(captions, (std::vector<std::string>{std::string(button_caption(BUTTON::YES)),
                                                std::string(button_caption(BUTTON::NO)),
                                                std::string(button_caption(BUTTON::CANCEL))}));
  EXPECT_EQ(text, "Save the changes to the dictionary?\nThey are lost otherwise.");
  EXPECT_GT(icon_drawn, 200);
  EXPECT_GT(text_drawn, 200);
}

// A tab sheet driven by mouse and keys: choosing in a drop list, moving to the next tab from the
// program and editing a spin box.
TEST_F(DesktopTest, WizardSheetSwitchesTabsAndTakesDropListAndSpinInput) {
  std::string language = "Alpha";
  long copies = 1;
  Window w("New Project");
  w.set(PROP::Width, 230);
  w.set(PROP::Height, 120);
  const int sheet = w.add(CREATE::sheet);
  place(w, sheet, 4, 4, 222, 92);
  const int first = w.add(CREATE::tab, "&Language", sheet);
  const int second = w.add(CREATE::tab, "&Copies", sheet);
  const int hidden = w.add(CREATE::tab, "&Expert", sheet);
  // A hidden tab is not offered; the sheet's widget is expected to hold only the other two.
  w[hidden].set(PROP::Hide, 1);
  const int prompt = w.add(CREATE::prompt, "Language:", first);
  place(w, prompt, 12, 28);
  const int choice = w.add(CREATE::droplist, {}, USE(language), first);
  w[choice].set(PROP::From, "Alpha|Beta|Gamma");
  place(w, choice, 70, 26, 80);
  const int spin = w.add(CREATE::spin, "@n3", USE(copies), second);
  place(w, spin, 70, 26, 50);
  const int next = w.add(CREATE::button, "&Next >");
  place(w, next, 120, 102, 50);
  const int finish = w.add(CREATE::button, "&Finish");
  place(w, finish, 176, 102, 50);

  std::vector<Seen> seen;
  int tabs_shown = 0;
  auto program = [&] {
    OPEN(w);
    SELECT(first);
    while (ACCEPT()) {
      seen.push_back({event(), FIELD(), KEYCODE()});
      // The program, not the user, turns to the second tab when Next is accepted.
      if (event() == EVENT::Accepted && FIELD() == next) SELECT(second);
      if (event() == EVENT::Accepted && FIELD() == finish) break;
    }
    CLOSE(w);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    EXPECT_TRUE(testing::save_png(testing::screenshot(*desktop->desktop_window(w)), testing::screenshot_path("wizard.png")));
    tabs_shown = static_cast<Fl_Group*>(desktop->widget(w, sheet))->children();
    // Open the drop list and take the next item, all queued before the menu opens.
    testing::click(*desktop->widget(w, choice));
    // Down moves from Alpha to Beta and Return takes it; both keys are queued before the menu
    // opens.
    testing::press_key(XK_Down);
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::Accepted, choice, 0}}); })) << describe(seen);
    testing::click(*desktop->widget(w, next));
    ASSERT_TRUE(wait_for([&] { return desktop->widget(w, spin)->visible_r(); }));
    auto& spinner = static_cast<Fl_Group&>(*desktop->widget(w, spin));
    testing::click(*spinner.child(0));  // its input field
    // End then BackSpace removes the "1", "12" takes its place, and Tab leaves the field so the
    // value is accepted.
    testing::press_key(XK_End);
    testing::press_key(XK_BackSpace);
    testing::type_text("12");
    testing::press_key(XK_Tab);
    ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::Accepted, spin, 0}}); })) << describe(seen);
    testing::click(*desktop->widget(w, finish));
  });
  EXPECT_EQ(tabs_shown, 2);  // the hidden tab is not offered
  EXPECT_EQ(language, "Beta");
  EXPECT_EQ(copies, 12);
  // The sheet's Selected value is the number of the tab shown, here the second.
  EXPECT_EQ(w[sheet].get_number(PROP::Selected), second);
  EXPECT_TRUE(in_order(seen, {{EVENT::NewSelection, choice, 0},
                              {EVENT::Accepted, choice, 0},
                              {EVENT::Accepted, next, 0},
                              {EVENT::Accepted, spin, 0},
                              {EVENT::Accepted, finish, 0}}))
      << describe(seen);
}

// The file, colour and printer dialogs in turn, each answered from the keyboard.
TEST_F(DesktopTest, StandardDialogsAreAnsweredFromTheKeyboard) {
  std::string name;
  long colour = 0x8080FF;
  bool saved = false, coloured = true, printing = false;
  auto program = [&] {
    // The filter alternates descriptions and patterns, separated by '|'.
    saved = FILEDIALOG("Save Translation", name, "Translation files|*.TRN|All files|*.*",
                       FileDialogFlag::Save + FileDialogFlag::KeepDir);
    coloured = COLORDIALOG("Background", colour);
    printing = PRINTERDIALOG("Print Setup");
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([] { return Fl::modal() != nullptr; }));
    until_drawn(*Fl::modal());
    EXPECT_TRUE(testing::save_png(testing::screenshot(*Fl::modal()), testing::screenshot_path("file_dialog.png")));
    testing::point_at(*Fl::modal());
    testing::press_key(XK_End);  // after the folder the chooser proposes
    testing::type_text("out.trn");
    testing::press_key(XK_Return);
    // The file dialog is done once saved is true and the colour dialog has opened.
    ASSERT_TRUE(wait_for([&] { return saved && Fl::modal() != nullptr; }));
    until_drawn(*Fl::modal());
    testing::point_at(*Fl::modal());
    // Escape cancels the colour dialog.
    testing::press_key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return !coloured && Fl::modal() != nullptr; }));
    until_drawn(*Fl::modal());
    testing::point_at(*Fl::modal());
    // Return accepts the printer dialog as it stands.
    testing::press_key(XK_Return);
  });
  EXPECT_TRUE(saved);
  // The name comes back as a full path in the current directory.
  EXPECT_EQ(std::filesystem::path(name), std::filesystem::current_path() / "out.trn");
  EXPECT_FALSE(coloured);
  EXPECT_EQ(colour, 0x8080FF);  // a cancelled dialog leaves the colour
  EXPECT_TRUE(printing);
  const PrinterChoice& chosen = desktop->printer_choice();
  // Passes when a print queue was chosen or, failing that, the PDF file is output.pdf.
  EXPECT_TRUE(!chosen.queue.empty() || chosen.pdf_file == "output.pdf");
}

// A popup with separators and a disabled item: the disabled row is drawn paler, Down skips it, and
// the number returned counts only real items.
TEST_F(DesktopTest, PopupMenuSkipsDisabledItemsAndGivesTheItemsNumber) {
  Window w("Lookup");
  w.set(PROP::Width, 120);
  w.set(PROP::Height, 40);
  const int actions = w.add(CREATE::button, "&Actions");
  place(w, actions, 30, 12);
  int picked = -1;
  int enabled_ink = 255, disabled_ink = 0;
  auto program = [&] {
    OPEN(w);
    while (ACCEPT())
      if (event() == EVENT::Accepted && FIELD() == actions) {
        // '-' entries are separators and the '~' item is the disabled one.
        picked = POPUP("Change|Delete|-|~Dictionary Lookup|-|Apply Changes");
        break;
      }
    CLOSE(w);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    testing::click(*desktop->widget(w, actions));
    ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; }));
    until_drawn(*desktop->modal_window());
    const testing::Pixels shot = testing::screenshot(*desktop->modal_window());
    EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("popup.png")));
    // Four rows: the disabled third one is drawn grey.
    const Area items(*desktop->modal_window()->child(0));
    // A quarter of the menu's height is taken per row; the first row is enabled and the third is
    // disabled.
    const int row = items.h / 4;
    enabled_ink = darkest(shot, {items.x, items.y, items.w, row});
    disabled_ink = darkest(shot, {items.x, items.y + 2 * row, items.w, row});
    // Three Down presses land on Change, then Delete, then skip the disabled row to Apply Changes.
    for (int i = 0; i < 3; ++i) testing::press_key(XK_Down);
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return picked >= 0; }));
  });
  EXPECT_EQ(picked, 4);  // Change, Delete, (Dictionary Lookup is disabled), Apply Changes
  // The enabled text is near black, and the disabled text is at least 40 levels brighter.
  EXPECT_LT(enabled_ink, 80);
  EXPECT_GT(disabled_ink, enabled_ink + 40);
}

// The program ends while its popup is open; the menu window and FLTK's grab must both be gone
// afterwards.
TEST_F(DesktopTest, PopupMenuOpenWhenTheProgramEndsLetsGoOfTheMouseAndKeys) {
  run([] { POPUP("Change|Delete"); },
                  [&] {
                    ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; }));
                    end_program(0);
                  });
  EXPECT_EQ(desktop->modal_window(), nullptr);
  EXPECT_EQ(Fl::grab(), nullptr);  // a grab left on the gone menu would take every later event
}

// Alt plus a prompt's letter moves the focus to the entry after that prompt; typing then fills it,
// and Alt+D presses Done.
TEST_F(DesktopTest, APromptsHotKeyGivesTheFocusToTheControlAfterIt) {
  std::string name, city;
  Window w("Address");
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 60);
  place(w, w.add(CREATE::prompt, "&Name:"), 8, 8, 30, 10);
  const int name_entry = w.add(CREATE::entry, "@s20", USE(name));
  place(w, name_entry, 42, 6, 100, 12);
  place(w, w.add(CREATE::prompt, "&City:"), 8, 24, 30, 10);
  const int city_entry = w.add(CREATE::entry, "@s20", USE(city));
  place(w, city_entry, 42, 22, 100, 12);
  const int done = w.add(CREATE::button, "&Done");
  place(w, done, 92, 40, 50);
  auto program = [&] {
    OPEN(w);
    // The focus starts on the button, so only the hot keys bring it to the entries.
    SELECT(done);
    while (ACCEPT())
      if (event() == EVENT::Accepted && FIELD() == done) break;
    CLOSE(w);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    testing::point_at(*desktop->desktop_window(w));
    testing::press_key(XK_c, true);
    testing::type_text("Paris");
    testing::press_key(XK_n, true);
    testing::type_text("Ann");
    testing::press_key(XK_d, true);
  });
  EXPECT_EQ(city, "Paris");
  EXPECT_EQ(name, "Ann");
}

// The program moves the default from Next to Finish once the window opens; Return must press the
// button that is the default now.
TEST_F(DesktopTest, EnterPressesTheButtonThatIsTheDefaultNow) {
  Window w("Last Step");
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 50);
  const int note = w.add(CREATE::string, "Ready to finish");
  place(w, note, 8, 8, 140, 10);
  const int finish = w.add(CREATE::button, "&Finish");
  place(w, finish, 20, 28, 50);
  const int next = w.add(CREATE::button, "&Next >");
  place(w, next, 90, 28, 50);
  w[next].set(PROP::Default, 1);
  int pressed = 0;
  auto program = [&] {
    OPEN(w);
    while (ACCEPT()) {
      if (event() == EVENT::OpenWindow) {
        w[next].set(PROP::Default, 0);
        w[finish].set(PROP::Default, 1);
      }
      if (event() == EVENT::Accepted) {
        pressed = FIELD();
        break;
      }
    }
    CLOSE(w);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    // The pointer rests on the static text, so the key goes to the window and no button has the
    // focus.
    testing::point_at(*desktop->widget(w, note));
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return pressed != 0; }));
  });
  EXPECT_EQ(pressed, finish);
}

// Changes the program makes while the window is open reach the widgets: showing, title, disabling,
// hiding, text, values, a control created and destroyed, and the radio shown by an option's value.
TEST_F(DesktopTest, WidgetsFollowTheModelAsTheProgramChangesIt) {
  std::string name = "first";
  Window w("Chooser");
  w.set(PROP::Hide, 1);  // opened hidden, shown later
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 60);
  const int text = w.add(CREATE::string, "Before");
  const int entry = w.add(CREATE::entry, "@s20", USE(name));
  w[entry].set(PROP::Ypos, 14);
  const int button = w.add(CREATE::button, "&Go");
  w[button].set(PROP::Ypos, 30);
  std::string kind = "0";
  const int option = w.add(CREATE::option, "Type", USE(kind));
  SETPOSITION(w, option, 80, 14, 70, 30);
  const int text_file = w.add(CREATE::radio, "Text", option);
  SETPOSITION(w, text_file, 84, 22);
  w[text_file].set(PROP::RadioValue, 0);
  const int source = w.add(CREATE::radio, "Source", option);
  SETPOSITION(w, source, 84, 32);
  w[source].set(PROP::RadioValue, 1);
  struct Observed {
    bool shown_while_hidden = true, shown_after = false, active_after_disable = true, visible_after_hide = true;
    std::string label, value, title;
    bool box_made = false, box_gone = false, source_on = false;
  } seen;  // what the desktop showed
  run(w, [&] {
    // Read before Hide is cleared, while the window is still open but hidden.
    seen.shown_while_hidden = desktop->desktop_window(w)->visible();
    w.set(PROP::Hide, 0);
    w.set(PROP::Text, "Choose a Language");
    w.DISABLE(button);
    w.HIDE(text);
    w[text].set(PROP::Text, "After");
    name = "second";
    // name changed first; DISPLAY then copies it to the entry.
    w.DISPLAY(entry);
    const int box = w.CREATE(CREATE::box);
    w[box].set(PROP::Width, 20);
    w[box].set(PROP::Height, 10);
    w[box].set(PROP::Color, 0x0000FF);
    w.UNHIDE(box);
    // "1" is Source's RadioValue, so after DISPLAY that radio is on and Text is off.
    kind = "1";
    w.DISPLAY(option);  // its radios show the option's new value at once
    until_drawn(*desktop->desktop_window(w));
    seen.shown_after = desktop->desktop_window(w)->visible();
    seen.title = desktop->desktop_window(w)->label();
    seen.active_after_disable = desktop->widget(w, button)->active();
    seen.visible_after_hide = desktop->widget(w, text)->visible();
    seen.label = desktop->widget(w, text)->label();
    seen.value = static_cast<Fl_Input*>(desktop->widget(w, entry))->value();
    seen.source_on = static_cast<Fl_Button*>(desktop->widget(w, source))->value() != 0 &&
                     static_cast<Fl_Button*>(desktop->widget(w, text_file))->value() == 0;
    seen.box_made = desktop->widget(w, box) != nullptr && desktop->widget(w, box)->visible();
    w.DESTROY(box);
    // After DESTROY the desktop has no widget for that number.
    seen.box_gone = desktop->widget(w, box) == nullptr;
    desktop->desktop_window(w)->do_callback();
  });
  EXPECT_FALSE(seen.shown_while_hidden);
  EXPECT_TRUE(seen.shown_after);
  EXPECT_EQ(seen.title, "Choose a Language");
  EXPECT_FALSE(seen.active_after_disable);
  EXPECT_FALSE(seen.visible_after_hide);
  EXPECT_EQ(seen.label, "After");
  EXPECT_EQ(seen.value, "second");
  EXPECT_TRUE(seen.source_on);
  EXPECT_TRUE(seen.box_made);
  EXPECT_TRUE(seen.box_gone);
}

// Every kind of control is placed in one window, and each must change pixels in its own area. The
// region must change none, the picture must show its colour and the box's outline must be red.
TEST_F(DesktopTest, EveryKindOfControlIsDrawnWhereItStands) {
  testing::Pixels blue;
  blue.width = blue.height = 24;
  // A 24x24 picture all of RGB (20, 40, 220), which is 0x1428DC, checked at its centre below.
  for (int i = 0; i < 24 * 24; ++i) blue.rgb.insert(blue.rgb.end(), {20, 40, 220});
  ASSERT_TRUE(testing::save_jpeg(blue, "blue.jpg"));
  std::string typed = "typed", chosen = "Beta", combo_text = "Gamma";
  long amount = 42, copies = 3, half = 50;
  Window w("Every Control");
  w.set(PROP::Width, 300);
  w.set(PROP::Height, 200);
  std::vector<std::pair<const char*, int>> drawn_controls;
  // Each control added through this lambda is recorded, so the pixel check below covers all of
  // them.
  auto add = [&](const char* what, int feq, int x, int y, int width = 0, int height = 0) {
    place(w, feq, x, y, width, height);
    drawn_controls.emplace_back(what, feq);
    return feq;
  };
  add("string", w.add(CREATE::string, "String"), 4, 4);
  add("picture string", w.add(CREATE::sstring, "@n5", USE(amount)), 60, 4);
  add("prompt", w.add(CREATE::prompt, "&Prompt:"), 110, 4);
  add("entry", w.add(CREATE::entry, "@s20", USE(typed)), 4, 18, 60, 12);
  add("text box", w.add(CREATE::text, "@s80", USE(typed)), 70, 18, 60, 30);
  add("button", w.add(CREATE::button, "Button"), 140, 18, 50, 14);
  add("combo", w.add(CREATE::combo, "@s10", USE(combo_text)), 140, 36, 50, 12);
  w[drawn_controls.back().second].set(PROP::From, "Gamma|Delta");
  add("check box", w.add(CREATE::check, "Check"), 4, 52);
  const int option = add("option box", w.add(CREATE::option, "Option", USE(chosen)), 4, 66, 90, 40);
  add("radio", w.add(CREATE::radio, "Alpha", option), 10, 76);
  add("radio", w.add(CREATE::radio, "Beta", option), 10, 88);
  add("group", w.add(CREATE::group, "Group"), 100, 66, 90, 40);
  const int list = add("list", w.add(CREATE::list), 200, 4, 90, 60);
  w[list].set(PROP::From, "One|Two");
  const int drop = add("drop list", w.add(CREATE::droplist, {}, USE(chosen)), 200, 70, 60, 12);
  w[drop].set(PROP::From, "Alpha|Beta");
  add("spin box", w.add(CREATE::spin, "@n3", USE(copies)), 200, 86, 50, 12);
  add("progress bar", w.add(CREATE::progress, {}, USE(half)), 4, 112, 90, 10);
  const int image = add("image", w.add(CREATE::image, "blue.jpg"), 100, 112, 40, 30);
  add("line", w.add(CREATE::line), 150, 112, 40, 20);
  const int box = add("box", w.add(CREATE::box), 200, 104, 30, 20);
  w[box].set(PROP::Color, 0x0000FF);  // red
  add("ellipse", w.add(CREATE::ellipse), 240, 104, 30, 20);
  const int sheet = add("sheet", w.add(CREATE::sheet), 4, 130, 140, 60);
  place(w, w.add(CREATE::prompt, "On the first tab", w.add(CREATE::tab, "First", sheet)), 10, 150);
  w.add(CREATE::tab, "Second", sheet);
  // The region is not recorded with the others, because it should show nothing; its area is
  // checked on its own.
  const int region = w.add(CREATE::region);
  place(w, region, 150, 150, 40, 20);

  testing::Pixels shot;
  std::map<int, Area> areas;
  run(w, [&] {
    shot = testing::screenshot(*desktop->desktop_window(w));
    EXPECT_TRUE(testing::save_png(shot, testing::screenshot_path("every_control.png")));
    for (const auto& [what, feq] : drawn_controls) {
      ASSERT_NE(desktop->widget(w, feq), nullptr) << what;
      areas[feq] = Area(*desktop->widget(w, feq));
    }
    areas[region] = Area(*desktop->widget(w, region));
    desktop->desktop_window(w)->do_callback();
  });
  // 294 / 300 of the shot's width picks the same point whatever the ratio of model units to
  // pixels.
  const unsigned background = shot.colour(294 * shot.width / 300, 2);  // the window's own, beside the list
  // One area per recorded control plus the region.
  ASSERT_EQ(areas.size(), drawn_controls.size() + 1);
  for (const auto& [what, feq] : drawn_controls)
    EXPECT_GT(drawn_pixels(shot, areas[feq], background), 20) << what << " is not drawn";
  EXPECT_EQ(drawn_pixels(shot, areas[region], background), 0);  // a region shows nothing
  const Area& picture = areas[image];
  EXPECT_TRUE(near(shot.colour(picture.x + picture.w / 2, picture.y + picture.h / 2), 0x1428DC));
  const Area& outline = areas[box];
  // The left edge of the box at mid-height lies on its outline, drawn in the colour given.
  EXPECT_TRUE(near(shot.colour(outline.x, outline.y + outline.h / 2), 0xFF0000));
}

// Each built-in icon is drawn 32 pixels wide with four channels. Counting pixels whose alpha byte,
// at offset 3, is not 0 shows a figure with transparent space around it.
TEST_F(DesktopTest, ProjectIconsAreDrawnAtTheSizeAskedWithClearCorners) {
  for (const char* name : {"BOOKS01", "FILTER", "FILTEROFF", "BOXCHECK", "BOXEMPTY", "STR", "MENU", "MENUITEM",
                           "MESSAGE", "TEXT", "TIP", "WINTITLE", "LBOXFMT", "HELPITEM", "QUEST", "PIC", "ASTERISK",
                           "STOP", "QUESTION", "EXCLAMATION", "INFORMATION"}) {
    const auto image = builtin_image(name, 32);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->w(), 32) << name;
    EXPECT_EQ(image->d(), 4) << name;
    const auto* data = reinterpret_cast<const unsigned char*>(image->data()[0]);
    int opaque = 0;
    for (int i = 0; i < 32 * 32; ++i) opaque += data[i * 4 + 3] != 0;
    EXPECT_GT(opaque, 60) << name;  // a figure is drawn
    EXPECT_LT(opaque, 32 * 32) << name;  // on a clear background
  }
  // An unknown name gives no image.
  EXPECT_EQ(builtin_image("NO_SUCH_ICON", 16), nullptr);
  // Plain icon names and "~" names are the same drawings.
  EXPECT_NE(icon("STR.ICO", 16), nullptr);
  EXPECT_NE(icon("~str.ico", 16), nullptr);
  EXPECT_EQ(icon("~STR.ICO", 16)->w(), 16);
}

// Used from the keyboard alone: SELECT moves the keyboard focus, a list is moved through with the
// arrow keys and keeps the letters typed, and the focus comes back after a question.
TEST_F(DesktopTest, KeyboardFocusFollowsSelectAndTheListTakesItsKeys) {
  Queue<FileRow> files;
  // Only the name column is fed to the list.
  QueueSource<FileRow> rows(files, &FileRow::name);
  for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
    files.name = name;
    files.ADD();
  }
  std::string first, second;
  Window w("Keyboard");
  w.set(PROP::Width, 200);
  w.set(PROP::Height, 110);
  const int note = w.add(CREATE::string, "Use the keys");
  place(w, note, 8, 4, 120, 10);
  const int first_entry = w.add(CREATE::entry, "@s20", USE(first));
  place(w, first_entry, 8, 16, 100, 12);
  const int list = w.add(CREATE::list);
  place(w, list, 8, 32, 120, 50);
  w[list].set(PROP::Format, "100L(2)@s20@");
  w[list].set_source(&rows);
  const int second_entry = w.add(CREATE::entry, "@s20", USE(second));
  place(w, second_entry, 8, 88, 100, 12);
  const int close = w.add(CREATE::button, "&Close");
  place(w, close, 140, 88, 50);
  std::vector<long> rows_chosen;
  bool closed = false;
  auto program = [&] {
    OPEN(w);
    while (ACCEPT()) {
      // On opening the program sends the focus to the second entry; when that entry is accepted,
      // it moves the focus to the list's row 1.
      if (event() == EVENT::OpenWindow) SELECT(second_entry);
      if (event() == EVENT::Accepted && FIELD() == second_entry) SELECT(list, 1);
      if (event() == EVENT::NewSelection && FIELD() == list) {
        rows_chosen.push_back(w[list].get_number(PROP::Selected));
        // The first new selection opens a message box, so the list must get the focus back once
        // the box is closed.
        if (rows_chosen.size() == 1) MESSAGE("Moved on");
      }
      if (event() == EVENT::Accepted && FIELD() == close) {
        closed = true;
        break;
      }
    }
    CLOSE(w);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    testing::point_at(*desktop->widget(w, note));
    // The pointer rests on the static text; the typing reaches the second entry because the
    // program put the focus there.
    testing::type_text("abc");
    testing::press_key(XK_Tab);  // on to the button; the program moves on to the list
    ASSERT_TRUE(wait_for([&] { return second == "abc" && Fl::focus() == desktop->widget(w, list); })) << second;
    testing::press_key(XK_Down);
    ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; }));
    testing::press_key(XK_Return);
    ASSERT_TRUE(
        wait_for([&] { return desktop->modal_window() == nullptr && Fl::focus() == desktop->widget(w, list); }));
    // Plain 'c' goes to the list, so the Close button's hot key must not fire; only Alt+C closes.
    testing::press_key(XK_c);  // the list's, not the button's hot key
    testing::press_key(XK_Down);
    ASSERT_TRUE(wait_for([&] { return rows_chosen.size() == 2; }));
    EXPECT_FALSE(closed);
    testing::press_key(XK_c, true);
    ASSERT_TRUE(wait_for([&] { return closed; }));
  });
  EXPECT_EQ(first, "");
  EXPECT_EQ(second, "abc");
  // The first Down went from row 1 to row 2, and the second to row 3.
  EXPECT_EQ(rows_chosen, (std::vector<long>{2, 3}));
  EXPECT_TRUE(closed);
}

// An option box's caption shows its hot key underlined, not the '&' before it.
TEST_F(DesktopTest, OptionCaptionShowsItsHotKeyWithoutTheAmpersand) {
  std::string choice = "1";
  Window w("Captions");
  w.set(PROP::Width, 120);
  w.set(PROP::Height, 80);
  const int with_key = w.add(CREATE::option, "&Display", USE(choice));
  place(w, with_key, 8, 4, 100, 30);
  const int without = w.add(CREATE::option, "Display");
  place(w, without, 8, 40, 100, 30);
  int right_with = 0, right_without = 0;
  run(w, [&] {
    Fl_Window& shown = *desktop->desktop_window(w);
    const testing::Pixels shot = testing::screenshot(shown);
    const unsigned background = shot.colour(shown.w() - 2, shown.h() - 2);
    // The right end of the caption drawn in the top line of each box.
    const auto right_end = [&](const Fl_Widget& box) {
      int right = 0;
      for (int y = box.y() + 2; y < box.y() + 16; ++y)
        for (int x = box.x() + 4; x < box.x() + box.w() - 4; ++x)
          if (!near(shot.colour(x, y), background, 60)) right = std::max(right, x - box.x());
      return right;
    };
    right_with = right_end(*desktop->widget(w, with_key));
    right_without = right_end(*desktop->widget(w, without));
    shown.do_callback();
  });
  EXPECT_GT(right_without, 0);
  // Within one pixel means the '&' took no width when the caption was drawn.
  EXPECT_NEAR(right_with, right_without, 1);
}

// A message longer than half the screen is wide is wrapped at words inside a box that fits.
TEST_F(DesktopTest, LongMessageIsWrappedWithinHalfTheScreen) {
  std::string sentence;
  // 24 copies of a 39-character sentence, 936 characters in all.
  for (int i = 0; i < 24; ++i) sentence += "This sentence is said again and again. ";
  int box_width = 0, text_height = 0, text_drawn = 0;
  run([&] { MESSAGE(sentence, "Long", ICON::Asterisk); }, [&] {
    ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; }));
    Fl_Window* box = desktop->modal_window();
    until_drawn(*box);
    const testing::Pixels shot = testing::screenshot(*box);
    box_width = box->w();
    for (int i = 0; i < box->children(); ++i)
      if (Fl_Widget& child = *box->child(i); !child.image() && child.label() && !dynamic_cast<Fl_Button*>(&child)) {
        text_height = child.h();
        // The text's last line is drawn within the box.
        text_drawn = drawn_pixels(shot, Area(child.x(), child.y() + child.h() - 16, child.w(), 16), shot.colour(1, 1));
      }
    testing::point_at(*box);
    testing::press_key(XK_Return);
  });
  // The box stays within half the screen's width, plus 100 for its icon and margins.
  EXPECT_LE(box_width, Fl::w() / 2 + 100);
  EXPECT_GT(text_height, 60);  // several lines
  EXPECT_GT(text_drawn, 50);
}

// A menu item showing an icon is still chosen by its hot key.
TEST_F(DesktopTest, MenuItemWithAnIconIsChosenByItsHotKey) {
  Window w("Menu");
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 40);
  const int bar = w.add(CREATE::menubar);
  const int file = w.add(CREATE::menu, "&File", bar);
  w.add(CREATE::item, "&Preferences...", file);
  const int exit = w.add(CREATE::item, "E&xit", file);
  w[exit].set(PROP::Icon, "~BOOKS01.ICO");
  const int note = w.add(CREATE::string, "Menus");
  place(w, note, 8, 8, 100, 10);
  int chosen = 0;
  auto program = [&] {
    OPEN(w);
    while (ACCEPT())
      if (event() == EVENT::Accepted) {
        chosen = FIELD();
        break;
      }
    CLOSE(w);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    testing::point_at(*desktop->widget(w, note));
    // Both keys at once: the menu, once open, takes the keys itself until it closes.
    testing::press_key(XK_f, true);
    testing::press_key(XK_x);
    ASSERT_TRUE(wait_for([&] { return chosen != 0; }));
  });
  EXPECT_EQ(chosen, exit);
}

// The edit control of a list column stands over that column's cell in the highlighted row.
TEST_F(DesktopTest, EditControlOfAListColumnCoversItsCell) {
  Queue<FileRow> files;
  QueueSource<FileRow> rows(files, &FileRow::name, &FileRow::kind);
  for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
    files.name = name;
    files.kind = "Text";
    files.ADD();
  }
  std::string edited;
  Window w("In Place");
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 80);
  const int list = w.add(CREATE::list);
  place(w, list, 8, 8, 140, 60);
  w[list].set(PROP::Format, "60L(2)|M~Name~@s20@200L(2)|M~Kind~@s10@");
  w[list].set_source(&rows);
  const int entry = w.add(CREATE::entry, "@s10", USE(edited));
  w.HIDE(entry);
  Area cell, covered;
  run(w, [&] {
    w[list].set(PROP::Selected, 2);
    // Placed wider than the list on purpose; the desktop must move it onto the cell and clip its
    // width.
    place(w, entry, 70, 20, 200, 10);  // where the model's own measures put it
    w[list].set(PROP::Edit, entry, 2);
    w.UNHIDE(entry);
    until_drawn(*desktop->desktop_window(w));
    auto* table = static_cast<Fl_Table*>(desktop->widget(w, list));
    const int left = table->x() + Fl::box_dx(table->box()), top = table->y() + Fl::box_dy(table->box());
    // The second column's cell in row 1 (the model's row 2), reaching to the list's inner right
    // edge.
    cell = Area(left + table->col_width(0), top + table->col_header_height() + table->row_height(0),
                table->w() - Fl::box_dw(table->box()) - table->col_width(0), table->row_height(1));
    covered = Area(*desktop->widget(w, entry));
    desktop->desktop_window(w)->do_callback();
  });
  EXPECT_NEAR(covered.x, cell.x, 1);
  EXPECT_NEAR(covered.y, cell.y, 1);
  EXPECT_NEAR(covered.h, cell.h, 1);
  EXPECT_LE(covered.x + covered.w, cell.x + cell.w);  // not past the list's edge
}

// In a tree only a branch shows its box; a leaf shows its text after the indent alone.
TEST_F(DesktopTest, TreeShowsABoxOnBranchesOnly) {
  struct TreeRow {
    std::string name;
    long level = 0;
  };
  Queue<TreeRow> tree;
  QueueSource<TreeRow> rows(tree, &TreeRow::name, &TreeRow::level);
  for (const auto& [name, level] : {std::pair{"Setup", 1L}, {"Language", 2L}, {"Fonts", 2L}}) {
    tree.name = name;
    tree.level = level;
    tree.ADD();
  }
  Window w("Tree");
  w.set(PROP::Width, 120);
  w.set(PROP::Height, 60);
  const int list = w.add(CREATE::list);
  place(w, list, 4, 4, 110, 50);
  w[list].set(PROP::Format, "100L(2)T@s20@");
  w[list].set_source(&rows);
  int branch_box = 0, leaf_box = 0;
  run(w, [&] {
    auto* table = static_cast<Fl_Table*>(desktop->widget(w, list));
    const testing::Pixels shot = testing::screenshot(*desktop->desktop_window(w));
    const int left = table->x() + Fl::box_dx(table->box()) + 3, top = table->y() + Fl::box_dy(table->box());
    const int h = table->row_height(0);
    // Where a row's box stands: 12 pixels further in for each level below the first.
    branch_box = drawn_pixels(shot, Area(left, top + h / 2 - 4, 9, 9), 0xFFFFFF);
    // The same area 12 pixels further in on row 1, where a leaf of level 2 would have a box; no
    // non-white pixels are expected.
    leaf_box = drawn_pixels(shot, Area(left + 12, top + h + h / 2 - 4, 9, 9), 0xFFFFFF);
    desktop->desktop_window(w)->do_callback();
  });
  EXPECT_GT(branch_box, 10);
  EXPECT_EQ(leaf_box, 0);
}

// A program that colours its tabs as the user moves between them (the one shown without colour,
// the others red): the row of captions follows at once, and the tab chosen shows its own colour
// again.
TEST_F(DesktopTest, TabsFollowTheColoursTheProgramGivesThemAsTheUserChooses) {
  Window w("Tabs");
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 80);
  const int sheet = w.add(CREATE::sheet);
  place(w, sheet, 4, 4, 150, 70);
  const int first = w.add(CREATE::tab, "First", sheet);
  const int second = w.add(CREATE::tab, "Second", sheet);
  // The tab shown gets no colour and a bold caption, the other gets red. A Selected value of 0,
  // before any choice, counts as the first tab.
  const auto colour_tabs = [&] {
    for (int tab : {first, second}) {
      const bool shown =
          w[sheet].get_number(PROP::Selected) == tab || (tab == first && w[sheet].get_number(PROP::Selected) == 0);
      if (shown)
        w[tab].set(PROP::Color, "");
      else
        w[tab].set(PROP::Color, 0x0000FF);  // red
      w[tab].set(PROP::FontStyle, shown ? FONTSTYLE::Bold : FONTSTYLE::Regular);
    }
  };
  std::vector<Seen> seen;
  auto program = [&] {
    OPEN(w);
    colour_tabs();
    while (ACCEPT()) {
      seen.push_back({event(), FIELD(), KEYCODE()});
      if (event() != EVENT::NewSelection || FIELD() != sheet) continue;
      until_drawn(*desktop->desktop_window(w));  // the tab chosen drawn before the program colours it
      colour_tabs();
    }
  };
  Fl_Color own = 0, chosen = 0;
  int first_red = 0, second_red = 0;  // pixels of each caption
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting() && desktop->desktop_window(w); }));
    until_drawn(*desktop->desktop_window(w));
    own = desktop->widget(w, first)->color();
    auto& tabs = static_cast<Fl_Tabs&>(*desktop->widget(w, sheet));
    // The caption row is the distance from the sheet's top to a tab's contents.
    const int caption_row = desktop->widget(w, first)->y() - tabs.y();
    int x = tabs.x();
    while (x < tabs.x() + tabs.w() && tabs.which(x, tabs.y() + caption_row / 2) != desktop->widget(w, second)) ++x;
    testing::click_at(tabs, x + 4, tabs.y() + caption_row / 2);
    ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::NewSelection, sheet, 0}}); })) << describe(seen);
    until_drawn(*desktop->desktop_window(w));
    chosen = desktop->widget(w, second)->color();
    // screenshot_as_drawn repaints only what was marked, so a caption the display failed to redraw
    // still shows the old colour.
    const testing::Pixels shot = testing::screenshot_as_drawn(*desktop->desktop_window(w));
    for (int j = tabs.y(); j < tabs.y() + caption_row; ++j) {
      for (int i = tabs.x(); i < tabs.x() + tabs.w(); ++i) {
        // Each red pixel is counted for the tab whose caption it lies over.
        if (!near(shot.colour(i, j), 0xFF0000)) continue;
        if (tabs.which(i, j) == desktop->widget(w, first)) ++first_red;
        if (tabs.which(i, j) == desktop->widget(w, second)) ++second_red;
      }
    }
    desktop->desktop_window(w)->do_callback();
  });
  EXPECT_EQ(w[sheet].get_number(PROP::Selected), second);
  EXPECT_EQ(chosen, own) << "the tab chosen without colour";
  EXPECT_GT(first_red, 50) << "the first tab's caption red";
  EXPECT_EQ(second_red, 0) << "the chosen tab's caption without colour";
}

// A browse whose list is declared before the sheet it stands on (one list for every tab): the
// sheet lies beneath it, so the list is seen.
TEST_F(DesktopTest, ControlsDeclaredBeforeASheetStandOnIt) {
  Window w("Browse");
  w.set(PROP::Width, 200);
  w.set(PROP::Height, 100);
  const int list = w.add(CREATE::list);
  place(w, list, 10, 24, 180, 50);
  w[list].set(PROP::From, "Alpha|Beta");
  const int sheet = w.add(CREATE::sheet);
  place(w, sheet, 4, 4, 192, 90);
  w.add(CREATE::tab, "All", sheet);
  w.add(CREATE::tab, "Current", sheet);
  int white = 0, area = 0;
  run(w, [&] {
    const testing::Pixels shot = testing::screenshot(*desktop->desktop_window(w));
    const Area shown(*desktop->widget(w, list));
    area = shown.w * shown.h;
    for (int j = shown.y; j < shown.y + shown.h; ++j)
      for (int i = shown.x; i < shown.x + shown.w; ++i) white += near(shot.colour(i, j), 0xFFFFFF, 10);
    desktop->desktop_window(w)->do_callback();
  });
  EXPECT_GT(white, area / 2) << "the list's white rows";
}

// Chooses between the FLTK display and the headless one by the display-choice variable and by
// whether DISPLAY reaches a server.
TEST_F(DesktopTest, DesktopWhenADisplayOpensHeadlessOtherwiseOrWhenAsked) {
  const std::string desktop_name = std::getenv("DISPLAY");
  register_fltk_display();
  // The fixture's display is kept and put back at the end; each set_display(nullptr) makes the
  // next display() choose afresh.
  std::unique_ptr<Display> kept = set_display(nullptr);

  setenv("LORVANE_DISPLAY", "headless", 1);
  EXPECT_EQ(display().name(), "headless");
  set_display(nullptr);
  unsetenv("LORVANE_DISPLAY");
  EXPECT_EQ(display().name(), "fltk");
  set_display(nullptr);
  // Nothing listens on display :189, so no desktop is available and the headless display is
  // chosen.
  setenv("DISPLAY", ":189", 1);  // nothing listens there
  EXPECT_FALSE(desktop_available());
  EXPECT_EQ(display().name(), "headless");
  set_display(nullptr);
  unsetenv("DISPLAY");
  EXPECT_FALSE(desktop_available());

  // DISPLAY is restored, the variable is set back to headless, and the kept display is
  // reinstalled.
  setenv("DISPLAY", desktop_name.c_str(), 1);
  setenv("LORVANE_DISPLAY", "headless", 1);
  set_display(std::move(kept));
}

// The desktop display gives FLTK its default options itself: FLTK reads no preference file and
// writes none into the user's home (~/.fltk).
TEST(DesktopOptions, FltkTakesItsDefaultOptionsWithoutItsPreferenceFiles) {
  const char* user_home = std::getenv("HOME");
  const std::string kept_home = user_home ? user_home : "";
  const std::filesystem::path home = std::filesystem::current_path() / "home";
  std::filesystem::create_directories(home);
  // HOME points at a fresh folder, so a preference file FLTK wrote would turn up there.
  setenv("HOME", home.c_str(), 1);
  {
    // A DesktopDisplay is created and destroyed within the braces, before the check for the
    // folder.
    const DesktopDisplay shown;
    ASSERT_NE(shown.get(), nullptr) << shown.why_not();
    EXPECT_FALSE(Fl::option(Fl::OPTION_ARROW_FOCUS));
    EXPECT_TRUE(Fl::option(Fl::OPTION_VISIBLE_FOCUS));
    EXPECT_TRUE(Fl::option(Fl::OPTION_DND_TEXT));
    EXPECT_TRUE(Fl::option(Fl::OPTION_SHOW_TOOLTIPS));
  }
  EXPECT_FALSE(std::filesystem::exists(home / ".fltk"));
  // HOME is restored, or removed if it was unset before.
  user_home ? setenv("HOME", kept_home.c_str(), 1) : unsetenv("HOME");
}

// A key whose character the entry's code page cannot hold is refused as it is typed: the entry
// keeps what it had, the program hears Rejected and the user is told in a message box; the
// typing then goes on.
TEST_F(DesktopTest, ACharacterTheCodePageCannotHoldIsRefusedAsItIsTyped) {
  Window w("Name");
  w.set(PROP::Width, 160);
  w.set(PROP::Height, 40);
  std::string name;
  const int entry = w.add(CREATE::entry, "@s20", USE(name));
  place(w, entry, 8, 8, 100);
  const int ok = w.add(CREATE::button, "OK");
  place(w, ok, 112, 8, 40);
  std::vector<Seen> seen;
  std::string told;
  auto program = [&] {
    OPEN(w);
    while (ACCEPT()) seen.push_back({event(), FIELD(), 0});
  };
  // Finds any FLTK window with the caption "Code Page", the message box that refuses the
  // character.
  auto message_box = [] {
    for (Fl_Window* shown = Fl::first_window(); shown; shown = Fl::next_window(shown))
      if (shown->label() && std::string(shown->label()) == "Code Page") return shown;
    return static_cast<Fl_Window*>(nullptr);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return w.accepting(); }));
    until_drawn(*desktop->desktop_window(w));
    auto* input = static_cast<Fl_Input*>(desktop->widget(w, entry));
    testing::click(*input);
    testing::type_text("ab");
    // XK_Cyrillic_zhe is not on the keyboard, so type_keysym first puts it on a spare key.
    testing::type_keysym(XK_Cyrillic_zhe);
    ASSERT_TRUE(wait_for([&] { return message_box() != nullptr; }));
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return message_box() == nullptr; }));
    // After the box is closed the entry is clicked again, and End places the cursor after "ab".
    testing::click(*input);
    testing::press_key(XK_End);
    testing::type_text("c");
    testing::press_key(XK_Tab);
    ASSERT_TRUE(wait_for([&] { return name == "abc"; })) << name;
    desktop->desktop_window(w)->do_callback();  // the close box
  });
  EXPECT_EQ(name, "abc");
  // The refusal is heard as Rejected before the final Accepted of "abc".
  EXPECT_TRUE(in_order(seen, {{EVENT::Rejected, entry, 0}, {EVENT::Accepted, entry, 0}})) << describe(seen);
}

// A file name typed in the file dialog that the ANSI code page cannot hold is told and not taken:
// the dialog counts as cancelled.
TEST_F(DesktopTest, AFileNameTheCodePageCannotHoldIsNotTaken) {
  std::string name = "*.trn";
  bool saved = true;
  std::string told;
  // The file name starts as a pattern; after a refused name it must come back unchanged.
  run([&] { saved = FILEDIALOG("Save Translation", name, "Translation files|*.TRN", FileDialogFlag::Save); },
      [&] {
        ASSERT_TRUE(wait_for([&] { return desktop->modal_window(); }));
        Fl_Window* dialog = desktop->modal_window();
        until_drawn(*dialog);
        testing::type_text("out");  // the name proposed is selected: this takes its place
        // The refused character follows "out", so Return submits a name the code page cannot hold.
        testing::type_keysym(XK_Cyrillic_zhe);
        testing::press_key(XK_Return);
        // Waits for a second modal window, the refusal message, standing above the dialog.
        ASSERT_TRUE(wait_for([&] { return desktop->modal_window() && desktop->modal_window() != dialog; }));
        told = desktop->modal_window()->label();
        testing::point_at(*desktop->modal_window());
        testing::press_key(XK_Return);
      });
  EXPECT_EQ(told, "Code Page");
  EXPECT_FALSE(saved);
  EXPECT_EQ(name, "*.trn");
}

}  // namespace
}  // namespace rt
