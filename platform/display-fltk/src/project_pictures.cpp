/*
 * Builds the two pictures the programs ship and writes them to disk. splash_picture computes an
 * RGB sky, sun and hills pixel by pixel, and write_jpeg stores it through libjpeg; a libjpeg error
 * jumps back there and becomes false. write_globe_gif computes a palette index per pixel for a
 * shaded sphere and passes them to write_gif. write_gif assembles a GIF89a in memory with a
 * 256-colour table and LZW data that is never compressed, then writes the buffer in one go.
 */
#include "src/project_pictures.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace rt {

namespace {

constexpr double pi = 3.14159265358979323846;

// libjpeg reports an error through error_exit, which by default ends the
// process: ours jumps back to the writer, which gives up on the file.
struct JpegError {
  // Must be the first member: libjpeg hands back a pointer to manager, which the handler casts to
  // the whole JpegError to reach jump.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// The handlers are captureless lambdas, so they convert to libjpeg's function pointers;
// output_message does nothing, so libjpeg's messages are never printed.
jpeg_error_mgr* jump_on_jpeg_error(JpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); };
  error.manager.output_message = [](j_common_ptr) {};
  return &error.manager;
}

// Linear blend from a to b with t clamped to 0..1, e.g. mix(0, 200, 0.5) is 100, and any t above 1
// gives b.
unsigned char mix(unsigned char a, unsigned char b, double t) {
  return static_cast<unsigned char>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0)));
}

// GIF's LZW data without compression: every pixel is its own code, and a
// clear code comes before the decoder's table would need wider codes.
std::vector<unsigned char> lzw_uncompressed(const std::vector<unsigned char>& indexes) {
  // With a minimum code size of 8, code 256 clears and 257 ends, and codes are 9 bits wide; after
  // a clear, 250 codes add at most 249 table entries, reaching 507, below the 512 where the
  // decoder would widen to 10 bits.
  constexpr unsigned clear = 256, end = 257, width = 9, codes_per_clear = 250;
  std::vector<unsigned char> out;
  unsigned long bits = 0;
  int count = 0;
  // Codes are packed least significant bit first: the opening clear, 256, puts out one byte of 0
  // and keeps its top bit for the next byte.
  auto put = [&](unsigned code) {
    bits |= static_cast<unsigned long>(code) << count;
    count += width;
    while (count >= 8) {
      out.push_back(static_cast<unsigned char>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  put(clear);
  unsigned since_clear = 0;
  for (unsigned char index : indexes) {
    if (since_clear == codes_per_clear) {
      put(clear);
      since_clear = 0;
    }
    put(index);
    ++since_clear;
  }
  put(end);
  // The last partial byte goes out with its unused high bits zero.
  if (count > 0) out.push_back(static_cast<unsigned char>(bits & 0xFF));
  return out;
}

// GIF numbers are 16-bit little-endian: low byte first.
void put16(std::vector<unsigned char>& out, int v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// True only when every byte is written and fclose, which flushes, succeeds.
bool write_file(const std::vector<unsigned char>& bytes, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

// Refuses a picture whose rgb is not exactly width * height * 3 bytes before opening the file.
bool write_jpeg(const RgbPicture& picture, const std::string& path, int quality) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
    return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jump_on_jpeg_error(error);
  // On a libjpeg error, control comes back here with setjmp returning 1; the compressor is
  // destroyed and the file closed. Since the file was already opened, a partial file may be left.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE keeps the quantisation tables within baseline JPEG limits.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines takes non-const rows, hence the cast; each row starts at next_scanline
    // * width * 3 bytes.
    auto* row = const_cast<JSAMPLE*>(picture.rgb.data() + static_cast<std::size_t>(info.next_scanline) * picture.width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

bool write_gif(int width, int height, const std::vector<unsigned char>& indexes, const std::vector<unsigned>& palette,
               int transparent, const std::string& path) {
  // The index count must match the size exactly, and the palette must have 1 to 256 colours.
  if (width <= 0 || height <= 0 || indexes.size() != static_cast<std::size_t>(width) * height || palette.empty() ||
      palette.size() > 256)
    return false;
  std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
  put16(out, width);
  put16(out, height);
  out.insert(out.end(), {0xF7, 0, 0});  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) {
    // Palette entries are 0xRRGGBB; a palette shorter than 256 is padded with black.
    const unsigned c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    out.insert(out.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c)});
  }
  // A graphic control extension marks the transparent index; with -1 it is left out.
  if (transparent >= 0)
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0, 0, static_cast<unsigned char>(transparent), 0});
  // One image descriptor at 0,0 covering the whole picture, with no local colour table.
  out.push_back(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, width);
  put16(out, height);
  out.push_back(0);
  out.push_back(8);  // LZW minimum code size
  const std::vector<unsigned char> data = lzw_uncompressed(indexes);
  // Data goes in sub-blocks of at most 255 bytes, each after its length, e.g. 600 bytes give 255,
  // 255 and 90.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - at);
    out.push_back(static_cast<unsigned char>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
  }
  // A zero-length block ends the image data, and the trailer ends the file.
  out.push_back(0);
  out.push_back(0x3B);
  return write_file(out, path);
}

RgbPicture splash_picture(int width, int height) {
  RgbPicture p{width, height, {}};
  p.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  // For the default 400x240 the sun is centred at (288, 72) with a radius of 26.4 pixels.
  const double sun_x = width * 0.72, sun_y = height * 0.30, sun_r = height * 0.11;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double t = double(y) / height;
      // Sky from deep blue to a pale horizon.
      unsigned char r = mix(0x1C, 0xF2, t * 1.3), g = mix(0x3A, 0xD8, t * 1.3), b = mix(0x7A, 0xC0, t * 1.3);
      const double d = std::hypot(x - sun_x, y - sun_y);
      if (d < sun_r) {
        r = 0xFF, g = 0xD2, b = 0x4A;
      } else if (d < sun_r * 1.8) {
        const double glow = 1 - (d - sun_r) / (sun_r * 0.8);
        r = mix(r, 0xFF, glow * 0.6), g = mix(g, 0xE0, glow * 0.6), b = mix(b, 0x90, glow * 0.6);
      }
      // The hill lines are sine waves: the far one between 56% and 68% of the height and the near
      // one between 66% and 82%; the near hill is tested first, so it covers the far one.
      const double far_hill = height * (0.62 + 0.06 * std::sin(x * 2 * pi / width * 1.5 + 1.0));
      const double near_hill = height * (0.74 + 0.08 * std::sin(x * 2 * pi / width * 0.8 + 2.5));
      if (y > near_hill) {
        // shade runs from 0 on the hill line towards 1 at the bottom edge, darkening the near hill
        // downwards; near_hill is at most 82% of the height, so the divisor is never zero.
        const double shade = (y - near_hill) / (height - near_hill);
        r = mix(0x3C, 0x1E, shade), g = mix(0x8C, 0x50, shade), b = mix(0x3A, 0x20, shade);
      } else if (y > far_hill) {
        r = 0x5E, g = 0x9E, b = 0x6A;
      }
      p.rgb.insert(p.rgb.end(), {r, g, b});
    }
  }
  return p;
}

bool write_globe_gif(const std::string& path, int size) {
  enum : unsigned char { clear, ocean, deep, land, dark_land, line, edge };
  const std::vector<unsigned> palette = {0xFFFFFF, 0x3D7FD6, 0x1F4E9A, 0x4CAF50, 0x2E7D32, 0xCFE3FF, 0x102A5C};
  std::vector<unsigned char> indexes;
  // For size 64 the centre is 31.5 and the radius 31, leaving a one-pixel margin all round.
  const double c = (size - 1) / 2.0, radius = size / 2.0 - 1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = (x - c) / radius, dy = (y - c) / radius, rr = dx * dx + dy * dy;
      // Points outside the disc are the transparent index, and those with rr between 0.9 and 1 are
      // the outline ring.
      if (rr > 1) {
        indexes.push_back(clear);
        continue;
      }
      if (rr > 0.9) {
        indexes.push_back(edge);
        continue;
      }
      // Longitude and latitude of the point seen on the sphere.
      const double dz = std::sqrt(1 - rr);
      // The depth dz puts the point on the front half of the sphere; latitude is asin(-dy), so it
      // is positive above the centre.
      const double longitude = std::atan2(dx, dz), latitude = std::asin(-dy);
      // Grid lines fall every pi / 6 (30 degrees) of longitude and latitude; the tiny offset keeps
      // points that sit exactly on a multiple counted as on the line.
      const bool meridian = std::fmod(std::fabs(longitude) + 1e-9, pi / 6) < 0.05 ||
                            std::fmod(std::fabs(latitude) + 1e-9, pi / 6) < 0.04;
      const double landmass = std::sin(3 * longitude + 1) * std::cos(2 * latitude) + 0.5 * std::sin(5 * latitude + 2 * longitude);
      unsigned char index = landmass > 0.45 ? land : ocean;
      if (index == land && dx + dy > 0.3) index = dark_land;  // lit from the upper left
      if (index == ocean && dx + dy > 0.5) index = deep;
      indexes.push_back(meridian ? static_cast<unsigned char>(line) : index);
    }
  }
  // The clear index (0) is passed as transparent, so everything outside the globe is see-through.
  return write_gif(size, size, indexes, palette, clear, path);
}

}  // namespace rt
