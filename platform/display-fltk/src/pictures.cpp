/*
 * Loads pictures by name and hands out pointers that stay valid for the life of the process. Names
 * that begin with "~" or end in ICO or CUR go to builtin_image at the size asked for. Any other
 * name is looked up as a file and decoded by its extension (JPEG, GIF or PNG) through FLTK.
 * picture caches the load per name and icon fits that picture into a square. resized caches each
 * scaled copy per name and size, and picture_at_resolution scales by the display factor. A failed
 * load is cached as null, so a missing file is not looked up again.
 */
#include "src/pictures.h"

#include <FL/Fl_GIF_Image.H>
#include <FL/Fl_JPEG_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Pixmap.H>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include "rt/letter_case.h"
#include "rt/native_path.h"
#include "rt/ui_equates.h"
#include "src/look.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// The text after the last dot, upper-cased; an empty string when there is no dot, e.g.
// "photo.jpeg" gives "JPEG".
std::string extension_of(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : ascii_upper(name.substr(dot + 1));
}

// Drops a leading "~", everything up to the last slash or backslash, and the text from the last
// dot on, e.g. "~pics/books01.ico" gives "BOOKS01"; with no dot, rfind gives npos and substr keeps
// the whole rest.
std::string stem_of(std::string_view name) {
  std::string_view s = name;
  if (!s.empty() && s.front() == '~') s.remove_prefix(1);
  const auto slash = s.find_last_of("/\\");
  if (slash != std::string_view::npos) s.remove_prefix(slash + 1);
  return ascii_upper(s.substr(0, s.rfind('.')));
}

// Only a regular file counts; the error_code overload turns a filesystem error into nullopt
// instead of an exception.
std::optional<fs::path> find_file(std::string_view ansi_name) {
  const fs::path path = native_path(ansi_name);
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return path;
  return std::nullopt;
}

// A leading "~" marks a built-in whatever its extension; ICO and CUR are always built-in, so such
// files are never read from disk.
bool is_builtin(std::string_view name) {
  const std::string ext = extension_of(name);
  return (!name.empty() && name.front() == '~') || ext == "ICO" || ext == "CUR";
}

// The size only reaches built-ins; files are decoded at their own pixel size and scaled later by
// resized.
std::unique_ptr<Fl_Image> load(std::string_view name, int size) {
  // Icon and cursor names are the project's own drawings, made at the size wanted.
  if (is_builtin(name)) return builtin_image(stem_of(name), size);
  const std::string ext = extension_of(name);
  const auto file = find_file(name);
  if (!file) return nullptr;
  std::unique_ptr<Fl_Image> image;
  // An extension other than JPG, JPEG, GIF or PNG leaves image null, so the name yields nullptr.
  if (ext == "JPG" || ext == "JPEG") {
    image = read_jpeg(file->string());
  } else if (ext == "GIF") {
    image = std::make_unique<Fl_GIF_Image>(file->c_str());
  } else if (ext == "PNG") {
    image = std::make_unique<Fl_PNG_Image>(file->c_str());
  }
  // A decoder that failed, or a picture with no pixels, gives nullptr, which picture then caches
  // as the name's result.
  if (!image || image->w() <= 0 || image->h() <= 0 || image->fail() != 0) return nullptr;
  return image;
}

// A picture at another size, kept for the life of the process. A picture of a palette (a GIF) is
// made RGB first, so that it is scaled smoothly as RGB pictures are.
Fl_Image* resized(std::string_view name, Fl_Image& full, int w, int h) {
  // At the same size the original is returned, owned by picture's cache, and nothing is added
  // here.
  if (w == full.w() && h == full.h()) return &full;
  // Keyed by name and size, so each size is made once, e.g. icon("a.png", 16) and icon("a.png",
  // 24) give two entries.
  static std::map<std::tuple<std::string, int, int>, std::unique_ptr<Fl_Image>> cache;
  const auto key = std::make_tuple(std::string(name), w, h);
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::unique_ptr<Fl_Image> copy;
    if (auto* pixmap = dynamic_cast<Fl_Pixmap*>(&full)) copy.reset(Fl_RGB_Image(pixmap).copy(w, h));
    else copy.reset(full.copy(w, h));
    it = cache.emplace(key, std::move(copy)).first;
  }
  return it->second.get();
}

}  // namespace

// Fl_JPEG_Image derives from Fl_RGB_Image, so the pointer converts on return.
std::unique_ptr<Fl_RGB_Image> read_jpeg(const std::string& path) {
  auto image = std::make_unique<Fl_JPEG_Image>(path.c_str());
  if (image->fail() != 0 || image->w() <= 0 || image->h() <= 0) return nullptr;
  return image;
}

// Looked up by the exact name text, so two spellings of one file are two entries; the 32 matters
// only for built-in names.
Fl_Image* picture(std::string_view name) {
  static std::map<std::string, std::unique_ptr<Fl_Image>> cache;
  const std::string key(name);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, load(name, 32)).first;
  return it->second.get();
}

// Built-ins are drawn at the exact size and cached per name and size; files are fitted by the
// smaller ratio, so the longer side becomes size.
Fl_Image* icon(std::string_view name, int size) {
  if (is_builtin(name)) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Fl_Image>> drawn;
    const auto key = std::make_pair(std::string(name), size);
    auto it = drawn.find(key);
    if (it == drawn.end()) it = drawn.emplace(key, load(name, size)).first;
    return it->second.get();
  }
  Fl_Image* full = picture(name);
  if (!full) return nullptr;
  // E.g. a 64x32 picture at size 16 gives factor 0.25 and 16x8; a 200x2 one gives 16x0, which max
  // raises to 16x1.
  const double factor = std::min(double(size) / full->w(), double(size) / full->h());
  return resized(name, *full, std::max(1, static_cast<int>(std::lround(full->w() * factor))),
                 std::max(1, static_cast<int>(std::lround(full->h() * factor))));
}

// A built-in is drawn at scaled(32); a file keeps its aspect, each side passed through scaled, and
// at a factor where scaled leaves a size unchanged, resized returns the original.
Fl_Image* picture_at_resolution(std::string_view name) {
  if (is_builtin(name)) return icon(name, scaled(32));
  Fl_Image* full = picture(name);
  return full ? resized(name, *full, scaled(full->w()), scaled(full->h())) : nullptr;
}

// Looks the icon text up among the six standard ones; any other text gives an empty string.
std::string standard_icon_name(std::string_view icon_text) {
  static constexpr std::pair<std::string_view, const char*> names[] = {
      {ICON::Application, "APPLICATION"}, {ICON::Hand, "STOP"},          {ICON::Question, "QUESTION"},
      {ICON::Exclamation, "EXCLAMATION"}, {ICON::Asterisk, "INFORMATION"}, {ICON::WinLogo, "SYSTEM"}};
  for (const auto& [bytes, name] : names)
    if (icon_text == bytes) return name;
  return {};
}

}  // namespace rt
