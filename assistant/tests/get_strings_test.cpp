// The import of TRANSLATESTRING( texts: the recognition of the calls on one line, and the import
// of small source files into the loaded list.
#include "lxta/get_strings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/translate_string_calls.h"
#include "lxta_fixture.h"
#include "rt/errors.h"

namespace lxta {
namespace {

using Texts = std::vector<std::string>;

// A text is taken only when the argument is one whole quoted literal written right after the name.
// Doubled quotes become one, "%%" becomes "%", and trailing blanks are dropped. A call after a '!'
// outside a literal is skipped, as is any call on a line where an earlier literal holds a '!'.
// Unclosed, empty or blank literals, expressions, and a blank before the parenthesis give nothing.
TEST(TranslateStringCalls, TheTextsOfPlainLiteralArguments) {
  const struct {
    const char* line;
    Texts texts;
  } cases[] = {
      {"  Message = TRANSLATESTRING('Save')", {"Save"}},
      {"x = translatestring('It''s')", {"It's"}},
      {"TRANSLATESTRING('''')", {"'"}},         // a literal of one quote
      {"TRANSLATESTRING('a''''b')", {"a''b"}},  // each doubled quote once
      {"TRANSLATESTRING('ends''')", {"ends'"}},
      {"TRANSLATESTRING('  two  ')", {"  two"}},  // leading blanks kept, trailing ones dropped
      {"TRANSLATESTRING('Tom & (Jerry)')", {"Tom & (Jerry)"}},
      {"TRANSLATESTRING('100%% done')", {"100% done"}},
      {"TRANSLATESTRING('%%%%')", {"%%"}},
      {"TRANSLATESTRING('One') & TRANSLATESTRING('Two')", {"One", "Two"}},
      {"TRANSLATESTRING('Open') ! TRANSLATESTRING('Close')", {"Open"}},
      {"TRANSLATESTRING('a' & 'b')", {}},
      {"TRANSLATESTRING(CLIP(Name))", {}},
      {"TRANSLATESTRING(Name)", {}},  // a variable: no text
      {"TRANSLATESTRING('')", {}},
      {"TRANSLATESTRING('   ')", {}},
      {"! TRANSLATESTRING('Comment')", {}},
      {"s = 'Hello!' & TRANSLATESTRING('After')", {}},  // a ! inside an earlier literal
      {"x = TRANSLATESTRING('Open', |", {}},            // closed on the next line
      {"x = TRANSLATESTRING('Open''", {}},
      {"x = TRANSLATESTRING(", {}},
      {"x = TRANSLATESTRING ('Blank')", {}},
      {"no call here", {}},
  };
  // The texts come back in the order their calls stand on the line.
  for (const auto& c : cases) EXPECT_EQ(translate_string_texts(c.line), c.texts) << c.line;
}

class GetStringsTest : public test::LxtaTest {
 protected:
  // Runs GetStrings once per answer given to its file dialog; the boxes get `box_answers`.
  void import(std::vector<std::string> files, std::vector<std::pair<std::string, std::string>> boxes = {}) {
    // run executes the first lambda as the program while the robot in the second answers its
    // dialogs. All file dialogs are answered first, one per file, and then the boxes in the order
    // given.
    const int code = run(
        [&] {
          INIMgr.Init("lxta.INI");
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          // Each GetStrings call opens the file dialog once, so the loop makes one call per file
          // answer.
          for (std::size_t i = 0; i < files.size(); ++i) GetStrings();
          lx::GlobalTranslator.KILL();
        },
        [&](rt::Robot& robot) {
          for (const std::string& file : files) test::answer(robot, "Select Source File", file);
          // shown keeps the text of each box answered so that tests can check its message.
          for (const auto& [caption, reply] : boxes) shown.push_back(test::answer(robot, caption, reply));
        });
    // ASSERT inside this void helper only returns from import; the transcript explains a nonzero
    // code.
    ASSERT_EQ(code, 0) << transcript.str();
  }

  static void load(const std::vector<test::Entry>& entries) {
    test::fill_list(LangFileQueue, entries);
    // GetStrings imports nothing without a loaded file, so load sets the flag with the list.
    G::LangFileLoaded = 1;
  }

  static std::vector<test::Entry> listed() {
    std::vector<test::Entry> entries;
    for (const LangFileEntry& e : LangFileQueue.rows())
      entries.push_back({e.LOOKUP.str(), e.LUHOTKEY.str(), e.REPLACEMENT.str(), e.REPHOTKEY.str(),
                         e.ENTRYTYPE.str() + "/" + std::to_string(e.ICON)});
    return entries;
  }

  std::vector<std::string> shown;
};

// "Save" is already a String, so its second occurrence adds nothing and it keeps "Sauver". A Menu
// "Open" does not stop a String "Open" from being added. The entries end sorted by lookup, then by
// type, with icon 1 for String and 2 for Menu.
TEST_F(GetStringsTest, EachNewTextIsAddedOnceInKeyOrderWithoutATranslation) {
  std::ofstream("one.clw") << "  Message(TRANSLATESTRING('Save'))\r\n"
                              "  x = TRANSLATESTRING('It''s') ! TRANSLATESTRING('Comment')\r\n"
                              "  y = TRANSLATESTRING(Name)\r\n"
                              "  ! z = TRANSLATESTRING('Commented out')\r\n"
                              "  z = TRANSLATESTRING('Open') & TRANSLATESTRING('100%% done')\r\n";
  std::ofstream("two.tpl") << "#! TRANSLATESTRING('Template')\n"
                              "  Save = TRANSLATESTRING('Save')\n"
                              "  Quit = TRANSLATESTRING('Quit')\n";
  // "Zoom" is a Menu entry: the same text as a String is another entry.
  load({{"Open", "", "", "", "Menu"}, {"Save", "", "Sauver", "", "String"}, {"Zoom", "", "", "", "Menu"}});
  // A buffer left holding a translation must not lend it to the entries added.
  LangFileQueue.REPLACEMENT = "left over";
  import({"one.clw", "two.tpl"});
  EXPECT_EQ(listed(), (std::vector<test::Entry>{{"100% done", "", "", "", "String/1"},
                                                {"It's", "", "", "", "String/1"},
                                                {"Open", "", "", "", "Menu/2"},
                                                {"Open", "", "", "", "String/1"},
                                                {"Quit", "", "", "", "String/1"},
                                                {"Save", "", "Sauver", "", "String/1"},
                                                {"Zoom", "", "", "", "Menu/2"}}));
  // The added entries mark the file changed. SOURCEFILE holds the last file imported.
  EXPECT_EQ(G::LangFileChanged, 1);
  EXPECT_EQ(G::SOURCEFILE.str(), "two.tpl");
}

TEST_F(GetStringsTest, AFileWithNothingNewLeavesTheListUnchanged) {
  std::ofstream("one.clw") << "  Message(TRANSLATESTRING('Save'))\r\n";
  load({{"Save", "", "Sauver", "", "String"}});
  import({"one.clw"});
  EXPECT_EQ(LangFileQueue.RECORDS(), 1u);
  EXPECT_EQ(G::LangFileChanged, 0);
}

// import({}) makes no GetStrings call at all. The cancelled dialog then shows no box, and the
// missing file shows one box carrying error code 2, so exactly one box is recorded.
TEST_F(GetStringsTest, NothingIsImportedWithoutALoadedFileACancelledDialogOrAFileThatCannotBeOpened) {
  std::ofstream("one.clw") << "  Message(TRANSLATESTRING('Save'))\r\n";
  import({});
  {
    // No file loaded: no dialog either.
    const int code = run(
        [] {
          GetStrings();
          EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
        },
        [](rt::Robot&) {});
    ASSERT_EQ(code, 0) << transcript.str();
  }
  load({});
  import({"cancel"});
  import({"missing.clw"}, {{ "Source Open Error: 2", "OK" }});
  ASSERT_EQ(shown.size(), 1u);
  // The box must carry the runtime's own text for error code 2, not just the number in its
  // caption.
  EXPECT_NE(shown[0].find(rt::error_text(2)), std::string::npos) << shown[0];
  EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
  EXPECT_EQ(G::LangFileChanged, 0);
}

}  // namespace
}  // namespace lxta
