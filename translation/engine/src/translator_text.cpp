// Translation of texts: by entry type with hot keys, pictures handed to the picture object,
// texts with parameters, marked pictures and list headers, and file-dialog filter lists.
#include <algorithm>

#include "lx/hot_keys.h"
#include "lx/locale_record.h"
#include "lx/translator.h"
#include "picture_text.h"

namespace lx {

namespace {

constexpr std::size_t text_width = 255;
constexpr std::size_t marked_width = 2000;
constexpr std::size_t list_width = 1024;

std::string upper_first_two(std::string_view text) { return rt::UPPER(text.substr(0, 2)); }

bool holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

}  // namespace

bool is_one_picture(std::string_view text, std::string_view markers) {
  return !text.empty() && text.front() == '@' && text.find_first_of(markers, 1) == std::string_view::npos;
}

std::string LXTYPPICCT::TRANSLATETYPE(std::string_view text, std::uint8_t type) {
  std::string picture;
  return std::string(translation_view(text, type, picture));
}

std::string_view LXTYPPICCT::translation_view(std::string_view text, std::uint8_t type,
                                              std::string& picture) {
  if (OFFFLAG || rt::clip_view(text).empty()) return rt::clip_view(text);
  rt::CriticalSection::Guard guard(CRITSECT);
  const EntryTypeRow* row = find_entry_type(TYPEQ, type);
  const bool hot_keys = USEHOTKEY && row && row->HOTKEY;
  const std::string_view source = rt::clip_view(text.substr(0, text_width));
  ReplacementCache::Entry* found = nullptr;
  if (hot_keys) {
    rt::text<text_width> without_hot_key(source);
    char ignored;
    extract_hot_key({without_hot_key.data(), text_width}, ignored);
    found = REPLQ.find(without_hot_key.clipped(), type);
  } else {
    found = REPLQ.find(source, type);
  }

  if (found) {
    const std::span<char> translation = found->REPLACEMENT();
    if (!rt::clip_view({translation.data(), translation.size()}).empty()) {
      if (found->LUHOTKEY != ' ' && hot_keys) insert_hot_key(translation, found->REPHOTKEY);
      return {translation.data(), translation.size()};
    }
  }
  if (ISPICTURE(text)) return picture = TRANSLATEPICTURE(text);
  if (EXPORTFLAG) {
    rt::text<text_width> not_found(text);
    char hot_key = ' ';
    if (hot_keys) extract_hot_key({not_found.data(), text_width}, hot_key);
    NFQ.add({not_found.str(), hot_key, type});
  }
  return rt::clip_view(text);
}

std::string LXTYPPICCT::TRANSLATE(std::string_view text) {
  if (OFFFLAG) return std::string(text);
  return TRANSLATETYPE(text, ENTRYTYPE::String);
}

std::string LXTYPPICCT::TRANSLATELISTFORMAT(std::string_view text) {
  if (OFFFLAG) return std::string(text);
  return TRANSLATETYPE(text, ENTRYTYPE::LBoxFmt);
}

std::string LXTYPPICCT::TRANSLATEASPICTURE(std::string_view text) {
  if (OFFFLAG) return std::string(text);
  return TRANSLATETYPE(text, ENTRYTYPE::Picture);
}

std::uint8_t LXTYPPICCT::ISPICTURE(std::string_view text) {
  if (!PC) return 0;
  const std::string head = upper_first_two(text);
  return head.size() == 2 && std::string_view("@D@T@N").find(head) != std::string_view::npos;
}

std::string LXTYPPICCT::TRANSLATEPICTURE(std::string_view text) {
  if (OFFFLAG || !PC) return std::string(text);
  return PC->TRANSLATEPICTURE(text, 0, true);
}

void LXTYPPICCT::SETPICTURECLASS(LXPICCT* picture) { PC = picture; }

std::string LXSTRCT::TRANSLATEWITHPARAMETERS(std::string_view text, std::string_view p1,
                                             std::string_view p2, std::string_view p3,
                                             std::string_view p4) {
  std::string work = TRANSLATE(text).substr(0, text_width);
  const std::string_view parameters[] = {p1, p2, p3, p4};
  for (int n = 1; n <= 4; ++n) {
    const std::string marker = "%" + std::to_string(n);
    const std::size_t at = work.find(marker);
    if (at == std::string::npos) continue;
    work = (work.substr(0, at) + std::string(rt::clip_view(parameters[n - 1])) +
            work.substr(at + marker.size()))
               .substr(0, text_width);
  }
  return rt::CLIP(work);
}

std::string LXSTRCT::TRANSLATEMARKEDTEXT(std::string_view text) {
  if (!INITIALIZED || OFFFLAG || rt::clip_view(text).empty()) return rt::CLIP(text);
  std::string buffer(text.substr(0, marked_width));
  buffer = translate_marked(buffer, '@');
  buffer = translate_marked(buffer, '~');
  return rt::CLIP(buffer);
}

// One pass over the pieces between two markers. A picture is replaced with its leading '@'
// (string pictures are left alone); a header is replaced between its tildes. The translation
// is inserted clipped, so the closing marker follows it directly; one that would add or take
// away a marker is not used, so the text keeps its pieces.
std::string LXSTRCT::translate_marked(std::string_view text, char marker) {
  std::string buffer(text);
  std::size_t scan = 0;
  while (scan < marked_width) {
    const std::string_view used = rt::clip_view(buffer);
    const std::size_t a = used.find(marker, scan);
    if (a == std::string_view::npos) break;
    const std::size_t b = used.find(marker, a + 1);
    if (b == std::string_view::npos) break;
    if (marker == '@') {
      const std::string_view picture = used.substr(a, b - a);
      if (upper_first_two(picture) != "@S") {
        const std::string translated = rt::CLIP(TRANSLATEASPICTURE(picture));
        if (is_one_picture(translated, "@~")) buffer.replace(a, b - a, translated);
      }
    } else {
      const std::string translated = rt::CLIP(TRANSLATELISTFORMAT(used.substr(a + 1, b - a - 1)));
      if (!holds(translated, '~')) buffer.replace(a + 1, b - a - 1, translated);
    }
    buffer.resize(std::min(buffer.size(), marked_width));
    const std::size_t closing = buffer.find(marker, a + 1);
    if (closing == std::string::npos) break;
    scan = closing + 1;
  }
  return buffer;
}

// Descriptions are the 1st, 3rd, 5th ... pieces; a last description without a pattern after
// it is translated like the others. A translation holding a '|' would make pieces of its own:
// the description stays as it is.
std::string LXSTRCT::TRANSLATELIST(std::string_view text) {
  if (rt::clip_view(text).empty()) return std::string(text);
  std::string result;
  bool description = true;
  for (std::size_t start = 0;;) {
    const std::size_t bar = text.find('|', start);
    const std::string_view piece = text.substr(start, bar - start);
    if (description) {
      const std::string translated = rt::CLIP(TRANSLATE(piece));
      result += holds(translated, '|') ? rt::CLIP(piece) : translated;
    } else {
      result += piece;
    }
    if (bar == std::string_view::npos) break;
    result += '|';
    description = !description;
    start = bar + 1;
  }
  return rt::CLIP(std::string_view(result).substr(0, list_width));
}

}  // namespace lx

