// The ten entry types of a translation entry: stored by name in a translation file, used by
// number in memory, each with a flag saying whether its texts carry an '&' hot key.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace lx {

namespace ENTRYTYPE {
inline constexpr std::uint8_t String = 1;
inline constexpr std::uint8_t Text = 2;
inline constexpr std::uint8_t Message = 3;
inline constexpr std::uint8_t ToolTip = 4;
inline constexpr std::uint8_t Menu = 5;
inline constexpr std::uint8_t MenuItem = 6;
inline constexpr std::uint8_t WinTitle = 7;
inline constexpr std::uint8_t HelpItem = 8;
inline constexpr std::uint8_t LBoxFmt = 9;
inline constexpr std::uint8_t Picture = 10;
}  // namespace ENTRYTYPE

// One row of the entry-type table (a row of TYPEQ).
struct EntryTypeRow {
  std::string_view ENTRYTYPE;  // name, at most 8 characters
  std::uint8_t TYPE;
  std::uint8_t HOTKEY;  // 1: texts of this type carry a hot key
};

inline constexpr std::array<EntryTypeRow, 10> entry_type_table{{
    {"String", ENTRYTYPE::String, 0},
    {"Text", ENTRYTYPE::Text, 1},
    {"Message", ENTRYTYPE::Message, 0},
    {"ToolTip", ENTRYTYPE::ToolTip, 0},
    {"Menu", ENTRYTYPE::Menu, 1},
    {"MenuItem", ENTRYTYPE::MenuItem, 1},
    {"WinTitle", ENTRYTYPE::WinTitle, 0},
    {"HelpItem", ENTRYTYPE::HelpItem, 0},
    {"LBoxFmt", ENTRYTYPE::LBoxFmt, 0},
    {"Picture", ENTRYTYPE::Picture, 0},
}};

// The icons of a language file's list by icon number (from 1): the entry type each stands for
// (none for 10, the unknown type), and the name the assistant's entry forms show it for.
struct EntryTypeIcon {
  std::string_view ENTRYTYPE;
  const char* icon;
  std::string_view form_name;
};

inline constexpr std::array<EntryTypeIcon, 11> entry_type_icons{{
    {"String", "~STR.ICO", "Str"},
    {"Menu", "~MENU.ICO", "Menu"},
    {"MenuItem", "~MENUITEM.ICO", "MenuItem"},
    {"Message", "~MESSAGE.ICO", "Message"},
    {"Text", "~TEXT.ICO", "Text"},
    {"ToolTip", "~TIP.ICO", "Tip"},
    {"WinTitle", "~WINTITLE.ICO", "WinTitle"},
    {"LBoxFmt", "~LBOXFMT.ICO", "LBoxFmt"},
    {"HelpItem", "~HELPITEM.ICO", "HelpItem"},
    {"", "~QUEST.ICO", ""},
    {"Picture", "~PIC.ICO", "String"},
}};
inline constexpr const char* unknown_type_icon = "~QUEST.ICO";

// The entry type's icon, as each window of the suite finds it (the windows differ on purpose):
// - the source manager's language-file browse: the icon number of the type named exactly (without
//   trailing blanks); 0, no icon, for any other name;
int icon_number_of_type(std::string_view type);
// - the assistant's list: the same in any letter case; 0 for any other name, which the reader
//   takes as String;
int icon_number_of_type_in_any_case(std::string_view type);
// - the assistant's ChangeLangEntry: the icon of the form name in any letter case, where
//   "String" shows the Picture icon; the unknown type's icon for any other name;
const char* change_form_icon(std::string_view type);
// - the assistant's AutoEdit: the icon of the form name as it is written, the Picture icon's row
//   left out; the unknown type's icon for any other name.
const char* auto_edit_icon(std::string_view type);

// The row of a number or of a name (compared exactly without trailing blanks) among rows; null
// when there is none.
const EntryTypeRow* find_entry_type(std::span<const EntryTypeRow> rows, std::uint8_t type);
const EntryTypeRow* find_entry_type(std::span<const EntryTypeRow> rows, std::string_view name);

// Name of a number; a number outside the table is written as String.
std::string_view entry_type_name(std::uint8_t type);

}  // namespace lx
