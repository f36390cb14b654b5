/*
 * Splits a command line into blank-separated words, where double quotes group blanks into a word
 * and two quotes inside a quoted stretch stand for one quote. It also builds lines back from
 * words, quoting those that need it, and each split word records the byte range it came from, with
 * end one past its last byte.
 */
#include "rt/command_words.h"

namespace rt {

std::vector<CommandWord> split_command_line(std::string_view line, QuoteInWord quote_in_word) {
  std::vector<CommandWord> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    CommandWord word;
    word.begin = i;
    bool quoted = false;
    for (; i < line.size() && (quoted || line[i] != ' '); ++i) {
      const char c = line[i];
      if (c != '"') {
        word.text += c;
      } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word.text += '"';
        ++i;
      } else if (quoted) {
        quoted = false;
      } else {
        // A quote that opens partway through a word is kept as text when Kept is asked for; one at
        // the word's start never is.
        if (i > word.begin && quote_in_word == QuoteInWord::Kept) word.text += '"';
        quoted = true;
      }
    }
    word.end = i;
    words.push_back(std::move(word));
  }
  return words;
}

std::string quote_command_word(std::string_view word) {
  // Empty words and words holding blanks or quotes are quoted, with each inner quote doubled, so
  // split_command_line gives them back unchanged.
  if (!word.empty() && word.find_first_of(" \"") == std::string_view::npos) return std::string(word);
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string join_command_line(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += quote_command_word(word);
  }
  return line;
}

}  // namespace rt
