// Dictionary files for tests: written with the suite's owner password, read back in key order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lxev::test {

struct Entry {
  std::string language;
  std::string lookup;
  std::string lookup_hot_key;
  std::string replacement;
  std::string replacement_hot_key;
  long added = 0;
  bool operator==(const Entry&) const = default;
};

// A new dictionary file holding the entries.
void write_dictionary(const std::filesystem::path& file, const std::vector<Entry>& entries);
// The entries in the order of the key (language, lookup text).
std::vector<Entry> read_dictionary(const std::filesystem::path& file);

}  // namespace lxev::test
