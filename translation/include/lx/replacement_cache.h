// The translation object's two lists: the cache of translations (REPLQ), one entry per source
// text and entry type, and the list of texts not found (NFQ), ordered and free of duplicates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace lx {

// One cached translation. REPLACEMENT is owned and sized to the translation's clipped length,
// plus one blank for entries loaded from a file so that one hot-key '&' fits in place.
struct Replacement {
  char LUHOTKEY = ' ';
  std::string REPLACEMENT;
  char REPHOTKEY = ' ';
};

// REPLQ: keyed by the exact (source, type), letter case significant, trailing blanks ignored.
class ReplacementCache {
 public:
  // The entry of (source, type), or null.
  Replacement* find(std::string_view source, std::uint8_t type);
  // Stores an entry, dropping any older one of the same key (the entry stored last wins).
  void put(std::string_view source, std::uint8_t type, Replacement entry);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::string_view source;
    std::uint8_t type;
  };
  struct StoredKey {
    std::string source;
    std::uint8_t type;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const Key& k) const;
    std::size_t operator()(const StoredKey& k) const { return (*this)(Key{k.source, k.type}); }
  };
  struct Equal {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.type == b.type && std::string_view(a.source) == std::string_view(b.source);
    }
  };
  std::unordered_map<StoredKey, Replacement, Hash, Equal> entries_;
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
