/*
 * Checks the Window model without a display: the field numbers that add gives, the walk over
 * fields with NextField, properties read and set by number, positions, values moved between bound
 * variables and controls by DISPLAY and UPDATE, enabled and visible as decided by ranges, parents
 * and sheets, controls created and destroyed at run time, parent changes, and check boxes and
 * options. Each test builds its own Window and reads its state back through get, get_number,
 * value, enabled and visible.
 */
#include "rt/window.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rt/text.h"

namespace rt {
namespace {

TEST(Window, FieldNumbersArePositiveForControlsAndNegativeForMenusAndToolbar) {
  Window w("Main", CREATE::application);
  const int menubar = w.add(CREATE::menubar);
  const int file_menu = w.add(CREATE::menu, "&File", menubar);
  const int exit_item = w.add(CREATE::item, "E&xit", file_menu);
  const int toolbar = w.add(CREATE::toolbar);
  const int tool_button = w.add(CREATE::button, "Open", toolbar);
  const int entry = w.add(CREATE::entry, "@s20");
  const int ok = w.add(CREATE::button, "&OK");
  EXPECT_LT(menubar, 0);
  EXPECT_LT(file_menu, 0);
  EXPECT_LT(exit_item, 0);
  EXPECT_LT(toolbar, 0);
  EXPECT_LT(tool_button, 0);
  // Controls count from 1 on their own: five menu and toolbar items were added first, and the
  // entry is still 1.
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(ok, 2);
  // Properties read back as text, so the item's type is "20" and an application window's is "24".
  EXPECT_EQ(w.get(exit_item, PROP::Type, 0), "20");
  EXPECT_EQ(w.get(PROP::Type), "24");
}

TEST(Window, NextFieldWalksEveryControlOnceInFieldOrder) {
  Window w("Walk");
  const int menubar = w.add(CREATE::menubar);
  w.add(CREATE::item, "&Help", menubar);
  const int sheet = w.add(CREATE::sheet);
  const int tab = w.add(CREATE::tab, "One", sheet);
  w.add(CREATE::entry, "@s10", tab);
  w.add(CREATE::button, "&OK");
  std::vector<int> seen;
  // The walk starts from 0 and ends when 0 comes back; the menu bar and its item are in it too,
  // giving six fields.
  for (int f = static_cast<int>(w.get_number(PROP::NextField, 0)); f != 0;
       f = static_cast<int>(w.get_number(PROP::NextField, f)))
    seen.push_back(f);
  std::vector<int> expected;
  for (const auto& c : w.controls()) expected.push_back(c->feq());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(seen.size(), 6u);
  // In an empty window the walk ends at once.
  EXPECT_EQ(Window("Empty").next_field(0), 0);
}

TEST(Window, PropertiesByNumber) {
  Window w("Props");
  const int b = w.add(CREATE::button, "&Cancel");
  // w.set with a field number and w[b].set reach the same properties.
  w.set(b, PROP::Tip, "Leave without saving");
  w[b].set(PROP::Msg, "Cancel the form");
  w[b].set(PROP::Hlp, "~ABOUT");
  EXPECT_EQ(w.get(b, PROP::Text, 0), "&Cancel");
  EXPECT_EQ(w.get(b, PROP::Tip, 0), "Leave without saving");
  EXPECT_EQ(w[b].get(PROP::Msg), "Cancel the form");
  // A property never set reads as "".
  EXPECT_EQ(w[b].get(PROP::Format), "");
  // Type cannot be set, NextField is only read, and 99 is no field of this window.
  EXPECT_THROW(w[b].set(PROP::Type, "8"), std::invalid_argument);
  EXPECT_THROW(w.set(PROP::NextField, "1"), std::invalid_argument);
  EXPECT_THROW(w[99], std::out_of_range);
  // The last argument picks section 2 of the status bar.
  w.set(PROP::StatusText, "No Language File Loaded", 2);
  EXPECT_EQ(w.get(PROP::StatusText, 2), "No Language File Loaded");
}

TEST(Window, SetPositionLeavesAMeasureOfZeroAsItWas) {
  Window w("Placed");
  const int b = w.add(CREATE::button, "OK");
  SETPOSITION(w, b, 10, 20, 40, 14);
  // Width and height left out count as zero, which keeps 40 and 14.
  SETPOSITION(w, b, 12, 22);
  EXPECT_EQ(w[b].get_number(PROP::Xpos), 12);
  EXPECT_EQ(w[b].get_number(PROP::Ypos), 22);
  EXPECT_EQ(w[b].get_number(PROP::Width), 40);
  EXPECT_EQ(w[b].get_number(PROP::Height), 14);
}

TEST(Window, DisplayAndUpdateMoveValuesBetweenVariablesAndControls) {
  std::string global = "alpha";
  struct Record { text<10> name; long count = 0; } record;
  record.name = "beta";
  record.count = 7;
  std::string months[3] = {"January", "February", "March"};
  double ratio = 2.5;
  float share = 0.5f;
  Window w("Use");
  const int e1 = w.add(CREATE::entry, "@s20", USE(global));
  const int e2 = w.add(CREATE::entry, "@s10", USE(record.name));
  const int e3 = w.add(CREATE::spin, "@n5", USE(record.count));
  const int e4 = w.add(CREATE::entry, "@s20", USE(months[1]));
  const int e5 = w.add(CREATE::entry, "@n5.2", USE(ratio));
  const int e6 = w.add(CREATE::entry, "@n5.2", USE(share));
  // DISPLAY copies every bound variable into its control.
  w.DISPLAY();
  EXPECT_EQ(w.value(e1), "alpha");
  EXPECT_EQ(w.value(e2), "beta");
  EXPECT_EQ(w.value(e3), "7");
  EXPECT_EQ(w.value(e4), "February");
  // 2.5 under picture @n5.2 reads "2.5".
  EXPECT_EQ(w.value(e5), "2.5");
  w.set_value(e1, "gamma");
  w.set_value(e2, "a name longer than ten");
  w.set_value(e3, "12");
  w.set_value(e4, "Februar");
  // "x" is no number; after UPDATE the double holds 0.0.
  w.set_value(e5, "x");
  w.set_value(e6, "1e300");  // beyond a float's range
  EXPECT_EQ(global, "alpha");  // nothing moves before UPDATE
  // UPDATE with a field moves only that field's value: count stays 7 until the UPDATE of every
  // field.
  w.UPDATE(e1);
  EXPECT_EQ(global, "gamma");
  EXPECT_EQ(record.count, 7);
  w.UPDATE();
  // text<10> keeps the first ten characters: "a name longer than ten" becomes "a name lon".
  EXPECT_EQ(record.name, "a name lon");
  EXPECT_EQ(record.count, 12);
  EXPECT_EQ(months[1], "Februar");
  EXPECT_EQ(ratio, 0.0);
  // The value too large for a float is held at float's maximum.
  EXPECT_EQ(share, std::numeric_limits<float>::max());
  // set_value marks the control as Touched.
  EXPECT_EQ(w[e1].get(PROP::Touched), "1");
}

TEST(Window, RangesOfControlsAndParentsDecideEnabledAndVisible) {
  Window w("Ranges");
  const int group = w.add(CREATE::group, "&Setup");
  const int prompt = w.add(CREATE::prompt, "&File:", group);
  const int entry = w.add(CREATE::entry, "@s120", group);
  const int ok = w.add(CREATE::button, "&Ok");
  const int cancel = w.add(CREATE::button, "&Cancel");
  // Two fields give a range: group 1, prompt 2, entry 3, OK 4, so DISABLE(prompt, ok) disables the
  // entry between them as well.
  w.DISABLE(prompt, ok);
  EXPECT_FALSE(w.enabled(prompt));
  EXPECT_FALSE(w.enabled(entry));
  EXPECT_FALSE(w.enabled(ok));
  EXPECT_TRUE(w.enabled(cancel));
  w.ENABLE(prompt, ok);
  w.DISABLE(group);
  EXPECT_FALSE(w.enabled(entry));  // through its group
  // The entry's own Disable stays 0; it is disabled only through its group.
  EXPECT_TRUE(w[entry].get_number(PROP::Disable) == 0);
  w.HIDE(cancel);
  EXPECT_FALSE(w.visible(cancel));
  w.UNHIDE(cancel);
  EXPECT_TRUE(w.visible(cancel));
  // A range with no such fields throws.
  EXPECT_THROW(w.HIDE(42, 43), std::out_of_range);
}

TEST(Window, SheetShowsOnlyTheControlsOfItsSelectedTab) {
  Window w("Tabs");
  const int sheet = w.add(CREATE::sheet);
  const int tab1 = w.add(CREATE::tab, "Entry", sheet);
  const int note = w.add(CREATE::entry, "@s180", tab1);
  const int tab2 = w.add(CREATE::tab, "Information", sheet);
  const int back = w.add(CREATE::button, "Back", tab2);
  // Selected takes the field number of the tab to show.
  w[sheet].set(PROP::Selected, tab1);
  EXPECT_TRUE(w.visible(note));
  EXPECT_FALSE(w.visible(back));
  w[sheet].set(PROP::Selected, tab2);
  EXPECT_FALSE(w.visible(note));
  EXPECT_TRUE(w.visible(back));
  EXPECT_TRUE(w.visible(tab1));  // its caption stays
}

TEST(Window, RuntimeCreateAndDestroy) {
  Window w("Create");
  const int group = w.add(CREATE::group, "Group");
  const int inner = w.add(CREATE::entry, "@s5", group);
  // A control made at run time is hidden at first; its field number comes after the entry's, as
  // next_field shows.
  const int box = w.CREATE(CREATE::box, group);
  EXPECT_EQ(w[box].parent(), group);
  EXPECT_TRUE(w[box].hidden());
  w[box].set(PROP::LineWidth, 2);
  w[box].set(PROP::Color, 0x8080FFL);
  w.UNHIDE(box);
  EXPECT_TRUE(w.visible(box));
  EXPECT_EQ(w.next_field(inner), box);
  w.DESTROY(box);
  EXPECT_EQ(w.find(box), nullptr);
  // After DESTROY the walk skips the removed field.
  EXPECT_EQ(w.next_field(inner), 0);
  w.DESTROY(group);
  // Destroying the group removes the controls inside it too.
  EXPECT_EQ(w.find(inner), nullptr);
}

TEST(Window, ParentChangedOnlyToAControlOutsideItself) {
  Window w("Parents");
  const int group = w.add(CREATE::group, "Group");
  const int inner = w.add(CREATE::entry, "@s5", group);
  const int other = w.add(CREATE::group, "Other");
  w[inner].set(PROP::Parent, other);
  EXPECT_EQ(w[inner].parent(), other);
  EXPECT_THROW(w[inner].set(PROP::Parent, 99), std::out_of_range);
  w[inner].set(PROP::Parent, group);
  // A group cannot be its own parent, nor the child of a control inside it; the failed sets leave
  // its parent at 0.
  EXPECT_THROW(w[group].set(PROP::Parent, group), std::invalid_argument);
  EXPECT_THROW(w[group].set(PROP::Parent, inner), std::invalid_argument);  // inside itself: parents without end
  EXPECT_EQ(w[group].parent(), 0);
  EXPECT_TRUE(w.visible(inner));
  // 0 takes the entry out of any parent control, as a control added without one has.
  w[inner].set(PROP::Parent, 0);
  EXPECT_EQ(w[inner].parent(), 0);
}

TEST(Window, CheckBoxesAndOptions) {
  long flag = 1;
  std::string choice = "All";
  Window w("Options");
  const int check = w.add(CREATE::check, "&Enable Updates", USE(flag));
  const int option = w.add(CREATE::option, "Show", USE(choice));
  const int all = w.add(CREATE::radio, "All", option);
  const int nine = w.add(CREATE::radio, "Ninth", option);
  // RadioValue replaces the radio's text as the value it gives; the "All" radio gives its text.
  w[nine].set(PROP::RadioValue, "8");
  w.DISPLAY();
  EXPECT_EQ(w.value(check), w[check].get(PROP::TrueValue));
  // set_value on a radio selects it, and the option's value becomes that radio's value.
  w.set_value(nine, {});
  EXPECT_EQ(w.value(option), "8");
  w.set_value(all, {});
  EXPECT_EQ(w.value(option), "All");
  w.set_value(nine, {});
  w.set_value(check, "0");
  // UPDATE moves the option's "8" into choice and the check box's "0" into flag.
  w.UPDATE();
  EXPECT_EQ(choice, "8");
  EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace rt
