/*
 * Turns a record file of text fields into a tab-separated listing and back. The listing starts
 * with a header line of the field labels, then has one line per record. Each field's value appears
 * with its trailing blanks dropped and is escaped, so that tabs, newlines, backslashes and bytes
 * outside printable ASCII cannot break the lines. make_from_listing creates the file anew from
 * such a listing, undoing listing_of. text_listing and text_from_listing apply the same escaping,
 * line by line, to a plain byte string.
 */
#include "record_listing.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace lx::test {

namespace {

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte > 0x7e) {
      // Other bytes become \x and two hex digits: 0x7F gives \x7F.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char kind = text[++i];
    if (kind == 't') {
      out += '\t';
    } else if (kind == 'n') {
      out += '\n';
    } else if (kind == 'x' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += kind;
    }
  }
  return out;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // An empty text gives one empty part, and a trailing separator gives an empty last part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string header_of(const rt::Layout& layout) {
  std::string header;
  for (const rt::FieldDecl& field : layout.fields) {
    if (field.type != rt::FieldType::Text) throw std::invalid_argument("a listing holds text fields only");
    header += (header.empty() ? "" : "\t") + field.label;
  }
  return header;
}

}  // namespace

std::string listing_of(rt::RecordFile& file) {
  const rt::Layout& layout = file.layout();
  std::string listing = header_of(layout) + "\n";
  rt::OPEN(file, rt::ReadOnly | rt::DenyNone);
  if (rt::ERRORCODE() != 0) return listing + "cannot open: " + rt::ERROR() + "\n";
  rt::SET(file);
  for (rt::NEXT(file); rt::ERRORCODE() == 0; rt::NEXT(file)) {
    for (std::size_t f = 0; f < layout.fields.size(); ++f) {
      const rt::FieldDecl& field = layout.fields[f];
      // clip_view drops the field's trailing blanks, which make_from_listing puts back by filling
      // the record with blanks.
      listing += (f > 0 ? "\t" : "") + escaped(rt::clip_view({file.record_bytes() + field.offset, field.size()}));
    }
    listing += "\n";
  }
  rt::CLOSE(file);
  return listing;
}

void make_from_listing(rt::RecordFile& file, std::string_view listing) {
  const rt::Layout& layout = file.layout();
  std::vector<std::string_view> lines = split(listing, '\n');
  // The empty part after the listing's final newline is not a record.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty() || lines.front() != header_of(layout))
    throw std::invalid_argument("the listing's header does not name the fields " + header_of(layout));
  rt::CREATE(file);
  rt::OPEN(file);
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::vector<std::string_view> values = split(lines[n], '\t');
    if (values.size() != layout.fields.size())
      throw std::invalid_argument("line " + std::to_string(n + 1) + " of the listing has another number of fields");
    char* record = file.record_bytes();
    // A value shorter than its field leaves the rest blank; a longer one is cut to the field's
    // size.
    std::memset(record, ' ', layout.record_size);
    for (std::size_t f = 0; f < values.size(); ++f) {
      const std::string value = unescaped(values[f]);
      std::memcpy(record + layout.fields[f].offset, value.data(), std::min(value.size(), layout.fields[f].size()));
    }
    rt::ADD(file);
    if (rt::ERRORCODE() != 0)
      throw std::runtime_error("line " + std::to_string(n + 1) + " of the listing: " + rt::ERROR());
  }
  rt::CLOSE(file);
}

std::string text_listing(std::string_view bytes) {
  std::string listing;
  const std::vector<std::string_view> lines = split(bytes, '\n');
  // Splitting at newlines before escaping keeps each line of bytes on a line of its own, which
  // text_from_listing joins back exactly.
  for (std::size_t n = 0; n < lines.size(); ++n) listing += (n > 0 ? "\n" : "") + escaped(lines[n]);
  return listing;
}

std::string text_from_listing(std::string_view listing) {
  std::string bytes;
  const std::vector<std::string_view> lines = split(listing, '\n');
  for (std::size_t n = 0; n < lines.size(); ++n) bytes += (n > 0 ? "\n" : "") + unescaped(lines[n]);
  return bytes;
}

}  // namespace lx::test
