/*
 * Exercises the record-file API on the words layout. Files are created, opened with access modes
 * and filled with ADD. They are read in key or record order with SET, NEXT and PREVIOUS, and
 * changed with PUT, DELETE and EMPTY. Every call sets ERRORCODE, ERROR and ERRORFILE, to 0 on
 * success, so each check reads them right after the call it concerns and before the next call
 * replaces them. The fixture's handle takes its file name from `name` whenever it is created or
 * opened. ScanTest fills 600 records and opens a second handle on the same file to show when one
 * handle's writes reach another's scan.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "held_files.h"
#include "rt/codepage.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::LangRecord;
using sample::WordRecord;

class RecordFileTest : public ScratchFolder {
 protected:
  // Read through name_of each time the file is created or opened, not when the handle is built. A
  // test sets it before CREATE or OPEN to work on another file; a name without an extension gets
  // .tps.
  std::string name = "words";
  File<WordRecord> words{sample::word_layout(), name_of(name)};
  // Keys are found by label with or without the WRD prefix. KWORD orders by LANG then WORD, is
  // unique and case-sensitive. KNOTE allows equal values and ignores case, and KID is
  // auto-numbered.
  Key KID = words.key("KID");
  Key KWORD = words.key("WRD:KWORD");
  Key KNOTE = words.key("KNOTE");

  void TearDown() override {
    CLOSE(words);
    ScratchFolder::TearDown();
  }

  // ASSERT_ in a void helper returns only from the helper, so the calling test goes on after a
  // failure. On success the file is left open ReadWrite | DenyNone.
  void create_and_open() {
    CREATE(words);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    OPEN(words, ReadWrite | DenyNone);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // clear() comes first so that ID is zero and gets the next number, and no field of the previous
  // record carries over. ADD's result stays in ERRORCODE for the caller.
  void add(const char* lang, const char* word, const char* note = "") {
    words.clear();
    words->LANG = lang;
    words->WORD = word;
    words->NOTE = note;
    ADD(words);
  }

  // The words met reading with `step` until the end.
  std::vector<std::string> read_all(void (*step)(RecordFile&)) {
    std::vector<std::string> seen;
    // The caller sets the order with SET first. The loop stops at the first error, which must be
    // RecordNotAvailable, the end of the file. Any other error fails the expectation, but the
    // words read so far are still returned.
    for (step(words); ERRORCODE() == 0; step(words)) seen.push_back(words->WORD.str());
    EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
    return seen;
  }
  using Words = std::vector<std::string>;
};

TEST_F(RecordFileTest, AddedRecordsAreKeptAcrossCloseAndOpen) {
  create_and_open();
  add("fra", "chat", "cat");
  add("deu", "Katze", "cat");
  EXPECT_EQ(RECORDS(words), 2);
  CLOSE(words);
  OPEN(words);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(RECORDS(words), 2);
  words.clear();
  words->LANG = "deu";
  words->WORD = "Katze";
  GET(words, KWORD);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(words->NOTE, "cat");
  // Numbers follow the order of adding: Katze, the second record, got 2, and the number survives
  // CLOSE and OPEN.
  EXPECT_EQ(words->ID, 2u);
}

TEST_F(RecordFileTest, NameVariableIsReadAtOpenAndDefaultExtensionApplies) {
  create_and_open();
  add("fra", "un");
  CLOSE(words);
  EXPECT_TRUE(std::filesystem::exists("words.tps"));
  // A name that carries its own extension keeps it: this creates a file named Other.dat.
  name = "Other.dat";
  CREATE(words);
  OPEN(words);
  EXPECT_EQ(RECORDS(words), 0);
  CLOSE(words);
  EXPECT_TRUE(std::filesystem::exists("Other.dat"));
  // Any letter case, a backslash and a leading .\ find the same file.
  name = ".\\WORDS";
  OPEN(words);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(RECORDS(words), 1);
}

TEST_F(RecordFileTest, OpenAndCreateErrors) {
  // ERRORFILE gives the name as it was set, without the default extension.
  name = "missing";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::NoFile);
  EXPECT_EQ(ERROR(), "File not found.");
  EXPECT_EQ(ERRORFILE(), "missing");
  // A folder that does not exist is NoPath for both OPEN and CREATE, not NoFile.
  name = "nofolder/missing";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::NoPath);
  CREATE(words);
  EXPECT_EQ(ERRORCODE(), err::NoPath);
  name = "words";
  NEXT(words);
  EXPECT_EQ(ERRORCODE(), err::NotOpen);
  EXPECT_EQ(ERROR(), "File not open.");
  create_and_open();
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
  EXPECT_EQ(ERROR(), "File already open.");
  CREATE(words);
  EXPECT_EQ(ERRORCODE(), err::IsOpen);
}

TEST_F(RecordFileTest, FilesThatAreNotRecordFilesOfThisLayoutAreRefused) {
  write_bytes("text.tps", "just a line of text\r\n");
  write_bytes("empty.tps", "");
  name = "text.tps";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::BadFile);
  EXPECT_EQ(ERROR(), "Bad file error.");
  name = "empty.tps";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::BadFile);

  File<LangRecord> lang(sample::lang_layout(), fixed_name("lang.tps"));
  CREATE(lang);
  name = "lang.tps";
  OPEN(words);
  // lang.tps is a sound record file, but of another layout, so the refusal is InvalidFile rather
  // than BadFile.
  EXPECT_EQ(ERRORCODE(), err::InvalidFile);
  EXPECT_EQ(ERROR(), "Invalid file declaration.");
  // The same format declared under another prefix opens it.
  File<LangRecord> typ(sample::lang_layout("TYP"), fixed_name("LANG.TPS"));
  // LANG.TPS differs from lang.tps only in letter case and still finds it. The TYP prefix leaves
  // the signature unchanged, so OPEN succeeds.
  OPEN(typ);
  EXPECT_EQ(ERRORCODE(), 0);
  CLOSE(typ);
}

// OPEN found nothing ever committed: no file, or one of 0 bytes (with or without a killed
// creator's journal) that no handle at work holds; made again, it opens with nothing beside it.
// Any other refusal is a file that holds something.
TEST_F(RecordFileTest, NothingToOpenIsNoFileOrAnEmptyFileNobodyHolds) {
  write_bytes("empty.tps", "");
  write_bytes("journal.tps", "");
  write_bytes("journal.tps-journal", std::string(512, '\xd9'));
  write_bytes("text.tps", "just a line of text\r\n");
  File<LangRecord> lang(sample::lang_layout(), fixed_name("lang.tps"));
  CREATE(lang);
  for (const auto& [file, nothing] : std::vector<std::pair<std::string, bool>>{
           {"missing", true}, {"empty", true}, {"journal", true}, {"text", false}, {"lang", false}}) {
    name = file;
    OPEN(words);
    // Kept so the next checks can show that nothing_to_open leaves ERRORCODE as it was.
    const int refused = ERRORCODE();
    EXPECT_EQ(nothing_to_open(words, refused), nothing) << file;
    EXPECT_EQ(ERRORCODE(), refused) << file;
    // Only the files that held nothing are made again; text and lang are not recreated here.
    if (!nothing) continue;
    CREATE(words);
    OPEN(words);
    EXPECT_EQ(ERRORCODE(), 0) << file;
    CLOSE(words);
  }
  // After the CREATEs, the journal beside journal.tps is gone and missing.tps now exists, so
  // exactly these five files remain.
  EXPECT_EQ(folder_names("."), (std::set<std::string>{"empty.tps", "journal.tps", "lang.tps", "missing.tps", "text.tps"}));
  write_bytes("at work.tps", "");
  // The mark makes the empty file count as held by a handle at work. The same 0 bytes are then
  // BadFile and no longer nothing to open.
  const held_files::Mark creating("at work.tps");
  name = "at work";
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), err::BadFile);
  EXPECT_FALSE(nothing_to_open(words, ERRORCODE()));
}

TEST_F(RecordFileTest, DamagedFileGivesBadFileError) {
  create_and_open();
  for (int i = 0; i < 50; ++i) add("fra", ("w" + std::to_string(i)).c_str());
  CLOSE(words);
  std::string bytes = read_bytes("words.tps");
  ASSERT_GT(bytes.size(), 4096u);
  // The damage starts after SQLite's 100-byte header and changes every seventh byte. Since the
  // file is over 4096 bytes, it reaches more than one page.
  for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
  write_bytes("words.tps", bytes);
  OPEN(words);
  // The damage may or may not reach what OPEN reads. If OPEN succeeds, the first key-order read
  // must meet it and report BadFile.
  if (ERRORCODE() == 0) {
    SET(KWORD);
    NEXT(words);
  }
  EXPECT_EQ(ERRORCODE(), err::BadFile);
}

TEST_F(RecordFileTest, AStoredRecordShorterThanItsLayoutIsABadFileOnEveryReadPath) {
  create_and_open();
  for (const char* w : {"a", "b", "c"}) add("fra", w);
  CLOSE(words);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open("words.tps", &raw), SQLITE_OK);
  // Record 2, word "b", is cut to a single byte, shorter than the words layout.
  ASSERT_EQ(sqlite3_exec(raw, "UPDATE records SET rec = x'41' WHERE id = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  OPEN(words);
  // Each entry reaches record 2 by a different path: its key, its number, or the position text "2"
  // in record or key order.
  const std::vector<std::pair<const char*, std::function<void()>>> reads = {
      {"GET by key", [&] { words->LANG = "fra"; words->WORD = "b"; GET(words, KWORD); }},
      {"GET by number", [&] { GET(words, std::int64_t{2}); }},
      {"REGET", [&] { REGET(words, "2"); }},
      {"RESET in key order", [&] { RESET(KWORD, "2"); }},
      {"RESET in record order", [&] { RESET(words, "2"); }},
  };
  for (const auto& [what, read] : reads) {
    read();
    EXPECT_EQ(ERRORCODE(), err::BadFile) << what;
  }
  // A scan reports the damaged record and goes on after it.
  SET(KWORD);
  NEXT(words);
  EXPECT_EQ(words->WORD, "a");
  NEXT(words);
  EXPECT_EQ(ERRORCODE(), err::BadFile);
  NEXT(words);
  EXPECT_EQ(words->WORD, "c");
}

TEST_F(RecordFileTest, CreateEmptiesAnExistingFileOfAnyKind) {
  create_and_open();
  add("fra", "un");
  CLOSE(words);
  CREATE(words);
  OPEN(words);
  EXPECT_EQ(RECORDS(words), 0);
  CLOSE(words);
  // Bytes that are no database at all do not stop CREATE: it replaces them with an empty record
  // file.
  write_bytes("words.tps", "not a database");
  CREATE(words);
  EXPECT_EQ(ERRORCODE(), 0);
  OPEN(words);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(RECORDS(words), 0);
}

TEST_F(RecordFileTest, UniqueKeyRefusesADuplicateAndLeavesTheFileUnchanged) {
  create_and_open();
  add("fra", "chat", "first");
  // Same LANG and WORD as the first record, so KWORD refuses it, and RECORDS shows that nothing
  // was added.
  add("fra", "chat", "second");
  EXPECT_EQ(ERRORCODE(), err::DupKey);
  EXPECT_EQ(ERROR(), "Creates duplicate key.");
  EXPECT_EQ(RECORDS(words), 1);
  // A PUT that would duplicate the key is refused too, and the record stays as it was.
  add("fra", "chien", "dog");
  // The buffer still holds chien's record. Setting WORD to an existing value makes PUT collide
  // with chat.
  words->WORD = "chat";
  PUT(words);
  EXPECT_EQ(ERRORCODE(), err::DupKey);
  words.clear();
  words->LANG = "fra";
  words->WORD = "chien";
  GET(words, KWORD);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(words->NOTE, "dog");
  // The key is case-sensitive: another letter case is another key value.
  add("fra", "Chat");
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(RecordFileTest, OptKeysLeaveBlankValuesOutAndAllowThemTwice) {
  create_and_open();
  // Both LANG and WORD are blank, so the OPT key KWORD leaves these records out and its uniqueness
  // never applies to them.
  add("", "", "a");
  add("", "", "b");
  EXPECT_EQ(ERRORCODE(), 0) << "blank values of a unique OPT key are not in the key";
  add("fra", "un", "c");
  SET(KWORD);
  // The key-order scan meets only the record that has a value, while record order sees all three.
  EXPECT_EQ(read_all(NEXT), Words{"un"});
  SET(words);
  EXPECT_EQ(read_all(NEXT).size(), 3u);
  words.clear();
  // A cleared buffer is a blank key value, which KWORD does not hold, so GET finds nothing.
  GET(words, KWORD);
  EXPECT_EQ(ERRORCODE(), err::NoRecord);
}

using RecordFileNotOpt = ScratchFolder;

TEST_F(RecordFileNotOpt, BlankValuesOfANonOptKeyAreKeyValues) {
  File<LangRecord> lang(sample::lang_layout(), fixed_name("notopt.tps"));
  CREATE(lang);
  OPEN(lang);
  lang.clear();
  // The cleared record's blank LOOKUP and ENTRYTYPE are a value of the unique LOOKUPKEY, so the
  // second ADD is a duplicate.
  ADD(lang);
  EXPECT_EQ(ERRORCODE(), 0);
  ADD(lang);
  EXPECT_EQ(ERRORCODE(), err::DupKey);
  lang->LOOKUP = "x";
  GET(lang, lang.key("LTF:LOOKUPKEY"));
  EXPECT_EQ(ERRORCODE(), err::NoRecord);
  EXPECT_EQ(lang->LOOKUP, "x") << "a missed GET leaves the buffer as it was";
  lang.clear();
  // GET with the blank value finds that record, since it is in the key.
  GET(lang, lang.key("LTF:LOOKUPKEY"));
  EXPECT_EQ(ERRORCODE(), 0);
  CLOSE(lang);
}

TEST_F(RecordFileTest, DuplicateKeyKeepsRecordOrderAmongEqualValues) {
  create_and_open();
  add("fra", "b1", "same");
  add("fra", "a2", "other");
  add("fra", "c3", "same");
  // a2's note "other" sorts before "same". b1 and c3 share "same" and come in the order they were
  // added; PREVIOUS reverses the whole sequence.
  SET(KNOTE);
  EXPECT_EQ(read_all(NEXT), (Words{"a2", "b1", "c3"}));
  SET(KNOTE);
  EXPECT_EQ(read_all(PREVIOUS), (Words{"c3", "b1", "a2"}));
}

TEST_F(RecordFileTest, CaseInsensitiveKeyOrdersAndMatchesAccentedLetters) {
  create_and_open();
  // ansi_char gives é and É in the code page the file's text uses.
  const std::string e_acute = ansi_char(U'\u00e9');
  const std::string E_acute = ansi_char(U'\u00c9');
  add("fra", "1", ("z" + e_acute + "bre").c_str());
  add("fra", "2", "Apple");
  add("fra", "3", ("Z" + E_acute + "BRA").c_str());
  add("fra", "4", "banana");
  SET(KNOTE);
  // With case ignored the order is Apple, banana, ZÉBRA, zébre. ZÉBRA comes before zébre because
  // their last letters A and E decide, which needs É and é to compare as one letter.
  EXPECT_EQ(read_all(NEXT), (Words{"2", "4", "3", "1"}));
  words.clear();
  words->NOTE = "Z" + E_acute + "BRE";
  // GET with the all-capital ZÉBRE finds zébre, so case is ignored for accented letters too.
  GET(words, KNOTE);
  ASSERT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(words->WORD, "1");
  // A case-sensitive key orders by the bytes: capitals first.
  add("fra", "apple");
  add("fra", "Banana");
  SET(KWORD);
  // LANG is fra throughout. The digit words come first, then Banana before apple, because capitals
  // have lower byte values.
  EXPECT_EQ(read_all(NEXT), (Words{"1", "2", "3", "4", "Banana", "apple"}));
}

TEST_F(RecordFileTest, AutoNumberingNumbersZeroAndGivesBackOnFailure) {
  create_and_open();
  add("fra", "un");
  EXPECT_EQ(words->ID, 1u);
  add("fra", "deux");
  EXPECT_EQ(words->ID, 2u);
  words.clear();
  // An ID given before ADD is kept as it is. The next automatic number is one above the highest,
  // so after 10 comes 11.
  words->ID = 10;
  words->LANG = "fra";
  words->WORD = "dix";
  ADD(words);
  EXPECT_EQ(words->ID, 10u);
  add("fra", "un");  // duplicate word: refused, its number given back
  EXPECT_EQ(ERRORCODE(), err::DupKey);
  EXPECT_EQ(words->ID, 0u);
  add("fra", "onze");
  EXPECT_EQ(words->ID, 11u);
  words.clear();
  words->ID = 2;
  words->WORD = "x";
  // ID 2 is already used and KID is unique, so this explicit number is a duplicate even though the
  // word is new.
  ADD(words);
  EXPECT_EQ(ERRORCODE(), err::DupKey) << "a number given explicitly is kept and checked";
}

TEST_F(RecordFileTest, KeyOrderAndRecordOrderBothWays) {
  create_and_open();
  for (const char* w : {"d", "b", "a", "c"}) add("fra", w);
  SET(KWORD);
  EXPECT_EQ(read_all(NEXT), (Words{"a", "b", "c", "d"}));
  SET(KWORD);
  EXPECT_EQ(read_all(PREVIOUS), (Words{"d", "c", "b", "a"}));
  SET(words);
  // Record order is the order of adding, d b a c, whatever the key values.
  EXPECT_EQ(read_all(NEXT), (Words{"d", "b", "a", "c"}));
  SET(words);
  EXPECT_EQ(read_all(PREVIOUS), (Words{"c", "a", "b", "d"}));
  // Turning round reads the neighbour of the current record.
  SET(KWORD);
  // Three NEXTs read a, b and c. PREVIOUS then turns round from c and gives b.
  NEXT(words);
  NEXT(words);
  NEXT(words);
  PREVIOUS(words);
  EXPECT_EQ(words->WORD, "b");
}

TEST_F(RecordFileTest, SetOnAKeyValueStartsThereBothWays) {
  create_and_open();
  for (const char* w : {"ab", "ac", "ba", "bb", "ca"}) add("fra", w);
  add("deu", "zz");
  words.clear();
  words->LANG = "fra";
  words->WORD = "b";
  // SET with a key starts from the buffer's values. fra/b falls between ac and ba, so NEXT starts
  // at ba.
  SET(KWORD, KWORD);
  EXPECT_EQ(read_all(NEXT), (Words{"ba", "bb", "ca"}));
  words->LANG = "fra";
  words->WORD = "ba";
  // Starting on an existing value includes that value in either direction. Going back passes the
  // fra words and ends at deu/zz, which sorts before them by LANG.
  SET(KWORD, KWORD);
  EXPECT_EQ(read_all(PREVIOUS), (Words{"ba", "ac", "ab", "zz"}));
}

TEST_F(RecordFileTest, GetPutAndDeleteDuringAKeyOrderScan) {
  create_and_open();
  for (const char* w : {"a", "b", "c", "d", "e"}) add("fra", w);
  Words seen;
  SET(KWORD);
  for (NEXT(words); ERRORCODE() == 0; NEXT(words)) {
    const std::string word = words->WORD.str();
    seen.push_back(word);
    if (word == "b" || word == "d") {
      // Deleting the record just read does not lose the scan's place: the following NEXT still
      // gives the next word.
      DELETE(words);
    } else {
      words->NOTE = "seen " + word;
      PUT(words);
    }
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // A GET elsewhere changes the current record but not the scan.
    words->LANG = "fra";
    words->WORD = "a";
    GET(words, KWORD);
    ASSERT_EQ(ERRORCODE(), 0);
  }
  EXPECT_EQ(seen, (Words{"a", "b", "c", "d", "e"}));
  SET(KWORD);
  Words notes;
  for (NEXT(words); ERRORCODE() == 0; NEXT(words)) notes.push_back(words->NOTE.str());
  EXPECT_EQ(notes, (Words{"seen a", "seen c", "seen e"}));
  // This deletes e, the last record read. The second DELETE then has no current record.
  DELETE(words);
  EXPECT_EQ(ERRORCODE(), 0) << "the last record read stays current after the failed NEXT";
  DELETE(words);
  EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
}

TEST_F(RecordFileTest, PositionRegetAndReset) {
  create_and_open();
  for (const char* w : {"c", "a", "b", "d"}) add("fra", w);
  SET(KWORD);
  NEXT(words);
  NEXT(words);
  // After two NEXTs in KWORD order, the current record is b.
  const std::string position = POSITION(words);
  ASSERT_EQ(ERRORCODE(), 0);
  NEXT(words);
  REGET(words, position);
  EXPECT_EQ(words->WORD, "b");
  // RESET to the position restarts the key-order scan at b itself. In record order (c, a, b, d)
  // the same position gives b, then d.
  RESET(KWORD, position);
  EXPECT_EQ(read_all(NEXT), (Words{"b", "c", "d"}));
  RESET(words, position);
  EXPECT_EQ(read_all(NEXT), (Words{"b", "d"}));
  // Positions kept in a blank-padded text still work; unknown ones are refused.
  const text<255> kept(position);
  REGET(words, kept.padded());
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(words->WORD, "b");
  REGET(words, "999");
  EXPECT_EQ(ERRORCODE(), err::NoRecord);
  // An unknown number and text that is no position both give NoRecord.
  REGET(words, "garbage");
  EXPECT_EQ(ERRORCODE(), err::NoRecord);
  // Record 1 is c, the first one added, and POINTER gives that number back.
  GET(words, std::int64_t{1});
  EXPECT_EQ(words->WORD, "c");
  EXPECT_EQ(POINTER(words), 1);
}

TEST_F(RecordFileTest, QuickScanReadsTheSameRecords) {
  create_and_open();
  for (int i = 0; i < 200; ++i) add("fra", std::to_string(1000 + i).c_str());
  SEND(words, "QUICKSCAN=on");
  SET(KWORD);
  Words forward = read_all(NEXT);
  ASSERT_EQ(forward.size(), 200u);
  // The words run from 1000 to 1199, so text order and number order agree.
  EXPECT_EQ(forward.front(), "1000");
  EXPECT_EQ(forward.back(), "1199");
  // A write in the middle of a scan is seen by the rest of the scan.
  SET(KWORD);
  NEXT(words);
  words->LANG = "fra";
  words->WORD = "1001";
  // The GET moves the current record to 1001 and DELETE removes it. The scan still resumes after
  // 1000, and its next NEXT skips the deleted 1001.
  GET(words, KWORD);
  DELETE(words);
  NEXT(words);
  EXPECT_EQ(words->WORD, "1002");
}

TEST_F(RecordFileTest, DriverSettingsLastUntilClose) {
  CREATE(words);
  SEND(words, "QUICKSCAN=on");
  // Settings need an open file; CREATE alone does not open it.
  EXPECT_EQ(ERRORCODE(), err::NotOpen);
  OPEN(words);
  // Names and values are matched without regard to case, and the value comes back lower-case.
  // Without "=", the call returns the current value.
  EXPECT_EQ(SEND(words, "QuickScan=On"), "on");
  EXPECT_EQ(SEND(words, "FULLBUILD=on"), "on");
  EXPECT_EQ(SEND(words, "QUICKSCAN"), "on");
  SEND(words, "NOSUCH=on");
  EXPECT_EQ(ERRORCODE(), err::NotSupported);
  // "yes" is not accepted as a value and is refused like an unknown name.
  SEND(words, "QUICKSCAN=yes");
  EXPECT_EQ(ERRORCODE(), err::NotSupported);
  BUILD(words);
  EXPECT_EQ(ERRORCODE(), 0);
  CLOSE(words);
  OPEN(words);
  // Reopening starts again from the defaults, both off.
  EXPECT_EQ(SEND(words, "QUICKSCAN"), "off");
  EXPECT_EQ(SEND(words, "FULLBUILD"), "off");
}

// Words "w1000" to "w1599" for reading in batches.
class ScanTest : public RecordFileTest {
 protected:
  // A second handle built on the same `name`, so it opens the same file as words.
  File<WordRecord> other{sample::word_layout(), name_of(name)};

  void SetUp() override {
    RecordFileTest::SetUp();
    create_and_open();
    // STREAM and FLUSH bracket the 600 ADDs. words stays open, and other is opened beside it.
    STREAM(words);
    for (int i = 1000; i < 1600; ++i) add("fra", ("w" + std::to_string(i)).c_str());
    FLUSH(words);
    OPEN(other, ReadWrite | DenyNone);
  }
  void TearDown() override {
    CLOSE(other);
    RecordFileTest::TearDown();
  }

  // Works only on the second handle, so words meets the delete as another handle's change.
  void delete_by_other(const std::string& word) {
    other->LANG = "fra";
    other->WORD = word;
    GET(other, other.key("KWORD"));
    DELETE(other);
    ASSERT_EQ(ERRORCODE(), 0);
  }
  static bool holds(const Words& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  }
};

TEST_F(ScanTest, ReadsEveryRecordOnceInOrderAcrossBatchesBothWays) {
  SET(KWORD);
  const Words forward = read_all(NEXT);
  ASSERT_EQ(forward.size(), 600u);
  // Sorted order with 600 distinct words means no row was skipped or repeated where batches meet.
  EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end()));
  EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()).size(), 600u);
  SET(KWORD);
  const Words backward = read_all(PREVIOUS);
  EXPECT_EQ(backward, Words(forward.rbegin(), forward.rend()));
}

// Batches grow while they are read to their end: after 300 rows NEXT serves the batch that
// holds the rows from 255 to 510. Another handle deletes one word in it and one beyond it; the
// batch then serves its rows, without QUICKSCAN for a tenth of a second (on the virtual clock),
// with it to its end.
TEST_F(ScanTest, AnotherHandlesChangeIsSeenOneBatchOrATenthOfASecondLater) {
  const VirtualClock clock;
  const auto rest_after_deletes = [&](int hundredths, bool quick) {
    Words rest;
    EXPECT_EQ(run_program([&] {
                OPEN(words, ReadWrite | DenyNone);
                OPEN(other, ReadWrite | DenyNone);
                if (quick) SEND(words, "QUICKSCAN=on");
                SET(KWORD);
                // 300 NEXTs leave the scan on w1299, row 299, inside the batch of rows 255 to 510.
                for (int i = 0; i < 300; ++i) NEXT(words);
                // hundredths picks both the deleted words and the wait. With 11, this deletes
                // w1311, inside the current batch, and w1579, beyond it, then waits 0.11 s.
                delete_by_other("w" + std::to_string(1300 + hundredths));
                delete_by_other("w" + std::to_string(1590 - hundredths));
                sleep_for_hundredths(hundredths);
                rest = read_all(NEXT);
                CLOSE(words);
                CLOSE(other);
              }),
              0);
    return rest;
  };
  // Without QUICKSCAN, 0.11 s is past a tenth of a second, so both deletes are seen.
  Words rest = rest_after_deletes(11, false);
  EXPECT_FALSE(holds(rest, "w1311"));
  EXPECT_FALSE(holds(rest, "w1579"));

  // With QUICKSCAN and 12, w1312 in the current batch is still served because the batch is read to
  // its end. w1578, in a later batch, is gone.
  rest = rest_after_deletes(12, true);
  EXPECT_TRUE(holds(rest, "w1312"));
  EXPECT_FALSE(holds(rest, "w1578"));
}

// A scan keeps no snapshot between its reads: another handle writes while it is unfinished,
// even with QUICKSCAN, and a new scan sees the file as it is now.
TEST_F(ScanTest, AnUnfinishedScanDoesNotKeepOthersFromWriting) {
  SEND(words, "QUICKSCAN=on");
  SET(KWORD);
  for (int i = 0; i < 300; ++i) NEXT(words);
  other.clear();
  other->LANG = "fra";
  other->WORD = "w1999";
  // The ADD through other succeeds while words is halfway through a QUICKSCAN scan.
  ADD(other);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  delete_by_other("w1500");
  SET(KWORD);
  // A fresh SET sees both the added w1999 and the missing w1500.
  const Words now = read_all(NEXT);
  EXPECT_FALSE(holds(now, "w1500"));
  EXPECT_TRUE(holds(now, "w1999"));
}

TEST_F(RecordFileTest, EmptyRemovesEveryRecord) {
  create_and_open();
  add("fra", "un");
  add("fra", "deux");
  EMPTY(words);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(RECORDS(words), 0);
}

TEST_F(RecordFileTest, ReadOnlyOpenRefusesWrites) {
  create_and_open();
  add("fra", "un");
  CLOSE(words);
  OPEN(words, ReadOnly | DenyNone);
  ASSERT_EQ(ERRORCODE(), 0);
  SET(words);
  NEXT(words);
  EXPECT_EQ(words->WORD, "un");
  // Reading works, but on a ReadOnly open both PUT and ADD give NoAccess.
  PUT(words);
  EXPECT_EQ(ERRORCODE(), err::NoAccess);
  add("fra", "deux");
  EXPECT_EQ(ERRORCODE(), err::NoAccess);
}

TEST_F(RecordFileTest, RecordAsOneTextHoldsEveryFieldAtFullWidth) {
  words.clear();
  words->ID = 0x41424344;
  words->LANG = "fr";
  words->WORD = "chat";
  const std::string_view record = words.record_text();
  // 51 bytes: every field at its declared width, one after another.
  ASSERT_EQ(record.size(), 51u);
  // The 4-byte ID is stored little-endian, so 0x41424344 comes out as the bytes 44 43 42 41.
  EXPECT_EQ(record.substr(0, 4), "DCBA");
  // Text fields are blank-padded to full width: LANG to 3, WORD to 20.
  EXPECT_EQ(record.substr(4, 3), "fr ");
  EXPECT_EQ(record.substr(7, 20), "chat                ");
}

}  // namespace
