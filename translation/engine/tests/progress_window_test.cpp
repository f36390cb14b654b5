// The progress window built from a layout: its controls keep the layout's order (the field
// numbers a robot script names), and the progress shows in the bar and the percentage line.
#include <gtest/gtest.h>

#include "lx/progress_window.h"
#include "rt/ui_equates.h"
#include "rt/window.h"

namespace lx {
namespace {

using Kind = ProgressPart::Kind;

TEST(ProgressWindowTest, ControlsTakeTheLayoutsOrderAndPlaces) {
  rt::Window w;
  // Parts become fields numbered from 1 in layout order. The frame is field 1 as a group control,
  // and Cancel is field 6 as a button.
  const ProgressWindow progress(w, {.caption = "Progress...",
                                    .width = 142,
                                    .height = 59,
                                    .font_name = "Arial",
                                    .font_size = 8,
                                    .parts = {{Kind::Frame, {}, Place{4, 0, 134, 40}},
                                              {Kind::Text, "Processing, please wait..."},
                                              {Kind::Bar, {}, Place{15, 15, 111, 12}},
                                              {Kind::UserString, "Project"},
                                              {Kind::Percent, "0% Completed"},
                                              {Kind::Cancel, "Cancel"}}});
  EXPECT_EQ(w.get(rt::PROP::Text), "Progress...");
  EXPECT_EQ(w.get(rt::PROP::FontName), "Arial");
  EXPECT_EQ(w.get_number(rt::PROP::Width), 142);
  EXPECT_EQ(w.get_number(rt::PROP::Height), 59);
  // The accessors return field numbers.
  EXPECT_EQ(progress.bar(), 3);
  EXPECT_EQ(progress.user_string(), 4);
  EXPECT_EQ(progress.percent(), 5);
  EXPECT_EQ(progress.cancel(), 6);
  EXPECT_EQ(w[1].type(), rt::CREATE::group);
  EXPECT_EQ(w[2].get(rt::PROP::Text), "Processing, please wait...");
  EXPECT_EQ(w[3].type(), rt::CREATE::progress);
  EXPECT_EQ(w[3].get_number(rt::PROP::Xpos), 15);
  EXPECT_EQ(w[3].get_number(rt::PROP::Width), 111);
  EXPECT_EQ(w[4].get(rt::PROP::Text), "Project");
  EXPECT_EQ(w[6].type(), rt::CREATE::button);
  EXPECT_EQ(w[6].get(rt::PROP::Text), "Cancel");
}

TEST(ProgressWindowTest, ShowsThePercentInTheBarAndThePercentageLine) {
  rt::Window w;
  ProgressWindow progress(w, {.caption = "Processing Records",
                              .parts = {{Kind::Bar}, {Kind::Percent, "0% Completed"}, {Kind::Cancel, "Cancel"}}});
  // 42 goes to the bar's value, and the percentage line's "0%" becomes "42%".
  progress.show(42);
  EXPECT_EQ(w.value(progress.bar()), "42");
  EXPECT_EQ(w[progress.percent()].get(rt::PROP::Text), "42% Completed");
  // With no size given the width is 0.
  EXPECT_EQ(w.get_number(rt::PROP::Width), 0);  // no size given: the display's

  rt::Window bar_only;
  ProgressWindow loading(bar_only, {.caption = "Loading", .parts = {{Kind::Bar}}});
  loading.show(100);
  EXPECT_EQ(bar_only.value(loading.bar()), "100");
  // Parts the layout does not name report field 0.
  EXPECT_EQ(loading.percent(), 0);
  EXPECT_EQ(loading.cancel(), 0);
}

}  // namespace
}  // namespace lx
