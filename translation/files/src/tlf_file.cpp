#include "lx/tlf_file.h"

#include "rt/text.h"

namespace lx {

namespace {

// The ten entry type names as one text of 8-character slots; only a whole slot matches.
constexpr std::string_view type_slots = "STRING  TEXT    MESSAGE TOOLTIP MENU    MENUITEMWINTITLEHELPITEMLBOXFMT PICTURE ";

bool is_entry_type_name(std::string_view type) {
  const std::string slot = rt::UPPER(rt::LEFT(type, 8));
  for (std::size_t at = 0; at < type_slots.size(); at += 8)
    if (type_slots.substr(at, 8) == slot) return true;
  return false;
}

}  // namespace

std::optional<TranslationEntry> tlf_entry(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  TranslationEntry entry;
  entry.entry_type = line.substr(0, equals);
  if (!is_entry_type_name(entry.entry_type.padded())) return std::nullopt;
  const std::string_view text = rt::clip_view(line.substr(equals + 1));
  entry.lookup = text.substr(0, text.find(';'));
  return entry;
}

}  // namespace lx
