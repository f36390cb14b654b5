/*
 * Converts UTF-8 text to the ANSI code page one '\n'-separated line at a time, rejoining the lines
 * with '\n', and throws naming the first line, counted from 1, that the code page cannot hold.
 */
#include "ansi_lines.h"

#include <stdexcept>

#include "rt/codepage.h"
#include "split.h"

namespace rt {

std::string ansi_lines(std::string_view utf8) {
  std::string text;
  int number = 0;
  for (const std::string& line : split(utf8, '\n')) {
    const CodePageText ansi = from_utf8_checked(line);
    ++number;
    if (!ansi.held()) throw std::runtime_error("line " + std::to_string(number) + ": " + unheld_character_text(ansi.unheld));
    if (number > 1) text += '\n';
    text += ansi.bytes;
  }
  return text;
}

}  // namespace rt
