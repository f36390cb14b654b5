// Reading Clarion source as logical lines, and decoding the notations inside its literals.
// A line buffer is a std::string of at most `capacity` bytes whose trailing blanks do not count;
// texts are ANSI bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lxsm {

class PARSERCT;

// Cuts the buffer before the first "!" outside a quoted literal (a doubled quote leaves the
// literal open).
void StripComment(std::string& line);

// Reads the record after the current one; none at the end of the file.
using ReadNextRecord = std::function<std::optional<std::string_view>()>;

// Makes the buffer a logical line: comments stripped and, while it ends in "|", the next record
// read, left-justified and put in place of the "|"; a literal closed just before the "|" (blanks
// and "&" between) and one opened at the start of the next record become one literal. A "|" on
// the last record of the file stays. The buffer is cut at capacity.
void JoinLines(std::string& line, std::size_t capacity, const ReadNextRecord& read_next);

// The logical line that starts with a source record, in the buffer; false when it is blank.
bool LogicalLine(std::string_view record, std::string& line, std::size_t capacity,
                 const ReadNextRecord& read_next);

// Replaces each group of character codes in angle brackets ("<13,10>") by those characters
// (codes modulo 256). "<<" and groups holding anything but digits and commas stay as written.
// Uses the code parser (delimiters "<>") set up by the caller.
void ExpandCharCodes(PARSERCT& code_parser, std::string& text);

// Expands repeat counts: "-{5}" becomes five minus signs. "{{" and braces that hold no number
// stay as written, as does a count with nothing before it. The result is cut at width.
void ExpandRepeats(std::string& text, std::size_t width);

}  // namespace lxsm
