#include "lxta/lang_file_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rt/text.h"

namespace lxta {

namespace {

// The entry's record as one text: its fields end to end, as the runtime lays a queue record.
constexpr std::size_t RecordTextSize = 255 + 4 + 1 + 255 + 1 + 8;

// The record text upper-cased into `out`, each text blank-padded to its width. Only the clipped
// part of each text needs upper-casing: blanks are their own upper case.
void upper_record_text(const LangFileEntry& e, char* out) {
  std::size_t at = 0;
  const auto put_text = [&](const auto& field) {
    const std::string_view clipped = field.clipped();
    for (std::size_t i = 0; i < clipped.size(); ++i)
      out[at + i] = static_cast<char>(rt::upper_char(static_cast<unsigned char>(clipped[i])));
    std::memset(out + at + clipped.size(), ' ', field.size - clipped.size());
    at += field.size;
  };
  put_text(e.LOOKUP);
  const std::uint32_t icon = static_cast<std::uint32_t>(e.ICON);
  for (int byte = 0; byte < 4; ++byte) out[at++] = static_cast<char>((icon >> (8 * byte)) & 0xFF);  // little-endian
  put_text(e.LUHOTKEY);
  put_text(e.REPLACEMENT);
  put_text(e.REPHOTKEY);
  put_text(e.ENTRYTYPE);
}

// Which entries the view shows.
class ViewChoice {
 public:
  ViewChoice(int item, std::string_view filter) : item_(item), filter_(rt::UPPER(rt::clip_view(filter))) {}
  bool shows(const LangFileEntry& entry) const {
    if (filter_.empty()) return item_ == 0 || entry.ICON == item_;
    char record[RecordTextSize];
    upper_record_text(entry, record);
    return std::string_view(record, RecordTextSize).find(filter_) != std::string_view::npos;
  }

 private:
  int item_;
  std::string filter_;
};

// Finds the full copy's entry with the buffer's key; false when there is none.
bool find_in_full_copy() {
  SavedLangFileQueue.LOOKUP = LangFileQueue.LOOKUP;
  SavedLangFileQueue.ENTRYTYPE = LangFileQueue.ENTRYTYPE;
  return SavedLangFileQueue.GET(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
}

}  // namespace

void keep_full_copy() {
  SavedLangFileQueue.FREE();
  SavedLangFileQueue.reserve(LangFileQueue.RECORDS());
  for (const LangFileEntry& entry : LangFileQueue.rows()) {
    SavedLangFileQueue.buffer() = entry;
    SavedLangFileQueue.ADD();
  }
  // The list comes sorted so from a read, unless an earlier browse left it in another order.
  const auto before = [](const LangFileEntry& a, const LangFileEntry& b) {
    const auto c = rt::compare_fields(a.LOOKUP, b.LOOKUP);
    return c != 0 ? c < 0 : rt::compare_fields(a.ENTRYTYPE, b.ENTRYTYPE) < 0;
  };
  if (!std::is_sorted(SavedLangFileQueue.rows().begin(), SavedLangFileQueue.rows().end(), before))
    SavedLangFileQueue.SORT(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
}

void rebuild_view(int item, std::string_view filter) {
  const ViewChoice choice(item, filter);
  LangFileQueue.FREE();
  for (const LangFileEntry& entry : SavedLangFileQueue.rows()) {
    if (!choice.shows(entry)) continue;
    LangFileQueue.buffer() = entry;
    LangFileQueue.ADD();
  }
}

void sort_view(ViewOrder order, bool descending) {
  // The texts compared are copied, clipped, into one block first: the sort then reads a few
  // megabytes in place of the rows themselves, and each row moves once at the end.
  struct SortKey {
    std::uint32_t text;  // offset in `texts`; the entry type follows the text
    std::uint16_t text_size;
    std::uint16_t type_size;
    std::uint32_t row;
  };
  const std::vector<LangFileEntry>& rows = LangFileQueue.rows();
  std::string texts;
  std::vector<SortKey> keys;
  keys.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string_view text = order == ViewOrder::Lookup ? rows[i].LOOKUP.clipped() : rows[i].REPLACEMENT.clipped();
    const std::string_view type = rows[i].ENTRYTYPE.clipped();
    keys.push_back({static_cast<std::uint32_t>(texts.size()), static_cast<std::uint16_t>(text.size()),
                    static_cast<std::uint16_t>(type.size()), static_cast<std::uint32_t>(i)});
    texts.append(text).append(type);
  }
  const auto compare = [&texts](const SortKey& a, const SortKey& b) {
    const std::string_view all(texts);
    if (const auto c = all.substr(a.text, a.text_size) <=> all.substr(b.text, b.text_size); c != 0) return c;
    return all.substr(a.text + a.text_size, a.type_size) <=> all.substr(b.text + b.text_size, b.type_size);
  };
  // Entries equal in both keep their order, either way.
  std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
    const auto c = descending ? compare(b, a) : compare(a, b);
    return c != 0 ? c < 0 : a.row < b.row;
  });
  std::vector<std::size_t> sorted;
  sorted.reserve(keys.size());
  for (const SortKey& key : keys) sorted.push_back(key.row);
  LangFileQueue.reorder(std::move(sorted));
}

bool store_translation(std::size_t position) {
  const LangFileEntry edited = LangFileQueue.buffer();
  if (!LangFileQueue.GET(position)) return false;
  LangFileQueue.REPLACEMENT = edited.REPLACEMENT;
  LangFileQueue.REPHOTKEY = edited.REPHOTKEY;
  LangFileQueue.PUT();
  if (find_in_full_copy()) {
    SavedLangFileQueue.REPLACEMENT = LangFileQueue.REPLACEMENT;
    SavedLangFileQueue.REPHOTKEY = LangFileQueue.REPHOTKEY;
    SavedLangFileQueue.PUT();
  }
  return true;
}

void remove_from_full_copy() {
  if (find_in_full_copy()) SavedLangFileQueue.DELETE();
}

}  // namespace lxta
