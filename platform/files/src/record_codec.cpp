/*
 * Turns a layout into an ordered list of segments that covers a record from offset 0 to its size,
 * then walks that list to write or read the stored form. Raw segments copy bytes as they are, with
 * touching spans merged. Text segments store the text clip_view gives, after a varint length.
 * Segments a key column holds store nothing and are filled from the column when reading. Encoding
 * and decoding walk the same list, so a stored form reads back only under the codec that wrote it.
 */
#include "record_codec.h"

#include <algorithm>
#include <cstring>

#include "rt/text.h"

namespace rt::records {

namespace {

// Seven bits per byte, low bits first, with the high bit set while more bytes follow: 300 stores
// as 0xAC 0x02, and 0 as a single 0x00.
void put_length(std::string& stored, std::size_t length) {
  do {
    const auto low = static_cast<unsigned char>(length & 0x7f);
    length >>= 7;
    stored += static_cast<char>(length ? low | 0x80 : low);
  } while (length);
}

// A length as put_length wrote it, at `at`; false when it runs past the end or grows too large.
bool take_length(std::string_view stored, std::size_t& at, std::size_t& length) {
  length = 0;
  // At most four bytes (28 bits) are read; a fourth byte that still has its high bit set makes the
  // form damaged.
  for (int shift = 0; shift < 28; shift += 7) {
    if (at >= stored.size()) return false;
    const auto byte = static_cast<unsigned char>(stored[at++]);
    length |= static_cast<std::size_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

// Blanks fill the rest of the field; callers check first that the text is no longer than `size`.
void put_padded(char* at, std::size_t size, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  std::memset(at + text.size(), ' ', size - text.size());
}

}  // namespace

RecordCodec::RecordCodec(const Layout& layout, const std::vector<int>& key_columns)
    : record_size_(layout.record_size) {
  std::vector<std::size_t> leaves;
  for (std::size_t f = 0; f < layout.fields.size(); ++f) {
    if (layout.fields[f].type != FieldType::Group) leaves.push_back(f);
  }
  // A stable sort keeps declaration order among fields at one offset, so the first declared of
  // them is stored and the later ones are skipped.
  std::stable_sort(leaves.begin(), leaves.end(),
                   [&](std::size_t a, std::size_t b) { return layout.fields[a].offset < layout.fields[b].offset; });
  // Joins a span to the previous raw one when they touch: numbers at 0..4 and 4..8 become one raw
  // segment of 8.
  const auto raw = [&](std::size_t offset, std::size_t size) {
    if (size == 0) return;
    if (!segments_.empty() && segments_.back().kind == Kind::Raw &&
        segments_.back().offset + segments_.back().size == offset) {
      segments_.back().size += size;
    } else {
      segments_.push_back({Kind::Raw, offset, size});
    }
  };
  std::size_t at = 0;
  for (std::size_t f : leaves) {
    const FieldDecl& field = layout.fields[f];
    if (field.offset < at) continue;  // lies over bytes already stored
    raw(at, field.offset - at);
    if (key_columns[f] >= 0) {
      segments_.push_back({Kind::FromColumn, field.offset, field.size(), key_columns[f]});
      column_count_ = std::max(column_count_, static_cast<std::size_t>(key_columns[f]) + 1);
    } else if (field.type == FieldType::Text || field.type == FieldType::CText) {
      segments_.push_back({Kind::Text, field.offset, field.size()});
    } else {
      raw(field.offset, field.size());
    }
    at = field.offset + field.size();
  }
  // Bytes after the last field, so the segments cover all record_size_ bytes.
  raw(at, record_size_ - at);
}

void RecordCodec::encode(const char* record, std::string& stored) const {
  stored.clear();
  for (const Segment& segment : segments_) {
    const std::string_view bytes(record + segment.offset, segment.size);
    if (segment.kind == Kind::Raw) {
      stored += bytes;
    } else if (segment.kind == Kind::Text) {
      const std::string_view text = clip_view(bytes);
      put_length(stored, text.size());
      stored += text;
    }
  }
}

bool RecordCodec::decode(std::string_view stored, const std::vector<std::string_view>& columns, char* record) const {
  std::size_t at = 0;
  for (const Segment& segment : segments_) {
    char* field = record + segment.offset;
    switch (segment.kind) {
      case Kind::Raw:
        // `at` never passes stored.size(), so this subtraction cannot wrap, and checking it this
        // way avoids overflowing at + size.
        if (stored.size() - at < segment.size) return false;
        std::memcpy(field, stored.data() + at, segment.size);
        at += segment.size;
        break;
      case Kind::Text: {
        std::size_t length = 0;
        if (!take_length(stored, at, length) || length > segment.size || stored.size() - at < length) return false;
        put_padded(field, segment.size, stored.substr(at, length));
        at += length;
        break;
      }
      case Kind::FromColumn: {
        const auto column = static_cast<std::size_t>(segment.column);
        if (column >= columns.size() || columns[column].size() > segment.size) return false;
        put_padded(field, segment.size, columns[column]);
        break;
      }
    }
  }
  // Leftover bytes mean the form does not fit this layout, so it counts as damaged.
  return at == stored.size();
}

}  // namespace rt::records
