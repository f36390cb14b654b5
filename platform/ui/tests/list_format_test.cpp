#include "rt/list_format.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(ListFormat, ColumnWithEveryElement) {
  // Column 1 shows each element in order: width 199, alignment L, indent (2), | for the right
  // border and M for resizable. The ~Name~ header is followed by its own alignment and indent,
  // then the @s60@ picture and the #1# field. Column 2's #7# moves its field to 7, so fields is 7
  // although there are only two columns.
  const ListFormat f = parse_list_format("199L(2)|M~Name~L(0)@s60@#1#48L(2)|M~Type~C(1)@s12@#7#");
  ASSERT_EQ(f.columns.size(), 2u);
  const ListColumn& name = f.columns[0];
  EXPECT_EQ(name.width, 199);
  EXPECT_EQ(name.align, 'L');
  EXPECT_EQ(name.indent, 2);
  EXPECT_TRUE(name.right_border);
  EXPECT_TRUE(name.resizable);
  EXPECT_FALSE(name.underline);
  EXPECT_EQ(name.header.text, "Name");
  EXPECT_EQ(name.header.align, 'L');
  EXPECT_EQ(name.header.indent, 0);
  EXPECT_EQ(name.picture, "s60");
  EXPECT_EQ(name.field, 1);
  EXPECT_EQ(f.columns[1].field, 7);
  EXPECT_EQ(f.columns[1].header.align, 'C');
  EXPECT_EQ(f.columns[1].header.indent, 1);
  EXPECT_EQ(f.fields, 7);
}

TEST(ListFormat, ExtraFieldsFollowTheirColumnInOrderColoursIconTree) {
  const ListFormat f = parse_list_format("40L(4)|_M@s10@241L(4)|_MI~File Name~@s64@20L*JT@s5@12R@n3@");
  ASSERT_EQ(f.columns.size(), 4u);
  EXPECT_TRUE(f.columns[0].underline);
  EXPECT_FALSE(f.columns[0].header.present);
  EXPECT_EQ(f.columns[0].field, 1);
  EXPECT_EQ(f.columns[1].field, 2);
  EXPECT_EQ(f.columns[1].icon_field, 3);
  const ListColumn& c = f.columns[2];
  EXPECT_TRUE(c.colours && c.icon && c.transparent_icon && c.tree);
  EXPECT_EQ(c.field, 4);
  EXPECT_EQ(c.colour_field, 5);
  EXPECT_EQ(c.icon_field, 9);
  EXPECT_EQ(c.tree_field, 10);
  EXPECT_EQ(f.columns[3].field, 11);
  EXPECT_EQ(f.columns[3].align, 'R');
  EXPECT_EQ(f.fields, 11);
}

TEST(ListFormat, GroupsWithTheirOwnHeaderWidthAndScroll) {
  // The columns inside [...] form one group. After the ] come the group's own width (388),
  // modifiers, header and S(2040) scroll. The '/' before the second column starts it on a new
  // line.
  const ListFormat f = parse_list_format(
      "[92L(2)|M*~Source~S(1020)@s255@/99L(2)|M*~Dict Replacement~S(1020)@s255@1020L(2)|M*~Replace With~S(1020)@s255@]"
      "(388)|M~SYNCRONIZED WITH DICTIONARY FILE~S(2040)");
  ASSERT_EQ(f.groups.size(), 1u);
  ASSERT_EQ(f.columns.size(), 3u);
  const ListGroup& g = f.groups[0];
  EXPECT_EQ(g.width, 388);
  EXPECT_EQ(g.scroll, 2040);
  EXPECT_TRUE(g.right_border && g.resizable);
  EXPECT_EQ(g.header.text, "SYNCRONIZED WITH DICTIONARY FILE");
  EXPECT_EQ(g.first_column, 0);
  EXPECT_EQ(g.last_column, 2);
  EXPECT_TRUE(f.columns[0].new_line);
  EXPECT_EQ(f.columns[0].scroll, 1020);
  EXPECT_EQ(f.columns[1].group, 0);
  EXPECT_EQ(f.columns[1].field, 6);  // after the value and four colours of the first
}

TEST(ListFormat, EveryFormatOfTheSuiteParses) {
  const char* formats[] = {
      "25L(2)|M~Cod~@s3@80L(2)|M~Descriptions~@s25@",
      "87L(2)|_M~Project Name~@s20@160L(2)|_M~Resource File Name~@s64@",
      "[176L(2)|_MJ~All Source Strings~@s255@20L(2)|_M~Acc~@s1@]|_M~Source Strings and Accelerator Keys~"
      "[176L(2)|_M~Replacement~@s255@20L(2)|_M~Acc~@s1@]|_M~Replacement Strings and Accelerator Keys~",
      "39L(2)|_M~Language~@s3@171L(2)|_M~Lookup~@s255@8L(2)|_M@s1@130L(2)|_M~Replacement~@s255@8L(2)|_M@s1@"
      "80R(2)|_M~Added~C(0)@d6@",
      "400L(2)T@s250@",
      "146L(2)|MI~Lookup Value~L(1)@s255@10L(2)|M~L~L(1)@s1@136L(2)|M~Replacement Value~L(1)@s255@10L(2)|M~R~L(1)@s1@",
      "118L(2)|M~Lookup~@s255@8L(2)|M@s1@118L(2)|~Replacement~@s255@8L(2)|@s1@40L(2)|~Added~@d6@",
  };
  for (const char* format : formats) EXPECT_NO_THROW(parse_list_format(format)) << format;
  // formats[2] holds two groups back to back. Columns 3 and 4 belong to the second group, which
  // has index 1.
  const ListFormat groups = parse_list_format(formats[2]);
  EXPECT_EQ(groups.groups.size(), 2u);
  EXPECT_EQ(groups.groups[1].header.text, "Replacement Strings and Accelerator Keys");
  EXPECT_EQ(groups.columns[2].group, 1);
}

TEST(ListFormat, BrokenFormatsAreReportedWithTheirPosition) {
  struct Case {
    const char* format;
    std::size_t position;
  };
  // In "25@s3@" the error is at 2, the '@' where an alignment letter belongs. In "[[25L]]" it is
  // at 1, the second '['. The last case sums 600000 and 400001 to 1000001, the same width refused
  // alone in the case before. It is reported at 14, the end of the string, once the total is
  // known.
  const Case cases[] = {
      {"", 0},                // no column
      {"25@s3@", 2},          // no alignment
      {"25L~Code@s3@", 3},    // unclosed header
      {"25L@s3", 3},          // unclosed picture
      {"25L#x#", 3},          // not a field number
      {"25L#0#", 3},          // fields start at 1
      {"25LQ", 3},            // unknown modifier
      {"[25L", 4},            // unclosed group
      {"25L]", 3},            // stray ']'
      {"[[25L]]", 1},         // nested group
      {"25L(2", 5},           // unclosed indent
      {"25LS5", 4},           // S without its width
      {"1000001L", 7},        // too wide a column
      {"600000L400001L", 14}, // too wide together
  };
  for (const auto& c : cases) {
    try {
      parse_list_format(c.format);
      // A format that parses without throwing is recorded as a failure.
      ADD_FAILURE() << "accepted " << c.format;
    } catch (const ListFormatError& e) {
      EXPECT_EQ(e.position(), c.position) << c.format << ": " << e.what();
    }
  }
}

TEST(ListFormat, ColumnHeaderReplacedInPlace) {
  const std::string f = "25L(2)|M~Cod~@s3@80L(2)|M~Descriptions~@s25@";
  EXPECT_EQ(with_column_header(f, 2, "Beschreibung"), "25L(2)|M~Cod~@s3@80L(2)|M~Beschreibung~@s25@");
  EXPECT_THROW(with_column_header(f, 3, "x"), std::out_of_range);
  // A header holding '~' would end the header early, so it is refused. A column with no header, as
  // in "40L@s10@", cannot be given one.
  EXPECT_THROW(with_column_header(f, 1, "a~b"), std::invalid_argument);
  EXPECT_THROW(with_column_header("40L@s10@", 1, "x"), std::invalid_argument);
}

TEST(ListFormat, ColumnPictureReplacedInPlace) {
  const std::string f = "39L(2)|_M~Language~@s3@80R(2)|_M~Added~C(0)@d6@";
  // The new picture may come with its surrounding @ or without it. Both "@d17" and "s20" are
  // stored as the bare picture. A lone "@" is refused, and so is a column that has no picture to
  // replace.
  EXPECT_EQ(with_column_picture(f, 2, "@d17"), "39L(2)|_M~Language~@s3@80R(2)|_M~Added~C(0)@d17@");
  EXPECT_EQ(parse_list_format(with_column_picture(f, 1, "s20")).columns[0].picture, "s20");
  EXPECT_THROW(with_column_picture(f, 1, "@"), std::invalid_argument);
  EXPECT_THROW(with_column_picture("40L~H~", 1, "s5"), std::invalid_argument);
}

}  // namespace
}  // namespace rt
