/*
 * Keeps three constant tables: which properties of each runtime control type carry text, the entry
 * type of a control's own Text, and the entry type of each property. build_control_properties
 * folds the flat pairs into CONTROLSQ. It walks the pairs in order. A control type seen for the
 * first time appends a row. A known type gets its property inserted in sorted position, and a
 * repeated pair is dropped.
 */
#include "lx/control_tables.h"

#include <algorithm>
#include <array>

#include "lx/entry_types.h"
#include "rt/ui_equates.h"

namespace lx {

namespace {

using rt::PROP::Format;
using rt::PROP::Msg;
using rt::PROP::Text;
using rt::PROP::Tip;

// Pairs are grouped by control type but not sorted within a type (34 lists Format before Text), so
// the sorted order of PROPERTIES comes from build_control_properties, not from this list.
constexpr std::array<std::pair<int, int>, 45> pairs{{
    {9, Text},   {9, Msg},     {9, Tip},   {12, Text}, {12, Msg},    {12, Tip},
    {34, Format}, {34, Text},  {15, Text}, {15, Format}, {15, Msg},  {15, Tip},
    {8, Msg},    {8, Text},    {8, Tip},   {13, Text}, {13, Msg},    {13, Tip},
    {14, Msg},   {14, Tip},    {14, Format}, {11, Text}, {11, Msg},  {11, Tip},
    {10, Text},  {21, Text},   {21, Msg},  {21, Tip},  {16, Text},   {16, Msg},
    {16, Tip},   {2, Text},    {1, Text},  {38, Text}, {38, Msg},    {38, Tip},
    {17, Msg},   {17, Tip},    {19, Text}, {19, Msg},  {19, Tip},    {20, Text},
    {20, Msg},   {20, Tip},    {4, Tip},
}};

constexpr std::array<TextTypeRow, 15> text_types{{
    {9, ENTRYTYPE::Text},      {21, ENTRYTYPE::Text},     {13, ENTRYTYPE::Text},
    {38, ENTRYTYPE::Text},     {11, ENTRYTYPE::Text},     {10, ENTRYTYPE::Text},
    {19, ENTRYTYPE::Menu},     {20, ENTRYTYPE::MenuItem}, {24, ENTRYTYPE::WinTitle},
    {25, ENTRYTYPE::WinTitle}, {26, ENTRYTYPE::WinTitle}, {15, ENTRYTYPE::Picture},
    {1, ENTRYTYPE::Picture},   {16, ENTRYTYPE::Picture},  {8, ENTRYTYPE::Picture},
}};

constexpr std::array<PropertyTypeRow, 4> property_types{{
    {Text, ENTRYTYPE::String},
    {Msg, ENTRYTYPE::Message},
    {Tip, ENTRYTYPE::ToolTip},
    {rt::PROP::Hlp, ENTRYTYPE::HelpItem},
}};

}  // namespace

std::span<const TextTypeRow> text_type_table() { return text_types; }
std::span<const PropertyTypeRow> property_type_table() { return property_types; }

std::vector<ControlProperties> build_control_properties() {
  std::vector<ControlProperties> rows;
  for (const auto& [type, property] : pairs) {
    // Linear search over the rows built so far; row order follows first appearance, so 9 becomes
    // row 0, 12 row 1 and 34 row 2.
    auto row = std::find_if(rows.begin(), rows.end(), [type = type](const ControlProperties& r) {
      return r.CREATETYPE == type;
    });
    if (row == rows.end()) {
      // A one-element list is already ascending, so the row's invariant holds from the start.
      rows.push_back({type, {property}});
      continue;
    }
    // lower_bound keeps PROPERTIES ascending: for type 34, the row starts as [Format] and Text is
    // placed before or after Format by its number.
    auto at = std::lower_bound(row->PROPERTIES.begin(), row->PROPERTIES.end(), property);
    // Inserting only when the value is absent keeps each property once per control type.
    if (at == row->PROPERTIES.end() || *at != property) row->PROPERTIES.insert(at, property);
  }
  return rows;
}

}  // namespace lx
