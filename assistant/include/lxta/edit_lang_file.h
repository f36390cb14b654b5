// The language-file browse "Browse Language File": the loaded list with entry-type icons, one
// entry type or a filter text at a time, sorted by lookup text or replacement (tabs, or a click
// on a column header through the browse-list kit), replacements edited in place, the entry
// forms, the dictionary look-up, deleting entries and writing the file back (Apply).
#pragma once

namespace lxta {

// Runs on a thread of its own (the frame starts it). Ends at once when no language file is
// loaded or another browse of it runs.
void EditLangFile();

namespace edit_lang_file {
enum Field : int {
  ITEMTOSHOW = 1, RADIO_ALL, RADIO_STRINGS, RADIO_MENUS, RADIO_MENUITEMS, RADIO_MESSAGES, RADIO_PROMPTS,
  RADIO_TIPS, RADIO_WINTITLES, RADIO_LISTHEADERS, RADIO_HELPITEMS, RADIO_PICTURES,
  FILTERBTN, RECORDSPROMPT, RECORDSINQUEUE, SORTORDER, LOOKUPTAB, REPLACEMENTTAB, LIST, EDITINPLACESTRING,
  DICTIONARYBUTTON, AUTODICTBUTTON, AUTOEDITBUTTON, APPLYBUTTON, CHANGEBUTTON, DELETEBUTTON, CANCELBUTTON,
  HELPBUTTON
};
// The list's columns: lookup text (with the entry type's icon), its hot key, replacement, its hot key.
enum Column : int { LookupColumn = 1, LookupHotKeyColumn, ReplacementColumn, ReplacementHotKeyColumn };
}  // namespace edit_lang_file

}  // namespace lxta
