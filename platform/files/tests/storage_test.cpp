// How record files lie on the disk: records stored compactly and read back byte for byte, files
// of the earlier format, files in folders the user cannot write, nothing left beside a closed
// file, and the leftovers of a writer that was killed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "earlier_format.h"
#include "file_permissions.h"
#include "rt/record_file.h"
#include "rt/rename_over.h"
#include "rt/text_file.h"
#include "rt/view.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::WordRecord;
namespace fs = std::filesystem;
using Names = std::set<std::string>;

#pragma pack(push, 1)
struct Line {
  text<20> LINE;
};
struct Buttons {
  text<12> OK;
  text<12> CANCEL;
};
// Fields of every kind, a group and an array, keyed on a ctext and on a text in the group.
struct Setting {
  std::int32_t ID;
  ctext<9> CODE;
  text<10> MONTHS[3];
  Buttons BUTTONS;
  std::uint8_t FLAG;
  text<30> NOTE;
};
#pragma pack(pop)

Layout setting_layout() {
  return LayoutBuilder<Setting>("SET")
      .field("ID", &Setting::ID)
      .field("CODE", &Setting::CODE)
      .field("MONTHS", &Setting::MONTHS)
      .group<Buttons>("BUTTONS", &Setting::BUTTONS,
                      [](LayoutBuilder<Buttons>& g) { g.field("OK", &Buttons::OK).field("CANCEL", &Buttons::CANCEL); })
      .field("FLAG", &Setting::FLAG)
      .field("NOTE", &Setting::NOTE)
      .key("KCODE", {"CODE"}, {.unique = true})
      .key("KBUTTON", {"OK", "NOTE"}, {.nocase = true})
      .build();
}

class StorageTest : public ScratchFolder {
 protected:
  File<WordRecord> words{sample::word_layout(), fixed_name("words.tps")};
  Key KWORD = words.key("KWORD");

  void TearDown() override {
    CLOSE(words);
    ScratchFolder::TearDown();
  }

  static WordRecord word(const char* lang, const char* text, std::int32_t added = 0) {
    WordRecord record{};
    record.LANG = lang;
    record.WORD = text;
    record.ADDED = added;
    return record;
  }
  void add(const WordRecord& record) {
    words.record() = record;
    ADD(words);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void make_words(const std::vector<WordRecord>& records) {
    CREATE(words);
    OPEN(words);
    for (const WordRecord& record : records) add(record);
    CLOSE(words);
  }
  // The words in key order.
  std::vector<std::string> words_in_key_order() {
    std::vector<std::string> seen;
    SET(KWORD);
    for (NEXT(words); ERRORCODE() == 0; NEXT(words)) seen.push_back(words->WORD.str());
    EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
    return seen;
  }
  // The stored format of the file and the sizes of its stored records, read from outside.
  static std::pair<std::string, std::set<int>> stored_format(const std::string& path) {
    std::pair<std::string, std::set<int>> found;
    sqlite3* raw = earlier::open_raw(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(raw, "SELECT value FROM lorvane_meta WHERE name = 'format'", -1, &query, nullptr);
    if (sqlite3_step(query) == SQLITE_ROW) found.first = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_finalize(query);
    sqlite3_prepare_v2(raw, "SELECT length(rec) FROM records", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) found.second.insert(sqlite3_column_int(query, 0));
    sqlite3_finalize(query);
    sqlite3_close(raw);
    return found;
  }
};

TEST_F(StorageTest, RecordsComeBackByteForByteOnEveryReadPath) {
  File<Setting> settings(setting_layout(), fixed_name("settings.tps"));
  std::vector<Setting> written(3);
  written[0].ID = -7;
  written[0].CODE = "fr";
  written[0].MONTHS[1] = "  février";  // leading blanks and a letter of the code page
  written[0].BUTTONS.OK = "OK";
  written[0].NOTE = std::string(30, 'x');  // full width
  written[1].ID = 1 << 30;
  written[1].CODE = "de\x01";  // a control character
  written[1].FLAG = 0xff;
  written[1].NOTE = "two  blanks inside  ";
  written[2].CODE = "";  // blank key, zero bytes after the ctext's end
  std::memset(written[2].MONTHS[2].data(), 0, 10);  // zero bytes where blanks would be
  CREATE(settings);
  OPEN(settings);
  for (const Setting& s : written) {
    settings.record() = s;
    ADD(settings);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  const auto same = [&](const Setting& expected) {
    return std::memcmp(&settings.record(), &expected, sizeof(Setting)) == 0;
  };
  SET(settings);
  for (const Setting& s : written) {
    NEXT(settings);
    EXPECT_TRUE(same(s)) << "record order";
  }
  for (const Setting& s : written) {
    settings.clear();
    settings->CODE = s.CODE;
    GET(settings, settings.key("KCODE"));
    EXPECT_TRUE(same(s)) << "GET by key";
  }
  REGET(settings, "2");
  EXPECT_TRUE(same(written[1])) << "REGET";
  View<Setting> view(settings);
  view.order_by({{"FLAG", true}});
  SET(view);
  NEXT(view);
  EXPECT_TRUE(same(written[1])) << "view";
  CLOSE(settings);
}

TEST_F(StorageTest, TextsAreStoredWithoutTrailingBlanksAndKeyTextsOnce) {
  File<sample::LangRecord> lang(sample::lang_layout(), fixed_name("lang.tps"));
  CREATE(lang);
  OPEN(lang);
  lang->LOOKUP = "Open";
  lang->REPLACEMENT = "Ouvrir";
  lang->ENTRYTYPE = "MenuItem";
  ADD(lang);
  CLOSE(lang);
  // The replacement and the two one-letter hot keys, each with its length; the lookup and the
  // entry type are in the key's columns.
  EXPECT_EQ(stored_format("lang.tps"), (std::pair<std::string, std::set<int>>{"lorvane records 2", {9}}));
}

// Keys compare the clipped texts byte by byte, control characters included, as before.
TEST_F(StorageTest, KeysOrderTextsWithControlCharactersAsBefore) {
  make_words({word("fra", "a\x7f"), word("fra", "a"), word("fra", "a\x01"), word("fra", "A")});
  OPEN(words);
  EXPECT_EQ(words_in_key_order(), (std::vector<std::string>{"A", "a", "a\x01", "a\x7f"}));
}

// A file of the earlier format is read on every path, and written in its own format.
TEST_F(StorageTest, AFileOfTheEarlierFormatIsReadAndWrittenInItsFormat) {
  earlier::make_file(words, "words.tps", {word("fra", "chien", 3), word("fra", "chat", 1), word("deu", "Hund", 2)});
  OPEN(words);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(words_in_key_order(), (std::vector<std::string>{"Hund", "chat", "chien"}));
  words.record() = word("fra", "chat");
  GET(words, KWORD);
  EXPECT_EQ(+words->ADDED, 1);
  words->NOTE = "changed";
  PUT(words);
  add(word("fra", "oiseau", 4));
  View<WordRecord> view(words);
  view.order_by({{"ADDED"}});
  view.add_range("ADDED", [] { return FieldValue{std::int64_t{2}}; }, [] { return FieldValue{std::int64_t{3}}; });
  SET(view);
  NEXT(view);
  EXPECT_EQ(words->WORD, "Hund");
  NEXT(view);
  EXPECT_EQ(words->WORD, "chien");
  CLOSE(words);
  EXPECT_EQ(stored_format("words.tps"), (std::pair<std::string, std::set<int>>{"lorvane records 1", {51}}));
  OPEN(words, ReadOnly | DenyNone);
  words.record() = word("fra", "chat");
  GET(words, KWORD);
  EXPECT_EQ(words->NOTE, "changed");
}

TEST_F(StorageTest, NothingIsLeftBesideAFileOnceItIsClosed) {
  make_words({word("fra", "un")});
  File<WordRecord> reader(sample::word_layout(), fixed_name("words.tps"));
  OPEN(words);
  STREAM(words);
  add(word("fra", "deux"));
  OPEN(reader, ReadOnly | DenyNone);
  EXPECT_EQ(RECORDS(reader), 1);
  FLUSH(words);
  EXPECT_EQ(RECORDS(reader), 2);
  CLOSE(reader);
  CLOSE(words);
  EXPECT_EQ(folder_names("."), Names{"words.tps"});

  // Of the earlier format: read, then opened for writing (which takes it to the rollback journal).
  File<WordRecord> earlier_file(sample::word_layout(), fixed_name("earlier.tps"));
  earlier::make_file(earlier_file, "earlier.tps", {word("fra", "un")});
  for (const int mode : {ReadOnly | DenyNone, ReadWrite | DenyNone}) {
    OPEN(earlier_file, mode);
    EXPECT_EQ(RECORDS(earlier_file), 1);
    CLOSE(earlier_file);
    EXPECT_EQ(folder_names("."), (Names{"earlier.tps", "words.tps"})) << mode;
  }
}

// In a folder the user cannot write, a file of either format opens in every mode the programs
// use and reads on every path; a write is refused with 5 and nothing is made beside it. The same
// for a file that is itself read-only.
TEST_F(StorageTest, AFileTheUserCannotWriteReadsInEveryOpenModeAndRefusesWrites) {
  fs::create_directories("ro");
  fs::create_directories("rw");
  File<WordRecord> today(sample::word_layout(), fixed_name("ro/today.tps"));
  File<WordRecord> earlier_file(sample::word_layout(), fixed_name("ro/earlier.tps"));
  File<WordRecord> read_only_file(sample::word_layout(), fixed_name("rw/file.tps"));
  const std::vector<WordRecord> two = {word("fra", "un", 1), word("fra", "deux", 2)};
  for (File<WordRecord>* file : {&today, &read_only_file}) {
    CREATE(*file);
    OPEN(*file);
    for (const WordRecord& w : two) {
      file->record() = w;
      ADD(*file);
    }
    CLOSE(*file);
  }
  earlier::make_file(earlier_file, "ro/earlier.tps", two);
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions("rw/file.tps", fs::perms::owner_read);
  const int code = lorvane_test::as_ordinary_user([&] {
    for (File<WordRecord>* file : {&today, &earlier_file, &read_only_file}) {
      for (const int mode : {ReadOnly | DenyNone, ReadWrite | DenyNone, ReadWrite | DenyWrite}) {
        OPEN(*file, mode);
        EXPECT_EQ(ERRORCODE(), 0) << ERROR() << " " << file->name() << " " << mode;
        EXPECT_EQ(RECORDS(*file), 2);
        SET(file->key("KWORD"));
        NEXT(*file);
        EXPECT_EQ((*file)->WORD, "deux");
        file->record() = word("fra", "un");
        GET(*file, file->key("KWORD"));
        EXPECT_EQ(+(*file)->ADDED, 1);
        View<WordRecord> view(*file);
        SET(view);
        EXPECT_EQ(RECORDS(view), 2);
        if (mode != (ReadOnly | DenyNone)) {
          PUT(*file);
          EXPECT_EQ(ERRORCODE(), err::NoAccess) << file->name();
          STREAM(*file);
          file->record() = word("fra", "trois");
          ADD(*file);
          EXPECT_EQ(ERRORCODE(), err::NoAccess) << file->name();
          FLUSH(*file);
        }
        CLOSE(*file);
      }
    }
    CREATE(today);
    EXPECT_EQ(ERRORCODE(), err::NoAccess);
    EXPECT_EQ(folder_names("ro"), (Names{"earlier.tps", "today.tps"}));
    EXPECT_EQ(folder_names("rw"), Names{"file.tps"});
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
  fs::permissions("ro", fs::perms::owner_all);
  EXPECT_EQ(code, 0);
}

// A writer killed while it wrote a new file beside its target leaves that file (and a journal):
// the next open of the target removes them, once their process is gone. The leftovers of a
// writer still at work stay.
TEST_F(StorageTest, AKilledWritersLeftoversGoWhenTheTargetIsOpened) {
  make_words({word("fra", "un")});
  write_bytes("lines.txt", "one\n");
  TextFile<Line> lines(fixed_name("lines.txt"));
  const pid_t pid = fork();
  if (pid == 0) {
    File<WordRecord> beside(sample::word_layout(), fixed_name(name_beside(words)));
    CREATE(beside);
    write_bytes(name_beside(lines), "half a li");
    _exit(earlier::write_halfway(beside.name()));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(status, 0);
  Names killed;
  for (const std::string& name : folder_names(".")) {
    if (writer_of_name_beside(name, "words.tps") == pid || writer_of_name_beside(name, "words.tps", "-journal") == pid ||
        writer_of_name_beside(name, "lines.txt") == pid) {
      killed.insert(name);
    }
  }
  ASSERT_EQ(killed.size(), 3u);
  const std::string at_work = name_beside(words);
  write_bytes(at_work, "");
  OPEN(words);
  OPEN(lines);
  CLOSE(lines);
  EXPECT_EQ(folder_names("."), (Names{"lines.txt", "words.tps", at_work}));
}

}  // namespace
