// How a record's bytes are stored. Files of the first format store the record as it is; files
// of the compact format store each text without its trailing blanks (its length first), numbers
// as they are, and leave out the texts that a key column already holds. Reading pads the texts
// with blanks again, so the record comes back byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rt/layout.h"

namespace rt::records {

class RecordCodec {
 public:
  // `key_columns`: for each field, the record column (from 0, in Schema::record_columns order)
  // that holds it whole, or -1.
  RecordCodec(const Layout& layout, const std::vector<int>& key_columns);

  // The stored form of a record of the layout's size.
  void encode(const char* record, std::string& stored) const;
  // Rebuilds the record from its stored form and the key columns that hold fields; false when
  // the stored form does not fit the layout (a damaged record).
  bool decode(std::string_view stored, const std::vector<std::string_view>& columns, char* record) const;
  std::size_t record_size() const { return record_size_; }
  std::size_t column_count() const { return column_count_; }

 private:
  enum class Kind { Raw, Text, FromColumn };
  struct Segment {
    Kind kind;
    std::size_t offset;
    std::size_t size;
    int column = -1;
  };

  std::size_t record_size_;
  std::size_t column_count_ = 0;
  std::vector<Segment> segments_;
};

}  // namespace rt::records
