// What the language-file browse shows of the list: LangFileQueue is the view (all entries, one
// entry type, or the entries holding a filter text, in the order of the current sort), rebuilt
// from the browse's full copy SavedLangFileQueue, into which every change of an entry is
// mirrored.
#pragma once

#include <cstdint>
#include <string_view>

#include "lxta/lang_file.h"

namespace lxta {

// The full copy made from LangFileQueue, sorted by lookup text and entry type.
void keep_full_copy();

// LangFileQueue becomes the entries of the full copy shown, in the copy's order: with a filter
// text (whatever the item), those whose record holds the text in any letter case (the record:
// lookup text, icon number, hot key, replacement, hot key and entry type end to end, 524
// characters); otherwise all of them for item 0, else those whose icon number is `item`.
void rebuild_view(int item, std::string_view filter);

// The two orders of the browse's tabs, either way; entries of one text by entry type.
enum class ViewOrder { Lookup, Replacement };
void sort_view(ViewOrder order, bool descending = false);

// The translation in the LangFileQueue buffer (replacement and its hot key) stored into the
// entry at `position`, whose other fields stay as they are, and mirrored into the full copy's
// entry of the same lookup text and entry type (when it has one). The buffer then holds the
// entry as stored. False when there is no entry at that position.
bool store_translation(std::size_t position);
// The full copy's entry with the buffer's lookup text and entry type is removed.
void remove_from_full_copy();

}  // namespace lxta
