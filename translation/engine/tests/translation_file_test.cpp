// Opening and loading the translation file: the open log, the cache entries of a load, and a
// load that holds the object while other threads wait to translate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "damaged_file.h"
#include "lx/translator.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"
#include "translation_fixture.h"

namespace lx {
namespace {

using test::Row;

// Reads the "File Open Error" key of the "File Error" section in KQLXErr.LOG in the current
// folder, with "(none)" as the default. A successful open is written as "None: " and the name; a
// failed one as the name, ": " and the error text.
std::string open_log() { return rt::GETINI("File Error", "File Open Error", "(none)", ".\\KQLXErr.LOG"); }
// Reads the "File Read Error" key from the same log. A read that stops early writes the file's
// name and error there; a whole read writes "None: " and the name over any earlier failure.
std::string read_log() { return rt::GETINI("File Error", "File Read Error", "(none)", ".\\KQLXErr.LOG"); }

// Reads the whole file in binary so that the damaged-file test can compare it byte for byte before
// and after a load.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TranslationFileTest : public test::TranslationTest {
 protected:
  // INIT(7) on the default file, then SETFILE(name) and a load of it.
  void load(std::string_view file, const std::function<void()>& body) {
    // FREEREPLACEMENTS runs before LOADFILE because INIT(7) has already cached the default file's
    // entries; clearing them leaves only the entries of the named file. test::run must return 0
    // for the test to go on.
    ASSERT_EQ(test::run([&] {
                t.INIT(7);
                name = file;
                // SETFILE binds the `name` field, not a copy of its text. Later tests assign to
                // `name` and call LOADFILE without calling SETFILE again, and that load opens the
                // new name.
                t.SETFILE(name);
                t.FREEREPLACEMENTS();
                t.LOADFILE();
                body();
                t.KILL();
              }),
              0);
  }
  LXTYPPICCT t;
  // The file name the translator loads from, once it is bound by SETFILE.
  rt::text<255> name;
};

TEST_F(TranslationFileTest, MissingDefaultFileIsCreatedAndTheOpenLogged) {
  ASSERT_EQ(test::run([&] {
              // OPTION::Load alone, with no KQLX_.typ present: INIT creates the default file. The
              // log then holds its full path, taken from rt::PATH(), followed by ":".
              t.INIT(OPTION::Load);
              t.KILL();
            }),
            0);
  EXPECT_TRUE(rt::EXISTS("KQLX_.typ"));
  // The INI file keeps no trailing blank: the value is the name, ": " and an empty error text.
  EXPECT_EQ(open_log(), rt::PATH() + "/KQLX_.typ:");
}

// A file of 0 bytes holds nothing ever committed (its creation was cut short): it is made again
// as a missing one is, a killed creator's journal with it, and the texts not found go into it.
TEST_F(TranslationFileTest, AnEmptyFileIsMadeAgainAsAMissingOneIs) {
  // A zero-byte file, plus a 512-byte journal beside it, stands for a creation that never
  // committed.
  std::ofstream("empty.typ").flush();
  std::ofstream("empty.typ-journal") << std::string(512, '\xd9');
  load("empty.typ", [&] {
    EXPECT_EQ(open_log(), "empty.typ:");
    t.TRANSLATE("Not translated");
  });
  EXPECT_FALSE(std::filesystem::exists("empty.typ-journal"));
  LangFile file(lang_file_layout(), rt::fixed_name("empty.typ"));
  rt::OPEN(file, rt::ReadOnly);
  ASSERT_EQ(rt::ERRORCODE(), 0) << rt::ERROR();
  // The only record is the text passed to TRANSLATE, so a text not found was added to the remade
  // file.
  EXPECT_EQ(rt::RECORDS(file), 1);
  rt::CLOSE(file);
}

TEST_F(TranslationFileTest, OpenOfAnExistingFileIsLogged) {
  test::write_translation_file("good.typ", {{"Open", "", "Ouvrir", "", "String"}});
  load("good.typ", [&] {
    // On success, "None: " comes before the name; on failure, the name comes first.
    EXPECT_EQ(open_log(), "None: good.typ");
    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvrir");
  });
}

TEST_F(TranslationFileTest, FailedOpenLogsNameAndErrorTextAndKeepsTheCache) {
  test::write_translation_file("good.typ", {{"Open", "", "Ouvrir", "", "String"}});
  DictFile dictionary(dict_file_layout(), rt::fixed_name("dict.ldf"));
  rt::CREATE(dictionary);
  std::ofstream("damaged.typ") << "not a translation file at all";
  std::filesystem::create_directory("folder.typ");
  load("good.typ", [&] {
    // Three kinds of bad target: a record file of another layout, a plain text file and a folder.
    // Each load must fail without clearing what good.typ put in the cache.
    for (const char* bad : {"dict.ldf", "damaged.typ", "folder.typ"}) {
      name = bad;
      t.LOADFILE();
      const std::string log = open_log();
      EXPECT_EQ(log.rfind(std::string(bad) + ": ", 0), 0u) << log;
      // The log must be longer than the name plus ": ", so the error text is not empty.
      EXPECT_GT(log.size(), std::string(bad).size() + 2) << log;
      EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvrir") << bad;
    }
    // For a record file of the wrong layout, the error text is exactly the one for
    // rt::err::InvalidFile.
    name = "dict.ldf";
    t.LOADFILE();
    EXPECT_EQ(open_log(), "dict.ldf: " + std::string(rt::error_text(rt::err::InvalidFile)));
  });
}

TEST_F(TranslationFileTest, BlankTranslationsAreSkipped) {
  test::write_translation_file("blank.typ", {{"Open", "", "", "", "String"},
                                             {"Close", "C", "", "", "Text"}});
  // Both rows have blank replacements, so neither is cached, whatever its type or hot key.
  load("blank.typ", [&] { EXPECT_EQ(t.REPLQ.size(), 0u); });
}

// A file that cannot be read whole ends the load as its end does: what was read stays cached. The
// failure is logged with the file's name, and the texts not found are not added to it; a load
// that reads whole logs that too.
TEST_F(TranslationFileTest, ADamagedFileLoadsWhatCanBeReadAndIsLeftAsItWas) {
  std::vector<Row> rows;
  for (int i = 1; i <= 30; ++i) rows.push_back({"Text " + std::to_string(i), "", "Texte", "", "String"});
  for (const test::DamagedPage page : {test::DamagedPage::Records, test::DamagedPage::Key}) {
    test::write_translation_file("damaged.typ", rows);
    // Damages page 5 of the record data in the first pass and of the key in the second. The file
    // is rewritten whole before each pass.
    test::damage_page("damaged.typ", page, 5);
    const std::string damaged = bytes_of("damaged.typ");
    load("damaged.typ", [&] {
      if (page == test::DamagedPage::Records) {
        // Only when records are damaged does the load keep a known count: 25 of the 30 entries
        // come before the damage.
        EXPECT_EQ(t.REPLQ.size(), 25u);
      }
      // The open still succeeds; only the read fails, and its log has the name, "Error 36" and the
      // BadFile text.
      EXPECT_EQ(open_log(), "None: damaged.typ");
      EXPECT_EQ(read_log(), "damaged.typ: Error 36: " + std::string(rt::error_text(rt::err::BadFile)));
      // Both a text absent from the file and one beyond the damage would be added as not found.
      // The byte comparison after the load shows that neither was written into the damaged file.
      t.TRANSLATE("Not in the file");
      t.TRANSLATE("Text 30");
    });
    EXPECT_TRUE(bytes_of("damaged.typ") == damaged) << "the damaged file was written into";
  }
  test::write_translation_file("good.typ", {{"Open", "", "Ouvrir", "", "String"}});
  load("good.typ", [&] { EXPECT_EQ(read_log(), "None: good.typ"); });
}

TEST_F(TranslationFileTest, UnknownEntryTypeNameIsCachedAsString) {
  // "TEXT" in capitals is not taken as the Text type, so the entry is cached as String. TRANSLATE
  // finds it, and a Text lookup of the same word returns the source unchanged.
  test::write_translation_file("types.typ", {{"Open", "", "Ouvrir", "", "TEXT"}});
  load("types.typ", [&] {
    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvrir");
    EXPECT_EQ(t.TRANSLATETYPE("Open", ENTRYTYPE::Text), "Open");
  });
}

TEST_F(TranslationFileTest, ReloadWithoutFreeingReplacesOlderEntries) {
  test::write_translation_file("a.typ", {{"Open", "", "Ouvrir", "", "String"},
                                         {"Close", "", "Fermer", "", "String"}});
  test::write_translation_file("b.typ", {{"Open", "", "Ouvre", "", "String"}});
  load("a.typ", [&] {
    name = "b.typ";
    // The second load has no FREEREPLACEMENTS before it. "Open" takes b.typ's replacement, "Close"
    // stays from a.typ, and the count stays 2, not 3.
    t.LOADFILE();
    EXPECT_EQ(t.REPLQ.size(), 2u);
    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvre");
    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Close")), "Fermer");
  });
}

TEST_F(TranslationFileTest, LoadedTranslationHasRoomForOneHotKeyAddedOneHasNone) {
  test::write_translation_file("room.typ", {{"Open", "", "Ouvrir", "", "String"}});
  load("room.typ", [&] {
    // A replacement loaded from the file comes back with one trailing blank, room for a hot key's
    // ampersand.
    EXPECT_EQ(t.TRANSLATE("Open"), "Ouvrir ");
    // ADDREPLACEMENT returns 0 on success and drops the trailing blanks. A blank replacement is
    // refused with 1, and replacing a loaded entry also gives a result without the blank.
    EXPECT_EQ(t.ADDREPLACEMENT("Quit", "Quitter  "), 0);
    EXPECT_EQ(t.TRANSLATE("Quit"), "Quitter");
    EXPECT_EQ(t.ADDREPLACEMENT("Quit", "  "), 1);
    EXPECT_EQ(t.ADDREPLACEMENT("Open", "Ouvre"), 0);
    EXPECT_EQ(t.TRANSLATE("Open"), "Ouvre");
  });
}

TEST_F(TranslationFileTest, OffFlagLoadsNothing) {
  test::write_translation_file("off.typ", {{"Open", "", "Ouvrir", "", "String"}});
  load("off.typ", [&] {
    t.FREEREPLACEMENTS();
    // With OPTION::Off, LOADFILE puts nothing into the emptied cache. The options go back to 7
    // before the check, so the check runs under the usual options.
    t.SETOPTIONS(OPTION::Off);
    t.LOADFILE();
    t.SETOPTIONS(7);
    EXPECT_EQ(t.REPLQ.size(), 0u);
  });
}

TEST_F(TranslationFileTest, RebuiltKeysKeepEveryRecord) {
  const std::vector<Row> rows{{"Close", "", "Fermer", "", "String"},
                              {"Open", "O", "Ouvrir", "O", "Text"}};
  test::write_translation_file("keys.typ", rows);
  load("keys.typ", [&] {
    // REBUILDKEYS must leave every record as written. The reload then finds both entries through
    // the rebuilt keys, including the Text entry looked up by "&Open".
    t.REBUILDKEYS();
    EXPECT_EQ(test::read_translation_file("keys.typ"), rows);
    t.FREEREPLACEMENTS();
    t.LOADFILE();
    EXPECT_EQ(open_log(), "None: keys.typ");
    EXPECT_EQ(t.REPLQ.size(), 2u);
    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Close")), "Fermer");
    EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("&Open", ENTRYTYPE::Text)), "&Ouvrir");
  });
}

TEST_F(TranslationFileTest, OtherThreadsWaitForTheWholeLoad) {
  std::vector<Row> rows;
  // 5000 entries make the load long enough for the waiting threads to start while it runs.
  for (int i = 0; i < 5000; ++i)
    rows.push_back({"Text " + std::to_string(i), "", "Texte " + std::to_string(i), "", "String"});
  test::write_translation_file("big.typ", rows);
  bool loaded = false;
  std::vector<std::string> seen;
  ASSERT_EQ(test::run([&] {
              t.INIT(7);
              name = "big.typ";
              t.SETFILE(name);
              for (int thread = 0; thread < 3; ++thread)
                rt::START([&] {
                  seen.push_back(rt::CLIP(t.TRANSLATE("Text 4999")));
                  EXPECT_TRUE(loaded);
                });
              t.LOADFILE();
              loaded = true;
              // KILL must not run until every thread has recorded its result.
              rt::wait_until([&] { return seen.size() == 3; }, "the translating threads");
              t.KILL();
            }),
            0);
  EXPECT_EQ(seen, std::vector<std::string>(3, "Texte 4999"));
}

}  // namespace
}  // namespace lx
