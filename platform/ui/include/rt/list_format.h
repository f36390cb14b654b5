// The list control's format language, parsed into columns and column groups.
//   width  alignment L/R/C/D [ (indent) ]
//   |  right border     _  underline      M  resizable
//   I  icon  J  transparent icon          T  tree      *  colour fields
//   S(n) scroll width   ~header~ [alignment[(indent)]]  @picture@  #field#
//   /  the next column starts a new line of the same cell
//   [ columns ] [ (width) ] modifiers ~header~  a column group with its own header
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ListFormatError : public std::runtime_error {
 public:
  ListFormatError(const std::string& what, std::size_t position)
      : std::runtime_error(what + " at position " + std::to_string(position + 1)), position_(position) {}
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

struct ListHeader {
  bool present = false;
  std::string text;
  char align = 0;  // 0 = as the column
  int indent = 0;
  std::size_t text_begin = 0;  // where the text sits in the format string
  std::size_t text_end = 0;
};

struct ListColumn {
  int width = 0;
  char align = 'L';
  int indent = 0;
  bool right_border = false;
  bool underline = false;
  bool resizable = false;
  bool icon = false;
  bool transparent_icon = false;
  bool tree = false;
  bool colours = false;
  int scroll = 0;
  bool new_line = false;  // '/' follows: the next column goes below this one
  ListHeader header;
  std::string picture;  // without its at-signs, e.g. "s20"
  std::size_t picture_begin = 0;  // where the picture sits in the format string
  std::size_t picture_end = 0;
  int group = -1;       // index into ListFormat::groups, -1 = none
  // Fields of the row (1-based) this column reads: its value, then the
  // colour fields (foreground, background, selected foreground, selected
  // background), the icon number and the tree level, in that order.
  int field = 0;
  int colour_field = 0;
  int icon_field = 0;
  int tree_field = 0;
};

struct ListGroup {
  int width = 0;  // 0 = the sum of its columns
  bool right_border = false;
  bool underline = false;
  bool resizable = false;
  int scroll = 0;
  ListHeader header;
  int first_column = 0;  // 0-based indexes into ListFormat::columns
  int last_column = 0;
};

struct ListFormat {
  std::vector<ListColumn> columns;
  std::vector<ListGroup> groups;
  int fields = 0;  // number of row fields the format reads
};

// Throws ListFormatError for a format it cannot read.
ListFormat parse_list_format(std::string_view format);

// The format with one column's header text or picture replaced (column is
// 1-based). The column must already have a header or picture to replace.
std::string with_column_header(std::string_view format, int column, std::string_view header);
std::string with_column_picture(std::string_view format, int column, std::string_view picture);

}  // namespace rt
