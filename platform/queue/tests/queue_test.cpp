/*
 * Tests rt::Queue through a record of two texts and a number. Each test fills the buffer field by
 * field, calls ADD, GET, SORT, reorder, PUT, DELETE or FREE, and checks the row listing and
 * POINTER(). In a listing row, SOURCE is followed by a slash, then TYPE, then HOTKEY with nothing
 * between them. The last tests use a row holding a std::string and a row that owns a queue of its
 * own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rt/queue.h"
#include "rt/text.h"

namespace {

// A texts-not-found row: ordered by (SOURCE, TYPE).
struct NotFound {
  rt::text<255> SOURCE;
  rt::text<1> HOTKEY;
  std::uint8_t TYPE = 0;
};

using NotFoundQueue = rt::Queue<NotFound>;

// Sets every field, HOTKEY included, because the buffer keeps whatever the last GET or ADD left in
// it; without this, a row added with no hotkey would inherit the previous one.
void add_end(NotFoundQueue& q, std::string_view source, int type, std::string_view hotkey = "") {
  q.SOURCE = source;
  q.TYPE = static_cast<std::uint8_t>(type);
  q.HOTKEY = hotkey;
  q.ADD();
}

// TYPE and HOTKEY are joined with no separator, so "Open/21" is type 2 with hotkey 1.
std::vector<std::string> listing(const NotFoundQueue& q) {
  std::vector<std::string> out;
  for (const NotFound& row : q.rows())
    out.push_back(row.SOURCE.str() + "/" + std::to_string(row.TYPE) + row.HOTKEY.str());
  return out;
}

TEST(Queue, AddAtEndGetByPositionAndCounts) {
  NotFoundQueue q;
  EXPECT_EQ(q.RECORDS(), 0u);
  EXPECT_EQ(q.POINTER(), 0u);
  add_end(q, "Open", 2);
  add_end(q, "Close", 2);
  EXPECT_EQ(q.RECORDS(), 2u);
  EXPECT_EQ(q.POINTER(), 2u);

  ASSERT_TRUE(q.GET(1));
  EXPECT_EQ(q.SOURCE, "Open");
  EXPECT_EQ(q.POINTER(), 1u);
}

TEST(Queue, GetOutOfRangeFailsAndLeavesBufferAndPointer) {
  NotFoundQueue q;
  add_end(q, "Open", 2);
  add_end(q, "Close", 2);
  ASSERT_TRUE(q.GET(1));
  q.SOURCE = "typed by the caller";
  for (std::size_t position : {0u, 3u, 100u}) {
    EXPECT_FALSE(q.GET(position)) << position;
    EXPECT_EQ(q.SOURCE, "typed by the caller") << position;
    EXPECT_EQ(q.POINTER(), 1u) << position;
  }
}

TEST(Queue, AddAtPosition) {
  struct Case {
    std::size_t position;
    std::vector<std::string> expected;
    std::size_t pointer;
  };
  // With two rows, position 9 is clipped to 3, so the row is appended and POINTER is 3.
  const Case cases[] = {
      {1, {"new/0", "a/0", "b/0"}, 1},
      {2, {"a/0", "new/0", "b/0"}, 2},
      {3, {"a/0", "b/0", "new/0"}, 3},
      {9, {"a/0", "b/0", "new/0"}, 3},
  };
  for (const Case& c : cases) {
    NotFoundQueue q;
    add_end(q, "a", 0);
    add_end(q, "b", 0);
    q.SOURCE = "new";
    ASSERT_TRUE(q.ADD(c.position));
    EXPECT_EQ(listing(q), c.expected) << "position " << c.position;
    EXPECT_EQ(q.POINTER(), c.pointer) << "position " << c.position;
  }
  NotFoundQueue q;
  add_end(q, "a", 0);
  EXPECT_FALSE(q.ADD(std::size_t{0}));
  EXPECT_EQ(q.RECORDS(), 1u);
}

TEST(Queue, AddInSortedPlaceByKeysPutsEqualRowsAfterTheirEquals) {
  NotFoundQueue q;
  const struct {
    const char* source;
    int type;
    const char* hotkey;
  } adds[] = {{"Save", 2, ""}, {"Open", 6, ""}, {"Open", 2, "1"}, {"Zoom", 1, ""},
              {"Open", 2, "2"}, {"Exit", 6, ""}};
  for (const auto& a : adds) {
    q.SOURCE = a.source;
    q.TYPE = static_cast<std::uint8_t>(a.type);
    q.HOTKEY = a.hotkey;
    // Each add goes after every row that is not greater in (SOURCE, TYPE). Open 2 with hotkey 2
    // ties with Open 2 with hotkey 1 and lands after it. Exit, added last, goes first, so POINTER
    // ends at 1.
    q.ADD(&NotFound::SOURCE, &NotFound::TYPE);
  }
  EXPECT_EQ(listing(q), (std::vector<std::string>{"Exit/6", "Open/21", "Open/22", "Open/6",
                                                  "Save/2", "Zoom/1"}));
  EXPECT_EQ(q.POINTER(), 1u);  // Exit, the last one added
}

TEST(Queue, SortByFieldsIsStableAndHonoursDescending) {
  NotFoundQueue q;
  add_end(q, "b", 1, "1");
  add_end(q, "a", 2, "2");
  add_end(q, "b", 2, "3");
  add_end(q, "a", 1, "4");
  add_end(q, "b", 1, "5");

  // Stable by SOURCE alone: a22 and a14 keep their order, and so do b11, b23 and b15.
  q.SORT(&NotFound::SOURCE);
  EXPECT_EQ(listing(q), (std::vector<std::string>{"a/22", "a/14", "b/11", "b/23", "b/15"}));
  // Type 2 rows come first (a22, b23), then type 1. b11 and b15 tie in both keys and stay in the
  // order the previous sort left them.
  q.SORT(rt::descending(&NotFound::TYPE), &NotFound::SOURCE);
  EXPECT_EQ(listing(q), (std::vector<std::string>{"a/22", "b/23", "a/14", "b/11", "b/15"}));
}

TEST(Queue, TextKeysAreCaseSensitiveIgnoreTrailingBlanksAndCompareBytesUnsigned) {
  rt::Queue<NotFound> q;
  for (const char* s : {"open", "\xE9t\xE9", "Open", "Open  ", "OPEN", "Open"})
    add_end(q, s, 0);
  // OPEN comes before Open because 'P' is a smaller byte than 'p'. The three Opens tie, since
  // trailing blanks are ignored, and keep their added order. The text whose first byte has its
  // high bit set sorts last because bytes compare unsigned.
  q.SORT(&NotFound::SOURCE);
  EXPECT_EQ(listing(q), (std::vector<std::string>{"OPEN/0", "Open/0", "Open/0", "Open/0",
                                                  "open/0", "\xE9t\xE9/0"}));
  q.SOURCE = "Open   ";
  // Binary search lands on the first of the tying rows, position 2, although the buffer has three
  // trailing blanks.
  ASSERT_TRUE(q.GET(&NotFound::SOURCE));
  EXPECT_EQ(q.POINTER(), 2u);  // the first of the equal rows
}

// A padded text ends at its last non-blank: a byte below the blank after a common start still
// comes after the shorter text, and a blank inside a text compares as a byte.
TEST(Queue, PaddedTextKeysCompareAsTheirClippedTexts) {
  const struct {
    const char* a;
    const char* b;
    int expected;  // the sign of a <=> b
  } cases[] = {{"ab", "ab\x01", -1}, {"ab\x01", "ab", 1}, {"ab", "ab  ", 0}, {"a b", "ab", -1},
               {"a\xE9", "az", 1},  {"", " ", 0},       {"Texte 12", "Texte 123", -1}};
  for (const auto& c : cases) {
    const rt::text<10> a = c.a;
    const rt::text<10> b = c.b;
    // For "ab" against "ab\x01", the first difference is at index 2, where a has only blanks left,
    // so a is less even though byte 1 is below the blank. For "a b" against "ab", the blank at
    // index 1 is followed by b, so it compares as a byte and is less than 'b'.
    const std::weak_ordering got = rt::compare_fields(a, b);
    EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, c.expected) << c.a << " / " << c.b;
  }
}

TEST(Queue, ReorderMovesEachRowToItsNewPlaceAndRefusesAnOrderThatIsNoPermutation) {
  NotFoundQueue q;
  for (const char* s : {"a", "b", "c", "d", "e"}) add_end(q, s, 0);
  // These are refused in turn for a wrong count, a position named twice and a position out of
  // range; the listing below shows that none of them moved a row.
  EXPECT_FALSE(q.reorder({0, 1, 2, 3}));
  EXPECT_FALSE(q.reorder({0, 1, 1, 3, 4}));
  EXPECT_FALSE(q.reorder({0, 1, 2, 3, 5}));
  EXPECT_EQ(listing(q), (std::vector<std::string>{"a/0", "b/0", "c/0", "d/0", "e/0"}));
  // The row at 0-based position 3 (d) becomes row 1, the row at position 0 (a) becomes row 2, and
  // so on.
  ASSERT_TRUE(q.reorder({3, 0, 4, 1, 2}));
  EXPECT_EQ(listing(q), (std::vector<std::string>{"d/0", "a/0", "e/0", "b/0", "c/0"}));
}

TEST(Queue, GetByKeyFindsAnExactMatchOnTheKeyFieldsOnly) {
  NotFoundQueue q;
  for (int type : {1, 2, 3})
    for (const char* s : {"Close", "Open", "Save"}) add_end(q, s, type, s);
  // The rows now run Close 1-3, Open 1-3, Save 1-3, so Save of type 2 is at position 8.
  q.SORT(&NotFound::SOURCE, &NotFound::TYPE);

  q.SOURCE = "Save";
  q.TYPE = 2;
  q.HOTKEY = "x";  // not a key: neither searched for nor kept
  ASSERT_TRUE(q.GET(&NotFound::SOURCE, &NotFound::TYPE));
  EXPECT_EQ(q.POINTER(), 8u);
  EXPECT_EQ(q.HOTKEY, "S");
}

TEST(Queue, GetByKeyMissLeavesBufferAndPointer) {
  NotFoundQueue q;
  for (const char* s : {"Close", "Open", "Save"}) add_end(q, s, 1);
  ASSERT_TRUE(q.GET(2));
  const struct {
    const char* source;
    int type;
  } misses[] = {{"Apply", 1}, {"Open", 2}, {"Print", 1}, {"Zoom", 1}, {"open", 1}};
  // Each miss takes a different path. Apply sorts before every row. Open 2 and Print fall between
  // rows. Zoom and lower-case open sort past the end, open because lower-case bytes follow
  // upper-case ones.
  for (const auto& m : misses) {
    q.SOURCE = m.source;
    q.TYPE = static_cast<std::uint8_t>(m.type);
    EXPECT_FALSE(q.GET(&NotFound::SOURCE, &NotFound::TYPE)) << m.source;
    EXPECT_EQ(q.SOURCE, m.source);
    EXPECT_EQ(q.TYPE, m.type);
    EXPECT_EQ(q.POINTER(), 2u) << m.source;
  }
}

TEST(Queue, OrderFunctionServesAddSortAndGet) {
  auto by_length_then_text = [](const NotFound& a, const NotFound& b) {
    const auto la = a.SOURCE.clipped().size(), lb = b.SOURCE.clipped().size();
    if (la != lb) return std::weak_ordering(la <=> lb);
    return rt::compare_texts(a.SOURCE, b.SOURCE);
  };
  NotFoundQueue q;
  for (const char* s : {"ccc", "a", "bb", "aa"}) add_end(q, s, 0);
  q.SORT(by_length_then_text);
  q.SOURCE = "b";
  // The new row goes after a, the only row of length 1 not greater than b, and before aa.
  q.ADD(by_length_then_text);
  EXPECT_EQ(listing(q), (std::vector<std::string>{"a/0", "b/0", "aa/0", "bb/0", "ccc/0"}));
  q.SOURCE = "bb";
  ASSERT_TRUE(q.GET(by_length_then_text));
  EXPECT_EQ(q.POINTER(), 4u);
}

TEST(Queue, PutAndDeleteWorkAtThePositionOfTheLastAccess) {
  NotFoundQueue q;
  EXPECT_FALSE(q.PUT());
  EXPECT_FALSE(q.DELETE());
  for (const char* s : {"a", "b", "c"}) add_end(q, s, 0);

  ASSERT_TRUE(q.GET(2));
  q.TYPE = 9;
  ASSERT_TRUE(q.PUT());
  ASSERT_TRUE(q.GET(3));
  // DELETE leaves POINTER at 3 while only two rows remain, so the PUT and DELETE below fail.
  ASSERT_TRUE(q.DELETE());
  EXPECT_EQ(listing(q), (std::vector<std::string>{"a/0", "b/9"}));
  EXPECT_FALSE(q.PUT());  // its row is gone
  EXPECT_FALSE(q.DELETE());
  EXPECT_EQ(q.RECORDS(), 2u);
}

TEST(Queue, FreeEmptiesTheQueueButKeepsTheBuffer) {
  NotFoundQueue q;
  add_end(q, "a", 0);
  q.FREE();
  EXPECT_EQ(q.RECORDS(), 0u);
  EXPECT_EQ(q.POINTER(), 0u);
  EXPECT_EQ(q.SOURCE, "a");
  EXPECT_FALSE(q.GET(1));
}

// Output lines of their own length; a cache entry owning its translation.
struct Line {
  std::string text;
};

TEST(Queue, RowsOwnTheirVariableTexts) {
  rt::Queue<Line> q;
  q.text = std::string(1000, 'x');
  q.ADD();
  q.text = "short";
  q.ADD();
  q.text.clear();
  ASSERT_TRUE(q.GET(1));
  EXPECT_EQ(q.text.size(), 1000u);
  ASSERT_TRUE(q.GET(2));
  EXPECT_EQ(q.text, "short");

  // Copying the queue copies its rows and POINTER (2). So copy.PUT writes over the copy's row 2,
  // and q's row 2 still reads short.
  rt::Queue<Line> copy = q;
  copy.text = "changed";
  ASSERT_TRUE(copy.PUT());
  ASSERT_TRUE(q.GET(2));
  EXPECT_EQ(q.text, "short");
}

// A control type's row owns its property list, kept ascending without duplicates.
struct Property {
  rt::text<10> NAME;
};
struct ControlType {
  std::int32_t TYPE = 0;
  rt::Queue<Property> PROPERTIES;
};

TEST(Queue, RowsMayOwnQueues) {
  rt::Queue<ControlType> controls;
  // The buffer holds one control's row, its PROPERTIES queue included. GET by TYPE loads that
  // row's properties, and PUT writes the buffer back at the POINTER that GET or ADD has just set.
  auto add_pair = [&](int type, const char* property) {
    controls.TYPE = type;
    if (!controls.GET(&ControlType::TYPE)) {
      // Without this FREE, a new type would be added with the properties the buffer still holds
      // from the previous type's row.
      controls.PROPERTIES.FREE();
      controls.ADD(&ControlType::TYPE);
    }
    controls.PROPERTIES.NAME = property;
    // A property already present is found and not added again, so the second 9/Msg pair changes
    // nothing.
    if (!controls.PROPERTIES.GET(&Property::NAME)) controls.PROPERTIES.ADD(&Property::NAME);
    controls.PUT();
  };
  for (auto [type, property] : {std::pair{9, "Text"}, {9, "Msg"}, {12, "Tip"}, {9, "Tip"},
                                {9, "Msg"}, {12, "Text"}})
    add_pair(type, property);

  ASSERT_EQ(controls.RECORDS(), 2u);
  ASSERT_TRUE(controls.GET(1));
  EXPECT_EQ(controls.TYPE, 9);
  std::vector<std::string> names;
  for (const Property& p : controls.PROPERTIES.rows()) names.push_back(p.NAME.str());
  EXPECT_EQ(names, (std::vector<std::string>{"Msg", "Text", "Tip"}));
}

}  // namespace
