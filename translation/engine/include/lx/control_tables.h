// The constant tables of window translation: which properties of which control type carry
// text, the entry type of a control's own text by control type, and the entry type of each
// other property. Control types and properties are the runtime's numbers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lx {

// A row of CONTROLSQ: a control type and its translated properties in ascending order.
struct ControlProperties {
  int CREATETYPE;
  std::vector<int> PROPERTIES;
};

// A row of TEXTTYPEQ: the entry type of the Text of a control type.
struct TextTypeRow {
  int CREATETYPE;
  std::uint8_t TYPE;
};

// A row of PROPTYPEQ: the entry type of a property.
struct PropertyTypeRow {
  int PROPERTY;
  std::uint8_t TYPE;
};

// The 15 rows of the Text entry types and the 4 rows of the property entry types.
std::span<const TextTypeRow> text_type_table();
std::span<const PropertyTypeRow> property_type_table();

// CONTROLSQ built from the pairs: one row per control type in order of first appearance.
std::vector<ControlProperties> build_control_properties();

}  // namespace lx
