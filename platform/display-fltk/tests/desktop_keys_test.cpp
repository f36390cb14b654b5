// The keys as desktop users expect them: Escape, Alt with a hot key, a button's own key, Tab, a
// path typed into the file dialog, and typing into a form that opens on a sheet.
#include "rt/accept.h"
#include "rt/message.h"
#include "tests/desktop_fixture.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
namespace {

using namespace testing;  // the desktop fixture

constexpr int ShiftF2 = 0x171;

// Escape presses a dialog's cancel button, and closes neither a frame nor a browse (an MDI child
// without one): one Escape there once ended the whole program. A control that alerts Escape (an
// edit in place) gets it.
TEST_F(DesktopTest, EscapeCancelsADialogAndLeavesTheFrameAndABrowseOpen) {
  Window frame("Frame", CREATE::application);
  frame.set(PROP::Width, 300);
  frame.set(PROP::Height, 160);
  Window browse("Browse");
  browse.set(PROP::MdiChild, 1);
  browse.set(PROP::Width, 160);
  browse.set(PROP::Height, 70);
  const int edit = browse.add(CREATE::entry, "@s20");
  SETPOSITION(browse, edit, 4, 4, 100, 12);
  browse.ALERT(KEY::Esc, edit);
  const int open_form = browse.add(CREATE::button, "&Form");
  SETPOSITION(browse, open_form, 4, 24, 50, 14);
  Window form("Form");
  form.set(PROP::Width, 120);
  form.set(PROP::Height, 40);
  const int ok = form.add(CREATE::button, "OK");
  SETPOSITION(form, ok, 4, 20, 50, 14);
  form[ok].set(PROP::Default, 1);
  const int cancel = form.add(CREATE::button, "Cancel");
  SETPOSITION(form, cancel, 60, 20, 50, 14);
  form[cancel].set(PROP::Std, 1);
  std::vector<Seen> in_browse, in_form, in_frame;
  auto on_browse_event = [&] {
    in_browse.push_back(testing::seen_now());
    if (event() != EVENT::Accepted || FIELD() != open_form) return;
    OPEN(form);
    while (ACCEPT()) {
      in_form.push_back(testing::seen_now());
      if (event() == EVENT::Accepted) POST(EVENT::CloseWindow);
    }
  };
  auto on_frame_event = [&] { in_frame.push_back(testing::seen_now()); };
  run_in_frame(frame, browse, [&] {
    testing::click(*desktop->widget(browse, edit));
    testing::press_key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return in_order(in_browse, {{EVENT::AlertKey, edit, KEY::Esc}}); }))
        << describe(in_browse);
    browse.DISABLE(edit);  // no control left to take Escape: the browse's own
    testing::click(*desktop->widget(browse, open_form));
    ASSERT_TRUE(wait_for([&] { return form.accepting() && desktop->desktop_window(form); }));
    until_drawn(*desktop->desktop_window(form));
    testing::point_at(*desktop->desktop_window(form));
    testing::press_key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return !form.is_open(); }));
    // Escape on the browse, then on the frame: neither closes, the program goes on.
    testing::point_at(*desktop->desktop_window(browse));
    testing::press_key(XK_Escape);
    testing::point_at(*desktop->desktop_window(frame));
    testing::press_key(XK_Escape);
    testing::click(*desktop->widget(browse, open_form));  // still there to take a click
    ASSERT_TRUE(wait_for([&] { return form.accepting(); }));
    testing::click(*desktop->widget(form, ok));
    ASSERT_TRUE(wait_for([&] { return !form.is_open(); }));
    desktop->desktop_window(frame)->do_callback();
  }, on_browse_event, on_frame_event);
  EXPECT_TRUE(in_order(in_form, {{EVENT::Accepted, cancel, 0}, {EVENT::CloseWindow, 0, 0}})) << describe(in_form);
  // The only close requests: the frame's close box at the end, and the frame closing its child.
  const auto closes = [](const std::vector<Seen>& seen) {
    return std::count(seen.begin(), seen.end(), Seen{EVENT::CloseWindow, 0, 0});
  };
  EXPECT_EQ(closes(in_frame), 1) << describe(in_frame);
  EXPECT_EQ(closes(in_browse), 1) << describe(in_browse);
  EXPECT_TRUE(in_order(in_browse, {{EVENT::Accepted, open_form, 0}, {EVENT::Accepted, open_form, 0},
                                   {EVENT::CloseWindow, 0, 0}}))
      << describe(in_browse);
}

// Escape on a dialog whose only button is its default presses that button, as desktop dialogs are
// left; a question with Yes and No ignores it. A key the window alerts comes as the window's own
// event while a control has the focus; one the control alerts, as the control's.
TEST_F(DesktopTest, EscapeLeavesADialogWhoseOnlyButtonIsItsDefault) {
  constexpr int F2 = 0x71, F3 = 0x72;
  // The events a window saw while the script acted on it, then closed it.
  const auto events_of = [&](Window& w, const std::function<void(const std::vector<Seen>&)>& script) {
    std::vector<Seen> seen;
    run(w, [&] {
      script(seen);
      desktop->desktop_window(w)->do_callback();
    }, [&] {
      seen.push_back(testing::seen_now());
      return true;
    });
    return seen;
  };
  Window about("About");
  about.set(PROP::Width, 180);
  about.set(PROP::Height, 76);
  std::string note;
  const int entry = add_at(about, CREATE::entry, "@s20", USE(note), 0, 4, 4, 100, 12);
  const int cont = add_at(about, CREATE::button, "&Continue", 0, 64, 54, 52, 14);
  about[cont].set(PROP::Default, 1);
  about.ALERT(F2);
  about.ALERT(F3, entry);
  const std::vector<Seen> in_about = events_of(about, [&](const std::vector<Seen>& seen) {
    testing::click(*desktop->widget(about, entry));
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == desktop->widget(about, entry); }));
    testing::press_key(XK_F2);
    testing::press_key(XK_F3);
    testing::press_key(XK_Escape);
    ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::Accepted, cont, 0}}); })) << describe(seen);
  });
  EXPECT_TRUE(in_order(in_about, {{EVENT::AlertKey, 0, F2}, {EVENT::AlertKey, entry, F3}, {EVENT::Accepted, cont, 0}}))
      << describe(in_about);

  Window question("Save Changes to Language File?");
  question.set(PROP::Width, 160);
  question.set(PROP::Height, 40);
  const int yes = add_at(question, CREATE::button, "&Yes", 0, 20, 20, 50, 14);
  question[yes].set(PROP::Default, 1);
  const int no = add_at(question, CREATE::button, "&No", 0, 90, 20, 50, 14);
  const std::vector<Seen> in_question = events_of(question, [&](const std::vector<Seen>& seen) {
    testing::point_at(*desktop->desktop_window(question));
    testing::press_key(XK_Escape);
    testing::click(*desktop->widget(question, no));
    ASSERT_TRUE(wait_for([&] { return in_order(seen, {{EVENT::Accepted, no, 0}}); })) << describe(seen);
  });
  EXPECT_FALSE(in_order(in_question, {{EVENT::Accepted, yes, 0}})) << describe(in_question);
}

// Alt with a button's hot key presses it, the default and the cancel button too (FLTK tries a
// button's hot key only while it has no key of its own); a toolbar button whose Key is Shift+F2
// answers that key; Enter still presses the default button.
TEST_F(DesktopTest, AltAndAHotKeyPressTheDefaultAndCancelButtonsAndAButtonAnswersItsKey) {
  Window w("Project");
  w.set(PROP::Width, 200);
  w.set(PROP::Height, 60);
  const int files = w.add(CREATE::button, "SH+F2 Files", w.add(CREATE::toolbar));
  w[files].set(PROP::Key, ShiftF2);
  std::string name;
  const int entry = w.add(CREATE::entry, "@s20", USE(name));
  SETPOSITION(w, entry, 4, 4, 100, 12);
  const int ok = w.add(CREATE::button, "&OK");
  SETPOSITION(w, ok, 40, 40, 50, 14);
  w[ok].set(PROP::Default, 1);
  const int exit = w.add(CREATE::button, "E&xit");
  SETPOSITION(w, exit, 100, 40, 50, 14);
  w[exit].set(PROP::Std, 1);
  std::vector<Seen> seen;
  const auto pressed = [&](int feq) { return [&, feq] { return in_order(seen, {{EVENT::Accepted, feq, 0}}); }; };
  run(w, [&] {
    testing::click(*desktop->widget(w, entry));
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == desktop->widget(w, entry); }));
    testing::press_key(XK_x, true);
    ASSERT_TRUE(wait_for(pressed(exit))) << describe(seen);
    seen.clear();
    testing::press_key(XK_o, true);
    ASSERT_TRUE(wait_for(pressed(ok))) << describe(seen);
    seen.clear();
    testing::press_keys({XK_Shift_L, XK_F2});
    ASSERT_TRUE(wait_for(pressed(files))) << describe(seen);
    seen.clear();
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for(pressed(ok))) << describe(seen);
    desktop->desktop_window(w)->do_callback();
  }, [&] {
    seen.push_back(testing::seen_now());
    return true;
  });
}

// A menu opened from the keyboard lights its first enabled item: Alt with the menu's hot key, or
// F10 for the first menu, and Enter chooses that item; Down moves on from it, and an item's hot key
// chooses that item.
TEST_F(DesktopTest, AMenuOpenedFromTheKeyboardLightsItsFirstEnabledItem) {
  Window w("Menus");  // as big as its controls
  const int bar = w.add(CREATE::menubar);
  const int file = w.add(CREATE::menu, "&File", bar);
  w.DISABLE(w.add(CREATE::item, "&Print", file));
  const int open = w.add(CREATE::item, "&Open", file);
  const int exit = w.add(CREATE::item, "E&xit", file);
  const int browse = w.add(CREATE::menu, "&Browse", bar);
  const int projects = w.add(CREATE::item, "Browse &Projects", browse);
  const int labels = w.add(CREATE::item, "Browse the &Labels File", browse);
  const int note = w.add(CREATE::string, "Menus");
  SETPOSITION(w, note, 8, 8, 100, 10);
  std::vector<int> chosen;
  run(w, [&] {
    testing::point_at(*desktop->widget(w, note));
    const auto choose = [&](const std::function<void()>& keys) {
      const std::size_t before = chosen.size();
      keys();
      ASSERT_TRUE(wait_for([&] { return chosen.size() > before; }));
    };
    choose([] {
      testing::press_key(XK_b, true);
      testing::press_key(XK_Return);
    });
    choose([] {
      testing::press_key(XK_b, true);
      testing::press_key(XK_Down);
      testing::press_key(XK_Return);
    });
    choose([] {
      testing::press_key(XK_F10);
      testing::press_key(XK_Return);
    });
    choose([] {
      testing::press_key(XK_f, true);
      testing::press_key(XK_x);
    });
    desktop->desktop_window(w)->do_callback();
  }, [&] {
    if (event() == EVENT::Accepted) chosen.push_back(FIELD());
    return true;
  });
  EXPECT_EQ(chosen, (std::vector<int>{projects, labels, open, exit}));
}

// Tab goes round the controls in field order, from the last to the first, and Shift+Tab back;
// the focused list shows that it has the focus.
TEST_F(DesktopTest, TabGoesRoundTheControlsAndTheFocusedListShowsIt) {
  std::string first, last;
  Window w("Order");
  w.set(PROP::Width, 200);
  w.set(PROP::Height, 100);
  const int first_entry = w.add(CREATE::entry, "@s20", USE(first));
  SETPOSITION(w, first_entry, 4, 4, 100, 12);
  const int note = w.add(CREATE::string, "Rows");
  SETPOSITION(w, note, 4, 20, 100, 10);
  const int list = w.add(CREATE::list);
  SETPOSITION(w, list, 4, 32, 120, 40);
  w[list].set(PROP::From, "Alpha|Beta");
  w[list].set(PROP::Selected, 1);
  const int done = w.add(CREATE::button, "&Done");
  SETPOSITION(w, done, 140, 80, 50, 14);
  const int last_entry = w.add(CREATE::entry, "@s20", USE(last));
  SETPOSITION(w, last_entry, 4, 80, 100, 12);
  std::vector<int> order;
  testing::Pixels with_focus, without_focus;
  testing::Area shown;
  run(w, [&] {
    shown = testing::Area(*desktop->widget(w, list));
    const auto focused = [&] {
      for (int feq : {first_entry, list, done, last_entry})
        if (Fl::focus() == desktop->widget(w, feq)) return feq;
      return 0;
    };
    testing::click(*desktop->widget(w, first_entry));
    ASSERT_TRUE(wait_for([&] { return focused() == first_entry; }));
    for (int step = 0; step < 4; ++step) {
      const int before = focused();
      testing::press_key(XK_Tab);
      ASSERT_TRUE(wait_for([&] { return focused() != before; }));
      order.push_back(focused());
      if (focused() == list) {
        until_drawn(*desktop->desktop_window(w));
        with_focus = testing::screenshot(*desktop->desktop_window(w));
      }
    }
    testing::press_keys({XK_Shift_L, XK_Tab});
    ASSERT_TRUE(wait_for([&] { return focused() == last_entry; }));
    order.push_back(focused());
    until_drawn(*desktop->desktop_window(w));
    without_focus = testing::screenshot(*desktop->desktop_window(w));
    desktop->desktop_window(w)->do_callback();
  });
  EXPECT_EQ(order, (std::vector<int>{list, done, last_entry, first_entry, last_entry}));
  int differ = 0;
  for (int j = shown.y; j < shown.y + shown.h; ++j)
    for (int i = shown.x; i < shown.x + shown.w; ++i) differ += with_focus.colour(i, j) != without_focus.colour(i, j);
  EXPECT_GT(differ, 20) << "the list looks the same with and without the focus";
}

// A path typed into the file dialog is kept as typed, "/" by "/"; Enter on a folder's name opens
// the folder; the types are shown as the program gives them.
TEST_F(DesktopTest, APathTypedIntoTheFileDialogIsKeptAsTyped) {
  namespace fs = std::filesystem;
  fs::create_directories("lang/german");
  std::ofstream("lang/german/Words.TYP") << "";
  std::string first = "start.typ", second = "start.typ";
  std::string types_shown, looked_in;
  auto program = [&] {
    FILEDIALOG("Select Language File", first, "Type Files|*.typ|All Files|*.*", FileDialogFlag::KeepDir);
    FILEDIALOG("Select Language File", second, "Type Files|*.typ|All Files|*.*", FileDialogFlag::KeepDir);
  };
  run(program, [&] {
    ASSERT_TRUE(wait_for([&] { return desktop->modal_window(); }));
    Fl_Window* dialog = desktop->modal_window();
    until_drawn(*dialog);
    EXPECT_TRUE(testing::save_png(testing::screenshot(*dialog), testing::screenshot_path("file_dialog.png")));
    for (int i = 0; i < dialog->children(); ++i)
      if (auto* types = dynamic_cast<Fl_Choice*>(dialog->child(i)); types && types->text()) types_shown = types->text();
    // The name proposed is selected: what is typed takes its place.
    testing::type_text("lang/german/Words.TYP");
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return first != "start.typ" && desktop->modal_window(); }));
    dialog = desktop->modal_window();
    until_drawn(*dialog);
    testing::type_text("lang/german");
    testing::press_key(XK_Return);
    Fl_Output* look_in = nullptr;
    for (int i = 0; i < dialog->children(); ++i)
      if (auto* output = dynamic_cast<Fl_Output*>(dialog->child(i))) look_in = output;
    ASSERT_NE(look_in, nullptr);
    ASSERT_TRUE(wait_for([&] { return std::string(look_in->value()).ends_with("lang/german"); }));
    looked_in = look_in->value();
    testing::type_text("Words.TYP");
    testing::press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return second != "start.typ"; }));
  });
  const fs::path here = fs::current_path();
  EXPECT_EQ(types_shown, "Type Files (*.typ)");
  EXPECT_EQ(fs::path(first), here / "lang/german/Words.TYP");
  EXPECT_EQ(fs::path(looked_in), here / "lang/german");
  EXPECT_EQ(fs::path(second), here / "lang/german/Words.TYP");
}

// A question's buttons answer their hot keys, the default button too (its Enter does not take
// its hot key's place).
TEST_F(DesktopTest, AQuestionsButtonsAnswerTheirHotKeysTheDefaultToo) {
  int with_yes_default = 0, with_no_default = 0;
  run([&] {
        with_yes_default = MESSAGE("Load the last file?", "Last File", ICON::Question, BUTTON::YES + BUTTON::NO,
                                   BUTTON::YES);
        with_no_default = MESSAGE("Load the last file?", "Last File", ICON::Question, BUTTON::YES + BUTTON::NO,
                                  BUTTON::NO);
      },
      [&] {
        for (int* answer : {&with_yes_default, &with_no_default}) {
          ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; }));
          Fl_Window& box = *desktop->modal_window();
          until_drawn(box);
          point_at(box);
          press_key(XK_y);
          ASSERT_TRUE(wait_for([&] { return *answer != 0; }));
        }
      });
  EXPECT_EQ(with_yes_default, BUTTON::YES);
  EXPECT_EQ(with_no_default, BUTTON::YES);
}

// The file dialog driven by keys alone: Shift+Tab from the name reaches the list, which shows its
// focus; a letter goes to the next name starting with it; Enter opens a folder; the arrow and page
// keys, Home and End move the selection and the name follows it; Enter takes the file.
TEST_F(DesktopTest, TheFileDialogsListIsUsedFromTheKeyboard) {
  namespace fs = std::filesystem;
  fs::create_directories("keys/second");
  fs::create_directories("keys/sub");
  for (const char* name : {"keys/top.typ", "keys/sub/alpha.typ", "keys/sub/Beta.typ", "keys/sub/gamma.typ"})
    std::ofstream(name) << "";
  std::string chosen = "keys/*.typ";
  std::vector<std::string> names;  // after each move
  bool focus_shown = false;
  run([&] { FILEDIALOG("Select Language File", chosen, "Type Files|*.typ", FileDialogFlag::KeepDir); }, [&] {
    ASSERT_TRUE(wait_for([&] { return desktop->modal_window(); }));
    Fl_Window& dialog = *desktop->modal_window();
    until_drawn(dialog);
    Fl_Browser* list = nullptr;
    Fl_Input* name = nullptr;
    Fl_Output* look_in = nullptr;
    for (int i = 0; i < dialog.children(); ++i) {
      if (auto* browser = dynamic_cast<Fl_Browser*>(dialog.child(i))) list = browser;
      if (auto* output = dynamic_cast<Fl_Output*>(dialog.child(i))) look_in = output;
      else if (auto* input = dynamic_cast<Fl_Input*>(dialog.child(i))) name = input;
    }
    ASSERT_TRUE(list && name && look_in);
    const Area rows(*list);
    const Pixels unfocused = screenshot(dialog);
    point_at(dialog);
    press_keys({XK_Shift_L, XK_Tab});
    ASSERT_TRUE(wait_for([&] { return Fl::focus() == list; }));
    const Pixels focused = screenshot(dialog);
    int differ = 0;
    for (int y = rows.y; y < rows.y + rows.h; ++y)
      for (int x = rows.x; x < rows.x + rows.w; ++x) differ += focused.colour(x, y) != unfocused.colour(x, y);
    focus_shown = differ > 20;
    type_text("ss");  // "second/", then "sub/"
    press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return std::string(look_in->value()).ends_with("keys/sub"); }));
    // Each key, and the name it leaves in the name's box.
    const std::pair<unsigned long, const char*> moves[] = {{XK_End, "gamma.typ"},      {XK_Up, "Beta.typ"},
                                                           {XK_Home, "alpha.typ"},    {XK_Page_Down, "gamma.typ"},
                                                           {XK_Up, "Beta.typ"},       {XK_a, "alpha.typ"}};
    for (const auto& move : moves) {
      press_key(move.first);
      wait_for([&] { return std::string(name->value()) == move.second; });
      names.push_back(name->value());
    }
    press_key(XK_Down);
    press_key(XK_Return);
    ASSERT_TRUE(wait_for([&] { return chosen != "keys/*.typ"; }));
  });
  EXPECT_TRUE(focus_shown) << "the focused list looks as it did without the focus";
  EXPECT_EQ(names, (std::vector<std::string>{"gamma.typ", "Beta.typ", "alpha.typ", "gamma.typ", "Beta.typ",
                                             "alpha.typ"}));
  EXPECT_EQ(fs::path(chosen), fs::current_path() / "keys/sub/Beta.typ");
}


// A form whose first control is a sheet takes what the user types at once on the tab shown,
// however it was opened (a click on the button that opens it left the focus on the tab captions,
// where the keys went nowhere); Shift+Tab from the tab's first entry reaches the captions, a
// question answered there gives the focus back to them, and Tab goes back to the entry.
TEST_F(DesktopTest, AFormOpeningOnASheetTakesTheFirstKeyTyped) {
  Window main("Main");
  main.set(PROP::Width, 100);
  main.set(PROP::Height, 40);
  const int open_form = add_at(main, CREATE::button, "&Open", 0, 4, 4, 50, 14);
  Window form("Setup");
  form.set(PROP::Width, 200);
  form.set(PROP::Height, 100);
  const int sheet = add_at(form, CREATE::sheet, {}, 0, 4, 4, 190, 70);
  const int tab = form.add(CREATE::tab, "General", sheet);
  std::string name;
  add_at(form, CREATE::prompt, "&Name", tab, 10, 30, 30, 10);
  const int entry = add_at(form, CREATE::entry, "@s20", USE(name), tab, 50, 30, 100, 12);
  add_at(form, CREATE::button, "&OK", 0, 100, 80, 50, 14);
  constexpr int F2 = 0x71;
  form.ALERT(F2);  // the program asks a question
  const std::vector<std::pair<std::string, std::function<void()>>> openings = {
      {"a click", [&] { testing::click(*desktop->widget(main, open_form)); }},
      {"its hot key", [&] {
         testing::point_at(*desktop->desktop_window(main));
         testing::press_key(XK_o, true);
       }}};
  std::vector<std::string> typed;
  std::vector<bool> captions_reached, captions_again, entry_reached;
  run(main, [&] {
    const auto focused = [&](int feq) { return [&, feq] { return Fl::focus() == desktop->widget(form, feq); }; };
    for (const auto& [how, open] : openings) {
      open();
      ASSERT_TRUE(wait_for([&] { return form.accepting() && desktop->desktop_window(form); })) << how;
      until_drawn(*desktop->desktop_window(form));
      testing::point_at(*desktop->desktop_window(form));
      testing::type_text("ab");
      const auto& input = static_cast<Fl_Input&>(*desktop->widget(form, entry));
      wait_for([&] { return std::string(input.value()) == "ab"; });
      typed.push_back(input.value());
      testing::press_keys({XK_Shift_L, XK_Tab});
      captions_reached.push_back(wait_for(focused(sheet)));
      testing::press_key(XK_F2);
      ASSERT_TRUE(wait_for([&] { return desktop->modal_window() != nullptr; })) << how;
      until_drawn(*desktop->modal_window());
      testing::point_at(*desktop->modal_window());
      testing::press_key(XK_Return);
      ASSERT_TRUE(wait_for([&] { return desktop->modal_window() == nullptr; })) << how;
      captions_again.push_back(wait_for(focused(sheet)));
      testing::point_at(*desktop->desktop_window(form));
      testing::press_key(XK_Tab);
      entry_reached.push_back(wait_for(focused(entry)));
      desktop->desktop_window(form)->do_callback();
      ASSERT_TRUE(wait_for([&] { return !form.is_open(); })) << how;
    }
    desktop->desktop_window(main)->do_callback();
  }, [&] {
    if (event() == EVENT::Accepted && FIELD() == open_form) {
      OPEN(form);
      while (ACCEPT())
        if (event() == EVENT::AlertKey) MESSAGE("Noted.", "Setup");
    }
    return true;
  });
  for (std::size_t i = 0; i < openings.size(); ++i) {
    const std::string& how = openings[i].first;
    ASSERT_LT(i, typed.size()) << how;
    EXPECT_EQ(typed[i], "ab") << "opened by " << how;
    EXPECT_TRUE(captions_reached[i]) << "opened by " << how;
    EXPECT_TRUE(captions_again[i]) << "opened by " << how;
    EXPECT_TRUE(entry_reached[i]) << "opened by " << how;
  }
}

}  // namespace
}  // namespace rt
