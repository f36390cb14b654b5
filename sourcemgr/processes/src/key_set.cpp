/*
 * A string set using open addressing and linear probing. Keys are appended back to back in keys_.
 * Each slot holds a key's hash, its offset and its length plus one, and a size of 0 marks an empty
 * slot.
 */
#include "lxsmp/key_set.h"

#include <algorithm>
#include <functional>

namespace lxsm {

bool KeySet::insert(std::string_view key) {
  // The set grows before it would fill more than half its slots, so a probe always reaches an
  // empty slot; the first insert makes 1024 slots.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  const std::uint64_t hash = std::hash<std::string_view>{}(key);
  Slot& slot = slot_of(key, hash);
  if (slot.size != 0) return false;
  slot = {hash, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(key.size() + 1)};
  keys_.append(key);
  ++count_;
  return true;
}

void KeySet::clear() {
  slots_.clear();
  keys_.clear();
  count_ = 0;
}

KeySet::Slot& KeySet::slot_of(std::string_view key, std::uint64_t hash) {
  const std::size_t mask = slots_.size() - 1;
  // The mask works because the slot count is always a power of two, starting at 1024 and doubling.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.size == 0) return slot;
    if (slot.hash == hash && slot.size == key.size() + 1 && std::string_view(keys_).substr(slot.at, key.size()) == key)
      return slot;
  }
}

// Slots are placed again from their stored hashes, so no key text is read.
void KeySet::grow() {
  std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& moved : old) {
    if (moved.size == 0) continue;
    std::size_t i = moved.hash & mask;
    while (slots_[i].size != 0) i = (i + 1) & mask;
    slots_[i] = moved;
  }
}

}  // namespace lxsm
