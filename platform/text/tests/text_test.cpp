/*
 * Tests the fixed-width text types and the string functions. text<N> is exactly N bytes padded
 * with blanks and compares as its clipped text; compact_text<N> must give the same results;
 * ctext<N> holds at most N-1 bytes. The string functions count positions from 1 and give 0 for not
 * found. The case-table test ends by setting ASCII again.
 */
#include "rt/text.h"

#include <gtest/gtest.h>

namespace {

// Longer text is cut to 5 and shorter text is padded with blanks; padded() gives all N bytes and
// clipped() drops the trailing blanks.
TEST(FixedText, AssignmentCutsAndPads) {
  rt::text<5> t = "abcdefg";
  EXPECT_EQ(t.padded(), "abcde");
  t = "ab";
  EXPECT_EQ(t.padded(), "ab   ");
  EXPECT_EQ(t.clipped(), "ab");
  // No length or terminator is stored: the object is just its N bytes.
  EXPECT_EQ(sizeof(t), 5u);
}

TEST(FixedText, ComparisonIgnoresTrailingBlanks) {
  rt::text<8> a = "abc";
  rt::text<3> b = "abc";
  // Widths may differ, and only trailing blanks are ignored, so a leading blank still makes the
  // texts unequal.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, "abc  ");
  EXPECT_FALSE(a == " abc");
  EXPECT_LT(a, "abd");
  EXPECT_GT(rt::text<4>("b"), a);
}

TEST(FixedText, TextToTextAssignmentCuts) {
  rt::text<10> wide = "0123456789";
  rt::text<4> narrow;
  narrow = wide;
  EXPECT_EQ(narrow.padded(), "0123");
}

// A compact text behaves as the text of its width: cut at assignment, equal and ordered as the
// text whatever its trailing blanks, a control character before the end kept.
TEST(CompactText, BehavesAsTheTextOfItsWidth) {
  const std::string long_text = std::string(250, 'x') + "abcdefg";
  const rt::compact_text<255> compact(long_text);
  const rt::text<255> fixed(long_text);
  EXPECT_EQ(compact.clipped(), fixed.clipped());
  rt::compact_text<8> word = "Save   ";
  EXPECT_EQ(word.clipped(), "Save");
  EXPECT_EQ(word, rt::text<4>("Save"));
  EXPECT_EQ(rt::text<20>("Save"), word);
  EXPECT_EQ(word, rt::compact_text<8>("Save  "));
  // Comparison works on the clipped texts, so "Save" is a prefix of "Save\t" and sorts first, even
  // though a blank byte is greater than a tab.
  EXPECT_LT(word, "Save\t");
  EXPECT_GT(word, "Sav");
  word = rt::text<8>("\tOpen");
  // A leading tab is kept as text, not treated as a blank.
  EXPECT_EQ(word.str(), "\tOpen");
  word = "";
  EXPECT_TRUE(word.blank());
}

TEST(CText, HoldsAtMostOneByteLessThanItsSize) {
  // ctext<4> keeps 3 bytes. Trailing blanks are stored, as view() shows, but comparison ignores
  // them.
  rt::ctext<4> c = "abcdef";
  EXPECT_EQ(c.view(), "abc");
  c = "x ";
  EXPECT_EQ(c.view(), "x ");
  EXPECT_EQ(c, "x");
}

TEST(StringFunctions, ClipFindsTheLastNonBlankWhereverItStands) {
  // Sizes on both sides of 8, 16, 32 and 64, each with every position for the last non-blank byte,
  // check that clip_view finds it wherever it stands.
  for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 16u, 17u, 31u, 32u, 33u, 64u, 255u}) {
    EXPECT_EQ(rt::clip_view(std::string(size, ' ')), "") << size;
    for (std::size_t last = 0; last < size; ++last) {
      std::string text(size, ' ');
      text[0] = 'a';
      text[last] = 'z';
      EXPECT_EQ(rt::clip_view(text).size(), last + 1) << size << " " << last;
    }
  }
  // A NUL byte is not a blank, so it is kept.
  EXPECT_EQ(rt::clip_view(std::string("a\0        ", 10)).size(), 2u);
}

TEST(StringFunctions, ClipLeftRightCenterAll) {
  EXPECT_EQ(rt::CLIP("ab  "), "ab");
  EXPECT_EQ(rt::CLIP("   "), "");
  // LEFT moves leading blanks to the end and keeps the length, or pads or cuts to a given length.
  // RIGHT does the same toward the right, CENTER splits the padding, and ALL repeats the text to
  // the given length.
  EXPECT_EQ(rt::LEFT("  ab "), "ab   ");
  EXPECT_EQ(rt::LEFT("  ab", 3), "ab ");
  EXPECT_EQ(rt::RIGHT("ab  ", 4), "  ab");
  EXPECT_EQ(rt::CENTER("ab", 6), "  ab  ");
  EXPECT_EQ(rt::ALL("ab", 5), "ababa");
}

struct InstringCase {
  const char* name;
  const char* needle;
  const char* haystack;
  int step, start, expected;
};

TEST(StringFunctions, Instring) {
  // With step 2 the haystack is read as two-byte items: "cd" at byte 3 is item 2, and "bc" at byte
  // 2 spans two items, so it is not found. An empty needle gives 0.
  const InstringCase cases[] = {
      {"found", "cd", "abcdcd", 1, 1, 3},
      {"from start", "cd", "abcdcd", 1, 4, 5},
      {"missing", "x", "abc", 1, 1, 0},
      {"step counts items", "cd", "abcdcd", 2, 1, 2},
      {"step skips unaligned", "bc", "abcd", 2, 1, 0},
      {"needle longer", "abcd", "abc", 1, 1, 0},
      {"start past end", "a", "abc", 1, 9, 0},
      {"empty needle", "", "abc", 1, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rt::INSTRING(c.needle, c.haystack, c.step, c.start), c.expected) << c.name;
}

TEST(StringFunctions, SubAndSlice) {
  // SUB takes a start counted from 1 and a length, cut at the end; a negative start counts from
  // the end, so -2 with length 2 gives the last two bytes. slice takes first and last positions
  // inclusive, and a last position before the first gives empty text.
  EXPECT_EQ(rt::SUB("abcdef", 2, 3), "bcd");
  EXPECT_EQ(rt::SUB("abcdef", 5, 9), "ef");
  EXPECT_EQ(rt::SUB("abcdef", -2, 2), "ef");
  EXPECT_EQ(rt::SUB("abc", 4, 1), "");
  EXPECT_EQ(rt::slice("abcdef", 2, 4), "bcd");
  EXPECT_EQ(rt::slice("abcdef", 4, 3), "");
}

TEST(CaseTables, AsciiByDefaultThenPairsThenBack) {
  // ASCII tables change only a to z. set_case_pairs pairs its arguments byte by byte, upper case
  // first; set_case_windows switches to the Windows-1252 mapping.
  rt::set_case_ascii();
  EXPECT_EQ(rt::UPPER("abc\xE9"), "ABC\xE9");
  rt::set_case_pairs("ABC\xC9", "abc\xE9");
  EXPECT_EQ(rt::UPPER("abc\xE9z"), "ABC\xC9Z");
  EXPECT_EQ(rt::LOWER("\xC9"), "\xE9");
  rt::set_case_windows();
  EXPECT_EQ(rt::UPPER("\xFF"), "\x9F");  // y with diaeresis in Windows-1252
  rt::set_case_ascii();
}

}  // namespace
