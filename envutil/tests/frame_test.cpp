// The frame: its commands and status bar follow the program's state, the splash window closes by
// itself, and one environment browse runs at a time. The program body runs here with the robot
// beside it, on the virtual clock, in a data folder of its own.
#include "lxev/frame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "lx/hot_keys.h"
#include "lx/locale_record.h"
#include "lx/program_start.h"
#include "lxev/dictionary.h"
#include "lxev/env_browse.h"
#include "lxev/env_form.h"
#include "lxev/error_texts.h"
#include "lxev/globals.h"
#include "lxev/nls_window.h"
#include "lxev/program.h"
#include "program_run.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/locale.h"
#include "rt/paths.h"
#include "rt/robot.h"
#include "rt/thread.h"
#include "rt/window.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;
using namespace frame;

// The frame window is built without running the program, and the two cases flip both globals at
// once. The status shows the dictionary name after the last separator: "/data/dict\\Words.ldf"
// gives "Words.ldf", or "None" when no dictionary is available.
TEST(FrameCommands, TheDictionaryAndTheBrowseDecideWhatIsEnabled) {
  rt::Window w("frame", rt::CREATE::application);
  build_window(w);
  G::DICTFILE = "/data/dict\\Words.ldf";
  const struct {
    bool dictionary, browsing;
    const char* status;
  } cases[] = {{true, false, "Dictionary: Words.ldf"}, {false, true, "Dictionary: None"}};
  for (const auto& c : cases) {
    G::DictAvailable = c.dictionary;
    G::EnvBrowseRunning = c.browsing;
    update_commands(w);
    update_status(w);
    EXPECT_EQ(w.enabled(DICTIONARYEDITDICTIONARY), c.dictionary) << c.status;
    EXPECT_EQ(w.enabled(ENVIRONMENTFILES), !c.browsing) << c.status;
    EXPECT_TRUE(w.enabled(ENVIRONMENTFILESNLSFILES));
    EXPECT_EQ(w.get(rt::PROP::StatusText, DictionaryZone), c.status);
  }
  // The global is reset so that a browse does not stay recorded as running for later tests.
  G::EnvBrowseRunning = false;
  EXPECT_EQ(w[ENVIRONMENTFILES].get(rt::PROP::Text), "&Environment Files");
  EXPECT_EQ(w[HELPABOUT].get(rt::PROP::Text), "&About");
}

using test::ProgramRun;

// Each open window whose procedure name matches adds 1, since the comparison's result is a bool.
int windows_of(std::string_view procedure) {
  int count = 0;
  for (rt::Window* w : rt::open_windows()) count += w->procedure() == procedure;
  return count;
}

TEST_F(ProgramRun, TheSplashClosesByItselfAndOneEnvironmentBrowseRunsAtATime) {
  const int code = run([](rt::Robot& robot) {
    rt::Window& splash = robot.wait_window("Splash");
    robot.wait_closed(splash);
    rt::Window& frame = robot.wait_window("Main");
    robot.press(frame, ENVIRONMENTFILES);
    rt::Window& browse = robot.wait_window("Browse Records");
    constexpr long ChildBorder = 16;  // an MDI child's frame and its place inside the frame
    EXPECT_LE(browse.get_number(rt::PROP::Width) + ChildBorder, frame.get_number(rt::PROP::Width))
        << "the browse fits the frame";
    EXPECT_FALSE(frame.enabled(ENVIRONMENTFILES)) << "while the browse runs";
    EXPECT_EQ(windows_of("EnvB"), 1);
    robot.press(browse, env_browse::CLOSE);
    robot.wait_closed(browse);
    rt::YIELD();  // the frame takes the events posted to it, no tick of its timer
    EXPECT_TRUE(frame.enabled(ENVIRONMENTFILES)) << "again after the browse closed";
    robot.press(frame, EXIT);
  });
  EXPECT_EQ(code, 0) << transcript.str();
}

// The hot keys that more than one button or prompt of the window has (Alt and the letter would
// act on whichever the desktop finds first), upper-cased.
std::string shared_hot_keys(rt::Window& w) {
  // A key goes to `seen` on its first hit and to `shared` on each later one. For example, hot keys
  // I, C, i give "I" after upper-casing, and three I's would give "II".
  std::string seen, shared;
  for (const auto& control : w.controls()) {
    if (control->type() != rt::CREATE::button && control->type() != rt::CREATE::prompt) continue;
    rt::text<64> text(control->get(rt::PROP::Text));
    rt::text<1> hot_key;
    if (!lx::EXTRACTHOTKEY(text, hot_key)) continue;
    // Upper-casing makes "&a" and "&A" count as the same key.
    const char key = rt::UPPER(hot_key.str())[0];
    (seen.find(key) == std::string::npos ? seen : shared) += key;
  }
  return shared;
}

// The form is opened with Insert only to reach the errors browse, and it is cancelled, so nothing
// is stored.
TEST_F(ProgramRun, EachButtonAndPromptOfTheBrowsesAndTheNlsWindowHasAHotKeyOfItsOwn) {
  const int code = run([](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    robot.press(frame, ENVIRONMENTFILES);
    rt::Window& records = test::window(robot, "EnvB");
    EXPECT_EQ(shared_hot_keys(records), "");
    robot.press(records, env_browse::INSERT);
    rt::Window& form = test::window(robot, "EnvF");
    robot.pick_tab(form, env_form::ERRORS3TAB);
    robot.press(form, env_form::BUTTON13);
    rt::Window& errors = test::window(robot, "BrowseErrors");
    EXPECT_EQ(shared_hot_keys(errors), "");
    robot.press(errors, browse_errors::CLOSE);
    robot.wait_closed(errors);
    robot.press(form, env_form::CANCEL);
    robot.wait_closed(form);
    robot.press(records, env_browse::CLOSE);
    robot.wait_closed(records);
    robot.press(frame, DICTIONARYEDITDICTIONARY);
    rt::Window& dictionary = test::window(robot, "BrowseDictionary");
    EXPECT_EQ(shared_hot_keys(dictionary), "");
    robot.press(dictionary, browse_dictionary::CLOSE);
    robot.wait_closed(dictionary);
    robot.press(frame, ENVIRONMENTFILESNLSFILES);
    rt::Window& nls = test::window(robot, "Create NLS File");
    EXPECT_EQ(shared_hot_keys(nls), "");
    robot.press(nls, nls_window::CLOSEBUTTON);
    robot.wait_closed(nls);
    robot.press(frame, EXIT);
  });
  EXPECT_EQ(code, 0) << transcript.str();
}

TEST_F(ProgramRun, TheEditMenuCutsAndPastesInTheWindowTypedIn) {
  const int code = run([](rt::Robot& robot) {
    robot.close(robot.wait_window("Splash"));
    rt::Window& frame = robot.wait_window("Main");
    // No window of the program takes typing yet: a window of the test's own stands beside the frame.
    rt::START([] {
      rt::Window w("Notes");
      w.add(rt::CREATE::entry, "@s20");
      w.add(rt::CREATE::entry, "@s20");
      rt::OPEN(w);
      while (rt::ACCEPT()) {
      }
    });
    rt::Window& notes = robot.wait_window("Notes");
    // CUT and PASTE pressed on the frame act on the entry that has focus in the test's own window.
    robot.type(notes, 1, "en-GB");
    robot.press(frame, CUT);
    EXPECT_EQ(robot.value(notes, 1), "");
    robot.focus(notes, 2);
    robot.press(frame, PASTE);
    EXPECT_EQ(robot.value(notes, 2), "en-GB");
    robot.close(notes);
    robot.wait_closed(notes);
    robot.press(frame, EXIT);
  });
  EXPECT_EQ(code, 0) << transcript.str();
}

TEST_F(ProgramRun, ThePictureObjectTakesTheLocalePreferenceOr1033) {
  // The empty case runs first, because the values stored by later passes stay in lxev.INI; only
  // "1036" is taken, while a stored "0" falls back to 1033 as nothing stored does.
  for (const char* stored : {"", "0", "1036"}) {
    if (*stored) rt::PUTINI("Setup", "Locale", stored, "lxev.INI");
    // The preference is cleared before each run so that the value from the previous pass is not
    // carried over.
    Pref::Locale = 0;
    std::uint32_t used = 0;
    const int code = run([&](rt::Robot& robot) {
      robot.close(robot.wait_window("Splash"));
      rt::Window& frame = robot.wait_window("Main");
      used = lx::LXPic.CURRENTLCID;
      robot.press(frame, EXIT);
    });
    EXPECT_EQ(code, 0) << transcript.str();
    EXPECT_EQ(used, std::string_view(stored) == "1036" ? 1036u : 1033u) << stored;
  }
}

}  // namespace
}  // namespace lxev
