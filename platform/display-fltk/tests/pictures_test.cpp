/*
 * Tests the picture reader and writers: a JPEG decodes with its size and colours, missing, garbage
 * or truncated files give no picture, picture() finds files whatever the letter case of the name
 * and its folders, the generated splash, bar and globe pictures read back as drawn, and bad writes
 * return false. JPEG pixels are compared within a per-channel tolerance because JPEG does not keep
 * colours exactly.
 */
#include "src/pictures.h"

#include "rt/codepage.h"
#include "rt/ui_equates.h"
#include "src/project_pictures.h"
#include "tests/desktop_session.h"

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rt {
namespace {

// Left half (220, 30, 20), right half (20, 30, 220), three bytes per pixel row by row, so a
// decoded image can be checked once on each side.
testing::Pixels two_halves(int width, int height) {
  testing::Pixels p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      p.rgb.insert(p.rgb.end(), {static_cast<unsigned char>(left ? 220 : 20), 30,
                                 static_cast<unsigned char>(left ? 20 : 220)});
    }
  return p;
}

unsigned pixel(const Fl_RGB_Image& image, int x, int y) {
  const auto* data = reinterpret_cast<const unsigned char*>(image.data()[0]);
  // Row-major offset scaled by the depth: on a 64-wide 3-byte image, (5, 20) starts at (20 × 64 +
  // 5) × 3 = 3855; the first three channels are packed as 0xRRGGBB.
  const unsigned char* at = data + (static_cast<std::size_t>(y) * image.w() + x) * image.d();
  return static_cast<unsigned>(at[0]) << 16 | static_cast<unsigned>(at[1]) << 8 | at[2];
}

bool near(unsigned a, unsigned b) {
  // Each of the three channels may differ by at most 24.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
  return true;
}

TEST(PicturesTest, JpegIsDecodedWithItsSizeAndColours) {
  ASSERT_TRUE(testing::save_jpeg(two_halves(64, 40), "halves.jpg"));
  const auto image = read_jpeg("halves.jpg");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w(), 64);
  EXPECT_EQ(image->h(), 40);
  EXPECT_EQ(image->d(), 3);
  // 0xDC1E14 is 220, 30, 20, the left half's colour; the right-hand check uses the right half's
  // 20, 30, 220.
  EXPECT_TRUE(near(pixel(*image, 5, 20), 0xDC1E14));
  EXPECT_TRUE(near(pixel(*image, 58, 20), 0x141EDC));
}

TEST(PicturesTest, MissingOrDamagedJpegGivesNoPicture) {
  EXPECT_EQ(read_jpeg("absent.jpg"), nullptr);
  std::ofstream("garbage.jpg") << "this is not a picture at all";
  EXPECT_EQ(read_jpeg("garbage.jpg"), nullptr);
  // A file cut short after its header.
  ASSERT_TRUE(testing::save_jpeg(two_halves(64, 40), "whole.jpg"));
  std::ifstream in("whole.jpg", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::ofstream("cut.jpg", std::ios::binary) << bytes.substr(0, 200);
  EXPECT_EQ(read_jpeg("cut.jpg"), nullptr);
  EXPECT_EQ(picture("garbage.jpg"), nullptr);
}

TEST(PicturesTest, PictureFilesAreFoundWhateverTheirLetterCase) {
  ASSERT_TRUE(testing::save_jpeg(two_halves(16, 8), "Splash.jpg"));
  Fl_Image* found = picture("SPLASH.JPG");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->w(), 16);
  EXPECT_NE(picture("splash.jpg"), nullptr);
  EXPECT_EQ(picture("nothing.gif"), nullptr);
  EXPECT_EQ(picture("notes.txt"), nullptr);
  // Folders too, and ANSI names with accented letters.
  std::filesystem::create_directories("Pics");
  ASSERT_TRUE(testing::save_jpeg(two_halves(16, 8), "Pics/Été.jpg"));
  EXPECT_NE(picture(".\\PICS\\" + ansi_char(U'É') + "T" + ansi_char(U'É') + ".JPG"), nullptr);
}

TEST(PicturesTest, ShippedPicturesReadBackAsDrawn) {
  const RgbPicture splash = splash_picture(200, 120);
  ASSERT_TRUE(write_jpeg(splash, "KESTRUM.JPG"));
  const auto jpeg = read_jpeg("KESTRUM.JPG");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->w(), 200);
  EXPECT_EQ(jpeg->h(), 120);
  const auto at = [&splash](int x, int y) {
    const unsigned char* p = splash.rgb.data() + (static_cast<std::size_t>(y) * splash.width + x) * 3;
    return static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
  };
  EXPECT_TRUE(near(pixel(*jpeg, 10, 5), at(10, 5)));      // sky
  EXPECT_TRUE(near(pixel(*jpeg, 100, 115), at(100, 115)));  // hill

  // Every palette entry in one small picture, read back by FLTK's own GIF reader.
  const std::vector<unsigned> palette = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<unsigned char> indexes;
  // (i % 40) / 10 makes four vertical bars 10 pixels wide, one per palette entry, so x = 5, 15, 25
  // and 35 fall in white, red, green and blue.
  for (int i = 0; i < 40 * 30; ++i) indexes.push_back(static_cast<unsigned char>((i % 40) / 10));
  ASSERT_TRUE(write_gif(40, 30, indexes, palette, -1, "bars.gif"));
  Fl_Image* gif = picture("BARS.GIF");
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->w(), 40);
  ASSERT_EQ(gif->h(), 30);
  // The conversion gives an RGB image that pixel() can read at whatever depth it reports.
  const Fl_RGB_Image bars(static_cast<Fl_Pixmap*>(gif), FL_BLACK);  // a GIF is read as a pixmap
  EXPECT_EQ(pixel(bars, 5, 15), 0xFFFFFFu);
  EXPECT_EQ(pixel(bars, 15, 15), 0xFF0000u);
  EXPECT_EQ(pixel(bars, 25, 15), 0x00FF00u);
  EXPECT_EQ(pixel(bars, 35, 15), 0x0000FFu);
  ASSERT_TRUE(write_globe_gif("Globe.gif"));
  Fl_Image* globe = picture("globe.gif");
  ASSERT_NE(globe, nullptr);
  EXPECT_EQ(globe->w(), 64);
  EXPECT_FALSE(write_gif(2, 2, {0, 1, 2}, palette, -1, "short.gif"));  // fewer pixels than the size
}

TEST(PicturesTest, JpegThatCannotBeWrittenIsRefusedAndTheProgramGoesOn) {
  // Each write fails for a different reason: no pixels, 10 bytes where 4 × 4 × 3 = 48 are needed,
  // a folder that does not exist, and a device that refuses the data; each must return false and
  // the test must go on.
  EXPECT_FALSE(write_jpeg({0, 0, {}}, "empty.jpg"));
  EXPECT_FALSE(write_jpeg({4, 4, std::vector<unsigned char>(10)}, "short.jpg"));  // fewer pixels than its size
  EXPECT_FALSE(write_jpeg(splash_picture(8, 8), "no-such-folder/splash.jpg"));
  EXPECT_FALSE(write_jpeg(splash_picture(64, 64), "/dev/full"));  // a device that is always full
}

TEST(PicturesTest, StandardIconTextsNameTheProjectsIcons) {
  // The ICON constants map to the names of the project's own icons; an icon given as a file name
  // gets a blank name.
  EXPECT_EQ(standard_icon_name(ICON::Hand), "STOP");
  EXPECT_EQ(standard_icon_name(ICON::Question), "QUESTION");
  EXPECT_EQ(standard_icon_name(ICON::Exclamation), "EXCLAMATION");
  EXPECT_EQ(standard_icon_name(ICON::Asterisk), "INFORMATION");
  EXPECT_EQ(standard_icon_name("~BOOKS01.ICO"), "");
}

}  // namespace
}  // namespace rt
