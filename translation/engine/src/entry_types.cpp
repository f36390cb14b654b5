/*
 * Looks up entry-type rows by number or by clipped name, and finds the icon each window shows for
 * a type. The icon lookups share find_icon and differ only in the column read (type name or form
 * name), the comparison (exact or any case) and what a miss gives (icon number 0 or the unknown
 * type's icon).
 */
#include "lx/entry_types.h"

#include <algorithm>

#include "rt/letter_case.h"
#include "rt/text.h"

namespace lx {

const EntryTypeRow* find_entry_type(std::span<const EntryTypeRow> rows, std::uint8_t type) {
  // The first row with the number wins.
  auto it = std::find_if(rows.begin(), rows.end(), [type](const auto& r) { return r.TYPE == type; });
  return it == rows.end() ? nullptr : &*it;
}

const EntryTypeRow* find_entry_type(std::span<const EntryTypeRow> rows, std::string_view name) {
  // Clipping lets a blank-padded field such as "Text    " match "Text"; letter case still counts.
  const std::string_view wanted = rt::clip_view(name);
  auto it = std::find_if(rows.begin(), rows.end(),
                         [wanted](const auto& r) { return r.ENTRYTYPE == wanted; });
  return it == rows.end() ? nullptr : &*it;
}

std::string_view entry_type_name(std::uint8_t type) {
  const EntryTypeRow* row = find_entry_type(entry_type_table, type);
  // A number without a row, such as 0 or 11, is written as row 0's name, "String".
  return row ? row->ENTRYTYPE : entry_type_table[0].ENTRYTYPE;
}

namespace {

// The row of `icons` whose name (`name_of`) `same` takes for `type`, clipped; null for none.
template <class Same>
const EntryTypeIcon* find_icon(std::span<const EntryTypeIcon> icons, std::string_view EntryTypeIcon::*name_of,
                               std::string_view type, Same same) {
  const std::string_view wanted = rt::clip_view(type);
  const auto it = std::find_if(icons.begin(), icons.end(), [&](const EntryTypeIcon& row) {
    // Rows with an empty name are skipped, so the unknown type's row (icon 10) is never matched,
    // not even by a blank type.
    return !(row.*name_of).empty() && same(wanted, row.*name_of);
  });
  return it == icons.end() ? nullptr : &*it;
}

bool exactly(std::string_view a, std::string_view b) { return a == b; }

// Icon numbers count from 1: "Menu", the second row, gives 2; no row gives 0.
int icon_number(const EntryTypeIcon* row) { return row ? static_cast<int>(row - entry_type_icons.data()) + 1 : 0; }

const char* icon_file(const EntryTypeIcon* row) { return row ? row->icon : unknown_type_icon; }

}  // namespace

int icon_number_of_type(std::string_view type) {
  return icon_number(find_icon(entry_type_icons, &EntryTypeIcon::ENTRYTYPE, type, exactly));
}

int icon_number_of_type_in_any_case(std::string_view type) {
  return icon_number(find_icon(entry_type_icons, &EntryTypeIcon::ENTRYTYPE, type, rt::equal_ignoring_ascii_case));
}

const char* change_form_icon(std::string_view type) {
  // Reads form_name, so "Str" finds the String icon and "String" finds the Picture row, whose form
  // name is "String".
  return icon_file(find_icon(entry_type_icons, &EntryTypeIcon::form_name, type, rt::equal_ignoring_ascii_case));
}

const char* auto_edit_icon(std::string_view type) {
  // The Picture icon's row is the table's last.
  const std::span<const EntryTypeIcon> without_picture(entry_type_icons.data(), entry_type_icons.size() - 1);
  // With the Picture row cut off, "String" matches no form name and gets the unknown type's icon.
  return icon_file(find_icon(without_picture, &EntryTypeIcon::form_name, type, exactly));
}

}  // namespace lx
