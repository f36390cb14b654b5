// The translation object's two lists: the cache of translations (REPLQ), one entry per source
// text and entry type, and the list of texts not found (NFQ), ordered and free of duplicates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace lx {

// A translation to be cached: its text is copied into the cache, followed by one spare blank
// when hot_key_room is set (entries loaded from a file), so that one hot-key '&' fits in place.
struct Replacement {
  char LUHOTKEY = ' ';
  std::string_view REPLACEMENT;
  char REPHOTKEY = ' ';
  bool hot_key_room = false;
};

// REPLQ: keyed by the exact (source, type), letter case significant, trailing blanks ignored.
// A flat table: each entry's key and translation lie together in the cache's own storage, and
// the slots of an open-addressed hash table point at them, so a lookup reads one slot and one
// entry and allocates nothing. The storage never moves: an entry stays where it is until clear.
class ReplacementCache {
 public:
  // One cached translation, in the cache's storage.
  class Entry {
   public:
    char LUHOTKEY;
    char REPHOTKEY;
    // The translation as stored; writable in place (a hot key is inserted there), never resized.
    std::span<char> REPLACEMENT() { return {text() + source_size_, replacement_size_}; }
    std::string_view source() const { return {text(), source_size_}; }

   private:
    friend class ReplacementCache;
    Entry(std::uint8_t type, std::string_view source, const Replacement& r);
    char* text() { return reinterpret_cast<char*>(this + 1); }
    const char* text() const { return reinterpret_cast<const char*>(this + 1); }

    std::uint16_t source_size_;
    std::uint16_t replacement_size_;
    std::uint8_t type_;
  };

  ReplacementCache() = default;
  ReplacementCache(const ReplacementCache&) = delete;
  ReplacementCache& operator=(const ReplacementCache&) = delete;

  // The entry of (source, type), or null.
  Entry* find(std::string_view source, std::uint8_t type);
  // Stores an entry, taking the place of any older one of the same key (the entry stored last
  // wins). Texts are at most 255 bytes here (the width of the fields they come from).
  void put(std::string_view source, std::uint8_t type, const Replacement& entry);
  // Makes room for this many entries, so that a load of known size never grows the table.
  void reserve(std::size_t entries);
  void clear();
  std::size_t size() const { return size_; }

 private:
  // The hash beside the entry's address, so that a probe reads an entry only when it matches.
  struct Slot {
    std::uint64_t hash = 0;
    Entry* entry = nullptr;
  };
  static std::uint64_t hash_of(std::string_view source, std::uint8_t type);
  Slot& slot_of(std::uint64_t hash, std::string_view source, std::uint8_t type);
  Entry* allocate(std::uint8_t type, std::string_view source, const Replacement& r);
  void grow(std::size_t slots);

  std::vector<Slot> slots_;  // a power of two, at most half used
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;  // the entries' storage
  char* free_ = nullptr;
  std::size_t left_ = 0;
};

// One text not found: its source (hot key taken out for hot-key types), the hot key and type.
struct NotFound {
  std::string SOURCE;
  char HOTKEY = ' ';
  std::uint8_t TYPE = 0;
};

// NFQ: ordered by (SOURCE, TYPE), no two entries with the same pair.
class NotFoundList {
 public:
  // Adds the entry unless its (SOURCE, TYPE) is already held. Returns whether it was added.
  bool add(NotFound entry);
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void clear() { entries_.clear(); }

 private:
  struct Order {
    bool operator()(const NotFound& a, const NotFound& b) const {
      return std::tie(a.SOURCE, a.TYPE) < std::tie(b.SOURCE, b.TYPE);
    }
  };
  std::set<NotFound, Order> entries_;
};

}  // namespace lx
