/*
 * Tests the replacement cache, keyed by exact source text and entry type, and the not-found list,
 * which keeps entries sorted by source, then type, and turns duplicates away.
 */
#include "lx/replacement_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "lx/entry_types.h"

namespace lx {
namespace {

TEST(ReplacementCache, KeyIsExactSourceAndType) {
  ReplacementCache cache;
  cache.put("Open", ENTRYTYPE::String, {' ', "Ouvrir", ' '});
  cache.put("Open", ENTRYTYPE::Text, {'O', "Ouvrir ", 'O'});
  ASSERT_NE(cache.find("Open", ENTRYTYPE::String), nullptr);
  EXPECT_EQ(cache.find("Open", ENTRYTYPE::Text)->LUHOTKEY, 'O');
  // Trailing blanks on the source still find the entry, while a different case on the next line
  // does not.
  EXPECT_EQ(cache.find("Open  ", ENTRYTYPE::String)->REPLACEMENT, "Ouvrir");
  EXPECT_EQ(cache.find("open", ENTRYTYPE::String), nullptr);
  EXPECT_EQ(cache.find("Open", ENTRYTYPE::Menu), nullptr);
  EXPECT_EQ(cache.size(), 2u);
}

TEST(ReplacementCache, EntryStoredLastWins) {
  ReplacementCache cache;
  cache.put("Close", ENTRYTYPE::String, {' ', "Fermer", ' '});
  // A second put under the same key replaces the first rather than adding an entry.
  cache.put("Close", ENTRYTYPE::String, {' ', "Clore", ' '});
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.find("Close", ENTRYTYPE::String)->REPLACEMENT, "Clore");
}

TEST(NotFoundList, OrderedBySourceThenTypeWithoutDuplicates) {
  NotFoundList list;
  EXPECT_TRUE(list.add({"b", ' ', ENTRYTYPE::String}));
  EXPECT_TRUE(list.add({"a", 'A', ENTRYTYPE::Text}));
  EXPECT_TRUE(list.add({"a", ' ', ENTRYTYPE::String}));
  // "a  " with Text equals the earlier "a" entry despite its other hot key, so add returns false
  // and the list keeps three entries.
  EXPECT_FALSE(list.add({"a  ", 'X', ENTRYTYPE::Text}));
  std::vector<std::pair<std::string, int>> order;
  for (const NotFound& e : list) order.emplace_back(e.SOURCE, e.TYPE);
  const std::vector<std::pair<std::string, int>> expected{{"a", 1}, {"a", 2}, {"b", 1}};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace lx
