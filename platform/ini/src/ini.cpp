#include "rt/ini.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "rt/letter_case.h"
#include "rt/paths.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// One line of a file, without its line end, and where the next one starts.
struct Line {
  std::size_t begin = 0;
  std::string_view text;
  std::size_t next = 0;
};

std::optional<Line> line_at(std::string_view file, std::size_t begin) {
  if (begin >= file.size()) return std::nullopt;
  const std::size_t lf = file.find('\n', begin);
  const std::size_t end = lf == std::string_view::npos ? file.size() : lf;
  std::string_view text = file.substr(begin, end - begin);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return Line{begin, text, lf == std::string_view::npos ? file.size() : lf + 1};
}

// What a line is to GETINI: a comment starts with ';' or '#', a section header with '[' (its
// name runs to ']'), an entry holds '=' after a key that is not empty; anything else is kept
// and passed over.
enum class Kind { Other, Comment, Section, Entry };

struct Parsed {
  Kind kind = Kind::Other;
  std::string_view name;  // section name or key, without blanks around it
  std::size_t value_begin = 0, value_end = 0;  // an entry's value in the line, blanks dropped
};

Parsed parse(std::string_view line) {
  const std::string_view content = trimmed(line);
  if (content.empty()) return {};
  if (content.front() == ';' || content.front() == '#') return {Kind::Comment, {}, 0, 0};
  if (content.front() == '[') {
    const std::string_view inside = content.substr(1);
    return {Kind::Section, trimmed(inside.substr(0, inside.find(']'))), 0, 0};
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty()) return {};
  const std::string_view value = trimmed(line.substr(equals + 1));
  const std::size_t begin = value.empty() ? line.size() : static_cast<std::size_t>(value.data() - line.data());
  return {Kind::Entry, trimmed(line.substr(0, equals)), begin, begin + value.size()};
}

// A value in one pair of matching quotes stands for what is inside them (Windows reads it so).
bool quoted(std::string_view value) {
  return value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
}

std::string_view unquoted(std::string_view value) {
  return quoted(value) ? value.substr(1, value.size() - 2) : value;
}

std::string_view value_read(std::string_view written) { return unquoted(trimmed(written)); }

// A value is written as it is when it reads back so, but for trailing blanks: texts of the suite
// give those no meaning, and the file keeps them as written. Other blanks around the value, or
// quotes around it, would be lost on reading: the value is then written in quotes.
std::string written_value(std::string_view value) {
  if (value_read(value) == clip_view(value)) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

// Where a section and a key are in a file. The part before the first header is the section "";
// of two sections of one name, the first counts, and so does the first of two keys of one name.
struct Place {
  bool section_found = false;
  std::size_t section_end = 0;   // just after the section's last line that is not blank or a comment
  std::optional<Line> entry;     // the key's line
  Parsed parsed;
};

Place find(std::string_view file, std::string_view section, std::string_view key) {
  Place place;
  bool inside = section.empty();
  place.section_found = inside;
  for (auto line = line_at(file, 0); line; line = line_at(file, line->next)) {
    const Parsed p = parse(line->text);
    if (p.kind == Kind::Section) {
      if (inside) break;
      inside = equal_ignoring_ansi_case(p.name, section);
      if (!inside) continue;
      place.section_found = true;
    } else if (!inside || p.kind == Kind::Comment || trimmed(line->text).empty()) {
      continue;
    } else if (p.kind == Kind::Entry && equal_ignoring_ansi_case(p.name, key)) {
      place.entry = line;
      place.parsed = p;
      return place;
    }
    place.section_end = line->next;
  }
  return place;
}

std::optional<std::string> read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool holds_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Sections and keys that GETINI could not find again once written.
bool can_be_written(std::string_view section, std::string_view key, std::string_view value) {
  if (holds_line_break(section) || holds_line_break(key) || holds_line_break(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  return !key.empty() && key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '#' &&
         key.front() != '[';
}

// The file's own line end: CR LF when its first line ends so, else LF.
std::string_view line_end_of(std::string_view file) {
  const std::size_t lf = file.find('\n');
  return lf != std::string_view::npos && lf > 0 && file[lf - 1] == '\r' ? "\r\n" : "\n";
}

std::optional<IniValuePlace> value_place(const Place& place) {
  if (!place.entry) return std::nullopt;
  return IniValuePlace{place.entry->begin + place.parsed.value_begin, place.entry->begin + place.entry->text.size()};
}

std::string with_entry(std::string file, std::string_view section, std::string_view key, std::string_view value) {
  const Place place = find(file, section, key);
  if (const auto written = value_place(place))
    return file.replace(written->begin, written->end - written->begin, written_value(value));
  const std::string eol(line_end_of(file));
  std::string added;
  std::size_t at = place.section_found ? place.section_end : file.size();
  if (at == file.size() && !file.empty() && !file.ends_with('\n')) added += eol;
  if (!place.section_found) added.append(file.empty() ? "" : eol).append("[").append(section).append("]").append(eol);
  added.append(key).append("=").append(written_value(value)).append(eol);
  return file.insert(at, added);
}

// What the file at `path` holds once the entries are written into it; none when they cannot be
// written, and the file's own text again when it holds them already (nothing is to be written
// then). The file's folder is made when missing.
struct Rewrite {
  std::string text;
  bool unchanged = false;
};
std::optional<Rewrite> with_entries(const std::string& path, std::string_view section,
                                    std::span<const IniEntry> entries) {
  section = trimmed(section);
  for (const IniEntry& entry : entries)
    if (!can_be_written(section, trimmed(entry.key), entry.value)) return std::nullopt;
  std::error_code ec;
  std::optional<std::string> old_text;
  if (fs::exists(path, ec)) {
    old_text = read_whole(path);
    if (!old_text) return std::nullopt;
  }
  Rewrite rewrite{old_text.value_or(std::string())};
  for (const IniEntry& entry : entries)
    rewrite.text = with_entry(std::move(rewrite.text), section, trimmed(entry.key), entry.value);
  rewrite.unchanged = old_text == rewrite.text;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  return rewrite;
}

// The bytes written over the file's own, which ends where they end.
bool write_in_place(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t at = 0; written && at < bytes.size();) {
    const ssize_t put = ::pwrite(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
    written = put > 0;
    if (written) at += static_cast<std::size_t>(put);
  }
  written = written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  return ::close(fd) == 0 && written;
}

}  // namespace

std::string GETINI(std::string_view section, std::string_view key, std::string_view def,
                   std::string_view file) {
  const auto text = read_whole(ini_path(file));
  if (!text) return std::string(def);
  const Place place = find(*text, trimmed(section), trimmed(key));
  if (!place.entry) return std::string(def);
  const Parsed& p = place.parsed;
  return std::string(value_read(place.entry->text.substr(p.value_begin, p.value_end - p.value_begin)));
}

bool PUTINI(std::string_view section, std::string_view key, std::string_view value,
            std::string_view file) {
  const IniEntry entry{key, value};
  return put_ini_entries(section, std::span(&entry, 1), file);
}

bool put_ini_entries(std::string_view section, std::span<const IniEntry> entries, std::string_view file) {
  const std::string path = ini_path(file);
  const std::optional<Rewrite> rewrite = with_entries(path, section, entries);
  return rewrite && (rewrite->unchanged || write_beside_and_rename(path, rewrite->text));
}

bool put_ini_log(std::string_view section, std::string_view key, std::string_view value, std::string_view file) {
  const std::string path = ini_path(file);
  const IniEntry entry{key, value};
  const std::optional<Rewrite> rewrite = with_entries(path, section, std::span(&entry, 1));
  return rewrite && (rewrite->unchanged || write_in_place(path, rewrite->text));
}

std::optional<IniValuePlace> ini_value_place(std::string_view file_bytes, std::string_view section,
                                             std::string_view key) {
  return value_place(find(file_bytes, trimmed(section), trimmed(key)));
}

}  // namespace rt
