// The dictionary synchronisation, run on a thread of its own as the language-file browse runs it:
// empty translations filled from the dictionary, new translations added to it, conflicts
// settled each way in the conflict window, and a dictionary that cannot take the additions.
#include "lxta/sync_dictionary.h"

#include <gtest/gtest.h>

#include "dictionary_records.h"
#include "file_size_limit.h"
#include "lx/error_class.h"
#include "lx/program_start.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/edit_lang_file.h"
#include "lxta/files.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta_fixture.h"
#include "rt/date_time.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using test::Entry;
using test::Record;
using namespace sync_conflicts;

// A fixed date in the past, so records the sync adds, dated TODAY(), stand apart from records it
// only keeps or changes.
const long long_ago = rt::DATE(1, 2, 2003);

// Copies each row's five fields in the order Entry declares them, so whole lists can be compared
// with one EXPECT_EQ.
std::vector<Entry> entries_of(const rt::Queue<LangFileEntry>& list) {
  std::vector<Entry> entries;
  for (const LangFileEntry& e : list.rows())
    entries.push_back({e.LOOKUP.str(), e.LUHOTKEY.str(), e.REPLACEMENT.str(), e.REPHOTKEY.str(), e.ENTRYTYPE.str()});
  return entries;
}

class SyncTest : public test::LxtaTest {
 protected:
  // Runs the synchronisation on a thread of its own beside the robot, with dict.ldf assigned and
  // LangFileQueue loaded.
  void sync(std::function<void(rt::Robot&)> script) {
    // These globals are what the sync requires: a dictionary file assigned and open, and a
    // language file loaded in LangFileQueue.
    G::DICTFILE = "dict.ldf";
    G::DictFileOpen = 1;
    G::LangFileLoaded = 1;
    const int code = run(
        [] {
          INIMgr.Init("lxta.INI");
          fw::ErrorStatusClass status;
          lx::GlobalErrors.Init(&status);
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          // Each thread started within this scope gets its own file managers, set up and torn down
          // by the two functions given.
          const lx::ThreadSetup each_thread(FileManagersInit, FileManagersKill);
          const int thread = rt::START(&SyncDictionary);
          // POST to a thread that has ended fails, so the wait lasts until SyncDictionary returns.
          // The translator and the error handling are then shut down in the reverse order of their
          // set-up.
          rt::wait_until([thread] { return !rt::POST(0, 0, thread); }, "the synchronisation to end");
          lx::GlobalTranslator.KILL();
          lx::GlobalErrors.Kill();
        },
        std::move(script));
    ASSERT_EQ(code, 0) << transcript.str();
  }
};

TEST_F(SyncTest, EmptyTranslationsAreFilledNewOnesAddedAndConflictsSettledEachWay) {
  // Traced through the expectations: Cancel is empty in the file and is filled from the
  // dictionary, hotkey A included. Close matches and is left alone. Help has no record and stays
  // empty. Print has only an enu record, so it is added for fra today with its hotkeys. Open and
  // Save conflict.
  test::write_dictionary("dict.ldf", {{"fra", "Cancel", "Annuler", long_ago, "C", "A"},
                                      {"fra", "Close", "Fermer", long_ago},
                                      {"fra", "Open", "Ouvrir", long_ago},
                                      {"fra", "Save", "Enregistrer", long_ago},
                                      {"enu", "Print", "Print", long_ago}});
  test::fill_list(LangFileQueue, {{"Cancel", "C", "", "", "Text"},
                       {"Close", "", "Fermer", "", "Text"},
                       {"Help", "", "", "", "Text"},
                       {"Open", "", "Ouvrir le", "", "Text"},
                       {"Print", "P", "Imprimer", "I", "Text"},
                       {"Save", "", "enregistrer", "", "Text"}});
  // The code is matched against the lower-case "fra" records, yet the upper-case form appears in
  // the questions.
  G::SLANGUAGE = "FRA";  // written and read in lower case
  std::string asked;
  std::string confirmed;
  sync([&](rt::Robot& robot) {
    asked = test::answer(robot, "FRA Dictionary Sync", "OK");
    rt::Window& w = test::window(robot, "SyncConflicts");
    const rt::ListView conflicts = robot.list(w, LIST1);
    ASSERT_EQ(conflicts.rows(), 2);
    // Cells are indexed row then column: column 1 holds the lookup, column 2 the dictionary's text
    // and column 3 the file's.
    EXPECT_EQ(rt::CLIP(conflicts.cell(1, 1)), "Open");
    EXPECT_EQ(rt::CLIP(conflicts.cell(2, 2)), "Enregistrer");  // a difference in letter case only
    EXPECT_EQ(rt::CLIP(conflicts.cell(2, 3)), "enregistrer");
    EXPECT_EQ(conflicts.colours(1, 1).background, 0xC0C0C0);
    robot.pick_row(w, LIST1, 2);
    // ADDRIGHT moves the selected conflict to the second list, and the file then takes the
    // dictionary's text, as the Save entry shows afterwards.
    robot.press(w, ADDRIGHT);  // the file takes the dictionary's "Enregistrer"
    EXPECT_EQ(robot.list(w, LIST1).rows(), 1);
    EXPECT_EQ(robot.list(w, LIST2).colours(1, 3).background, 0xC0C0C0);
    // The conflict left in the first list, Open, is settled the other way: the dictionary record
    // takes the file's "Ouvrir le" and keeps its old date.
    robot.press(w, OKBUTTON);
    confirmed = test::answer(robot, "Syncronization Changes", "OK");
  });
  EXPECT_NE(asked.find("using \"FRA\" as the language code"), std::string::npos) << asked;
  EXPECT_NE(confirmed.find("1 Dictionary File Records will be updated with new translations."), std::string::npos);
  EXPECT_NE(confirmed.find("1 Translation File Records will be updated"), std::string::npos) << confirmed;
  EXPECT_EQ(entries_of(LangFileQueue), (std::vector<Entry>{{"Cancel", "C", "Annuler", "A", "Text"},
                                                          {"Close", "", "Fermer", "", "Text"},
                                                          {"Help", "", "", "", "Text"},
                                                          {"Open", "", "Ouvrir le", "", "Text"},
                                                          {"Print", "P", "Imprimer", "I", "Text"},
                                                          {"Save", "", "Enregistrer", "", "Text"}}));
  EXPECT_EQ(G::LangFileChanged, 1);
  EXPECT_EQ(test::read_dictionary("dict.ldf"), (std::vector<Record>{{"enu", "Print", "Print", long_ago},
                                                                    {"fra", "Cancel", "Annuler", long_ago, "C", "A"},
                                                                    {"fra", "Close", "Fermer", long_ago},
                                                                    {"fra", "Open", "Ouvrir le", long_ago},
                                                                    {"fra", "Print", "Imprimer", rt::TODAY(), "P", "I"},
                                                                    {"fra", "Save", "Enregistrer", long_ago}}));
}

// The first run leaves one conflict each way; this run removes its only conflict, so neither side
// changes.
TEST_F(SyncTest, OnlyTheEntriesShownTakePartAndConflictsRemovedChangeNothing) {
  test::write_dictionary("dict.ldf", {{"fra", "Open", "Ouvrir", long_ago}, {"fra", "Cancel", "Annuler", long_ago}});
  const std::vector<Entry> shown = {{"Open", "", "Ouvrir le", "", "Text"}, {"Quit", "", "Quitter", "", "Text"}};
  test::fill_list(LangFileQueue, shown);
  // With a filter in the browse, LangFileQueue holds only the shown entries and SavedLangFileQueue
  // the full file. Cancel and Print exist only in the full copy: Cancel is not filled and Print is
  // not added.
  test::fill_list(SavedLangFileQueue, {{"Cancel", "", "", "", "Text"}, shown[0], {"Print", "", "Imprimer", "", "Text"}, shown[1]});
  G::LangBrowseOpen = 1;  // a filter in the browse shows two entries of four
  G::SLANGUAGE = "fra";
  std::string told;
  sync([&](rt::Robot& robot) {
    test::answer(robot, "fra Dictionary Sync", "OK");
    rt::Window& w = test::window(robot, "SyncConflicts");
    robot.pick_row(w, LIST1, 1);
    robot.press(w, ADDRIGHT);
    robot.pick_row(w, LIST2, 1);
    // A conflict moved to the second list and then removed from it is settled neither way: the
    // dictionary keeps "Ouvrir" and the file keeps "Ouvrir le".
    robot.press(w, REMOVERIGHT);
    robot.press(w, OKBUTTON);
    told = test::answer(robot, "Syncronization Changes", "OK");
  });
  EXPECT_EQ(told, "[information] There are no translation differences to syncronize.");
  EXPECT_EQ(entries_of(LangFileQueue), shown);
  EXPECT_EQ(G::LangFileChanged, 0);  // adding to the dictionary does not change the file
  EXPECT_EQ(entries_of(SavedLangFileQueue)[0].replacement, "");
  EXPECT_EQ(test::read_dictionary("dict.ldf"), (std::vector<Record>{{"fra", "Cancel", "Annuler", long_ago},
                                                                    {"fra", "Open", "Ouvrir", long_ago},
                                                                    {"fra", "Quit", "Quitter", rt::TODAY()}}));
}

TEST_F(SyncTest, FilledEntriesAreMirroredIntoTheBrowsesFullCopy) {
  test::write_dictionary("dict.ldf", {{"deu", "Open", "Offnen", long_ago, "", "f"}});
  test::fill_list(LangFileQueue, {{"Open", "O", "", "", "MenuItem"}});
  // The full copy holds two Open entries that differ only in type. Only the MenuItem entry, the
  // one shown, is filled, and it takes the dictionary's replacement hotkey "f".
  test::fill_list(SavedLangFileQueue, {{"Open", "O", "", "", "MenuItem"}, {"Open", "O", "", "", "Text"}});
  G::LangBrowseOpen = 1;
  G::SLANGUAGE = "deu";
  sync([&](rt::Robot& robot) { test::answer(robot, "deu Dictionary Sync", "OK"); });
  EXPECT_EQ(entries_of(SavedLangFileQueue), (std::vector<Entry>{{"Open", "O", "Offnen", "f", "MenuItem"},
                                                               {"Open", "O", "", "", "Text"}}));
  EXPECT_EQ(G::LangFileChanged, 1);
}

TEST_F(SyncTest, TheBrowsesAutoDictionaryButtonSynchronisesAndShowsWhatWasFilled) {
  test::write_dictionary("dict.ldf", {{"fra", "Open", "Ouvrir", long_ago}});
  // lang.typ has a Cancel translation the dictionary lacks, and an empty Open the dictionary can
  // fill.
  test::write_typ("lang.typ", {{"Cancel", "", "Annuler", "", "Text"}, {"Open", "", "", "", "MenuItem"}});
  rt::PUTINI("Setup", "Dict File", "dict.ldf", "lxta.INI");
  rt::PUTINI("Setup", "sLanguage", "fra", "lxta.INI");
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    robot.press(frame, frame::OPENLANGFILE);
    test::answer(robot, "Select Language File", "lang.typ");
    rt::Window& browse = test::window(robot, "EditLangFile");
    robot.press(browse, edit_lang_file::AUTODICTBUTTON);
    test::answer(robot, "fra Dictionary Sync", "OK");
    // The browse's list shows the filled translation in row 2, column 3 once the sync returns.
    EXPECT_EQ(rt::CLIP(robot.list(browse, edit_lang_file::LIST).cell(2, 3)), "Ouvrir");
    robot.press(browse, edit_lang_file::CANCELBUTTON);
    robot.wait_closed(browse);
    robot.press(frame, frame::EXIT);
    // The file is not saved, yet the dictionary keeps the Cancel record added today.
    test::answer(robot, "File Changed", "No");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(test::read_dictionary("dict.ldf"), (std::vector<Record>{{"fra", "Cancel", "Annuler", rt::TODAY()},
                                                                    {"fra", "Open", "Ouvrir", long_ago}}));
}

// The additions are committed together at the end of the pass: a dictionary that cannot take
// them (a full disk) is told once, keeps the records it had, and no conflict is offered.
TEST_F(SyncTest, ADictionaryThatCannotTakeTheAdditionsIsToldOnceAndKeepsItsRecords) {
  const std::vector<Record> before = {{"fra", "Open", "Ouvrir", long_ago}};
  test::write_dictionary("dict.ldf", before);
  std::vector<Entry> entries = {{"Open", "", "Ouvrir le fichier", "", "Text"}};
  // More than the disk holds, in few entries: long texts.
  for (int i = 0; i < 300; ++i)
    entries.push_back({std::to_string(i) + std::string(250, 't'), "", std::string(250, 'x'), "", "Text"});
  test::fill_list(LangFileQueue, entries);
  G::SLANGUAGE = "fra";
  std::string reported;
  sync([&](rt::Robot& robot) {
    // The limit holds only while the script runs, which spans the sync on the other thread.
    const lx::test::FileSizeLimit full_disk(64 * 1024);
    test::answer(robot, "fra Dictionary Sync", "OK");
    reported = test::answer(robot, "Record Insert Error", "OK");
  });
  EXPECT_NE(reported.find("dict.ldf"), std::string::npos) << reported;
  EXPECT_EQ(transcript.str().find("SyncConflicts"), std::string::npos) << transcript.str();
  // No message follows the error, and the conflict window never opens, although Open conflicts
  // with the dictionary.
  EXPECT_EQ(transcript.str().find("MESSAGE", transcript.str().find("Record Insert Error") + 1), std::string::npos)
      << transcript.str();
  EXPECT_EQ(test::read_dictionary("dict.ldf"), before);
}

}  // namespace
}  // namespace lxta
