// The pictures the programs ship, made by us: the splash picture and the
// globe, computed pixel by pixel, and the writers that store them.
#pragma once

#include <string>
#include <vector>

namespace rt {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // width * height * 3, rows from the top
};

// An RGB picture as a JPEG file (libjpeg); false when it cannot be written
// (also for no pixels, or fewer than its size).
bool write_jpeg(const RgbPicture& picture, const std::string& path, int quality = 90);
// A picture of at most 256 colours as a GIF file; palette index
// `transparent` (or -1 for none) is see-through.
bool write_gif(int width, int height, const std::vector<unsigned char>& indexes,
               const std::vector<unsigned>& palette, int transparent, const std::string& path);

// The splash picture (KESTRUM.JPG): sky, sun and hills.
RgbPicture splash_picture(int width = 400, int height = 240);
// The globe (Globe.gif): a blue sphere with land and meridians, see-through around it.
bool write_globe_gif(const std::string& path, int size = 64);

}  // namespace rt
