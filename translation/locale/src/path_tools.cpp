/*
 * Splits a file specification into a directory and a name, both clipped and cut to 255 characters.
 * A specification ending in a separator, or "." or "..", is all directory; otherwise the split
 * falls after the last '/' or '\'. With no separator the directory is the current path: "a/b.txt"
 * gives "a/" and "b.txt", while "b.txt" gives CURRENTPATH() and "b.txt".
 */
#include "lx/path_tools.h"

#include "rt/paths.h"
#include "rt/text.h"

namespace lx {

namespace {

constexpr std::size_t result_width = 255;  // the procedures return text(255)

bool is_separator(char c) { return c == '/' || c == '\\'; }

// A specification that names a directory as it stands: ends in a separator, or "." or "..".
bool names_directory(std::string_view clipped) {
  return (!clipped.empty() && is_separator(clipped.back())) || clipped == "." || clipped == "..";
}

std::size_t last_separator(std::string_view clipped) { return clipped.find_last_of("/\\"); }

std::string cut(std::string_view s) { return std::string(s.substr(0, std::min(s.size(), result_width))); }

}  // namespace

std::string CURRENTPATH() {
  std::string path = rt::CLIP(rt::SHORTPATH(rt::PATH()));
  // A trailing '/' is added when missing, so a name can be appended directly.
  if (path.empty() || !is_separator(path.back())) path += '/';
  return cut(path);
}

std::string EXTRACTPATH(std::string_view spec) {
  const std::string_view clipped = rt::clip_view(spec);
  if (names_directory(clipped)) return cut(clipped);
  const std::size_t at = last_separator(clipped);
  if (at != std::string_view::npos) return cut(clipped.substr(0, at + 1));
  return CURRENTPATH();
}

std::string EXTRACTNAME(std::string_view spec) {
  const std::string_view clipped = rt::clip_view(spec);
  if (names_directory(clipped)) return {};
  const std::size_t at = last_separator(clipped);
  if (at != std::string_view::npos) return cut(clipped.substr(at + 1));
  return cut(clipped);
}

// A null pointer is treated as an empty specification.
std::string EXTRACTNAMECSTR(const char* spec) { return EXTRACTNAME(spec ? std::string_view(spec) : std::string_view{}); }

}  // namespace lx
