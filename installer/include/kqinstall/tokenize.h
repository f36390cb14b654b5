// Splitting the installer's command line into tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Where one token stands in the command line, its quotes included.
struct TokenRow {
  std::int16_t LEFT;   // 1-based position of the token's first character
  std::int16_t RIGHT;  // position of its last character
  friend bool operator==(const TokenRow&, const TokenRow&) = default;
};

// The longest command line the installer reads (what TEXT holds).
inline constexpr std::size_t kLongestCommandLine = 254;

// Splits a command line (trailing blanks aside, at most kLongestCommandLine characters) into
// tokens at blanks by the runtime's rules (rt::split_command_line): double quotes group words
// and are not part of a token, two double quotes inside them stand for one. Unlike the runtime's
// RUN, a quote in the middle of a word stays one of the token's characters and groups the words
// up to the next quote. Throws std::length_error for a longer line.
std::vector<TokenRow> tokenize(std::string_view text);
// The token that a row of tokenize(text) marks.
std::string token_text(std::string_view text, const TokenRow& row);
// The first parameter of a command line of any length: its first token, without its quotes.
std::string first_parameter(std::string_view command_line);

}  // namespace kq
