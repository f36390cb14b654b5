/*
 * Keeps replacements keyed by clipped source text and entry type, and a set of not-found entries
 * whose source is clipped before it is stored.
 */
#include "lx/replacement_cache.h"

#include "rt/text.h"

namespace lx {

std::size_t ReplacementCache::Hash::operator()(const Key& k) const {
  // The string hash is multiplied by 31 and the type is added, so the same source with types 1 and
  // 2 gives keys that differ by one.
  return std::hash<std::string_view>{}(k.source) * 31 + k.type;
}

Replacement* ReplacementCache::find(std::string_view source, std::uint8_t type) {
  // The lookup key only views the caller's clipped text; stored keys own a copy of it.
  const auto it = entries_.find(Key{rt::clip_view(source), type});
  return it == entries_.end() ? nullptr : &it->second;
}

void ReplacementCache::put(std::string_view source, std::uint8_t type, Replacement entry) {
  StoredKey key{std::string(rt::clip_view(source)), type};
  // A second put with the same source and type replaces the earlier entry.
  entries_.insert_or_assign(std::move(key), std::move(entry));
}

bool NotFoundList::add(NotFound entry) {
  entry.SOURCE = std::string(rt::clip_view(entry.SOURCE));
  // Returns false for a duplicate, which leaves the set unchanged.
  return entries_.insert(std::move(entry)).second;
}

}  // namespace lx
