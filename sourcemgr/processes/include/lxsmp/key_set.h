// A set of byte strings kept flat: the keys end to end in one block and a table of their hashes
// open-addressed beside it. The harvest looks one up for every text it meets (a million for a
// project of a million lines), where a node per key would cost a cache miss or three each time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lxsm {

class KeySet {
 public:
  // Adds the key; false when it is there already.
  bool insert(std::string_view key);
  std::size_t size() const { return count_; }
  void clear();

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t at = 0;    // where the key starts in keys_
    std::uint32_t size = 0;  // the key's size plus one; 0: the slot is free
  };
  void grow();
  // The slot that holds the key, or the free slot where it goes.
  Slot& slot_of(std::string_view key, std::uint64_t hash);

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::string keys_;
  std::size_t count_ = 0;
};

}  // namespace lxsm
