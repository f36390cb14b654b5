/*
 * Tests hot-key handling on fixed-width texts. EXTRACTHOTKEY removes the first '&' that is
 * followed by a non-blank character, returns 1 and hands back that character. INSERTHOTKEY puts
 * '&' before the first case-blind match of the key and returns 0 when it does. It returns 1 for a
 * blank key, a missing letter or a full variable.
 */
#include "lx/hot_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace lx {
namespace {

struct ExtractCase {
  const char* name;
  const char* text;
  int result;
  char hot_key;
  const char* after;
};

class Extract : public testing::TestWithParam<ExtractCase> {};

TEST_P(Extract, TakesTheFirstAmpersandOut) {
  const ExtractCase& c = GetParam();
  rt::text<20> text(c.text);
  // hot_key starts as "x", so the cases show it is set to a blank when nothing is extracted.
  rt::text<1> hot_key("x");
  EXPECT_EQ(EXTRACTHOTKEY(text, hot_key), c.result);
  EXPECT_EQ(hot_key[0], c.hot_key);
  EXPECT_EQ(text.str(), c.after);
}

// An '&' that is the last non-blank character, or that is followed by a blank, is no hot key.
// "&&Open" yields '&' and leaves "&Open".
INSTANTIATE_TEST_SUITE_P(
    HotKeys, Extract,
    testing::Values(ExtractCase{"plain", "&Open", 1, 'O', "Open"},
                    ExtractCase{"middle", "Save &As", 1, 'A', "Save As"},
                    ExtractCase{"none", "Open", 0, ' ', "Open"},
                    ExtractCase{"last_non_blank", "Fish &   ", 0, ' ', "Fish &"},
                    ExtractCase{"followed_by_blank", "A & B", 0, ' ', "A & B"},
                    ExtractCase{"doubled_at_start", "&&Open", 1, '&', "&Open"},
                    ExtractCase{"only_first_taken", "&One &Two", 1, 'O', "One &Two"},
                    ExtractCase{"blank", "", 0, ' ', ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The text fills all five bytes, and the byte freed at the end becomes a blank, so the width stays
// five.
TEST(HotKeys, ExtractKeepsThePaddingOfAFullVariable) {
  rt::text<5> text("&Open");
  rt::text<1> hot_key;
  EXPECT_EQ(EXTRACTHOTKEY(text, hot_key), 1);
  EXPECT_EQ(text.padded(), "Open ");
}

struct InsertCase {
  const char* name;
  const char* text;
  char hot_key;
  int result;
  const char* after;
};

class Insert : public testing::TestWithParam<InsertCase> {};

TEST_P(Insert, PutsAnAmpersandBeforeTheFirstOccurrence) {
  const InsertCase& c = GetParam();
  rt::text<10> text(c.text);
  rt::text<1> hot_key(std::string(1, c.hot_key));
  EXPECT_EQ(INSERTHOTKEY(text, hot_key), c.result);
  EXPECT_EQ(text.str(), c.after);
}

// "Enregistre" fills all ten bytes, so no '&' fits and the text is left unchanged.
INSTANTIATE_TEST_SUITE_P(
    HotKeys, Insert,
    testing::Values(InsertCase{"upper_key_lower_text", "Ouvrir", 'o', 0, "&Ouvrir"},
                    InsertCase{"first_case_blind_match", "Fichier", 'I', 0, "F&ichier"},
                    InsertCase{"blank_key", "Ouvrir", ' ', 1, "Ouvrir"},
                    InsertCase{"missing_letter", "Ouvrir", 'z', 1, "Ouvrir"},
                    InsertCase{"no_room", "Enregistre", 'E', 1, "Enregistre"}),
    [](const auto& info) { return std::string(info.param.name); });

// The span covers the seven bytes "Ouvrir ", so its one trailing blank is the only free byte, and
// the '#' lies outside. The second insert finds no free byte and returns 1.
TEST(HotKeys, InsertUsesTheLastFreeByteButNeverWritesPastTheVariable) {
  char buffer[8] = {'O', 'u', 'v', 'r', 'i', 'r', ' ', '#'};
  EXPECT_EQ(insert_hot_key({buffer, 7}, 'O'), 0);
  EXPECT_EQ(std::string(buffer, 8), "&Ouvrir#");
  EXPECT_EQ(insert_hot_key({buffer, 7}, 'v'), 1);
  EXPECT_EQ(std::string(buffer, 8), "&Ouvrir#");
}

}  // namespace
}  // namespace lx
