/*
 * Tests the display helpers: text converted both ways between UTF-8 and a font's character-set
 * code page, colours with red in the low byte, dialog units scaled by the font's base size,
 * case-blind file filters, and the printer queues read from lpstat.
 */
#include "src/look.h"

#include "rt/codepage.h"
#include "src/modal_dialogs.h"

#include <FL/filename.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rt {
namespace {

// UTF-8 of code points, for expected texts.
std::string utf8(std::u32string_view code_points) {
  // Picks one, two or three bytes by the code point's range: U+041F takes the two-byte branch,
  // where 0xC0|(0x41F>>6) is 0xD0 and 0x80|(0x41F&0x3F) is 0x9F.
  std::string out;
  for (char32_t c : code_points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(LookTest, TextsAreShownFromTheCodePageOfTheirCharacterSet) {
  const std::string cyrillic = ansi_char(U'\u041F', 1251) + ansi_char(U'\u0440', 1251) + ansi_char(U'\u0438', 1251);
  FontSpec font;
  // Character set 204 is shown with code page 1251, the page these bytes came from, so the same
  // three letters come back.
  font.charset = 204;
  EXPECT_EQ(shown_text(cyrillic, font), utf8(U"\u041F\u0440\u0438"));
  EXPECT_EQ(typed_text(utf8(U"\u041F\u0440\u0438"), font).bytes, cyrillic);
  font.charset = 0;  // the same bytes in Windows-1252 are other letters
  EXPECT_EQ(shown_text(cyrillic, font), utf8(U"\u00CF\u00F0\u00E8"));
  EXPECT_EQ(typed_text(utf8(U"\u041F\u0440\u0438"), font).unheld, U'\u041F') << "typed Cyrillic is not taken";
}

TEST(LookTest, ColoursHaveRedInTheLowByte) {
  EXPECT_EQ(fl_colour(0x0000FF), fl_rgb_color(255, 0, 0));
  EXPECT_EQ(fl_colour(0x8080FF), fl_rgb_color(255, 128, 128));  // the required-entry colour
  EXPECT_EQ(fl_colour(0xFF0000), fl_rgb_color(0, 0, 255));
  EXPECT_EQ(rgb_of(0x12, 0x34, 0x56), 0x563412);
}

TEST(LookTest, DialogUnitsScaleWithTheFont) {
  DialogUnits units;
  units.base_x = 7;
  units.base_y = 14;
  // The expectations fit px_x = du × base_x / 4 and px_y = du × base_y / 8: 200 × 7 / 4 is 350,
  // and du_x(350) gives 350 × 4 / 7 = 200.
  EXPECT_EQ(units.px_x(4), 7);
  EXPECT_EQ(units.px_y(8), 14);
  EXPECT_EQ(units.px_x(200), 350);
  EXPECT_EQ(units.du_x(350), 200);
  EXPECT_EQ(units.du_y(140), 80);
  EXPECT_EQ(pixel_size(8), 11);
  EXPECT_EQ(pixel_size(12), 16);
}

TEST(LookTest, FileFilterFindsNamesWhateverTheirLetterCase) {
  const std::string e_acute = ansi_char(U'\u00E9', 1252), e_capital = ansi_char(U'\u00C9', 1252);
  const struct {
    std::string name, patterns;
    bool found;
  } cases[] = {
      {"lxta.clw", "*.CLW;*.TLF", true},
      {"LXTA.TLF", "*.CLW;*.TLF", true},
      {"b.tLf", " *.clw ; *.tlf ", true},
      {"lxta.txt", "*.CLW;*.TLF", false},
      {"README", "*.*", true},
      {"a.b.c", "*.c", true},
      {"ab.ltf", "?b.ltf", true},
      {"abc.ltf", "?b.ltf", false},
      {"a." + e_capital + "t", "*." + e_acute + "t", true},  // letters beyond ASCII by the code page's case
      {"a.et", "*." + e_acute + "t", false},
      {"any", "", false},
  };
  // The cases show ';' between patterns with spaces trimmed, '*.*' matching a name with no dot,
  // '?' as exactly one character, and an empty list matching nothing.
  for (const auto& c : cases) EXPECT_EQ(file_name_matches(c.name, c.patterns), c.found) << c.name << " " << c.patterns;
}

TEST(LookTest, PrinterQueuesAreTheSpoolersList) {
  namespace fs = std::filesystem;
  // A stand-in for the spooler's lpstat, alone on PATH.
  fs::create_directory("spooler");
  std::ofstream("spooler/lpstat") << "#!/bin/sh\n[ \"$*\" = -e ] && printf 'office\\r\\nlab-2\\n\\n'\n";
  fs::permissions("spooler/lpstat", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  // PATH names only this folder, so once the script is removed no lpstat is found and the list is
  // empty; the CR and blank line the script prints must not become queue names.
  setenv("PATH", (fs::current_path() / "spooler").c_str(), 1);
  const std::vector<std::string> queues = spooler_queues();
  fs::remove("spooler/lpstat");
  const std::vector<std::string> without_spooler = spooler_queues();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(queues, (std::vector<std::string>{"office", "lab-2"}));
  EXPECT_TRUE(without_spooler.empty());
}

}  // namespace
}  // namespace rt
