#include "damaged_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace lx::test {

namespace {

// The database file's pages as its format lays them out: the page size in the file's header,
// each page's b-tree header (after the file's header on the first page) with its kind and its
// count of cells.
constexpr std::size_t file_header = 100;
constexpr unsigned char leaf_of_table = 0x0D;
constexpr unsigned char leaf_of_index = 0x0A;

unsigned big_endian(const std::vector<char>& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes.at(at)) << 8 | static_cast<unsigned char>(bytes.at(at + 1));
}

}  // namespace

void damage_page(const std::string& path, DamagedPage page, int lost) {
  std::vector<char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (bytes.size() < file_header) throw std::runtime_error(path + " is not a record file");
  const unsigned stored_size = big_endian(bytes, 16);
  const std::size_t page_size = stored_size == 1 ? 65536 : stored_size;
  const unsigned char kind = page == DamagedPage::Records ? leaf_of_table : leaf_of_index;
  // The first page holds the schema: the file's own records and keys lie on the others.
  std::size_t chosen = 0;
  unsigned most = 0;
  for (std::size_t start = page_size; start + page_size <= bytes.size(); start += page_size) {
    if (static_cast<unsigned char>(bytes[start]) != kind) continue;
    if (const unsigned cells = big_endian(bytes, start + 3); cells > most) {
      most = cells;
      chosen = start;
    }
  }
  if (chosen == 0) throw std::runtime_error(path + " has no page of that kind");
  const unsigned left = static_cast<unsigned>(std::clamp(static_cast<int>(most) - lost, 0, 0xFFFF));
  bytes[chosen + 3] = static_cast<char>(left >> 8);
  bytes[chosen + 4] = static_cast<char>(left & 0xFF);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace lx::test
