// The string tools: the OK/Cancel question as a person sees and answers it, text lengths
// without trailing blanks, icon texts, and the redisplay of the current window.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "lx/string_tools.h"
#include "rt/accept.h"
#include "rt/display.h"
#include "rt/headless_display.h"
#include "rt/message.h"
#include "rt/robot.h"
#include "rt/text.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lx {
namespace {

// Only trailing spaces are trimmed: "tab\t " gives 4 because the tab counts as text.
TEST(StringTools, ClenCountsUpToTheLastNonBlank) {
  struct Case {
    std::string_view text;
    long length;
  };
  for (const Case& c : {Case{"", 0}, Case{"     ", 0}, Case{"abc", 3}, Case{"abc   ", 3},
                        Case{"  a b  ", 5}, Case{"tab\t ", 4}}) {
    EXPECT_EQ(CLEN(c.text), c.length) << '"' << c.text << '"';
    EXPECT_EQ(CLENCSTR(std::string(c.text).c_str()), c.length) << '"' << c.text << '"';
  }
  // A null C string is counted as length 0.
  EXPECT_EQ(CLENCSTR(nullptr), 0);
  rt::ctext<10> variable = "Name  ";
  // The padded fixed-size buffer "Name  " counts 4.
  EXPECT_EQ(CLENCSTR(variable.data()), 4);
  rt::text<8> blank;
  // A default-constructed text is all blank, so its padded form counts 0.
  EXPECT_EQ(CLEN(blank.padded()), 0);
}

TEST(StringTools, IconTextsAreTheStandardIconsOfTypesOneToFour) {
  EXPECT_EQ(icon_text(1), std::string("\xFF\x01\x04\x7F", 4));  // 32516
  EXPECT_EQ(icon_text(2), std::string("\xFF\x01\x03\x7F", 4));  // 32515
  EXPECT_EQ(icon_text(3), std::string("\xFF\x01\x05\x7F", 4));  // 32517
  EXPECT_EQ(icon_text(4), std::string("\xFF\x01\x02\x7F", 4));  // 32514
  // Any type outside 1 to 4 gives an empty string.
  for (std::uint8_t other : {0, 5, 255}) EXPECT_EQ(icon_text(other), "") << int(other);
}

// What OkCancel hands to MESSAGE, seen through the message hook.
std::optional<rt::MessageArgs> seen;
int note_message(const rt::MessageArgs& args) {
  seen = args;
  return rt::BUTTON::OK;
}

TEST(StringTools, OkCancelPassesIconDefaultAndStyleAsItsArgumentsSay) {
  struct Case {
    std::uint8_t icon_type, default_button, style;
    std::string_view icon;
    int expected_default, expected_style;
  };
  // Icon types 1, 2 and 4 map to Asterisk, Exclamation and Question, and 0 or 9 give no icon.
  // Default 1 means OK, 2 means Cancel, and any other value means 0. A style of 0 or 1 passes
  // through, while 2 or 7 become 0; for example, {9, 2, 7} gives no icon, a Cancel default and
  // style 0.
  const Case cases[] = {
      {2, 2, 0, rt::ICON::Exclamation, rt::BUTTON::CANCEL, 0},
      {1, 1, 1, rt::ICON::Asterisk, rt::BUTTON::OK, 1},
      {4, 0, 2, rt::ICON::Question, 0, 0},
      {0, 3, 1, "", 0, 1},
      {9, 2, 7, "", rt::BUTTON::CANCEL, 0},
  };
  rt::set_message_hook(&note_message);
  for (const Case& c : cases) {
    seen.reset();
    // The hook answers OK, and OkCancel gives back 1.
    EXPECT_EQ(OkCancel("Create the file?", "Create File", c.icon_type, c.default_button, c.style), 1);
    ASSERT_TRUE(seen);
    // Tags every failure below with the case being checked.
    SCOPED_TRACE(testing::Message() << "icon " << int(c.icon_type) << " default " << int(c.default_button));
    EXPECT_EQ(seen->text, "Create the file?");
    EXPECT_EQ(seen->caption, "Create File");
    EXPECT_EQ(seen->icon, std::string(c.icon));
    EXPECT_EQ(seen->buttons, rt::BUTTON::OK + rt::BUTTON::CANCEL);
    EXPECT_EQ(seen->default_button, c.expected_default);
    EXPECT_EQ(seen->style, c.expected_style);
  }
  rt::set_message_hook(nullptr);
}

TEST(StringTools, OkCancelShowsTheExclamationIconAndCancelReturns64) {
  std::ostringstream transcript;
  int pressed = 0;
  // The first lambda runs as the program and the second drives its modal box; the transcript is
  // shown if the run fails.
  const int code = rt::run_with_robot(
      [&] { pressed = OkCancel("Create a new file?", "Create New File", 2, 2); },
      [](rt::Robot& robot) {
        const rt::PendingModal& box = robot.wait_modal();
        EXPECT_EQ(box.caption, "Create New File");
        // The headless box puts the icon's name in brackets before the text.
        EXPECT_EQ(box.text, "[exclamation] Create a new file?");
        EXPECT_EQ(box.choices, (std::vector<std::string>{"OK", "Cancel"}));
        robot.answer("Cancel");
      },
      transcript);
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(pressed, rt::BUTTON::CANCEL);
}

// Unanswered, the headless display takes the default button: Cancel for default 2, OK for 1.
TEST(StringTools, OkCancelDefaultButtonIsTakenWhenNobodyAnswers) {
  for (const auto& [default_button, expected] : {std::pair{2, rt::BUTTON::CANCEL}, std::pair{1, rt::BUTTON::OK}}) {
    std::ostringstream transcript;
    // A headless display with no scripted answers; set_display returns the old display, which is
    // put back afterwards.
    auto previous = rt::set_display(std::make_unique<rt::HeadlessDisplay>(transcript, std::vector<std::string>{}));
    int pressed = 0;
    // The binding is copied by an init-capture, since structured bindings cannot be captured by
    // name before C++20.
    EXPECT_EQ(rt::run_program([&, default_button = default_button] {
      pressed = OkCancel("Go on?", "Question", 2, default_button);
    }), 0);
    rt::set_display(std::move(previous));
    EXPECT_EQ(pressed, expected) << transcript.str();
  }
}

TEST(StringTools, DShowsTheCurrentWindowsVariablesAgain) {
  rt::text<10> name = "Smith";
  rt::text<10> town = "Bath";
  ASSERT_EQ(rt::run_program([&] {
              // With no window open this call must do nothing and must not fail.
              D();  // no window open: nothing to show
              rt::Window w("Customer");
              const int name_entry = w.add(rt::CREATE::entry, "@s10", rt::USE(name));
              const int town_entry = w.add(rt::CREATE::entry, "@s10", rt::USE(town));
              rt::OPEN(w);
              name = "Jones";
              town = "York";
              // D with an entry refreshes only that control, so the town entry still shows "Bath"
              // until D() refreshes them all.
              D(name_entry);
              EXPECT_EQ(w.value(name_entry), "Jones");
              EXPECT_EQ(w.value(town_entry), "Bath");
              D();
              EXPECT_EQ(w.value(town_entry), "York");
              rt::CLOSE(w);
            }),
            0);
}

}  // namespace
}  // namespace lx
