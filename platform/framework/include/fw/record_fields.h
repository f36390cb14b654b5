// Fields of a record buffer by name, read through its declared layout.
#pragma once

#include <string>
#include <string_view>

#include <cstdint>
#include <variant>

#include "rt/layout.h"

namespace fw {

// The field's index in the layout; std::invalid_argument when there is none.
int field_index(const rt::Layout& layout, std::string_view name);
// A text field clipped, a number as decimal digits.
std::string field_text(const rt::Layout& layout, const char* record, int field);
// A number as a number, a text clipped.
std::variant<std::int64_t, std::string> field_value(const rt::Layout& layout, const char* record, int field);
bool is_numeric(const rt::Layout& layout, int field);

}  // namespace fw
