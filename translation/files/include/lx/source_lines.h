// Clarion source lines as the source import and the TRN reader take them: a comment cut off, and
// a line continued with '|' joined with the lines that continue it, the two literals that the
// break split merged into one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace lx {

// Cuts the line before the first '!' that stands outside a quoted literal.
void StripComment(std::string& line);

// Reads the next line of the file into its argument; false when there is none.
using ReadNextLine = std::function<bool(std::string& next)>;

// Makes `line` a logical line in place: the comment cut off and, while it ends with '|', the next
// line (left-justified) put in place of the '|', with the literals before and after the break
// merged. The line is cut at `width` characters. A '|' that ends the file's last line stays.
void JoinLines(std::string& line, const ReadNextLine& read_next, std::size_t width);

}  // namespace lx
