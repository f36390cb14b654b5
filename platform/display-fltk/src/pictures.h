// Pictures by the names the programs use: "~NAME" and the plain icon names
// are the project's own images, drawn here; other names are files (JPEG,
// GIF and PNG, read by FLTK).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Fl_Image;
class Fl_RGB_Image;

namespace rt {

// The picture of a name, or nullptr when there is none (no such file, an
// unreadable or damaged one, an unknown built-in name). Pictures are kept for
// the life of the process; the caller does not own them.
Fl_Image* picture(std::string_view name);
// The same, scaled up or down to fit a size square (icons on buttons, menus, lists).
Fl_Image* icon(std::string_view name, int size);
// The picture at the screen's resolution, as it grows with the text: a file's pixels count as
// pixels at 96 dpi, a built-in image is 32 of them square.
Fl_Image* picture_at_resolution(std::string_view name);

// A JPEG file decoded by FLTK; nullptr for a missing or damaged file.
std::unique_ptr<Fl_RGB_Image> read_jpeg(const std::string& path);

// One of the project's own images by its name without "~" and extension
// ("BOOKS01", "STOP", "QUESTION"); nullptr for an unknown name. Needs the
// display open: the images are drawn with FLTK.
std::unique_ptr<Fl_RGB_Image> builtin_image(std::string_view name, int size);

// The standard message icons: the runtime's 4-byte icon texts to built-in names.
std::string standard_icon_name(std::string_view icon);

}  // namespace rt
