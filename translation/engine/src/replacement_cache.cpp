/*
 * Keeps translations keyed by clipped source text and entry type in a linear-probing hash table
 * whose slots point into large arena blocks. put and find clip the same way, so padded and
 * unpadded sources meet. Entries are never freed one by one; clear drops the table and every block
 * together. NotFoundList keeps clipped sources in a set, so a repeated source is stored once.
 */
#include "lx/replacement_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "rt/text.h"

namespace lx {

namespace {

// Each arena block is 1 MiB; an entry larger than that gets a block of exactly its own size.
constexpr std::size_t block_size = std::size_t{1} << 20;
// Table sizes stay powers of two, so masking a hash with size - 1 picks a slot.
constexpr std::size_t smallest_table = 16;
constexpr std::uint64_t multiplier = 0x9fb21c651e98df25;

std::uint64_t mixed(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * multiplier;
  return h ^ (h >> 29);
}

// Entries start on 8-byte boundaries.
std::size_t aligned(std::size_t size) { return (size + 7) & ~std::size_t{7}; }

}  // namespace

// The replacement gets one extra blank when hot_key_room is set, leaving room for an inserted '&'.
// Both sizes are cast to 16 bits.
ReplacementCache::Entry::Entry(std::uint8_t type, std::string_view source, const Replacement& r)
    : LUHOTKEY(r.LUHOTKEY),
      REPHOTKEY(r.REPHOTKEY),
      source_size_(static_cast<std::uint16_t>(source.size())),
      replacement_size_(static_cast<std::uint16_t>(r.REPLACEMENT.size() + (r.hot_key_room ? 1 : 0))),
      type_(type) {
  char* bytes = std::copy(source.begin(), source.end(), text());
  bytes = std::copy(r.REPLACEMENT.begin(), r.REPLACEMENT.end(), bytes);
  if (r.hot_key_room) *bytes = ' ';
}

// Eight bytes at a time, the last ones zero-filled; the type and the length go in first.
std::uint64_t ReplacementCache::hash_of(std::string_view source, std::uint8_t type) {
  // Example: a 10-byte source of type 2 starts from mixed(0, 10 * 256 + 2), mixes one full word,
  // then the last 2 bytes padded with six zeros, then folds in the high half.
  std::uint64_t h = mixed(0, (source.size() << 8) | type);
  std::size_t at = 0;
  for (std::uint64_t word; at + 8 <= source.size(); at += 8) {
    std::memcpy(&word, source.data() + at, 8);
    h = mixed(h, word);
  }
  std::uint64_t tail = 0;
  if (at < source.size()) std::memcpy(&tail, source.data() + at, source.size() - at);
  h = mixed(h, tail);
  return mixed(h, h >> 32);
}

// The slot holding the key, else the empty slot where it would go (linear probing).
ReplacementCache::Slot& ReplacementCache::slot_of(std::uint64_t hash, std::string_view source,
                                                  std::uint8_t type) {
  // The loop always ends at an empty slot, because put keeps at least half the slots empty.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.entry) return slot;
    // The stored hash is compared first, so most mismatches skip the text compare.
    if (slot.hash == hash && slot.entry->type_ == type && slot.entry->source() == source) return slot;
  }
}

ReplacementCache::Entry* ReplacementCache::find(std::string_view source, std::uint8_t type) {
  // An empty table has no slots to mask into, so probing must not start.
  if (size_ == 0) return nullptr;
  source = rt::clip_view(source);
  return slot_of(hash_of(source, type), source, type).entry;
}

void ReplacementCache::put(std::string_view source, std::uint8_t type, const Replacement& entry) {
  source = rt::clip_view(source);
  // Example: with 16 slots and 7 entries, an eighth needs 16 ≤ 16 and fits; a ninth needs 18 > 16
  // and doubles the table to 32. The check runs even when the key already exists.
  if (2 * (size_ + 1) > slots_.size()) grow(std::max(smallest_table, 2 * slots_.size()));
  const std::uint64_t hash = hash_of(source, type);
  Slot& slot = slot_of(hash, source, type);
  // Replacing a key keeps size_ but points the slot at a fresh arena entry.
  if (!slot.entry) ++size_;
  slot = {hash, allocate(type, source, entry)};
}

void ReplacementCache::reserve(std::size_t entries) {
  // Example: reserve(100) asks for bit_ceil(200) = 256 slots, so 100 puts never grow the table. It
  // never shrinks.
  const std::size_t wanted = std::bit_ceil(std::max(smallest_table, 2 * entries));
  if (wanted > slots_.size()) grow(wanted);
}

void ReplacementCache::clear() {
  slots_ = {};
  blocks_.clear();
  size_ = 0;
  free_ = nullptr;
  left_ = 0;
}

// An entry that replaces an older one leaves the older one's bytes unused until clear.
ReplacementCache::Entry* ReplacementCache::allocate(std::uint8_t type, std::string_view source,
                                                    const Replacement& r) {
  const std::size_t size =
      aligned(sizeof(Entry) + source.size() + r.REPLACEMENT.size() + (r.hot_key_room ? 1 : 0));
  // What was left in the old block is not used again.
  if (size > left_) {
    const std::size_t block = std::max(block_size, size);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    free_ = blocks_.back().get();
    left_ = block;
  }
  // free_ stays on 8-byte boundaries because every size is rounded up by aligned.
  Entry* entry = new (free_) Entry(type, source, r);
  free_ += size;
  left_ -= size;
  return entry;
}

void ReplacementCache::grow(std::size_t slots) {
  // Rehashes from the stored hashes without reading any text; slots must be a power of two for the
  // mask.
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  const std::size_t mask = slots - 1;
  for (const Slot& slot : old) {
    if (!slot.entry) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].entry) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

bool NotFoundList::add(NotFound entry) {
  // Clipping first makes sources that differ only in trailing blanks one entry; the result tells
  // whether it was new.
  entry.SOURCE = std::string(rt::clip_view(entry.SOURCE));
  return entries_.insert(std::move(entry)).second;
}

}  // namespace lx
