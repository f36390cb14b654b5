/*
 * Tests the translation cache and the list of texts not found. A cache entry is keyed by its
 * source without trailing blanks and by its type. A later put on the same key replaces the entry,
 * and an entry keeps its address while the table grows until clear. The not-found list stays
 * ordered by source then type and refuses duplicates.
 */
#include "lx/replacement_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lx/entry_types.h"

namespace lx {
namespace {

// A missing entry becomes "(none)", so one EXPECT_EQ covers both outcomes.
std::string replacement_of(ReplacementCache& cache, std::string_view source, std::uint8_t type) {
  ReplacementCache::Entry* entry = cache.find(source, type);
  if (!entry) return "(none)";
  return {entry->REPLACEMENT().data(), entry->REPLACEMENT().size()};
}

TEST(ReplacementCache, KeyIsExactSourceAndType) {
  ReplacementCache cache;
  cache.put("Open", ENTRYTYPE::String, {' ', "Ouvrir", ' '});
  cache.put("Open", ENTRYTYPE::Text, {'O', "Ouvrir", 'O', true});
  EXPECT_EQ(replacement_of(cache, "Open", ENTRYTYPE::String), "Ouvrir");
  EXPECT_EQ(cache.find("Open", ENTRYTYPE::Text)->LUHOTKEY, 'O');
  // The Text entry's replacement comes back with a trailing blank.
  EXPECT_EQ(replacement_of(cache, "Open", ENTRYTYPE::Text), "Ouvrir ");
  // Trailing blanks on the source still find the entry. Case, type and a shorter source do not.
  EXPECT_EQ(replacement_of(cache, "Open  ", ENTRYTYPE::String), "Ouvrir");
  EXPECT_EQ(cache.find("open", ENTRYTYPE::String), nullptr);
  EXPECT_EQ(cache.find("Open", ENTRYTYPE::Menu), nullptr);
  EXPECT_EQ(cache.find("Ope", ENTRYTYPE::String), nullptr);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(ReplacementCache, EntryStoredLastWins) {
  ReplacementCache cache;
  cache.put("Close", ENTRYTYPE::String, {' ', "Fermer", ' '});
  cache.put("Close", ENTRYTYPE::String, {' ', "Clore", ' '});
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(replacement_of(cache, "Close", ENTRYTYPE::String), "Clore");
}

// Many entries of every length, added past several growths of the table and its storage, all
// found again at the place they were stored, and none after clear.
TEST(ReplacementCache, EveryEntryIsFoundAfterTheTableGrows) {
  ReplacementCache cache;
  // Sources run from 0 to 254 's' characters followed by the number, and types from 1 to 10.
  const auto source = [](int i) { return std::string(static_cast<std::size_t>(i % 255), 's') + std::to_string(i); };
  std::vector<ReplacementCache::Entry*> stored;
  for (int i = 0; i < 30000; ++i) {
    cache.put(source(i), static_cast<std::uint8_t>(1 + i % 10), {' ', std::to_string(i), ' '});
    // Pointers are taken right after each put and compared later. This shows that entries keep
    // their place through every growth.
    stored.push_back(cache.find(source(i), static_cast<std::uint8_t>(1 + i % 10)));
  }
  EXPECT_EQ(cache.size(), 30000u);
  for (int i = 0; i < 30000; ++i) {
    ASSERT_EQ(cache.find(source(i), static_cast<std::uint8_t>(1 + i % 10)), stored[i]) << i;
    ASSERT_EQ(replacement_of(cache, source(i), static_cast<std::uint8_t>(1 + i % 10)), std::to_string(i));
  }
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.find(source(1), 2), nullptr);
}

TEST(NotFoundList, OrderedBySourceThenTypeWithoutDuplicates) {
  NotFoundList list;
  EXPECT_TRUE(list.add({"b", ' ', ENTRYTYPE::String}));
  EXPECT_TRUE(list.add({"a", 'A', ENTRYTYPE::Text}));
  EXPECT_TRUE(list.add({"a", ' ', ENTRYTYPE::String}));
  // "a  " matches "a" of Text type, so it is refused even with another hot key.
  EXPECT_FALSE(list.add({"a  ", 'X', ENTRYTYPE::Text}));
  std::vector<std::pair<std::string, int>> order;
  for (const NotFound& e : list) order.emplace_back(e.SOURCE, e.TYPE);
  const std::vector<std::pair<std::string, int>> expected{{"a", 1}, {"a", 2}, {"b", 1}};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace lx
