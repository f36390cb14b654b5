// Constant blocks of text pairs, as the built-in label map and replacement texts are stored: a
// short count (least significant byte first), then each text of each pair as a byte of length and
// the text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lxsm {

// The pairs of a block; a block cut short gives the pairs before the cut.
std::vector<std::pair<std::string, std::string>> unpack_text_pairs(std::string_view block);

}  // namespace lxsm
