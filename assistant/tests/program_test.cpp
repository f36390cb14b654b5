// The whole program used through its frame: files opened, changed through the model and saved,
// the save question at exit, the restart after a language change,
// the working directory and the last file at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lxta/about.h"
#include "lxta/edit_lang_file.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/lang_file.h"
#include "lxta/setup.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using test::Entry;
using test::three;
using namespace frame;

// Waits (a few timer ticks at most) until the frame shows a command enabled again after the model
// changed behind its back.
void wait_enabled(rt::Window& frame, int feq) {
  // Polls until the frame shows the command enabled. The frame brings its commands up to date on
  // its timer, so a change made straight to the model shows only after a tick.
  rt::test_waits::wait_for([&] { return frame.enabled(feq); }, 1000);
}

// A replacement changed through the model, as the browse and the forms change them.
void change_replacement(std::size_t position, std::string_view replacement) {
  // Positions are one-based: position 3 reads the third entry, which the first test expects at
  // index 2 of the vector it compares. GET fills the queue's buffer, the replacement is set in
  // that buffer, and PUT writes the buffer back to the same record.
  LangFileQueue.GET(position);
  LangFileQueue.REPLACEMENT = replacement;
  LangFileQueue.PUT();
  // The flag is what the frame watches: the tests wait for Save to be enabled only after it is
  // set.
  G::LangFileChanged = 1;
}

// The frame, once the user has opened a language file in it and left the browse that opening
// the file starts.
rt::Window& frame_with_file(rt::Robot& robot, const std::string& name) {
  // Opening a file also opens the EditLangFile browse. The frame disables its file commands while
  // the browse is open, so the helper waits for Edit to come back before it hands the frame over.
  rt::Window& frame = test::started_frame(robot);
  robot.press(frame, OPENLANGFILE);
  test::answer(robot, "Select Language File", name);
  robot.press(test::window(robot, "EditLangFile"), edit_lang_file::CANCELBUTTON);
  wait_enabled(frame, EDITLANGFILE);
  return frame;
}

// Each test runs the whole program through run_lxta with a robot script, then checks the files,
// lxta.INI and the globals it leaves behind.
class ProgramTest : public test::LxtaTest {
 protected:
  std::string lxta_ini(std::string_view section, std::string_view key) {
    // "<absent>" as the default tells a key never written apart from one written empty.
    return rt::GETINI(section, key, "<absent>", "lxta.INI");
  }
};

TEST_F(ProgramTest, OpensChangesAndSavesATypAndAnStrFileThroughTheFrame) {
  test::write_typ("three.typ", three);
  test::write_str("app.str", {{"&Open", "", "", "", ""}, {"E&xit", "", "&Quitter", "", ""}});
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = frame_with_file(robot, "three.typ");
    // The status zone shows the file name in upper case.
    EXPECT_EQ(frame.get(rt::PROP::StatusText, LangFileZone), "THREE.TYP");
    // Save stays disabled until the model is changed.
    EXPECT_FALSE(frame.enabled(SAVELANGFILE));
    change_replacement(3, "Offnen");
    wait_enabled(frame, SAVELANGFILE);
    robot.press(frame, SAVELANGFILEBTN);
    // Saving through the button clears the change, so Save is disabled again at once.
    EXPECT_FALSE(frame.enabled(SAVELANGFILE));
    // With nothing changed, the file is closed without a question, so no answer is scripted.
    robot.press(frame, ABANDONLANGFILE);
    robot.press(frame, SELECTLANGFILEBTN);
    test::answer(robot, "Select Language File", "app.str");
    robot.press(test::window(robot, "EditLangFile"), edit_lang_file::CANCELBUTTON);
    change_replacement(1, "&Ouvrir");
    // app.str was changed but not saved, so Exit asks, and Yes writes it before the program ends.
    robot.press(frame, EXIT);
    test::answer(robot, "File Changed", "Yes");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  std::vector<Entry> expected = three;
  expected[2].replacement = "Offnen";
  EXPECT_EQ(test::read_typ("three.typ"), expected);
  EXPECT_EQ(test::read_str("app.str"),
            (std::vector<Entry>{{"&Open", "", "&Ouvrir", "", ""}, {"E&xit", "", "&Quitter", "", ""}}));
  // The last file is recorded by full path, and .str files with type 1; the next-start test
  // records .typ files with type 2.
  EXPECT_EQ(lxta_ini("Setup", "LastFile"), folder + "/app.str");
  EXPECT_EQ(lxta_ini("Setup", "LastType"), "1");
  // Read without naming an ini file, this key holds the working directory, which is the test
  // folder here.
  EXPECT_EQ(rt::GETINI("KQ Lorvane V5", "LXTA5"), folder);
}

// The commands that would clash with the browse are disabled from the moment the frame starts
// it: an import right after the browse opens is refused. Once the browse has closed, Save follows
// in the same event, without waiting for a tick of the frame's timer.
TEST_F(ProgramTest, TheCommandsFollowTheBrowseAsItOpensAndCloses) {
  test::write_typ("three.typ", three);
  std::chrono::steady_clock::duration waited{};
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    robot.press(frame, OPENLANGFILE);
    test::answer(robot, "Select Language File", "three.typ");
    rt::Window& browse = test::window(robot, "EditLangFile");
    // Every file command is off while the browse is open, before any timer tick could have
    // disabled them.
    for (int feq : {EDITLANGFILE, ABANDONLANGFILE, SAVELANGFILE, GETSTRINGS, EDITLANGFILEBTN, SAVELANGFILEBTN})
      EXPECT_FALSE(frame.enabled(feq)) << feq;
    // The robot refuses to press a disabled command, so the import cannot start beside the browse.
    EXPECT_THROW(robot.press(frame, GETSTRINGS), rt::RobotError);
    robot.press(browse, edit_lang_file::DELETEBUTTON);
    test::answer(robot, "Confirmation Required", "Yes");
    // The virtual clock counts the time it skips. The difference taken after Save comes back must
    // be zero, which proves that the browse's close updated the commands without a timer tick.
    const auto closing = virtual_clock.skipped();
    robot.press(browse, edit_lang_file::CANCELBUTTON);
    rt::wait_until([&] { return frame.enabled(SAVELANGFILE); }, "Save to follow the browse's close");
    waited = virtual_clock.skipped() - closing;
    robot.press(frame, SAVELANGFILE);
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(waited, std::chrono::steady_clock::duration::zero());
  // Delete removed the first entry, so the saved file holds only the second and third.
  EXPECT_EQ(test::read_typ("three.typ"), (std::vector<Entry>{three[1], three[2]}));
}

TEST_F(ProgramTest, TheSaveQuestionAnsweredNoLeavesTheFileAsItWas) {
  test::write_typ("three.typ", three);
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = frame_with_file(robot, "three.typ");
    change_replacement(1, "Abbruch");
    robot.close(frame);
    // No discards the change: the file on disk stays as written and the change flag is reset to 0.
    test::answer(robot, "File Changed", "No");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(test::read_typ("three.typ"), three);
  EXPECT_EQ(G::LangFileChanged, 0);
}

// Another program saves the file while it is edited here: the save at exit asks before it
// replaces that file, and No keeps the frame open with the changes, as a save that fails does.
TEST_F(ProgramTest, AFileAnotherProgramSavedMeanwhileIsReplacedAtExitOnlyWhenTheUserSaysSo) {
  test::write_typ("three.typ", three);
  // A four-entry version of the file, written to disk while this program holds the three-entry
  // version with a change.
  const std::vector<Entry> theirs = {three[0], three[1], {"Open", "", "Offnen", "", "MenuItem"},
                                     {"Quit", "", "Beenden", "", "MenuItem"}};
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = frame_with_file(robot, "three.typ");
    change_replacement(1, "Abbruch");
    test::write_typ("three.typ", theirs);
    robot.press(frame, EXIT);
    test::answer(robot, "File Changed", "Yes");
    // Declining to overwrite leaves the frame open with the change still pending, and the other
    // program's file untouched.
    test::answer(robot, "Language File Changed", "No");
    EXPECT_TRUE(robot.is_open(frame));
    EXPECT_EQ(G::LangFileChanged, 1);
    EXPECT_EQ(test::read_typ("three.typ"), theirs);
    // After the save is declined, the frame is found by its procedure name, StartUp, as in the
    // language-change test.
    robot.press(test::window(robot, "StartUp"), EXIT);
    test::answer(robot, "File Changed", "Yes");
    test::answer(robot, "Language File Changed", "Yes");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  std::vector<Entry> ours = three;
  ours[0].replacement = "Abbruch";
  // Saying Yes writes this program's three entries over the four the other program saved, with
  // only the first replacement changed.
  EXPECT_EQ(test::read_typ("three.typ"), ours);
}

// A second LXTA, a process of its own, opens the same file, changes it and saves it while it is
// edited here: the save here asks before it replaces the other's work.
TEST_F(ProgramTest, ASaveOverWhatASecondLxtaSavedMeanwhileAsksFirst) {
  test::write_typ("three.typ", three);
  std::ofstream("second.txt") << test::change_and_save;
  // The second instance answers No to the last-file question, then gets the path when its Select
  // Language File dialog opens.
  std::ofstream("second-answers.txt") << "No\n" << folder << "/three.typ\n";  // No to the last file: it is chosen in the dialog
  // The environment runs the second instance headless, driven by its own robot script and answer
  // file, with its output sent to files that are kept for a failure report.
  const std::string second = "LORVANE_DISPLAY=headless LORVANE_ROBOT=second.txt LORVANE_ANSWERS=second-answers.txt " +
                             std::string(LXTA_PROGRAM) + " >second-out.txt 2>second-err.txt";
  int second_status = -1;
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = frame_with_file(robot, "three.typ");
    change_replacement(1, "Abbruch");
    // std::system blocks until the second process has ended, so its save is on disk before Exit is
    // pressed here.
    second_status = std::system(second.c_str());
    robot.press(frame, EXIT);
    test::answer(robot, "File Changed", "Yes");
    test::answer(robot, "Language File Changed", "No");
    EXPECT_TRUE(robot.is_open(frame));
    robot.press(test::window(robot, "StartUp"), EXIT);
    // No to the save question ends the program without writing, so the file keeps what the second
    // instance saved.
    test::answer(robot, "File Changed", "No");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  std::ifstream second_errors("second-err.txt");
  // std::system returns a wait status. The second instance passes only if it exited normally with
  // code 0, and its stderr is printed otherwise.
  ASSERT_TRUE(WIFEXITED(second_status) && WEXITSTATUS(second_status) == 0) << second_errors.rdbuf();
  std::vector<Entry> theirs = three;
  // The second instance's script changed the first replacement to "Annuler", and that is what
  // survives.
  theirs[0].replacement = "Annuler";
  EXPECT_EQ(test::read_typ("three.typ"), theirs);
}

TEST_F(ProgramTest, ALanguageChangeAppliedInThePreferencesRestartsTheFrame) {
  int frames = 0;
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    ++frames;
    robot.press(frame, FILEPREFERENCES);
    rt::Window& prefs = test::window(robot, "UT:Setup");
    // Row 2 of the preferences list shows the language page with its radio buttons and the restart
    // box.
    robot.pick_row(prefs, setup::LIST, 2);
    robot.press(prefs, setup::RADIO_FRA);
    robot.press(prefs, setup::G_RESTART);
    robot.press(prefs, setup::OKBUTTON);
    // Returning from OK with a new language and the restart box ticked brings up About again, the
    // start-up screen of the restarted frame.
    test::window(robot, "About");
    // Under the start-up screen, before its first event, the frame's commands follow the flags.
    const std::vector<rt::Window*> open = rt::open_windows();
    const auto restarted = std::find_if(open.begin(), open.end(), [](rt::Window* w) { return w->procedure() == "StartUp"; });
    ASSERT_TRUE(restarted != open.end()) << "no frame under the start-up screen";
    EXPECT_FALSE((*restarted)->enabled(SAVELANGFILE));
    EXPECT_EQ((*restarted)->get(rt::PROP::StatusText, LangFileZone), "No Language File Loaded");
    test::started_frame(robot);
    ++frames;
    // The restart flag is cleared once the frame has been started again, so a second Exit ends the
    // program.
    EXPECT_EQ(G::RESTART, 0);
    robot.press(test::window(robot, "StartUp"), EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(lxta_ini("Setup", "UserLanguage"), "fra");
  // The file of the chosen language is built from the working folder with a backslash separator.
  EXPECT_EQ(lxta_ini("Setup", "KQLXTALF"), folder + "\\fr_LXTA.LTF");
  EXPECT_EQ(lxta_ini("Setup", "Locale"), "1036");
}

// The box ticked in the preferences asks for a restart only through their OK: an Exit chosen
// while they are open ends the program.
TEST_F(ProgramTest, AnExitWhileThePreferencesHaveApplyTickedEndsTheProgram) {
  int frames = 0;
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    ++frames;
    robot.press(frame, FILEPREFERENCES);
    rt::Window& prefs = test::window(robot, "UT:Setup");
    robot.pick_row(prefs, setup::LIST, 2);
    robot.press(prefs, setup::RADIO_DEU);
    robot.press(prefs, setup::G_RESTART);
    robot.press(frame, EXIT);
    // Exit closes the frame with the preferences still open, so their OK never runs.
    robot.wait_closed(frame);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(G::RESTART, 0);
  // Nothing from the unconfirmed preferences is written, and no second frame is started.
  EXPECT_EQ(lxta_ini("Setup", "UserLanguage"), "<absent>");
}

TEST_F(ProgramTest, TheEditMenuCutsAndPastesTheTextOfTheWindowTypedIn) {
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    robot.press(frame, FILEPREFERENCES);
    rt::Window& prefs = test::window(robot, "UT:Setup");
    // Row 4 shows the dictionary-file field.
    robot.pick_row(prefs, setup::LIST, 4);
    robot.type(prefs, setup::L_DICTFILE, "C:\\dict\\main.ldf");
    // Cut and Paste are frame commands, yet they act on the field typed into in the preferences
    // window.
    robot.press(frame, CUT);
    EXPECT_EQ(robot.value(prefs, setup::L_DICTFILE), "");
    robot.press(frame, PASTE);
    robot.press(prefs, setup::OKBUTTON);
    robot.wait_closed(prefs);
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(lxta_ini("Setup", "Dict File"), "C:\\dict\\main.ldf");
}

TEST_F(ProgramTest, TheFrameSpeaksTheTranslationFileOfItsWorkingDirectory) {
  // A KQLX_.typ file in the working directory supplies the frame's own texts. Each entry maps an
  // English text, and its hotkey, to the text shown.
  test::write_typ("KQLX_.typ", {{"Language Code:", "", "Code de langue :", "", "String"},
                                {"No Language File Loaded", "", "Aucun fichier de langue", "", "String"},
                                {"Language", "L", "Langue", "L", "Menu"},
                                {"Save Changes to Language File?", "", "Enregistrer les changements ?", "", "String"}});
  test::write_typ("three.typ", three);
  std::string asked;
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    // The title joins the translated label with the language code, which is "enu" when none is
    // set.
    EXPECT_EQ(frame.get(rt::PROP::Text), "KQ Translation Assistant -- Code de langue : enu");
    EXPECT_EQ(frame.get(rt::PROP::StatusText, LangFileZone), "Aucun fichier de langue");
    // The hotkey L of the translated menu text becomes the & marker in the caption.
    EXPECT_EQ(frame[LANGUAGEMENU].get(rt::PROP::Text), "&Langue");
    robot.press(frame, OPENLANGFILE);
    test::answer(robot, "Select Language File", "three.typ");
    change_replacement(1, "Abbruch");
    robot.press(frame, EXIT);
    asked = test::answer(robot, "File Changed", "No");
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // The transcript records a message with its icon in brackets before the translated text.
  EXPECT_EQ(asked, "[stop] Enregistrer les changements ?");
}

TEST_F(ProgramTest, StartedElsewhereWithoutARecordedDirectoryTheUserIsToldAndItGoesOn) {
  const std::string elsewhere = folder + "/elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The program starts in an empty folder that no setting names as its working directory.
  ASSERT_TRUE(rt::SETPATH(elsewhere));
  std::string told;
  const int code = run_lxta([&](rt::Robot& robot) {
    told = test::answer(robot, "Invalid Working Directory", "OK");
    robot.press(test::started_frame(robot), EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(told,
            "[exclamation] The LXTA working directory could not be found.  Please run this program from its "
            "working direcotory before using it.");
  // After the warning, the program takes the current folder as its working directory and creates
  // its translation file there.
  EXPECT_EQ(G::WorkingDirectory, elsewhere);
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/KQLX_.typ"));
}

TEST_F(ProgramTest, TheLastFileOpensAtTheNextStartAsTheSettingSays) {
  test::write_typ("three.typ", three);
  // Each case sets the Load Last Translation value and the recorded file, then gives the reply
  // expected to the question and whether the file ends up loaded. An unknown value such as
  // "sometimes" is treated as ASK, and a file that no longer exists is neither asked about nor
  // loaded.
  const struct {
    const char* setting;
    const char* last_file;
    const char* reply;  // to the question, "" when none is asked
    bool loaded;
  } cases[] = {
      {"ASK", "three.typ", "Yes", true}, {"ASK", "three.typ", "No", false},       {"ALWAYS", "three.typ", "", true},
      {"NEVER", "three.typ", "", false}, {"sometimes", "three.typ", "Yes", true}, {"ALWAYS", "gone.typ", "", false},
      {"ASK", "gone.typ", "", false},
  };
  for (const auto& c : cases) {
    // Each pass starts from the same globals, because the pass before it leaves the file loaded
    // and the queue filled.
    G::RESTART = 1;
    G::LangFileLoaded = 0;
    LangFileQueue.FREE();
    rt::PUTINI("Setup", "LastFile", folder + "/" + c.last_file, "lxta.INI");
    rt::PUTINI("Setup", "LastType", "2", "lxta.INI");
    rt::PUTINI("Setup", "Load Last Translation", c.setting, "lxta.INI");
    std::string asked;
    const int code = run_lxta([&](rt::Robot& robot) {
      robot.press(test::window(robot, "About"), about::CONTINUEBUTTON);
      if (*c.reply) asked = test::answer(robot, "Last File", c.reply);
      robot.press(test::window(robot, "StartUp"), EXIT);
    });
    ASSERT_EQ(code, 0) << c.setting << " " << c.last_file << transcript.str();
    EXPECT_EQ(G::LangFileLoaded, c.loaded) << c.setting << " " << c.last_file;
    // A loaded three.typ holds its three entries, and an unloaded one leaves the queue empty.
    EXPECT_EQ(LangFileQueue.RECORDS(), c.loaded ? 3u : 0u) << c.setting << " " << c.last_file;
    if (*c.reply) {
      EXPECT_EQ(asked, "[information] Would you like to load the last file you were editing?||Last File: " + folder +
                           "/three.typ");
    }
  }
}

TEST_F(ProgramTest, ClosingAChangedLanguageFileAsksFirst) {
  test::write_typ("three.typ", three);
  const int code = run_lxta([&](rt::Robot& robot) {
    rt::Window& frame = frame_with_file(robot, "three.typ");
    change_replacement(1, "Abbruch");
    wait_enabled(frame, SAVELANGFILE);
    robot.press(frame, ABANDONLANGFILE);
    // No keeps the changed file loaded. Yes then drops the file and empties the queue without
    // saving, so the disk copy stays as written.
    test::answer(robot, "Confirmation Required", "No");
    EXPECT_EQ(G::LangFileLoaded, 1);
    robot.press(frame, ABANDONLANGFILE);
    test::answer(robot, "Confirmation Required", "Yes");
    EXPECT_EQ(G::LangFileLoaded, 0);
    EXPECT_EQ(LangFileQueue.RECORDS(), 0u);
    EXPECT_EQ(frame.get(rt::PROP::StatusText, LangFileZone), "No Language File Loaded");
    robot.press(frame, EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(test::read_typ("three.typ"), three);
}

}  // namespace
}  // namespace lxta
