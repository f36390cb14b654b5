// Dictionary files for LXTA's tests: written anew with these records (under the suite's owner
// password unless another is given) and read back in key order.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lxta::test {

struct Record {
  std::string language;
  std::string lookup;
  std::string replacement;
  long added = 0;
  std::string lu_hot_key = {};
  std::string rep_hot_key = {};
  bool operator==(const Record&) const = default;
};
void PrintTo(const Record& record, std::ostream* out);

void write_dictionary(const std::string& name, const std::vector<Record>& records);
void write_dictionary(const std::string& name, const std::vector<Record>& records, const std::string& owner);
std::vector<Record> read_dictionary(const std::string& name);

}  // namespace lxta::test
