/*
 * Reads a file line by line while keeping each line's start, so a line can later be reread,
 * overwritten in place or followed by an appended one. Every read seeks to its own position first,
 * so read_at, rewrite and append may come between calls to next without losing its place.
 */
#include "kqinstall/line_file.h"

#include "rt/paths.h"

namespace kq {
namespace {

std::string without_carriage_return(std::string text) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

}  // namespace

bool LineFile::open(std::string_view name) {
  close();
  file_ = std::fopen(rt::native_path(name).c_str(), "r+b");
  next_position_ = 0;
  return file_ != nullptr;
}

bool LineFile::create(std::string_view name) {
  close();
  const std::string path = rt::native_path(name);
  // Mode "ab" creates a missing file and keeps an existing one's content.
  if (std::FILE* made = std::fopen(path.c_str(), "ab")) std::fclose(made);
  return open(name);
}

void LineFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::optional<LineFile::Line> LineFile::line_from(std::uint32_t position) {
  if (!file_ || std::fseek(file_, position, SEEK_SET) != 0) return std::nullopt;
  std::string text;
  int c;
  while ((c = std::fgetc(file_)) != EOF && c != '\n') text += static_cast<char>(c);
  // Only the end of the file with nothing read ends the lines: an empty line between two breaks
  // comes back as empty text, and a last line without a break is still returned.
  if (c == EOF && text.empty()) return std::nullopt;
  return Line{position, without_carriage_return(std::move(text))};
}

std::optional<LineFile::Line> LineFile::next() {
  auto line = line_from(next_position_);
  if (line) next_position_ = static_cast<std::uint32_t>(std::ftell(file_));
  return line;
}

std::optional<std::string> LineFile::read_at(std::uint32_t position) {
  auto line = line_from(position);
  if (!line) return std::nullopt;
  return std::move(line->text);
}

bool LineFile::rewrite(std::uint32_t position, std::string_view text) {
  const auto current = read_at(position);
  if (!current) return false;
  // The text is cut to the old line's length so it never reaches the line ending; shorter text
  // leaves the rest, so XY over abcdef gives XYcdef.
  const std::size_t length = std::min(text.size(), current->size());
  if (std::fseek(file_, position, SEEK_SET) != 0) return false;
  const bool written = std::fwrite(text.data(), 1, length, file_) == length;
  return std::fflush(file_) == 0 && written;
}

std::string LineFile::line_ending() {
  std::fseek(file_, 0, SEEK_SET);
  int previous = EOF, c;
  while ((c = std::fgetc(file_)) != EOF && c != '\n') previous = c;
  return c == '\n' && previous == '\r' ? "\r\n" : "\n";
}

bool LineFile::append(std::string_view text) {
  if (!file_) return false;
  const std::string ending = line_ending();
  std::string out;
  // An empty file fails this seek, so nothing comes before its first line.
  if (std::fseek(file_, -1, SEEK_END) == 0 && std::fgetc(file_) != '\n') out += ending;
  out.append(text).append(ending);
  // Seeking before the write also meets C's rule for switching a stream from reading to writing.
  if (std::fseek(file_, 0, SEEK_END) != 0) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file_) == out.size();
  return std::fflush(file_) == 0 && written;
}

}  // namespace kq
