// Splitting the installer's command line into tokens.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kq {

// Where one token stands in the command line.
struct TokenRow {
  std::int16_t LEFT;   // 1-based position of the token's first character
  std::int16_t RIGHT;  // position of its last character
  friend bool operator==(const TokenRow&, const TokenRow&) = default;
};

// Splits a command line into tokens at blanks. Double quotes group words and are not part of a
// token; a quote inside a word only turns quoting on, and stays one of the token's characters.
std::vector<TokenRow> tokenize(std::string_view text);

}  // namespace kq
