/*
 * Reads single fields out of a raw record buffer laid out by an rt::Layout. field_index turns a
 * name into a position, field_value reads the bytes at the field's offset as a 64-bit integer or
 * as text, and field_text prints either form as a string.
 */
#include "fw/record_fields.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "rt/text.h"

namespace fw {

namespace {

template <class T>
std::int64_t read_as(const char* at) {
  T value;
  // Copying the bytes instead of casting the pointer lets a field sit at any offset, aligned or
  // not.
  std::memcpy(&value, at, sizeof value);
  return static_cast<std::int64_t>(value);
}

std::int64_t read_number(const rt::FieldDecl& f, const char* at) {
  switch (f.type) {
    case rt::FieldType::Byte: return read_as<std::uint8_t>(at);
    case rt::FieldType::Short: return read_as<std::int16_t>(at);
    case rt::FieldType::UShort: return read_as<std::uint16_t>(at);
    case rt::FieldType::ULong: return read_as<std::uint32_t>(at);
    // Every numeric type not listed above is read as a signed 32-bit value.
    default: return read_as<std::int32_t>(at);
  }
}

}  // namespace

int field_index(const rt::Layout& layout, std::string_view name) {
  const int index = layout.field_index(name);
  if (index < 0) throw std::invalid_argument("no field " + std::string(name) + " in " + layout.prefix);
  return index;
}

bool is_numeric(const rt::Layout& layout, int field) {
  const rt::FieldType type = layout.fields.at(field).type;
  return type != rt::FieldType::Text && type != rt::FieldType::CText && type != rt::FieldType::Group;
}

std::variant<std::int64_t, std::string> field_value(const rt::Layout& layout, const char* record, int field) {
  const rt::FieldDecl& f = layout.fields.at(field);
  const char* at = record + f.offset;
  if (is_numeric(layout, field)) return read_number(f, at);
  std::string_view bytes(at, f.size());
  // CText ends at the first zero byte; when there is none, find gives npos and the whole field is
  // kept.
  if (f.type == rt::FieldType::CText) bytes = bytes.substr(0, bytes.find('\0'));
  return std::string(rt::clip_view(bytes));
}

std::string field_text(const rt::Layout& layout, const char* record, int field) {
  const auto value = field_value(layout, record, field);
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

}  // namespace fw
