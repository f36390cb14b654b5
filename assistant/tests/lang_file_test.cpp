// The language-file model: opening with the layout fallback, reading into the list, and writing
// the list back through the translation library's readers and writers.
#include "lxta/lang_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "damaged_file.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/globals.h"
#include "lxta/lang_file_view.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using test::Entry;

class LangFileTest : public test::LxtaTest {
 protected:
  // Runs body with a translator that has no file, the robot answering the boxes in turn.
  void run_model(std::function<void()> body, std::vector<std::pair<std::string, std::string>> answers = {}) {
    const int code = run(
        [&] {
          INIMgr.Init("lxta.INI");
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          body();
          lx::GlobalTranslator.KILL();
        },
        [&](rt::Robot& robot) {
          for (const auto& [caption, reply] : answers) shown.push_back(test::answer(robot, caption, reply));
        });
    ASSERT_EQ(code, 0) << transcript.str();
  }

  std::vector<Entry> listed() const {
    std::vector<Entry> entries;
    for (const LangFileEntry& e : LangFileQueue.rows())
      entries.push_back({e.LOOKUP.str(), e.LUHOTKEY.str(), e.REPLACEMENT.str(), e.REPHOTKEY.str(), e.ENTRYTYPE.str()});
    return entries;
  }
  std::vector<int> icons() const {
    std::vector<int> list;
    for (const LangFileEntry& e : LangFileQueue.rows()) list.push_back(e.ICON);
    return list;
  }

  std::vector<std::string> shown;
};

// The list holds its texts as long as they are, and the browse's view still sorts them as texts
// of their width (bytes, letter case counting, trailing blanks ignored) and still looks for a
// filter text in the record laid end to end, each text blank-padded to its width.
TEST_F(LangFileTest, TheViewSortsAndFiltersTheEntriesAsRecordsOfTheirWidth) {
  const std::string full_width = std::string(253, 'r') + "ab";
  const std::vector<Entry> entries = {{"save", "", "b", "", "String"},
                                      {"Save changes?", "", "c", "", "String"},
                                      {"Save", "", "a", "", "Menu"},
                                      {"B", "", full_width, "c", "String"},
                                      {"Open", "O", "Ouvrir", "X", "Text"},
                                      {"Close", "", "Fermer", "c", "Menu"}};
  test::fill_list(LangFileQueue, entries);
  keep_full_copy();
  const auto lookups = [] {
    std::vector<std::string> shown;
    for (const LangFileEntry& e : LangFileQueue.rows()) shown.push_back(e.LOOKUP.str());
    return shown;
  };
  sort_view(ViewOrder::Lookup);
  EXPECT_EQ(lookups(), (std::vector<std::string>{"B", "Close", "Open", "Save", "Save changes?", "save"}));
  const struct {
    const char* filter;
    std::vector<std::string> shown;
  } filters[] = {{"xtext", {"Open"}},   // a hot key, then the entry type
                 {"abc", {"B"}},        // a full-width replacement, then its hot key
                 {"erc", {}},           // a short replacement is blank-padded before its hot key
                 {"SAVE C", {"Save changes?"}}};
  for (const auto& f : filters) {
    rebuild_view(0, f.filter);
    EXPECT_EQ(lookups(), f.shown) << f.filter;
  }
}

TEST_F(LangFileTest, ATypFileReadsSortedWithTheIconsOfItsTypesAndUnknownTypesAsString) {
  test::write_typ("types.typ", {{"Zulu", "", "", "", "WINTITLE"},
                                {"Alpha", "A", "Alfa", "l", "WinTitle"},
                                {"Alpha", "", "", "", "Window"},
                                {"Mike", "M", "", "", "Menu"}});
  run_model([] { OpenLangFile(); }, {{"Select Language File", "types.typ"}});
  EXPECT_EQ(listed(), (std::vector<Entry>{{"Alpha", "", "", "", "String"},
                                          {"Alpha", "A", "Alfa", "l", "WinTitle"},
                                          {"Mike", "M", "", "", "Menu"},
                                          {"Zulu", "", "", "", "WINTITLE"}}));
  EXPECT_EQ(icons(), (std::vector<int>{1, 7, 2, 7}));
  EXPECT_EQ(G::CurLangFile.kind, lx::FileKind::Typ);
  EXPECT_EQ(G::CurLangFile.name(), folder + "/types.typ");
  EXPECT_EQ(G::LangFileLoaded, 1);
  EXPECT_EQ(INIMgr.Fetch("Setup", "LastFile"), folder + "/types.typ");
  EXPECT_EQ(INIMgr.Fetch("Setup", "LastType"), "2");
}

TEST_F(LangFileTest, AnStrFileOpensAsStrAndWritesBackSourceAndReplacementOnly) {
  test::write_str("app.str", {{"&Open", "", "&Ouvrir", "", ""}, {"Close", "", "", "", ""}});
  run_model(
      [] {
        OpenLangFile();
        LangFileQueue.GET(2);
        LangFileQueue.REPLACEMENT = "Ferme&r";
        LangFileQueue.LUHOTKEY = "C";
        LangFileQueue.PUT();
        G::LangFileChanged = 1;
        EXPECT_TRUE(WriteLangFile());
      },
      {{"Select Language File", "app.str"}});
  EXPECT_EQ(G::CurLangFile.kind, lx::FileKind::Str);
  EXPECT_EQ(icons(), (std::vector<int>{1, 1}));
  EXPECT_EQ(listed()[0], (Entry{"&Open", "", "&Ouvrir", "", "String"}));
  EXPECT_EQ(G::LangFileChanged, 0);
  EXPECT_EQ(test::read_str("app.str"),
            (std::vector<Entry>{{"&Open", "", "&Ouvrir", "", ""}, {"Close", "", "Ferme&r", "", ""}}));
}

TEST_F(LangFileTest, AFileThatIsNoLanguageFileIsRefusedAndNothingIsLoaded) {
  std::ofstream("notes.txt") << "not a record file\n";
  run_model([] { OpenLangFile(); }, {{"Select Language File", "notes.txt"}, {"Language File Open Error", "OK"}});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "[stop] You Attempted to open a file that|is not a Language file");
  EXPECT_EQ(G::LangFileLoaded, 0);
  EXPECT_FALSE(G::CurLangFile.selected());
}

// A file with a damaged page would read short: nothing of it is loaded, so that no save can drop
// the entries that were not read. Opened from the dialog it is reported; as the last file at the
// start it is passed over, as any file that fails to open.
TEST_F(LangFileTest, ADamagedFileIsNotLoadedAndNotRecordedAsTheLastFile) {
  std::vector<Entry> entries;
  for (int i = 1; i <= 30; ++i) entries.push_back({"Entry " + std::to_string(i), "", "Eintrag", "", "String"});
  test::write_typ("damaged.typ", entries);
  lx::test::damage_page("damaged.typ", lx::test::DamagedPage::Records, 5);
  bool browse_asked = true;
  run_model(
      [&] {
        OpenLangFile();
        browse_asked = rt::peek_event();
      },
      {{"Select Language File", "damaged.typ"}, {"Language File Open Error", "OK"}});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "[stop] Bad file error.|" + folder + "/damaged.typ");
  EXPECT_EQ(G::LangFileLoaded, 0);
  EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
  EXPECT_FALSE(browse_asked);
  EXPECT_EQ(INIMgr.Fetch("Setup", "LastFile"), "");

  G::CurLangFile.select(lx::FileKind::Typ, "damaged.typ");
  run_model([&] {
    LoadLastLangFile();
    browse_asked = rt::peek_event();
  });
  EXPECT_EQ(G::LangFileLoaded, 0);
  EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
  EXPECT_FALSE(browse_asked);
  EXPECT_EQ(shown.size(), 2u);
}

// Another program saved the file after it was read here: a save asks before it replaces that
// file; No keeps the other program's file and the changes here (still flagged). A file saved here
// is not taken for another program's.
TEST_F(LangFileTest, AFileAnotherProgramSavedIsReplacedOnlyWhenTheUserSaysSo) {
  test::write_typ("shared.typ", {{"Open", "", "", "", "String"}});
  const auto change_list = [](const char* replacement) {
    LangFileQueue.GET(1);
    LangFileQueue.REPLACEMENT = replacement;
    LangFileQueue.PUT();
    G::LangFileChanged = 1;
  };
  const std::vector<Entry> theirs{{"Open", "", "Offnen", "", "String"}, {"Quit", "", "Beenden", "", "String"}};
  run_model(
      [&] {
        OpenLangFile();
        test::write_typ("shared.typ", theirs);
        change_list("Ouvrir");
        EXPECT_FALSE(WriteLangFile());
        EXPECT_EQ(G::LangFileChanged, 1);
        EXPECT_EQ(test::read_typ("shared.typ"), theirs);
        EXPECT_TRUE(WriteLangFile());
        change_list("Ouvrir le fichier");
        EXPECT_TRUE(WriteLangFile());
      },
      {{"Select Language File", "shared.typ"}, {"Language File Changed", "No"}, {"Language File Changed", "Yes"}});
  ASSERT_EQ(shown.size(), 3u) << transcript.str();
  EXPECT_EQ(shown[1],
            "[question] The language file was changed by another program after it was read here:|" + folder +
                "/shared.typ||Replace it with the changes made here?");
  EXPECT_EQ(test::read_typ("shared.typ"), (std::vector<Entry>{{"Open", "", "Ouvrir le fichier", "", "String"}}));
  EXPECT_EQ(G::LangFileChanged, 0);
}

TEST_F(LangFileTest, ANameTooLongForItsVariableIsRefusedRatherThanCut) {
  const std::string name = folder + "/" + std::string(260, 'x') + ".typ";
  run_model([] { OpenLangFile(); }, {{"Select Language File", name}, {"Language File Open Error", "OK"}});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "[stop] Invalid filename.|" + name);
  EXPECT_EQ(G::LangFileLoaded, 0);
}

TEST_F(LangFileTest, ACancelledDialogLeavesNothingLoadedAndTheDirectoryAsItWas) {
  test::write_typ("a.typ", {{"One", "", "Eins", "", "String"}});
  run_model(
      [this] {
        OpenLangFile();
        OpenLangFile();
        EXPECT_EQ(rt::PATH(), folder);
      },
      {{"Select Language File", "a.typ"}, {"Select Language File", "cancel"}});
  EXPECT_EQ(G::LangFileLoaded, 0);
  EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
}

TEST_F(LangFileTest, AnEmptyFileLoadsAnEmptyListAndStillStartsTheBrowse) {
  test::write_typ("empty.typ", {});
  bool browse_asked = false;
  run_model(
      [&] {
        OpenLangFile();
        browse_asked = rt::peek_event();
      },
      {{"Select Language File", "empty.typ"}});
  EXPECT_EQ(G::LangFileLoaded, 1);
  EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
  EXPECT_TRUE(browse_asked);
}

TEST_F(LangFileTest, WritingWithNothingChangedDoesNothing) {
  test::write_typ("same.typ", {{"One", "", "Eins", "", "String"}});
  G::CurLangFile.select(lx::FileKind::Typ, "same.typ");
  G::LangFileLoaded = 1;
  run_model([] { EXPECT_TRUE(WriteLangFile()); });
  EXPECT_EQ(test::read_typ("same.typ").size(), 1u);
  EXPECT_EQ(transcript.str(), "");
}

TEST_F(LangFileTest, EntriesRefusedAsDuplicatesAreLeftOutAndCountedInOneMessage) {
  test::write_typ("kinds.typ", {{"Save", "S", "Sichern", "", "Text"},
                                {"Save", "", "Speichern", "", "String"},
                                {"Open", "", "Offnen", "", "Text"},
                                {"Open", "", "Auf", "", "String"}});
  run_model(
      [] {
        OpenLangFile();
        G::CurLangFile.select(lx::FileKind::Str, "kinds.str");
        G::LangFileChanged = 1;
        EXPECT_TRUE(WriteLangFile());
      },
      {{"Select Language File", "kinds.typ"}, {"File Error", "OK"}});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("Error appending LangFile: 2 entries were left out"), std::string::npos) << shown[1];
  EXPECT_EQ(test::read_str("kinds.str"),
            (std::vector<Entry>{{"Open", "", "Auf", "", ""}, {"Save", "", "Speichern", "", ""}}));
  EXPECT_EQ(G::LangFileChanged, 0);
}

TEST_F(LangFileTest, WhileTheBrowseShowsAFilteredViewTheWriteTakesItsFullCopy) {
  test::write_typ("full.typ", {{"A", "", "", "", "String"}, {"B", "", "", "", "String"}, {"C", "", "", "", "String"}});
  run_model(
      [] {
        OpenLangFile();
        for (const LangFileEntry& e : LangFileQueue.rows()) {
          static_cast<LangFileEntry&>(SavedLangFileQueue) = e;
          SavedLangFileQueue.ADD();
        }
        SavedLangFileQueue.GET(2);
        SavedLangFileQueue.REPLACEMENT = "Bee";
        SavedLangFileQueue.PUT();
        LangFileQueue.FREE();
        LangFileQueue.LOOKUP = "B";
        LangFileQueue.REPLACEMENT = "Bee";
        LangFileQueue.ENTRYTYPE = "String";
        LangFileQueue.ADD();
        G::LangBrowseOpen = 1;
        G::LangFileChanged = 1;
        EXPECT_TRUE(WriteLangFile());
      },
      {{"Select Language File", "full.typ"}});
  EXPECT_EQ(
      test::read_typ("full.typ"),
      (std::vector<Entry>{{"A", "", "", "", "String"}, {"B", "", "Bee", "", "String"}, {"C", "", "", "", "String"}}));
}

}  // namespace
}  // namespace lxta
