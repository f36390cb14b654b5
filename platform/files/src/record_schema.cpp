/*
 * Maps a record layout onto the SQLite table "records": the whole record is kept as a blob in rec,
 * each key component gets its own column, and plain text key fields get columns that the codec is
 * told about. Schema builds the table and index SQL and the insert and update texts, and builds
 * the SELECT texts for sequences and key lookups once, caching them in queries_ under an integer
 * code. field_view and field_value read typed values out of a raw record at a field's offset. The
 * rt_field SQL function gives queries the same reading for fields that have no column, and
 * set_number writes numbers back, narrowed to the field's type.
 */
#include "record_schema.h"

#include <sqlite3.h>

#include <cstring>

#include "rt/text.h"

namespace rt::records {

namespace {

// Text and CText components become TEXT columns compared with '' in OPT conditions; every other
// type is INTEGER and compared with 0.
bool is_text(FieldType type) { return type == FieldType::Text || type == FieldType::CText; }

template <class T>
T load(const char* at) {
  // memcpy reads bytes that may not be aligned without breaking aliasing rules; the value is taken
  // in host byte order.
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <class T>
void store(char* at, std::int64_t value) {
  // The cast narrows to T: storing 300 in a Byte field keeps 300 mod 256 = 44.
  const T narrowed = static_cast<T>(value);
  std::memcpy(at, &narrowed, sizeof narrowed);
}

// The column of a key's component in the table "records".
std::string column(int key, std::size_t component) {
  // Key 2, component 0 gives "k2_0".
  return "k" + std::to_string(key) + "_" + std::to_string(component);
}

std::string placeholders(std::size_t count) {
  std::string out;
  // A count of 3 gives "?, ?, ?"; a count of 0 gives an empty string.
  for (std::size_t i = 0; i < count; ++i) out += i ? ", ?" : "?";
  return out;
}

// Bytes a field of this type reads: a number its full size, a text at least nothing.
std::size_t bytes_needed(FieldType type) {
  switch (type) {
    case FieldType::Byte: return 1;
    case FieldType::Short:
    case FieldType::UShort: return 2;
    case FieldType::Text:
    case FieldType::CText:
    case FieldType::Group: return 0;
    // ULong and any other type not listed read 4 bytes, as field_view's 32-bit loads do.
    default: return 4;
  }
}

// The record a stored record's blob holds: itself, or rebuilt by the codec (null when damaged).
std::string_view stored_record(const RecordCodec* codec, std::string_view blob) {
  // Without a codec the blob is the record itself.
  if (!codec) return blob;
  static std::string record;
  static std::vector<std::string_view> blank_columns;
  // The buffers are static, so the view returned points into storage that the next call
  // overwrites.
  record.resize(codec->record_size());
  blank_columns.resize(codec->column_count());
  // The codec gets empty views for the column texts, so only what the blob holds is rebuilt; a
  // failed decode gives an empty view whose data is null, which field_function checks.
  if (!codec->decode(blob, blank_columns, record.data())) return {};
  return record;
}

// rt_field(rec, offset, width, type); NULL for a field that does not lie inside the record.
void field_function(sqlite3_context* context, int, sqlite3_value** args) {
  const auto* blob = static_cast<const char*>(sqlite3_value_blob(args[0]));
  const std::string_view stored = stored_record(
      static_cast<const RecordCodec*>(sqlite3_user_data(context)),
      {blob, static_cast<std::size_t>(sqlite3_value_bytes(args[0]))});
  const char* record = stored.data();
  const auto size = static_cast<std::int64_t>(stored.size());
  const std::int64_t offset = sqlite3_value_int64(args[1]);
  const std::int64_t width = sqlite3_value_int64(args[2]);
  const std::int64_t type = sqlite3_value_int64(args[3]);
  // Offsets and widths come from the SQL, so each is checked; width > size - offset cannot
  // overflow. For a 10-byte record, offset 8 and width 4 give 4 > 2 and NULL.
  if (!record || offset < 0 || width < 0 || offset > size || width > size - offset ||
      type < static_cast<int>(FieldType::Text) || type > static_cast<int>(FieldType::Group)) {
    return sqlite3_result_null(context);
  }
  FieldDecl field;
  field.offset = static_cast<std::size_t>(offset);
  field.width = static_cast<std::size_t>(width);
  field.type = static_cast<FieldType>(type);
  // A number field narrower than its type, such as a Short 1 byte wide, would read past the field,
  // so it also gives NULL.
  if (field.width < bytes_needed(field.type)) return sqlite3_result_null(context);
  const Value value = field_value(record, field);
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return sqlite3_result_int64(context, *number);
  }
  const std::string& text = std::get<std::string>(value);
  // SQLITE_TRANSIENT makes SQLite copy the text, since `text` is destroyed on return.
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

ValueView field_view(const char* record, const FieldDecl& field) {
  const char* at = record + field.offset;
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Group: return clip_view({at, field.size()});
    case FieldType::CText: {
      const std::string_view bytes(at, field.width);
      // A CText ends at its first NUL, or runs its whole width when it has none: the bytes "AB\0C"
      // give "AB".
      return clip_view(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
    }
    // Byte, UShort and ULong are read unsigned, so a ULong with all bits set gives 4294967295, not
    // -1.
    case FieldType::Byte: return std::int64_t{load<std::uint8_t>(at)};
    case FieldType::Short: return std::int64_t{load<std::int16_t>(at)};
    case FieldType::UShort: return std::int64_t{load<std::uint16_t>(at)};
    case FieldType::ULong: return std::int64_t{load<std::uint32_t>(at)};
    default: return std::int64_t{load<std::int32_t>(at)};
  }
}

Value field_value(const char* record, const FieldDecl& field) {
  const ValueView value = field_view(record, field);
  // The text of the view is copied into an owned string.
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  return std::string(std::get<std::string_view>(value));
}

// The codec becomes the function's user data, which stored_record reads; a null codec means blobs
// are taken as records.
void register_field_function(sqlite3* connection, const RecordCodec* codec) {
  // Direct only: a view or trigger stored in the file cannot call it.
  sqlite3_create_function(connection, "rt_field", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                          const_cast<RecordCodec*>(codec), field_function, nullptr, nullptr);
}

// Gives, for example, "rt_field(rec, 12, 4, 3)", with the type as its enum number.
std::string field_function_sql(const FieldDecl& field) {
  return "rt_field(rec, " + std::to_string(field.offset) + ", " + std::to_string(field.size()) +
         ", " + std::to_string(static_cast<int>(field.type)) + ")";
}

// Each Text key field with a count of 1 and no group gets the column of the first component that
// names it; of_field maps a field to its place in names, -1 for none. A field that is component 1
// of key 0 and component 0 of key 2 gets "k0_1" only.
FieldColumns field_columns(const Layout& layout) {
  FieldColumns columns;
  columns.of_field.assign(layout.fields.size(), -1);
  for (std::size_t k = 0; k < layout.keys.size(); ++k) {
    for (std::size_t c = 0; c < layout.keys[k].components.size(); ++c) {
      const int f = layout.keys[k].components[c];
      const FieldDecl& field = layout.fields[f];
      if (field.type != FieldType::Text || field.count != 1 || field.group >= 0 || columns.of_field[f] >= 0) continue;
      columns.of_field[f] = static_cast<int>(columns.names.size());
      columns.names.push_back(column(static_cast<int>(k), c));
    }
  }
  return columns;
}

// record_columns_ is "rec" and then the chosen columns, in that order, which read_sequence's
// column numbering follows.
Schema::Schema(const Layout& layout, const FieldColumns& field_columns)
    : layout_(&layout), record_columns_("rec"),
      record_column_count_(1 + static_cast<int>(field_columns.names.size())),
      codec_(layout, field_columns.of_field) {
  for (const std::string& name : field_columns.names) record_columns_ += ", " + name;
  std::string columns = "rec";
  std::string sets = "rec = ?";
  // count starts at 1 for rec; each key component adds a column and a placeholder. The insert
  // binds rec and then the components in key order, and the update binds the same values and then
  // id.
  std::size_t count = 1;
  for (std::size_t k = 0; k < layout.keys.size(); ++k) {
    for (std::size_t c = 0; c < layout.keys[k].components.size(); ++c) {
      columns += ", " + column(static_cast<int>(k), c);
      sets += ", " + column(static_cast<int>(k), c) + " = ?";
      ++count;
    }
  }
  insert_ = "INSERT INTO records(" + columns + ") VALUES(" + placeholders(count) + ")";
  update_ = "UPDATE records SET " + sets + " WHERE id = ?";
}

std::string Schema::create_sql() const {
  std::string sql =
      "CREATE TABLE lorvane_meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);\n"
      "CREATE TABLE records(id INTEGER PRIMARY KEY, rec BLOB NOT NULL";
  for (std::size_t k = 0; k < layout_->keys.size(); ++k) {
    const KeyDecl& key = layout_->keys[k];
    for (std::size_t c = 0; c < key.components.size(); ++c) {
      const bool text = is_text(layout_->fields[key.components[c]].type);
      // A NOCASE text column uses the collation ANSI_NOCASE, which the connection has to provide.
      sql += ", " + column(static_cast<int>(k), c) + (text ? " TEXT" : " INTEGER") +
             (text && key.options.nocase ? " COLLATE ANSI_NOCASE" : "");
    }
  }
  sql += ");\n";
  for (std::size_t k = 0; k < layout_->keys.size(); ++k) {
    const KeyDecl& key = layout_->keys[k];
    sql += std::string("CREATE ") + (key.options.unique ? "UNIQUE " : "") + "INDEX key" +
           std::to_string(k) + " ON records(";
    for (std::size_t c = 0; c < key.components.size(); ++c) {
      sql += (c ? ", " : "") + column(static_cast<int>(k), c);
    }
    sql += ")";
    // An OPT key's index is partial: it holds only rows whose components are not all blank.
    if (key.options.opt) sql += " WHERE " + opt_condition(static_cast<int>(k));
    sql += ";\n";
  }
  return sql;
}

std::string Schema::opt_condition(int key) const {
  const KeyDecl& decl = layout_->keys[key];
  // "1" lets callers put the condition into any WHERE clause.
  if (!decl.options.opt) return "1";
  std::string sql = "(";
  for (std::size_t c = 0; c < decl.components.size(); ++c) {
    const bool text = is_text(layout_->fields[decl.components[c]].type);
    // A text then a number component give "(k1_0 <> '' OR k1_1 <> 0)": a row is left out only when
    // every component is blank.
    sql += (c ? " OR " : "") + column(key, c) + (text ? " <> ''" : " <> 0");
  }
  return sql + ")";
}

std::string Schema::order_columns(int order, bool with_id, bool backwards) const {
  std::string sql;
  const char* direction = backwards ? " DESC" : "";
  if (order != record_order) {
    for (std::size_t c = 0; c < layout_->keys[order].components.size(); ++c) {
      sql += (c ? ", " : "") + column(order, c) + direction;
    }
  }
  // id always comes last as a tie-break, so equal keys still have one order; the record order
  // sorts by id alone.
  if (with_id) sql += (sql.empty() ? "id" : ", id") + std::string(direction);
  return sql;
}

const std::string& Schema::sequence_sql(int order, Bound bound, bool backwards) {
  // Each order, bound and direction gets its own code: order 0, a bound numbered 1, backwards
  // gives ((0 + 1) * 4 + 1) * 2 + 1 = 11.
  const int code = ((order + 1) * 4 + static_cast<int>(bound)) * 2 + (backwards ? 1 : 0);
  std::string& sql = queries_[code];
  // An empty string marks a text not yet built.
  if (!sql.empty()) return sql;
  sql = "SELECT id, " + record_columns_;
  if (order != record_order) {
    for (std::size_t c = 0; c < layout_->keys[order].components.size(); ++c) sql += ", " + column(order, c);
  }
  sql += " FROM records WHERE ";
  sql += order == record_order ? "1" : opt_condition(order);
  if (bound != Bound::None) {
    const bool with_id = bound != Bound::AtValue;
    std::string left = order_columns(order, with_id, false);
    const std::size_t count =
        (order == record_order ? 0 : layout_->keys[order].components.size()) + (with_id ? 1 : 0);
    // The row comparison goes strictly past the record served last (AfterRecord), or starts at the
    // values inclusively; AtValue leaves id out. Backwards turns > into < and >= into <=.
    const char* op = bound == Bound::AfterRecord ? (backwards ? "<" : ">") : (backwards ? "<=" : ">=");
    sql += " AND (" + left + ") " + op + " (" + placeholders(count) + ")";
  }
  sql += " ORDER BY " + order_columns(order, true, backwards);
  return sql;
}

const std::string& Schema::get_sql(int key) {
  // Key lookups share queries_ with the sequence texts, under the codes -1 - key.
  std::string& sql = queries_[-1 - key];
  if (!sql.empty()) return sql;
  sql = "SELECT id, " + record_columns_ + " FROM records WHERE " + opt_condition(key);
  for (std::size_t c = 0; c < layout_->keys[key].components.size(); ++c) {
    sql += " AND " + column(key, c) + " = ?";
  }
  // A key that is not unique gives the match with the lowest record number.
  sql += layout_->keys[key].options.unique ? " LIMIT 1" : " ORDER BY id LIMIT 1";
  return sql;
}

// Read from the key's index, which for an OPT key holds only the records that meet its condition.
std::string Schema::highest_sql(int key) const {
  // Only the first component is read and ordered.
  return "SELECT " + column(key, 0) + " FROM records WHERE " + opt_condition(key) + " ORDER BY " +
         column(key, 0) + " DESC LIMIT 1";
}

std::string Schema::reindex_sql() const {
  std::string sql;
  for (std::size_t k = 0; k < layout_->keys.size(); ++k) sql += "REINDEX key" + std::to_string(k) + ";";
  return sql;
}

const std::string& Schema::count_sql() {
  if (!count_.empty()) return count_;
  // The table is counted with no index and each key's index is forced with INDEXED BY; an OPT
  // key's partial index is also set against a table scan under the same condition, so
  // checked_count can compare all of these.
  count_ = "SELECT (SELECT count(*) FROM records NOT INDEXED)";
  for (std::size_t k = 0; k < layout_->keys.size(); ++k) {
    const std::string condition = opt_condition(static_cast<int>(k));
    count_ += ", (SELECT count(*) FROM records INDEXED BY key" + std::to_string(k) + " WHERE " + condition + ")";
    if (layout_->keys[k].options.opt) count_ += ", (SELECT count(*) FROM records NOT INDEXED WHERE " + condition + ")";
  }
  return count_;
}

std::int64_t Schema::number_at(const char* record, int field) const {
  // std::get throws when the field holds a text.
  return std::get<std::int64_t>(field_value(record, layout_->fields[field]));
}

void Schema::set_number(char* record, int field, std::int64_t value) const {
  const FieldDecl& decl = layout_->fields[field];
  char* at = record + decl.offset;
  switch (decl.type) {
    case FieldType::Byte: return store<std::uint8_t>(at, value);
    case FieldType::Short: return store<std::int16_t>(at, value);
    case FieldType::UShort: return store<std::uint16_t>(at, value);
    case FieldType::ULong: return store<std::uint32_t>(at, value);
    // Any other type is written as 4 signed bytes.
    default: return store<std::int32_t>(at, value);
  }
}

std::vector<Value> Schema::key_values(const char* record, int key) const {
  std::vector<Value> values;
  // One value for each component, in the key's order, matching the columns that bind_values fills.
  for (int field : layout_->keys[key].components) {
    values.push_back(field_value(record, layout_->fields[field]));
  }
  return values;
}

std::string Schema::field_sql(int field) const {
  for (std::size_t k = 0; k < layout_->keys.size(); ++k) {
    const std::vector<int>& components = layout_->keys[k].components;
    for (std::size_t c = 0; c < components.size(); ++c) {
      // The column of the first key component that holds the field; a field in no key is read
      // through rt_field.
      if (components[c] == field) return column(static_cast<int>(k), c);
    }
  }
  return field_function_sql(layout_->fields[field]);
}

bool Schema::all_blank(const std::vector<Value>& values) const {
  for (const Value& v : values) {
    // Blank means 0 for a number and empty for a text, so an empty list counts as all blank.
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      if (*n != 0) return false;
    } else if (!std::get<std::string>(v).empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace rt::records
