/*
 * Tests a View over a word file: its order from a key or a list of fields, ranges and a filter,
 * reading forward and back, positions, deleting while reading, a filter that reads the same file
 * again, and a closed file. SetUp fills the file with six words in two languages before each test.
 * Each test then sets the view's order, range and filter before calling SET, and reads the records
 * into the file's record buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/view.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::WordRecord;
using Words = std::vector<std::string>;

class ViewTest : public ScratchFolder {
 protected:
  File<WordRecord> words{sample::word_layout(), fixed_name("words")};
  View<WordRecord> view{words};

  void SetUp() override {
    ScratchFolder::SetUp();
    CREATE(words);
    // Opened ReadWrite | DenyNone so the view and the file can both read and delete on the same
    // open file.
    OPEN(words, ReadWrite | DenyNone);
    struct Row {
      const char *lang, *word, *note;
    };
    // The notes "dog"/"Dog" and "bee"/"Bee" differ only in letter case, and "ours" has a blank
    // note for the filters to drop.
    for (const Row& row : {Row{"fra", "chat", "cat"}, Row{"deu", "Hund", "dog"},
                           Row{"fra", "chien", "Dog"}, Row{"fra", "ours", ""},
                           Row{"fra", "abeille", "bee"}, Row{"deu", "Biene", "Bee"}}) {
      words.clear();
      words->LANG = row.lang;
      words->WORD = row.word;
      words->NOTE = row.note;
      ADD(words);
    }
  }
  void TearDown() override {
    CLOSE(words);
    ScratchFolder::TearDown();
  }

  // Takes NEXT or PREVIOUS as the step and collects words until the view reports the end.
  Words read_all(void (*step)(RecordView&)) {
    Words seen;
    for (step(view); ERRORCODE() == 0; step(view)) seen.push_back(words->WORD.str());
    EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
    return seen;
  }
};

TEST_F(ViewTest, KeyOrderWithRangeAndFilter) {
  std::string language = "fra";
  view.order_by(words.key("KWORD"));
  view.add_range("WRD:LANG", [&] { return FieldValue(language); });
  view.set_filter([](const WordRecord& r) { return !r.NOTE.blank(); });
  // Of the four "fra" words, the filter drops "ours", leaving three.
  EXPECT_EQ(RECORDS(view), 3);
  SET(view);
  EXPECT_EQ(read_all(NEXT), (Words{"abeille", "chat", "chien"}));
  SET(view);
  EXPECT_EQ(read_all(PREVIOUS), (Words{"chien", "chat", "abeille"}));
  // The range's value is read at each SET.
  language = "deu";
  SET(view);
  EXPECT_EQ(read_all(NEXT), (Words{"Biene", "Hund"}));
}

TEST_F(ViewTest, AChangeOfOrderKeepsRangeAndFilter) {
  view.add_range("LANG", [] { return FieldValue("fra"); });
  view.set_filter([](const WordRecord& r) { return !r.NOTE.blank(); });
  // The notes sort as bee, cat, Dog only when case is ignored, since byte order would put "Dog"
  // first. In the second list, WORD with true reverses the order.
  view.order_by({{"NOTE", false, true}, {"WORD", true, false}});
  SET(view);
  EXPECT_EQ(read_all(NEXT), (Words{"abeille", "chat", "chien"}));
  // Only the order changes here: the range still keeps "fra" and the filter still drops "ours".
  view.order_by({{"WORD", true, false}});
  SET(view);
  EXPECT_EQ(read_all(NEXT), (Words{"chien", "chat", "abeille"}));
}

TEST_F(ViewTest, RangeOnACaseInsensitiveKeyFieldIgnoresCase) {
  view.order_by(words.key("KNOTE"));
  // The range BEE..cat takes "bee", "Bee" and "cat" because KNOTE ignores case.
  view.add_range("NOTE", [] { return FieldValue("BEE"); }, [] { return FieldValue("cat"); });
  SET(view);
  EXPECT_EQ(read_all(NEXT), (Words{"abeille", "Biene", "chat"}));
}

TEST_F(ViewTest, PositionsResetAndReget) {
  view.order_by(words.key("KWORD"));
  SET(view);
  NEXT(view);
  NEXT(view);
  const std::string second = POSITION(view);
  EXPECT_EQ(words->WORD, "Hund");
  NEXT(view);
  REGET(view, second);
  EXPECT_EQ(words->WORD, "Hund");
  // After RESET the record at the position is read next in either direction, so PREVIOUS gives
  // "Hund" again before "Biene".
  RESET(view, second);
  PREVIOUS(view);
  EXPECT_EQ(words->WORD, "Hund");
  PREVIOUS(view);
  EXPECT_EQ(words->WORD, "Biene");
  RESET(view, "123456");
  EXPECT_EQ(ERRORCODE(), err::NoRecord);
}

TEST_F(ViewTest, DeleteTheCurrentRecordWhileReading) {
  view.order_by(words.key("KWORD"));
  SET(view);
  Words kept;
  for (NEXT(view); ERRORCODE() == 0; NEXT(view)) {
    if (words->LANG == "deu") {
      // Deleting the current record does not end the scan: the next NEXT goes on to the following
      // word.
      DELETE(view);
      ASSERT_EQ(ERRORCODE(), 0);
    } else {
      kept.push_back(words->WORD.str());
    }
  }
  EXPECT_EQ(kept, (Words{"abeille", "chat", "chien", "ours"}));
  EXPECT_EQ(RECORDS(words), 4);
  DELETE(view);  // the last record read ("ours") stays current after the end
  EXPECT_EQ(ERRORCODE(), 0);
  DELETE(view);
  EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
  EXPECT_EQ(RECORDS(words), 3);
  // A record deleted after SET is passed over.
  SET(view);
  // Only "abeille", "chat" and "chien" are left. After "abeille" is read, "chat" is deleted
  // through the file, and the next NEXT skips it.
  NEXT(view);
  words->LANG = "fra";
  words->WORD = "chat";
  GET(words, words.key("KWORD"));
  DELETE(words);
  NEXT(view);
  EXPECT_EQ(words->WORD, "chien");
}

TEST_F(ViewTest, AFilterMayReadTheSameFileThroughTheSameQuery) {
  View<WordRecord> inner(words);
  inner.order_by(words.key("KWORD"));
  view.order_by(words.key("KWORD"));
  int calls = 0;  // a scan restarted by the inner query would call the filter without end
  view.set_filter([&](const WordRecord& r) {
    // SET must call the filter once for each of the six records. Any later call returns false, so
    // reading "Biene" and "Hund" afterwards shows NEXT does not run the filter again.
    return ++calls <= 6 && RECORDS(inner) == 6 && r.LANG == "deu";
  });
  SET(view);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(read_all(NEXT), (Words{"Biene", "Hund"}));
}

TEST_F(ViewTest, AViewOfAClosedFileFails) {
  CLOSE(words);
  SET(view);
  EXPECT_EQ(ERRORCODE(), err::NotOpen);
  // After the failed SET there is nothing to read, so NEXT gives RecordNotAvailable.
  NEXT(view);
  EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
}

}  // namespace
