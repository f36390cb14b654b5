/*
 * Checks tlf_entry on single lines, one table case each. A line whose text before the first '=' is
 * a known entry type gives that type as written and the text after that '=' as lookup, cut at a
 * ';'. An unknown or empty type, or a line without '=', gives no entry.
 */
#include "lx/tlf_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lx {
namespace {

TEST(TlfFile, LinesGiveTheirEntries) {
  struct Case {
    const char* line;
    std::optional<std::pair<std::string, std::string>> entry;  // type as stored, lookup
  };
  const Case cases[] = {
      {"Text=&Open", {{"Text", "&Open"}}},
      {"TEXT=Save", {{"TEXT", "Save"}}},
      {"String=a=b", {{"String", "a=b"}}},
      {"ToolTip=Print the report;old wording", {{"ToolTip", "Print the report"}}},
      {"Picture=@d6", {{"Picture", "@d6"}}},
      {"MenuItemX=Open", {{"MenuItem", "Open"}}},
      {"  Menu=&File", {{"  Menu", "&File"}}},
      {"Text= ", {{"Text", ""}}},
      {"lboxfmt=  Name", {{"lboxfmt", "  Name"}}},
      {"Header=Title", std::nullopt},
      {"Men=Open", std::nullopt},
      {"=Open", std::nullopt},
      {"no equals sign", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto entry = tlf_entry(c.line);
    ASSERT_EQ(entry.has_value(), c.entry.has_value()) << c.line;
    if (!entry) continue;
    // The type is compared padded to 8 characters, so the "MenuItemX" case shows the stored type
    // clipped to its first 8 characters.
    EXPECT_EQ(entry->entry_type.padded(), rt::pad(c.entry->first, 8)) << c.line;
    EXPECT_EQ(entry->lookup, c.entry->second) << c.line;
    // Only the type and the lookup come from the line; hot keys and replacement stay blank for
    // every case.
    EXPECT_TRUE(entry->lookup_hot_key.blank() && entry->replacement.blank()) << c.line;
  }
}

}  // namespace
}  // namespace lx
