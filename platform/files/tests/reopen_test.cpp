// A file closed and opened again on the same thread: the connection its handle had serves the new
// OPEN only while the file is unchanged, and holds nothing on the file while it waits.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "rt/record_file.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace rt;
using sample::LangRecord;
using sample::WordRecord;

class ReopenTest : public ScratchFolder {
 protected:
  File<WordRecord> words{sample::word_layout(), fixed_name("words.tps")};

  void TearDown() override {
    CLOSE(words);
    ScratchFolder::TearDown();
  }

  // A words file at `name` holding the given words.
  static void make_words(const std::string& name, std::initializer_list<const char*> list) {
    File<WordRecord> file(sample::word_layout(), fixed_name(name));
    CREATE(file);
    OPEN(file);
    for (const char* word : list) {
      file.clear();
      file->LANG = "fra";
      file->WORD = word;
      ADD(file);
    }
    CLOSE(file);
  }

  // The file made, opened and closed, so that its connection waits for the next OPEN.
  void make_and_close() {
    make_words("words.tps", {"chat"});
    OPEN(words);
    ASSERT_EQ(RECORDS(words), 1);
    CLOSE(words);
  }

  static void run_sql(const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open("words.tps", &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }
};

TEST_F(ReopenTest, AnOpenAfterTheFileChangedSeesItAsItIsNow) {
  struct Case {
    const char* change;
    std::function<void()> make;
    int code;              // of the OPEN
    std::int64_t records;  // then counted
  };
  const Case cases[] = {
      {"a record added by another handle",
       [] {
         File<WordRecord> same(sample::word_layout(), fixed_name("words.tps"));
         OPEN(same);
         same->LANG = "fra";
         same->WORD = "chien";
         ADD(same);
         CLOSE(same);
       },
       0, 2},
      {"its records deleted from outside", [] { run_sql("DELETE FROM records"); }, 0, 0},
      {"another file renamed over it",
       [] {
         make_words("other.tps", {"un", "deux"});
         fs::rename("other.tps", "words.tps");
       },
       0, 2},
      {"another file copied over it in place",
       [] {
         make_words("other.tps", {"un", "deux", "trois"});
         fs::copy_file("other.tps", "words.tps", fs::copy_options::overwrite_existing);
       },
       0, 3},
      {"a file of another layout copied over it",
       [] {
         File<LangRecord> lang(sample::lang_layout(), fixed_name("lang.tps"));
         CREATE(lang);
         fs::copy_file("lang.tps", "words.tps", fs::copy_options::overwrite_existing);
       },
       err::InvalidFile, 0},
      {"overwritten in place by text", [] { write_bytes("words.tps", "not a record file"); }, err::BadFile, 0},
      {"a trigger added", [] { run_sql("CREATE TRIGGER t AFTER INSERT ON records BEGIN SELECT 1; END"); },
       err::BadFile, 0},
      {"removed", [] { fs::remove("words.tps"); }, err::NoFile, 0},
  };
  for (const Case& c : cases) {
    make_and_close();
    c.make();
    OPEN(words);
    EXPECT_EQ(ERRORCODE(), c.code) << c.change;
    if (c.code == 0) {
      EXPECT_EQ(RECORDS(words), c.records) << c.change;
    }
    CLOSE(words);
  }
}

// Read partway, written in a STREAM, then closed: another connection takes the file's exclusive
// lock at once, and the file can be replaced and removed.
TEST_F(ReopenTest, AClosedFileIsHeldByNothing) {
  make_words("words.tps", {"un", "deux", "trois", "quatre"});
  OPEN(words);
  SET(words);
  NEXT(words);
  STREAM(words);
  words.clear();
  words->LANG = "fra";
  words->WORD = "cinq";
  ADD(words);
  CLOSE(words);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open("words.tps", &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE; SELECT count(*) FROM records; COMMIT", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  make_words("other.tps", {"seul"});
  File<WordRecord> other(sample::word_layout(), fixed_name("other.tps"));
  replace_file(words, other);
  EXPECT_EQ(ERRORCODE(), 0);
  OPEN(words);
  EXPECT_EQ(RECORDS(words), 1);
  CLOSE(words);
  REMOVE(words);
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_FALSE(fs::exists("words.tps"));
}

}  // namespace
