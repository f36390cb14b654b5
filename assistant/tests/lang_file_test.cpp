// The language-file model: opening with the layout fallback, reading into the list, and writing
// the list back through the translation library's readers and writers.
#include "lxta/lang_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "damaged_file.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/globals.h"
#include "lxta/lang_file_view.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/paths.h"
#include "rt/record_file.h"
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

// Another program on the same file: a child process, made before the program runs, that carries
// out its steps one by one when the test lets it (go) and tells each step's error code (result).
class OtherProgram {
 public:
  explicit OtherProgram(std::vector<std::function<int()>> steps) {
    if (pipe(go_) != 0 || pipe(done_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    char byte = 0;
    for (const std::function<int()>& step : steps) {
      const auto code = static_cast<char>(read(go_[0], &byte, 1) == 1 ? step() : -1);
      if (write(done_[1], &code, 1) != 1) break;
    }
    _exit(0);
  }
  ~OtherProgram() {
    for (const int fd : {go_[0], go_[1], done_[0], done_[1]}) close(fd);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  void go() {
    const char byte = 0;
    EXPECT_EQ(write(go_[1], &byte, 1), 1);
  }
  int result() {
    char code = -1;
    return read(done_[0], &code, 1) == 1 ? code : -1;
  }

 private:
  int go_[2] = {-1, -1};
  int done_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// A second program writes the language file in place while LXTA reads it or saves it, and
// nothing is lost in silence: either LXTA's list holds the other's change (the file changed while
// it was read is read again), or LXTA asks before it replaces the other's change, or LXTA's save
// is refused while the other has the file open, its write going through afterwards (and the
// next save asks). The other program commits a new replacement of "Entry 1", which LXTA read
// first; LXTA changes "Entry 2".
TEST_F(LangFileTest, ASecondProgramWritingDuringTheReadOrTheSaveLosesNothing) {
  enum class While { Reading, Saving };
  struct Case {
    const char* what;
    std::vector<const char*> steps;  // of the other program: open, stream, put, commit, close
    int steps_first;                 // carried out before LXTA starts
    While trigger;                   // the rest are let go while LXTA does this
    bool last_waits_for_lxta;        // the last step waits for LXTA's hold on the file
    std::vector<std::string> boxes;  // captions of the boxes LXTA shows, answered OK or No
    bool saved;
    const char* entry_2;  // its replacement in the file at the end
  };
  const Case cases[] = {
      {"its commit while LXTA reads", {"open", "put", "close"}, 0, While::Reading, false, {}, true, "mine"},
      {"its commit while LXTA's save waits for the file",
       {"open", "stream", "put", "commit"}, 3, While::Saving, false,
       {"Language File Changed", "Language File Changed"}, false, "zwei"},
      {"its write while LXTA holds the file",
       {"open", "put"}, 0, While::Saving, true,
       {"File Error", "Language File Changed"}, false, "zwei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Entry> entries;
    for (int i = 1; i <= 100; ++i) entries.push_back({"Entry " + std::to_string(i), "", "zwei", "", "String"});
    test::write_typ("shared.typ", entries);
    lx::LangFile file(lx::lang_file_layout(), rt::fixed_name("shared.typ"));
    const std::map<std::string, std::function<int()>> actions = {
        {"open", [&] { return rt::OPEN(file, rt::ReadWrite | rt::DenyNone), rt::ERRORCODE(); }},
        {"stream", [&] { return rt::STREAM(file), rt::ERRORCODE(); }},
        {"put",
         [&] {
           file->LOOKUP = "Entry 1";
           file->ENTRYTYPE = "String";
           rt::GET(file, file.key("LOOKUPKEY"));
           file->REPLACEMENT = "theirs";
           return rt::PUT(file), rt::ERRORCODE();
         }},
        {"commit", [&] { return rt::FLUSH(file), rt::ERRORCODE(); }},
        {"close", [&] { return rt::CLOSE(file), rt::ERRORCODE(); }}};
    std::vector<std::function<int()>> steps;
    for (const char* step : c.steps) steps.push_back(actions.at(step));
    OtherProgram other(steps);
    for (int i = 0; i < c.steps_first; ++i) {
      other.go();
      ASSERT_EQ(other.result(), 0) << c.steps[i];
    }
    std::vector<std::string> boxes;
    bool saved = false;
    const int code = run(
        [&] {
          INIMgr.Init("lxta.INI");
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          OpenLangFile();
          LangFileQueue.LOOKUP = "Entry 2";
          LangFileQueue.ENTRYTYPE = "String";
          LangFileQueue.GET(&LangFileEntry::LOOKUP, &LangFileEntry::ENTRYTYPE);
          LangFileQueue.REPLACEMENT = "mine";
          LangFileQueue.PUT();
          G::LangFileChanged = 1;
          saved = WriteLangFile();
          if (c.last_waits_for_lxta) {
            EXPECT_EQ(other.result(), 0) << "its write once LXTA let go";
          }
          if (!saved) {
            EXPECT_FALSE(WriteLangFile()) << "the next save asks";
          }
          lx::GlobalTranslator.KILL();
        },
        [&](rt::Robot& robot) {
          test::answer(robot, "Select Language File", "shared.typ");
          const bool started = rt::test_waits::wait_for([&] {
            if (c.trigger == While::Reading) return LangFileQueue.RECORDS() >= 10;
            for (const auto& entry : std::filesystem::directory_iterator("."))
              if (entry.path().filename().string().starts_with("shared.typ.~")) return true;
            return false;
          });
          EXPECT_TRUE(started);
          for (std::size_t i = c.steps_first; i < c.steps.size(); ++i) {
            other.go();
            if (i + 1 < c.steps.size() || !c.last_waits_for_lxta) {
              EXPECT_EQ(other.result(), 0) << c.steps[i];
            }
          }
          for (const std::string& caption : c.boxes) {
            boxes.push_back(test::answer(robot, caption, caption == "File Error" ? "OK" : "No"));
          }
        });
    ASSERT_EQ(code, 0) << transcript.str();
    EXPECT_EQ(saved, c.saved);
    const std::vector<Entry> now = test::read_typ("shared.typ");
    const auto replacement_of = [&](const std::string& lookup) {
      const auto found = std::find_if(now.begin(), now.end(), [&](const Entry& e) { return e.lookup == lookup; });
      return found == now.end() ? std::string("(none)") : found->replacement;
    };
    EXPECT_EQ(now.size(), 100u);
    EXPECT_EQ(replacement_of("Entry 1"), "theirs");
    EXPECT_EQ(replacement_of("Entry 2"), c.entry_2);
    const std::string question = "[question] The language file was changed by another program after it was read here:|" +
                                 folder + "/shared.typ||Replace it with the changes made here?";
    for (const std::string& box : boxes) {
      EXPECT_TRUE(box == question || box == "[exclamation] Error writing LangFile: File is already locked.|"
                                             "The language file was left as it was.")
          << box;
    }
    G::LangFileLoaded = G::LangFileChanged = 0;
  }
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
