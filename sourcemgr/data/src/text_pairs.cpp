/*
 * Decodes a block that starts with a 16-bit little-endian pair count, followed by that many pairs
 * of texts, each text one length byte (0 to 255) and then its bytes.
 */
#include "lxsmf/text_pairs.h"

namespace lxsm {

std::vector<std::pair<std::string, std::string>> unpack_text_pairs(std::string_view block) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (block.size() < 2) return pairs;
  // For example, the bytes 0x03 0x01 give 3 + 1*256 = 259 pairs.
  const int count = static_cast<unsigned char>(block[0]) | static_cast<unsigned char>(block[1]) << 8;
  std::size_t at = 2;
  const auto next_text = [&](std::string& out) {
    if (at >= block.size()) return false;
    const std::size_t length = static_cast<unsigned char>(block[at++]);
    if (at + length > block.size()) return false;
    out = block.substr(at, length);
    at += length;
    return true;
  };
  for (int pair = 0; pair < count; ++pair) {
    std::string first, second;
    // A truncated block stops decoding, and the pairs already read are kept.
    if (!next_text(first) || !next_text(second)) break;
    pairs.emplace_back(std::move(first), std::move(second));
  }
  return pairs;
}

}  // namespace lxsm
