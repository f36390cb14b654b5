/*
 * Tests the list control. A window's list gets its rows either from a queue, through QueueSource,
 * or from a PROP::From string, and its columns from a PROP::Format string. ListView then reads
 * back what would be shown: row and column counts, headers, formatted cells, icons, colours, tree
 * levels and cell rectangles. QueueSource takes member pointers in the order the format numbers
 * its fields, so the format and the member list must agree. The fixture keeps one queue of Entry
 * rows and one window; add fills the queue's fields and appends them with ADD.
 */
#include "rt/list_control.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "rt/queue.h"
#include "rt/text.h"

namespace rt {
namespace {

// A row of the fixture's queue. Only name, icon and size are given to the QueueSources below.
struct Entry {
  text<10> name;
  long icon = 0;
  long added = 0;
  long size = 0;
};

struct ColouredNode {
  std::string label;
  long fg = 0, bg = 0, sel_fg = 0, sel_bg = 0;
  long level = 0;
};

class ListControlTest : public ::testing::Test {
 protected:
  // The queue's fields act as its record buffer: the values are set on the queue itself, and ADD
  // appends them as a new row. Later calls reuse the same buffer.
  void add(const char* name, long icon, long size) {
    entries.name = name;
    entries.icon = icon;
    entries.size = size;
    entries.ADD();
  }
  Queue<Entry> entries;
  Window w{"Files"};
};

TEST_F(ListControlTest, QueueShownThroughHeaderPictureAndIconColumn) {
  add("a.clw", 1, 1234);
  add("b.clw", 2, 56);
  add("c.clw", 0, 0);
  QueueSource<Entry> rows(entries, &Entry::name, &Entry::icon, &Entry::size);
  const int list = w.add(CREATE::list);
  w[list].set(PROP::Format, "80L(2)|MI~File Name~@s10@40R(2)|M~Size~C(0)@n6@");
  // The number after the name is the index that an icon field selects. Row 3 has icon 0, which
  // matches no entry, so its icon cell is empty.
  w[list].set(PROP::IconList, "~BOXCHECK.ICO", 1);
  w[list].set(PROP::IconList, "~BOXEMPTY.ICO", 2);
  w[list].set_source(&rows);
  const ListView view(w[list]);
  EXPECT_EQ(view.rows(), 3);
  EXPECT_EQ(view.columns(), 2);
  EXPECT_EQ(view.header(1), "File Name");
  EXPECT_EQ(view.header(2), "Size");
  EXPECT_EQ(view.cell(1, 1), "a.clw");
  EXPECT_EQ(view.icon(1, 1), "~BOXCHECK.ICO");
  EXPECT_EQ(view.icon(2, 1), "~BOXEMPTY.ICO");
  EXPECT_EQ(view.icon(3, 1), "");  // icon 0: none
  EXPECT_EQ(view.icon(1, 2), "");  // not an icon column
  EXPECT_EQ(view.raw(1, 2), "1234");
  // raw gives the stored value. cell formats it through the column's picture: @n6 gives six
  // characters with a thousands separator, so 1234 becomes " 1,234".
  EXPECT_EQ(view.cell(1, 2), " 1,234");  // through @n6
  // Rows and columns count from 1. Row 4 of three rows and column 3 of two columns throw.
  EXPECT_THROW(view.cell(4, 1), std::out_of_range);
  EXPECT_THROW(view.cell(1, 3), std::out_of_range);
  // The queue changes, the list follows.
  add("d.clw", 2, 9);
  // A new ListView on the same control sees the fourth row added after the source was set.
  EXPECT_EQ(ListView(w[list]).rows(), 4);
}

TEST_F(ListControlTest, ColoursAndTreeLevelsComeFromTheirFields) {
  Queue<ColouredNode> nodes;
  nodes.label = "root";
  nodes.fg = 0xFF;
  nodes.bg = 0xFFFFFF;
  nodes.sel_fg = 0xFFFFFF;
  nodes.sel_bg = 0xFF0000;
  nodes.level = 1;
  nodes.ADD();
  nodes.label = "leaf";
  nodes.level = -2;
  nodes.ADD();
  // The * modifier takes four colour fields after the value: fg, bg, sel_fg and sel_bg are fields
  // 2 to 5. T then takes level as field 6.
  QueueSource<ColouredNode> rows(nodes, &ColouredNode::label, &ColouredNode::fg, &ColouredNode::bg,
                                 &ColouredNode::sel_fg, &ColouredNode::sel_bg, &ColouredNode::level);
  const int list = w.add(CREATE::list);
  w[list].set(PROP::Format, "400L(2)*T@s250@");
  w[list].set_source(&rows);
  const ListView view(w[list]);
  const CellColours c = view.colours(1, 1);
  EXPECT_EQ(c.foreground, 0xFF);
  EXPECT_EQ(c.background, 0xFFFFFF);
  EXPECT_EQ(c.selected_foreground, 0xFFFFFF);
  EXPECT_EQ(c.selected_background, 0xFF0000);
  EXPECT_EQ(view.level(1, 1), 1);
  EXPECT_EQ(view.level(2, 1), -2);  // contracted
}

// Numbers that no icon index, colour or level holds: never converted out of range.
TEST_F(ListControlTest, HugeIconColourAndLevelNumbersAreRefusedOrHeld) {
  // Every field is text, so values beyond long or int can reach the control unconverted.
  struct Row {
    std::string label, fg, bg, sel_fg, sel_bg, icon, level;
  };
  Queue<Row> queue;
  const std::vector<Row> given = {
      {"huge", "1e300", "-1e300", "nan", "inf", "1e300", "1e300"},
      {"deep", "4294967295", "0", "-1", "16777215", "-1e300", "-1e300"},
      {"plain", "255", "0", "0", "0", "1", "-3"},
  };
  for (const Row& row : given) {
    queue.buffer() = row;
    queue.ADD();
  }
  QueueSource<Row> rows(queue, &Row::label, &Row::fg, &Row::bg, &Row::sel_fg, &Row::sel_bg, &Row::icon, &Row::level);
  const int list = w.add(CREATE::list);
  w[list].set(PROP::Format, "400L(2)*IT@s250@");
  w[list].set(PROP::IconList, "~BOXCHECK.ICO", 1);
  w[list].set_source(&rows);
  const ListView view(w[list]);
  struct Expected {
    CellColours colours;
    std::string icon;
    int level;
  };
  // Colours given as 1e300, -1e300, nan or inf read as -1, while 4294967295 and -1 are kept as
  // given. Icon numbers of plus or minus 1e300 select no icon. Levels of plus or minus 1e300 are
  // held at plus or minus list_deepest_level, keeping their sign.
  const std::vector<Expected> expected = {
      {{-1, -1, -1, -1}, "", list_deepest_level},
      {{4294967295, 0, -1, 16777215}, "", -list_deepest_level},
      {{255, 0, 0, 0}, "~BOXCHECK.ICO", -3},
  };
  for (int r = 1; r <= 3; ++r) {
    const Expected& e = expected[r - 1];
    const CellColours c = view.colours(r, 1);
    EXPECT_EQ(c.foreground, e.colours.foreground) << r;
    EXPECT_EQ(c.background, e.colours.background) << r;
    EXPECT_EQ(c.selected_foreground, e.colours.selected_foreground) << r;
    EXPECT_EQ(c.selected_background, e.colours.selected_background) << r;
    EXPECT_EQ(view.icon(r, 1), e.icon) << r;
    EXPECT_EQ(view.level(r, 1), e.level) << r;
  }
}

TEST_F(ListControlTest, FromTextDropListAndDefaultColumn) {
  const int drop = w.add(CREATE::droplist);
  w[drop].set(PROP::From, "WinTitle|HelpItem|Message");
  const ListView view(w[drop]);
  EXPECT_EQ(view.rows(), 3);
  EXPECT_EQ(view.cell(2, 1), "HelpItem");
}

TEST_F(ListControlTest, EditInPlaceEntryGoesOverTheCell) {
  add("a", 0, 1);
  add("b", 0, 2);
  QueueSource<Entry> rows(entries, &Entry::name, &Entry::size);
  const int list = w.add(CREATE::list);
  w[list].set(PROP::Xpos, 4);
  w[list].set(PROP::Ypos, 20);
  w[list].set(PROP::Format, "146L(2)|M~Lookup Value~L(1)@s255@10L(2)|M~L~L(1)@s1@");
  w[list].set_source(&rows);
  // For cell (row 2, column 2), x is Xpos 4 plus column 1's width 146, giving 150. y is Ypos 20
  // plus one row height for the header and one for row 1. Width is column 2's 10.
  const CellRect r = ListView(w[list]).cell_rect(2, 2);
  EXPECT_EQ(r.x, 4 + 146);
  EXPECT_EQ(r.y, 20 + list_row_height + list_row_height);  // below the header and row 1
  EXPECT_EQ(r.width, 10);
  EXPECT_EQ(r.height, list_row_height);
}

TEST_F(ListControlTest, AnEditRectangleBeyondIntIsHeldToIt) {
  add("a", 0, 1);
  QueueSource<Entry> rows(entries, &Entry::name);
  const int list = w.add(CREATE::list);
  w[list].set(PROP::Format, "500000L(2)500000L(2)");
  // Xpos INT_MAX - 100 plus column 1's 500000 would pass INT_MAX and is held at INT_MAX. Ypos
  // -1e300 is held at INT_MIN.
  w[list].set(PROP::Xpos, INT_MAX - 100);
  w[list].set(PROP::Ypos, "-1e300");
  w[list].set_source(&rows);
  const ListView view(w[list]);
  EXPECT_EQ(view.cell_rect(1, 2).x, INT_MAX);
  EXPECT_EQ(view.cell_rect(1, 2).y, INT_MIN);
  // The same view reads the new positions, so it follows the control rather than keeping a copy.
  w[list].set(PROP::Xpos, 0);
  w[list].set(PROP::Ypos, 0);
  EXPECT_EQ(view.cell_rect(1, 2).x, 500000);
  // Row INT_MAX times the row height exceeds int and is held at INT_MAX.
  EXPECT_EQ(view.cell_rect(INT_MAX, 1).y, INT_MAX);
}

TEST_F(ListControlTest, ColumnHeaderChangedAtRunTime) {
  const int list = w.add(CREATE::list);
  w[list].set(PROP::Format, "25L(2)|_M~Code~@s3@80L(2)|_M~Descriptions~@s25@");
  // The header and picture are rewritten inside the Format string, changing nothing else. The
  // picture is given with a leading @, and reading it back gives the bare "s3".
  w[list].set(PROP::ColumnHeader, "Sprache", 1);
  w[list].set(PROP::ColumnPicture, "@s30", 2);
  EXPECT_EQ(w[list].get(PROP::Format), "25L(2)|_M~Sprache~@s3@80L(2)|_M~Descriptions~@s30@");
  EXPECT_EQ(w[list].get(PROP::ColumnHeader, 2), "Descriptions");
  EXPECT_EQ(w[list].get(PROP::ColumnPicture, 1), "s3");
  // With no source set the list has 0 items. Items is read-only here and setting it throws.
  EXPECT_EQ(w[list].get(PROP::Items), "0");
  EXPECT_THROW(w[list].set(PROP::Items, 3), std::invalid_argument);
  EXPECT_THROW(w[list].get(PROP::ColumnHeader, 3), std::out_of_range);
}

}  // namespace
}  // namespace rt
