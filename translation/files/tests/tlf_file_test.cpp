#include "lx/tlf_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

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
    EXPECT_EQ(entry->entry_type.padded(), rt::pad(c.entry->first, 8)) << c.line;
    EXPECT_EQ(entry->lookup, c.entry->second) << c.line;
    EXPECT_TRUE(entry->lookup_hot_key.blank() && entry->replacement.blank()) << c.line;
  }
}

TEST(TlfFile, ReaderYieldsTheEntriesOfAFileInOrder) {
  std::ofstream("texts.tlf", std::ios::binary) << "; project texts\r\nText=&Open\r\nHeader=x\r\n"
                                               << "ToolTip=" << std::string(300, 'x') << "\nString=Last";
  TlfFileReader reader("texts.tlf");
  EXPECT_EQ(reader.records(), 3);
  std::vector<std::string> lookups;
  while (const auto entry = reader.next()) lookups.push_back(entry->lookup.str());
  EXPECT_EQ(lookups, (std::vector<std::string>{"&Open", std::string(255, 'x'), "Last"}));
  EXPECT_FALSE(reader.failure());
}

TEST(TlfFile, MissingFileIsAFailure) {
  TlfFileReader reader("missing.tlf");
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.failure().code, 2);
  EXPECT_EQ(reader.records(), 0);
}

}  // namespace
}  // namespace lx
