/*
 * Checks the entry-type table against its look-ups. Each name maps to its number and back. A
 * stored name matches only with its exact case and no leading blank, though trailing blanks are
 * allowed. An unknown name or number falls back to String, and only three types carry a hot key.
 */
#include "lx/entry_types.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(EntryTypes, NamesAndNumbersRoundTrip) {
  for (const EntryTypeRow& row : entry_type_table) {
    EXPECT_EQ(entry_type_number(row.ENTRYTYPE), row.TYPE) << row.ENTRYTYPE;
    EXPECT_EQ(entry_type_name(row.TYPE), row.ENTRYTYPE);
  }
}

TEST(EntryTypes, StoredNameIsComparedExactlyWithoutTrailingBlanks) {
  EXPECT_EQ(entry_type_number("Text    "), ENTRYTYPE::Text);
  // A different case, a leading blank or an empty name is no match, so the look-up gives String.
  EXPECT_EQ(entry_type_number("TEXT"), ENTRYTYPE::String);
  EXPECT_EQ(entry_type_number("text"), ENTRYTYPE::String);
  EXPECT_EQ(entry_type_number(" Text"), ENTRYTYPE::String);
  EXPECT_EQ(entry_type_number(""), ENTRYTYPE::String);
}

TEST(EntryTypes, NumberOutsideTheTableIsWrittenAsStringAndHasNoHotKey) {
  EXPECT_EQ(entry_type_name(0), "String");
  EXPECT_EQ(entry_type_name(11), "String");
  EXPECT_EQ(entry_type_hot_key(11), 0);
}

TEST(EntryTypes, OnlyTextMenuAndMenuItemCarryHotKeys) {
  for (const EntryTypeRow& row : entry_type_table) {
    const bool hot = row.TYPE == ENTRYTYPE::Text || row.TYPE == ENTRYTYPE::Menu ||
                     row.TYPE == ENTRYTYPE::MenuItem;
    EXPECT_EQ(entry_type_hot_key(row.TYPE), hot ? 1 : 0) << row.ENTRYTYPE;
    EXPECT_LE(row.ENTRYTYPE.size(), 8u);
  }
}

}  // namespace
}  // namespace lx
