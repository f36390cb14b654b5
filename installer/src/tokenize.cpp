/*
 * Splits a command line into words with rt::split_command_line, keeping quotes that sit inside a
 * word. tokenize reports each word as a row of positions, while token_text gets a row's word back
 * by slicing the text and splitting that slice again. first_parameter gives the first word of a
 * line, or an empty string when there is none.
 */
#include "kqinstall/tokenize.h"

#include <stdexcept>

#include "rt/command_words.h"
#include "rt/text.h"

namespace kq {
namespace {

std::vector<rt::CommandWord> words_of(std::string_view text) {
  return rt::split_command_line(rt::clip_view(text), rt::QuoteInWord::Kept);
}

}  // namespace

std::vector<TokenRow> tokenize(std::string_view text) {
  // The length is checked after clipping, so trailing blanks don't count against
  // kLongestCommandLine.
  if (rt::clip_view(text).size() > kLongestCommandLine) throw std::length_error("a command line longer than TEXT");
  std::vector<TokenRow> rows;
  for (const rt::CommandWord& word : words_of(text))
    rows.push_back({static_cast<std::int16_t>(word.begin + 1), static_cast<std::int16_t>(word.end)});
  return rows;
}

std::string token_text(std::string_view text, const TokenRow& row) {
  const std::vector<rt::CommandWord> words = words_of(rt::slice(text, row.LEFT, row.RIGHT));
  return words.empty() ? std::string() : words.front().text;
}

std::string first_parameter(std::string_view command_line) {
  const std::vector<rt::CommandWord> words = words_of(command_line);
  return words.empty() ? std::string() : words.front().text;
}

}  // namespace kq
