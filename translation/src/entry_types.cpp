/*
 * Looks up rows of the entry-type table by number or by name and maps between them. Each search is
 * linear and returns the first matching row, or null. When nothing matches, an unknown name gives
 * String, an unknown number gives the first row's name, and the hot key is 0.
 */
#include "lx/entry_types.h"

#include <algorithm>

#include "rt/text.h"

namespace lx {

const EntryTypeRow* find_entry_type(std::span<const EntryTypeRow> rows, std::uint8_t type) {
  auto it = std::find_if(rows.begin(), rows.end(), [type](const auto& r) { return r.TYPE == type; });
  return it == rows.end() ? nullptr : &*it;
}

const EntryTypeRow* find_entry_type(std::span<const EntryTypeRow> rows, std::string_view name) {
  // The name is clipped before comparing, so a padded field still matches a row's name.
  const std::string_view wanted = rt::clip_view(name);
  auto it = std::find_if(rows.begin(), rows.end(),
                         [wanted](const auto& r) { return r.ENTRYTYPE == wanted; });
  return it == rows.end() ? nullptr : &*it;
}

std::uint8_t entry_type_number(std::string_view name) {
  const EntryTypeRow* row = find_entry_type(entry_type_table, name);
  return row ? row->TYPE : ENTRYTYPE::String;
}

std::string_view entry_type_name(std::uint8_t type) {
  const EntryTypeRow* row = find_entry_type(entry_type_table, type);
  return row ? row->ENTRYTYPE : entry_type_table[0].ENTRYTYPE;
}

std::uint8_t entry_type_hot_key(std::uint8_t type) {
  const EntryTypeRow* row = find_entry_type(entry_type_table, type);
  return row ? row->HOTKEY : 0;
}

}  // namespace lx
