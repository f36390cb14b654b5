// Splitting a command line into words and writing words back into one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One word of a command line: its text, and where it stands in the line, quotes included.
struct CommandWord {
  std::string text;
  std::size_t begin = 0;  // offset of its first character
  std::size_t end = 0;    // offset just after its last character
  friend bool operator==(const CommandWord&, const CommandWord&) = default;
};

// What a double quote does in the middle of a word (after the word's first character, outside a
// quoted part).
enum class QuoteInWord {
  Opens,  // it opens a quoted part and is dropped, as at the start of a word
  Kept,   // it stays one of the word's characters, and opens a quoted part
};

// Words are separated by blanks. A double quote opens a quoted part: blanks in it belong to the
// word, two double quotes in it stand for one, and the next single double quote closes it; the
// word goes on after it up to a blank. A quoted part left open runs to the end of the line. Empty
// quotes make an empty word.
std::vector<CommandWord> split_command_line(std::string_view line,
                                            QuoteInWord quote_in_word = QuoteInWord::Opens);

// A word written so that split_command_line gives it back whichever rule it follows: in double
// quotes, with its own double quotes doubled, when it is empty or holds a blank or a double quote.
std::string quote_command_word(std::string_view word);
// The words written into one line, one blank between them.
std::string join_command_line(const std::vector<std::string>& words);

}  // namespace rt
