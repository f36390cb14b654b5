// The SQL of one declared layout: the records table with a column per key component, an index
// per key, and the queries of the driver. Every identifier is made here from key and component
// numbers; values are always bound as parameters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "record_codec.h"
#include "rt/layout.h"

struct sqlite3;

namespace rt::records {

using Value = std::variant<std::int64_t, std::string>;
// The objects of a database's schema (tables, indexes, views, triggers) by name, each as its
// type, table and SQL.
using SchemaObjects = std::map<std::string, std::string>;

inline constexpr int record_order = -1;

// A field's value as keys and views compare it: texts clipped (a ctext up to its zero),
// numbers as integers. field_view leaves a text where it is in the record.
using ValueView = std::variant<std::int64_t, std::string_view>;
ValueView field_view(const char* record, const FieldDecl& field);
Value field_value(const char* record, const FieldDecl& field);

// SQL function rt_field(rec, offset, width, type) giving field_value of a stored record, so that
// views can order and range on any field. With a codec, the stored record is in the compact
// form (the fields it leaves out read as blanks: rt_field is asked only about fields that are no
// key's texts).
void register_field_function(sqlite3* connection, const RecordCodec* codec = nullptr);
std::string field_function_sql(const FieldDecl& field);

// Where a sequential read starts, relative to the sequence's values (and record number).
enum class Bound {
  None,             // from the first (or last) record
  AtValue,          // key >= values (<= backwards), without a record number
  OnRecord,         // (key, id) >= (values, id): that record is read next
  AfterRecord,      // (key, id) > (values, id): the record after it
};

// For each field, the key column that holds it whole (a text, plain, at the top level, that is
// a key's component) as its place among a record's columns after the stored form, or -1.
struct FieldColumns {
  std::vector<int> of_field;
  std::vector<std::string> names;
};
FieldColumns field_columns(const Layout& layout);

class Schema {
 public:
  explicit Schema(const Layout& layout) : Schema(layout, field_columns(layout)) {}

  std::string create_sql() const;  // tables and indexes
  // The columns a record is read from: its stored form, then the key columns that hold texts
  // the compact form leaves out (RecordCodec's columns). Every query that reads records
  // selects "id, " and these.
  const std::string& record_columns() const { return record_columns_; }
  int record_column_count() const { return record_column_count_; }
  const RecordCodec& codec() const { return codec_; }
  const std::string& insert_sql() const { return insert_; }
  const std::string& update_sql() const { return update_; }
  // id, rec and the key's columns of the records in order (record_order or a key), after bound.
  const std::string& sequence_sql(int order, Bound bound, bool backwards);
  const std::string& get_sql(int key);  // the first record whose key equals the bound values
  std::string highest_sql(int key) const;  // highest value of an auto-numbered key, if any
  std::string reindex_sql() const;
  // One query, so one snapshot: the records in the table, then for each key the entries of its
  // index, and for an OPT key the records its condition takes from the table.
  const std::string& count_sql();

  // The values the key columns take for a record: texts clipped, numbers as integers.
  std::vector<Value> key_values(const char* record, int key) const;
  bool all_blank(const std::vector<Value>& values) const;
  std::int64_t number_at(const char* record, int field) const;
  void set_number(char* record, int field, std::int64_t value) const;
  // The SQL giving a field's value: its key column when it is a key component, else rt_field.
  std::string field_sql(int field) const;
  std::string opt_condition(int key) const;  // "1" for a key that is not OPT
  std::string order_columns(int order, bool with_id, bool backwards) const;
  const Layout& layout() const { return *layout_; }

 private:
  Schema(const Layout& layout, const FieldColumns& columns);

  const Layout* layout_;
  std::string record_columns_;
  int record_column_count_ = 1;
  RecordCodec codec_;
  std::string count_;
  std::string insert_;
  std::string update_;
  std::map<int, std::string> queries_;
};

}  // namespace rt::records
