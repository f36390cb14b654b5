// Cut, Copy and Paste chosen from a menu act on the control the user acted on last in the
// active window, through the display's clipboard.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace rt {
namespace {

// A headless display that keeps a selection, as a desktop does, and remembers where the
// last edit left the caret.
class SelectingDisplay : public HeadlessDisplay {
 public:
  // Every instance calls hold_modals(true); the last table case depends on its message box being
  // there for the robot's wait_modal to read and answer.
  explicit SelectingDisplay(std::ostream& transcript) : HeadlessDisplay(transcript, {}) { hold_modals(true); }
  // Whatever window and control ask, the answer is the selection the current case stored; nullopt
  // stands for no selection at all.
  std::optional<TextSelection> text_selection(const Window&, int) const override { return selection; }
  // Only the latest edit's position is kept, so a command that edits nothing leaves caret as
  // nullopt, as the Copy and refused-paste cases expect.
  void text_edited(Window&, int, std::size_t at) override { caret = at; }

  std::optional<TextSelection> selection;
  std::optional<std::size_t> caret;
};

// The Edit menu's commands, in the order Cut, Copy, Paste.
std::vector<int> add_edit_menu(Window& w) {
  // Added first, the menubar and menu take -1 and -2, so the items come out as -3, -4 and -5, the
  // numbers the other tests press directly.
  const int menu = w.add(CREATE::menu, "&Edit", w.add(CREATE::menubar));
  std::vector<int> items;
  for (auto [text, command] : {std::pair{"Cu&t", CLIPBOARD_COMMAND::Cut}, {"&Copy", CLIPBOARD_COMMAND::Copy},
                               {"&Paste", CLIPBOARD_COMMAND::Paste}}) {
    items.push_back(w.add(CREATE::item, text, menu));
    // PROP::Std makes the runtime carry out the command on the control itself; the first test
    // checks that the program's loop never hears these items as Accepted.
    w[items.back()].set(PROP::Std, command);
  }
  return items;
}

class ClipboardTest : public ::testing::Test {
 protected:
  // A throwaway display empties the clipboard before each test, so text copied by an earlier test
  // cannot turn up in a paste.
  void SetUp() override { HeadlessDisplay(transcript, {}).copy_to_clipboard(""); }
  const VirtualClock clock_;
  std::ostringstream transcript;
};

TEST_F(ClipboardTest, CutFromOneEntryOfAChildWindowAndPastedIntoAnotherThroughTheFramesMenu) {
  std::string name, city;
  std::vector<std::pair<int, int>> child_events;
  std::vector<int> frame_fields;
  int cut = 0, paste = 0;
  auto child = [&] {
    Window w("Customer");
    w.set(PROP::MdiChild, 1);
    w.add(CREATE::entry, "@s20", USE(name));
    w.add(CREATE::entry, "@s20", USE(city));
    OPEN(w);
    // Every event but the opening one is logged with its field, giving the sequence checked at the
    // end.
    while (ACCEPT())
      if (event() != EVENT::OpenWindow) child_events.emplace_back(event(), FIELD());
  };
  auto program = [&] {
    Window frame("Frame", CREATE::application);
    const std::vector<int> edit = add_edit_menu(frame);
    cut = edit[0];
    paste = edit[2];
    OPEN(frame);
    START(child);
    // The list stays empty because the clipboard items are handled before the frame's loop could
    // hear them.
    while (ACCEPT())
      if (event() == EVENT::Accepted) frame_fields.push_back(FIELD());
  };
  auto script = [&](Robot& robot) {
    Window& frame = robot.wait_window("Frame");
    Window& w = robot.wait_window("Customer");
    robot.type(w, 1, "Hello");
    // Cut empties entry 1 of the child and leaves "Hello" on the clipboard for the pastes that
    // follow.
    robot.press(frame, cut);
    EXPECT_EQ(robot.value(w, 1), "");
    // Focusing entry 2 makes it the control the frame's Edit items act on; the child hears
    // Selected for it.
    robot.focus(w, 2);
    robot.press(frame, paste);
    robot.press(frame, paste);  // at the caret: after the text
    EXPECT_EQ(robot.value(w, 2), "HelloHello");
    robot.close(w);
    robot.wait_closed(w);
    robot.press(frame, paste);  // no window is active any more: nothing happens
    robot.close(frame);
  };
  EXPECT_EQ(run_with_robot(program, script, transcript), 0) << transcript.str();
  EXPECT_EQ(name, "");
  EXPECT_EQ(city, "HelloHello");
  EXPECT_TRUE(frame_fields.empty());  // the commands never reach the program
  // Typing and Cut each give Accepted on entry 1, focusing gives Selected on entry 2, each of the
  // two pastes gives Accepted on entry 2, and the paste made after the child closed adds nothing.
  const std::vector<std::pair<int, int>> heard = {{EVENT::Accepted, 1}, {EVENT::Accepted, 1},
                                                  {EVENT::Selected, 2}, {EVENT::Accepted, 2},
                                                  {EVENT::Accepted, 2}, {EVENT::CloseWindow, 0}};
  EXPECT_EQ(child_events, heard);
}

TEST_F(ClipboardTest, OnlyEntriesTextBoxesAndCombosThatAreEnabledAreEdited) {
  // Controls count up from 1 in the order added, and the Edit items sit at -3, -4 and -5, hence
  // these numbers.
  constexpr int note = 1, ok = 2, locked = 3, copy = -4, cut = -3, paste = -5;
  auto program = [&] {
    Window w("Note");
    add_edit_menu(w);
    w.add(CREATE::entry, "@s20");
    w.add(CREATE::button, "&OK");
    w.add(CREATE::entry, "@s20");
    w[locked].set(PROP::Value, "locked");
    OPEN(w);
    while (ACCEPT()) {
    }
  };
  auto script = [&](Robot& robot) {
    Window& w = robot.wait_window("Note");
    robot.type(w, note, "abc");
    // Copy leaves the entry as it is and puts "abc" on the clipboard, which the last paste depends
    // on.
    robot.press(w, copy);
    robot.focus(w, ok);
    // On a button, Cut and Paste change nothing; Cut must not empty the clipboard, as the final
    // value shows.
    robot.press(w, cut);
    robot.press(w, paste);
    robot.focus(w, locked);
    // The entry is disabled after it took focus, so it is still the target of the Edit items but
    // is left unchanged by both.
    w.DISABLE(locked);
    robot.press(w, cut);
    robot.press(w, paste);
    EXPECT_EQ(robot.value(w, locked), "locked");
    robot.focus(w, note);
    robot.press(w, paste);
    EXPECT_EQ(robot.value(w, note), "abcabc");  // the clipboard still held what was copied
    robot.close(w);
  };
  EXPECT_EQ(run_with_robot(program, script, transcript), 0) << transcript.str();
}

TEST_F(ClipboardTest, SelectionsCaretsPicturesLineEndsAndCharacterSets) {
  // ansi_char gives a character's bytes in code page 1251; cases with character set 204 hold their
  // text in those bytes and trade UTF-8 with the clipboard.
  const std::string cyrillic = ansi_char(U'\u041E', 1251) + ansi_char(U'\u043A', 1251);  // "Ok" in Cyrillic
  const std::string cyrillic_utf8 = "\u041E\u043A";
  const struct {
    const char* name;
    int type;
    const char* picture;
    int charset;
    std::string value;
    // Reversed ends count as the same range, {5, 0} copying "Hello"; an end past the text stops
    // there, {3, 99} on "Hello" copying "lo"; an empty range such as {2, 2} makes Cut take the
    // whole text.
    std::optional<TextSelection> selection;
    int command;
    std::string clipboard;
    // Read through entry_text, so a number shows in its picture: "12.5" pasted into @n7.2 reads "
    // 12.50", and a refused "abc" leaves "   2.50".
    std::string text_after;
    // Only Cut and Copy change it; pasted text stays on the clipboard whole, even when an entry
    // takes only its first line.
    std::string clipboard_after;
    // Where the edit leaves the caret, after the inserted text: "big " pasted at 6 gives 10,
    // "Goodbye" over 0..5 gives 7, the line "one" gives 3; Cut reports where its removal began, 6
    // or 0.
    std::optional<std::size_t> caret;
    int heard;         // the event the program hears of the control, 0 for none
    std::string told = {};  // the message box the user is shown first, if any
  } cases[] = {
      {"cut the selection", CREATE::entry, "@s20", 0, "Hello World", TextSelection{6, 11}, CLIPBOARD_COMMAND::Cut,
       "", "Hello", "World", 6, EVENT::Accepted},
      {"copy a selection made leftwards", CREATE::combo, "@s20", 0, "Hello World", TextSelection{5, 0},
       CLIPBOARD_COMMAND::Copy, "", "Hello World", "Hello", std::nullopt, 0},
      {"cut with nothing selected takes all", CREATE::entry, "@s20", 0, "Hello", TextSelection{2, 2},
       CLIPBOARD_COMMAND::Cut, "", "", "Hello", 0, EVENT::Accepted},
      {"a selection past the end stops there", CREATE::text, "", 0, "Hello", TextSelection{3, 99},
       CLIPBOARD_COMMAND::Copy, "", "Hello", "lo", std::nullopt, 0},
      {"paste at the caret", CREATE::entry, "@s20", 0, "Hello World", TextSelection{6, 6},
       CLIPBOARD_COMMAND::Paste, "big ", "Hello big World", "big ", 10, EVENT::Accepted},
      {"paste over the selection", CREATE::dropcombo, "@s20", 0, "Hello World", TextSelection{0, 5},
       CLIPBOARD_COMMAND::Paste, "Goodbye", "Goodbye World", "Goodbye", 7, EVENT::Accepted},
      {"a number pasted over the whole text", CREATE::entry, "@n7.2", 0, "2.5", TextSelection{0, 7},
       CLIPBOARD_COMMAND::Paste, "12.5", "  12.50", "12.5", 4, EVENT::Accepted},
      {"a paste the picture refuses", CREATE::entry, "@n7.2", 0, "2.5", std::nullopt, CLIPBOARD_COMMAND::Paste,
       "abc", "   2.50", "abc", std::nullopt, EVENT::Rejected},
      {"an entry takes the first line", CREATE::entry, "@s20", 0, "", std::nullopt, CLIPBOARD_COMMAND::Paste,
       "one\r\ntwo", "one", "one\r\ntwo", 3, EVENT::Accepted},
      {"a text box takes every line", CREATE::text, "", 0, "", std::nullopt, CLIPBOARD_COMMAND::Paste, "one\ntwo",
       "one\ntwo", "one\ntwo", 7, EVENT::Accepted},
      {"copied as UTF-8 from the control's character set", CREATE::entry, "@s20", 204, cyrillic, std::nullopt,
       CLIPBOARD_COMMAND::Copy, "", cyrillic, cyrillic_utf8, std::nullopt, 0},
      {"pasted into the control's character set", CREATE::entry, "@s20", 204, "", std::nullopt,
       CLIPBOARD_COMMAND::Paste, cyrillic_utf8, cyrillic, cyrillic_utf8, 2, EVENT::Accepted},
      {"a paste the control's code page cannot hold", CREATE::entry, "@s20", 0, "Hello", std::nullopt,
       CLIPBOARD_COMMAND::Paste, cyrillic_utf8, "Hello", cyrillic_utf8, std::nullopt, EVENT::Rejected,
       "[exclamation] CYRILLIC CAPITAL LETTER O (U+041E) is not a character of code page 1252. The text was not "
       "taken."},
  };
  for (const auto& c : cases) {
    // A fresh display per case keeps one case's selection, caret and clipboard from reaching the
    // next; run_with_robot takes ownership and the script reads it through selecting while that
    // call runs.
    auto shown_on = std::make_unique<SelectingDisplay>(transcript);
    SelectingDisplay& selecting = *shown_on;
    selecting.selection = c.selection;
    selecting.copy_to_clipboard(c.clipboard);
    std::string text_after, clipboard_after;
    std::optional<std::size_t> caret;
    int heard = 0;
    std::string told;
    auto program = [&] {
      Window w("Edit");
      add_edit_menu(w);
      const int control = w.add(c.type, c.picture);
      // Character set 0 keeps the control's default, which the last case's message names as code
      // page 1252.
      if (c.charset) w[control].set(PROP::FontCharSet, c.charset);
      w[control].set(PROP::Value, c.value);
      OPEN(w);
      while (ACCEPT())
        if (FIELD() == control && event() != EVENT::Selected) heard = event();
    };
    auto script = [&](Robot& robot) {
      Window& w = robot.wait_window("Edit");
      robot.focus(w, 1);
      // Maps the command onto its menu item by its distance from Cut: Cut -3, Copy -4, Paste -5;
      // this needs Copy and Paste to follow Cut by 1 and 2.
      robot.press(w, -3 - (c.command - CLIPBOARD_COMMAND::Cut));
      // Only the refused-character case opens a box; its text is kept and OK answered so the
      // program can go on.
      if (!c.told.empty()) {
        told = robot.wait_modal().text;
        robot.answer("OK");
      }
      text_after = entry_text(w[1]);
      caret = selecting.caret;
      // The clipboard is read back as UTF-8 through this display, whatever the control's character
      // set.
      selecting.paste_clipboard([&](const std::string& utf8) { clipboard_after = utf8; });
      robot.close(w);
    };
    // Streaming the case name labels which row of the table failed.
    EXPECT_EQ(run_with_robot(program, script, std::move(shown_on)), 0) << c.name << transcript.str();
    EXPECT_EQ(text_after, c.text_after) << c.name;
    EXPECT_EQ(clipboard_after, c.clipboard_after) << c.name;
    EXPECT_EQ(caret, c.caret) << c.name;
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_EQ(told, c.told) << c.name;
  }
}

}  // namespace
}  // namespace rt
