/*
 * Checks the entry-type table and its lookups. Each row is found both by its name and by its
 * number. Name lookup is exact apart from trailing blanks, and a number with no row is named
 * "String". Only three types carry hot keys, and the icon functions follow the rules of each
 * window.
 */
#include "lx/entry_types.h"

#include <gtest/gtest.h>

namespace lx {
namespace {

TEST(EntryTypes, NamesAndNumbersFindTheirRows) {
  for (const EntryTypeRow& row : entry_type_table) {
    EXPECT_EQ(find_entry_type(entry_type_table, row.ENTRYTYPE), &row) << row.ENTRYTYPE;
    EXPECT_EQ(find_entry_type(entry_type_table, row.TYPE), &row) << row.ENTRYTYPE;
    EXPECT_EQ(entry_type_name(row.TYPE), row.ENTRYTYPE);
  }
}

TEST(EntryTypes, StoredNameIsComparedExactlyWithoutTrailingBlanks) {
  const EntryTypeRow* text = find_entry_type(entry_type_table, std::uint8_t{ENTRYTYPE::Text});
  // Trailing blanks on the name still find the row. A different case, a leading blank or an empty
  // name find nothing.
  EXPECT_EQ(find_entry_type(entry_type_table, "Text    "), text);
  for (const char* name : {"TEXT", "text", " Text", ""})
    EXPECT_EQ(find_entry_type(entry_type_table, std::string_view(name)), nullptr) << name;
}

TEST(EntryTypes, NumberOutsideTheTableIsWrittenAsString) {
  EXPECT_EQ(entry_type_name(0), "String");
  // 0 and 11 both fall outside the table, and each is written as "String".
  EXPECT_EQ(entry_type_name(11), "String");
}

TEST(EntryTypes, OnlyTextMenuAndMenuItemCarryHotKeys) {
  for (const EntryTypeRow& row : entry_type_table) {
    const bool hot = row.TYPE == ENTRYTYPE::Text || row.TYPE == ENTRYTYPE::Menu ||
                     row.TYPE == ENTRYTYPE::MenuItem;
    EXPECT_EQ(row.HOTKEY, hot ? 1 : 0) << row.ENTRYTYPE;
    // Every stored name fits in eight characters.
    EXPECT_LE(row.ENTRYTYPE.size(), 8u);
  }
}

// Each window's rule, as its case shows: a table of type names against the four rules.
TEST(EntryTypes, IconsFollowEachWindowsRule) {
  // The lookup by name needs the exact case, while the any-case lookup also ignores trailing
  // blanks ("STRING  " gives 1). The two icon rules differ on "WINTITLE": the change-form window
  // still gives its icon, but the auto-edit window falls back to "~QUEST.ICO".
  const struct {
    const char* type;
    int exact, any_case;
    const char *change_form, *auto_edit;
  } cases[] = {
      {"String", 1, 1, "~PIC.ICO", "~QUEST.ICO"},
      {"STRING  ", 0, 1, "~PIC.ICO", "~QUEST.ICO"},
      {"Str", 0, 0, "~STR.ICO", "~STR.ICO"},
      {"ToolTip", 6, 6, "~QUEST.ICO", "~QUEST.ICO"},
      {"Tip", 0, 0, "~TIP.ICO", "~TIP.ICO"},
      {"WinTitle", 7, 7, "~WINTITLE.ICO", "~WINTITLE.ICO"},
      {"WINTITLE", 0, 7, "~WINTITLE.ICO", "~QUEST.ICO"},
      {"Picture", 11, 11, "~QUEST.ICO", "~QUEST.ICO"},
      {"Window", 0, 0, "~QUEST.ICO", "~QUEST.ICO"},
      {"", 0, 0, "~QUEST.ICO", "~QUEST.ICO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(icon_number_of_type(c.type), c.exact);
    EXPECT_EQ(icon_number_of_type_in_any_case(c.type), c.any_case);
    EXPECT_STREQ(change_form_icon(c.type), c.change_form);
    EXPECT_STREQ(auto_edit_icon(c.type), c.auto_edit);
  }
}

}  // namespace
}  // namespace lx
