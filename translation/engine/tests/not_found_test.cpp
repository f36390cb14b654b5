// Texts not found: collected once each while the program runs and appended to the translation
// file, with blank translations, when the object is killed.
#include <gtest/gtest.h>

#include "lx/translator.h"
#include "translation_fixture.h"

namespace lx {
namespace {

using test::Row;

// Each test uses its own LXTYPPICCT rather than LXTrn.
class NotFoundExport : public test::TranslationTest {
 protected:
  // One run holds a text that is found, a Text-type text with a hot key, and an unknown text asked
  // for three times. KILL writes the file.
  void one_run(std::uint8_t options) {
    ASSERT_EQ(test::run([&] {
                t.INIT(options);
                EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvrir");
                // The text comes back unchanged, but it is recorded as "Save" with hot key "S", as
                // the expected rows show.
                EXPECT_EQ(t.TRANSLATETYPE("&Save", ENTRYTYPE::Text), "&Save");
                for (int i = 0; i < 3; ++i) EXPECT_EQ(t.TRANSLATE("Unknown"), "Unknown");
                t.KILL();
              }),
              0);
  }
  LXTYPPICCT t;
};

TEST_F(NotFoundExport, FirstRunAddsEachTextOnceAndSecondRunAddsNothing) {
  test::write_translation_file("KQLX_.typ", {{"Open", "", "Ouvrir", "", "String"}});
  one_run(7);
  const std::vector<Row> expected{{"Open", "", "Ouvrir", "", "String"},
                                  {"Save", "S", "", "", "Text"},
                                  {"Unknown", "", "", "", "String"}};
  EXPECT_EQ(test::read_translation_file("KQLX_.typ"), expected);
  // On the second run the rows are already in the file, so it stays the same.
  one_run(7);
  EXPECT_EQ(test::read_translation_file("KQLX_.typ"), expected);
}

TEST_F(NotFoundExport, WithoutExportFlagNothingIsRecordedOrWritten) {
  test::write_translation_file("KQLX_.typ", {{"Open", "", "Ouvrir", "", "String"}});
  // Without OPTION::Export nothing is collected, and the file keeps its single row.
  one_run(OPTION::Load | OPTION::HotKeys);
  EXPECT_EQ(t.NFQ.size(), 0u);
  EXPECT_EQ(test::read_translation_file("KQLX_.typ").size(), 1u);
}

TEST_F(NotFoundExport, ExportWithoutLoadWritesToTheDefaultFile) {
  test::write_translation_file("KQLX_.typ", {{"Open", "", "Ouvrir", "", "String"}});
  ASSERT_EQ(test::run([&] {
              // Export alone loads nothing, so even "Open" stays untranslated. The texts not found
              // are appended to KQLX_.typ after the rows it already has.
              t.INIT(OPTION::Export);
              EXPECT_EQ(t.TRANSLATE("Open"), "Open");  // nothing was loaded
              t.TRANSLATE("Unknown");
              t.KILL();
            }),
            0);
  const std::vector<Row> expected{{"Open", "", "Ouvrir", "", "String"},
                                  {"Unknown", "", "", "", "String"}};
  EXPECT_EQ(test::read_translation_file("KQLX_.typ"), expected);
}

TEST_F(NotFoundExport, SecondInitExportsTheFirstStateBeforeStartingAgain) {
  test::write_translation_file("KQLX_.typ", {});
  ASSERT_EQ(test::run([&] {
              t.INIT(7);
              t.TRANSLATE("First");
              // The second INIT writes "First" out and empties the list, so only that row reaches
              // the file.
              t.INIT(7);
              EXPECT_EQ(t.NFQ.size(), 0u);
              t.KILL();
            }),
            0);
  const std::vector<Row> expected{{"First", "", "", "", "String"}};
  EXPECT_EQ(test::read_translation_file("KQLX_.typ"), expected);
}

TEST_F(NotFoundExport, TextsGoToTheExportFileBoundBySetExportFile) {
  test::write_translation_file("app.typ", {{"Open", "", "Ouvrir", "", "String"}});
  rt::text<255> name("app.typ");
  ASSERT_EQ(test::run([&] {
              t.INIT(7);
              t.SETFILE(name);
              // The replacements loaded from the default file are freed before app.typ is loaded.
              // SETEXPORTFILE sends the texts not found to app.typ, so KQLX_.typ receives nothing.
              t.FREEREPLACEMENTS();
              t.LOADFILE();
              t.SETEXPORTFILE(name);
              EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvrir");
              t.TRANSLATE("Quit");
              t.KILL();
            }),
            0);
  const std::vector<Row> expected{{"Open", "", "Ouvrir", "", "String"},
                                  {"Quit", "", "", "", "String"}};
  EXPECT_EQ(test::read_translation_file("app.typ"), expected);
  EXPECT_TRUE(test::read_translation_file("KQLX_.typ").empty());
}

}  // namespace
}  // namespace lx
