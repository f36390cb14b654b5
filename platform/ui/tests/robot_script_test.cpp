// Robot scripts: a program used through a script of user actions, its failing lines, and the
// script read from LORVANE_ROBOT by a program run from outside.
#include "rt/robot_script.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rt/accept.h"
#include "rt/list_control.h"
#include "rt/message.h"
#include "rt/text.h"
#include "rt/thread.h"

namespace rt {
namespace {

// A window with a menu bar, a toolbar (its button answers Shift+F2), an entry after its prompt,
// buttons (one the cancel button), a list, a sheet and a status bar; what the user did is noted
// in `done`.
struct Sample {
  // Bound to the entry by USE; the script's "type" action fills it.
  text<20> name;
  // Bound to the check box; pressing "verbose" sets it to 1.
  long verbose = 0;
  // One line per event the loop reacts to, in the order they came; the test compares the whole
  // list.
  std::vector<std::string> done;

  void run() {
    Window w("Sample Window");
    w.set(PROP::Procedure, "SampleProc");
    // Menus and toolbar items get negative field numbers; controls count from 1 in the order
    // added: prompt 1, entry 2, check 3, OK 4, list 5, sheet 6, its tabs 7 and 8, Close 9. The
    // script's "#4" and "#5" and the expected "accepted 9" rely on this order.
    const int menubar = w.add(CREATE::menubar);
    const int file = w.add(CREATE::menu, "&File", menubar);
    const int open = w.add(CREATE::item, "&Open...", file);
    const int exit = w.add(CREATE::item, "E&xit", file);
    const int toolbar = w.add(CREATE::toolbar);
    const int save = w.add(CREATE::button, "", toolbar);
    w[save].set(PROP::Tip, "Save the file");
    w[save].set(PROP::Key, 0x171);  // Shift+F2
    w.add(CREATE::prompt, "&Name:");
    const int entry = w.add(CREATE::entry, "@s20", USE(name));
    w.add(CREATE::check, "&Verbose", USE(verbose));
    const int ok = w.add(CREATE::button, "&OK");
    const int list = w.add(CREATE::list);
    w[list].set(PROP::From, "alpha|beta|gamma");
    // A double click on the list comes as an AlertKey event; the script's "choose" on "#5" leads
    // to the "key 5 row 3" line.
    w.ALERT(KEY::MouseLeft2, list);
    const int sheet = w.add(CREATE::sheet);
    w.add(CREATE::tab, "General", sheet);
    const int other = w.add(CREATE::tab, "Other", sheet);
    const int close = w.add(CREATE::button, "&Close");
    // The test expects the script's "Esc" to accept this button, giving "accepted 9".
    w[close].set(PROP::Std, 1);
    // 0x400 + 'S' is 1024 + 83 = 1107, the code that "Alt+S" gives in the script and that shows up
    // as "key 1107".
    w.ALERT(0x400 + 'S');
    // The text of status section 2 is what "expect "entries: 3"" finds, whatever its case.
    w.set(PROP::StatusText, "Entries: 3", 2);
    OPEN(w);
    // The loop ends once CloseWindow is posted by the File|Exit item.
    while (ACCEPT()) {
      const int e = event();
      if (e == EVENT::Accepted && FIELD() == open) {
        // The headless display answers this message box from its list of answers; the test gives
        // {"Yes"}, so "opened" is noted.
        done.push_back(MESSAGE("Open it?", "Open", ICON::Question, BUTTON::YES + BUTTON::NO) == BUTTON::YES
                           ? "opened"
                           : "not opened");
      } else if (e == EVENT::Accepted && FIELD() == exit) {
        POST(EVENT::CloseWindow);
      } else if (e == EVENT::Accepted &&
                 (FIELD() == save || FIELD() == ok || FIELD() == entry || FIELD() == close)) {
        done.push_back("accepted " + std::to_string(FIELD()));
      } else if (e == EVENT::AlertKey) {
        // CHOICE(list) is the list's highlighted row at the time of the key.
        done.push_back("key " + std::to_string(KEYCODE()) + " row " + std::to_string(CHOICE(list)));
      } else if (e == EVENT::NewSelection && FIELD() == sheet && CHOICE(sheet) == other) {
        done.push_back("tab other");
      }
    }
  }
};

class RobotScriptTest : public ::testing::Test {
 protected:
  const VirtualClock clock_;

  // Parses the script, runs Sample::run as the program with a headless display that writes to the
  // transcript and answers message boxes from `answers`, and returns the run's exit code.
  int run(std::string_view script, std::vector<std::string> answers = {}) {
    return run_robot_script(
        parse_robot_script(script), [this] { sample.run(); },
        std::make_unique<HeadlessDisplay>(transcript, std::move(answers)), transcript);
  }

  // Members of the fixture, so a test can read the variables and the transcript after the run and
  // reset them between cases.
  Sample sample;
  std::ostringstream transcript;
};

TEST_F(RobotScriptTest, CarriesOutEveryActionAsAPersonWould) {
  const int code =
      run("# the whole sample\n"
          "window \"sample window\"\n"
          "type \"Name\" \"Ann \"\"A\"\" Lee\"\n"
          "press \"verbose\"\r\n"
          "press \"Save the file\"\n"
          "press \"#4\"\n"
          "\n"
          "menu \"File|Open...\"\n"
          "select \"#5\" 2\n"
          "choose \"#5\" 3\n"
          "tab \"OTHER\"\n"
          "key \"Alt+S\"\n"
          "key \"Shift+F2\"\n"
          "key \"Esc\"\n"
          "expect \"entries: 3\"\n"
          "expect \"Gamma\"\n"
          "menu \"file|exit\"\n",
          {"Yes"});
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(sample.name, "Ann \"A\" Lee");
  EXPECT_EQ(sample.verbose, 1);
  // Traced: type gives "accepted 2", "Save the file" and Shift+F2 give the toolbar button's -6,
  // "#4" is OK, "choose" gives the key line, Alt+S gives 1107, Esc gives Close's 9; "select" adds
  // nothing of its own.
  EXPECT_EQ(sample.done, (std::vector<std::string>{"accepted 2", "accepted -6", "accepted 4", "opened", "key 5 row 3",
                                                   "tab other", "key 1107 row 3", "accepted -6", "accepted 9"}));
  // Each line is echoed with its number in the script, counting the comment line as 1, and with
  // its quotes as written.
  EXPECT_NE(transcript.str().find("ROBOT line 3: type \"Name\" \"Ann \"\"A\"\" Lee\"\n"), std::string::npos);
  EXPECT_NE(transcript.str().find("MESSAGE caption=\"Open\""), std::string::npos);
}

TEST_F(RobotScriptTest, ALineThatCannotBeCarriedOutEndsTheRunNamingIt) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"window \"Elsewhere\"", "no window \"Elsewhere\" is active"},
      {"press \"Cancel\"", "has no button \"Cancel\""},
      {"type \"Address\" \"x\"", "has no entry \"Address\""},
      {"select \"#5\" 4", "has no row 4"},
      {"choose \"#6\" 1", "has no list \"#6\""},
      {"menu \"File|Print\"", "no menu command \"File|Print\""},
      {"menu \"File\"", "is a menu, not a command"},
      {"tab \"Third\"", "has no tab \"Third\""},
      {"key \"F5\"", "does not take that key"},
      {"expect \"Entries: 4\"", "shows \"Entries: 4\""},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty transcript and a fresh Sample.
    transcript.str({});
    sample = Sample();
    EXPECT_EQ(run(std::string("window \"Sample Window\"\n") + c.line + "\n"), robot_script_exit_code) << c.line;
    const std::string expected = "ROBOT line 2 cannot be carried out: ";
    const std::size_t at = transcript.str().find(expected);
    ASSERT_NE(at, std::string::npos) << transcript.str();
    // The reason is looked for after the heading, so that it is part of the same report.
    EXPECT_NE(transcript.str().find(c.why, at), std::string::npos) << transcript.str();
  }
}

TEST_F(RobotScriptTest, AProgramLeftWaitingAfterTheLastLineEndsWithTheDeadlockReport) {
  // The script ends with the window still waiting for events, and the run ends with the deadlock
  // code.
  EXPECT_EQ(run("window \"Sample Window\"\n"), deadlock_exit_code);
}

TEST_F(RobotScriptTest, AProgramKeptBusyByATimerEndsAfterTheTimeOut) {
  const int code = run_robot_script(
      parse_robot_script("window \"Ticking\"\n"),
      [] {
        Window w("Ticking");
        // A timer keeps events coming, yet the run still ends with the deadlock code and a report
        // naming the thread and the open window.
        w.set(PROP::Timer, 100);
        OPEN(w);
        while (ACCEPT()) {
        }
      },
      std::make_unique<HeadlessDisplay>(transcript, std::vector<std::string>{}), transcript);
  EXPECT_EQ(code, deadlock_exit_code);
  EXPECT_NE(transcript.str().find("did not end after the last line"), std::string::npos) << transcript.str();
  EXPECT_NE(transcript.str().find("thread 1: window \"Ticking\" is open"), std::string::npos) << transcript.str();
}

TEST(RobotScriptParse, RefusesLinesItCannotReadNamingThem) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"click \"OK\"", "line 1: no action \"click\""},
      {"# fine\npress", "line 2: press takes 1 argument(s)"},
      {"select \"#4\" third", "line 1: the row must be a number"},
      {"key \"Hyper+Q\"", "line 1: no key \"Hyper+Q\""},
      {"window \"open", "line 1: a quote is not closed"},
      {"\"\"", "line 1: no action \"\""},
      {"\"\" \"OK\"", "line 1: no action \"\""},
  };
  // Each script must throw RobotScriptError with exactly that message; ADD_FAILURE marks a script
  // that was parsed without one.
  for (const auto& c : cases) {
    try {
      parse_robot_script(c.script);
      ADD_FAILURE() << c.script;
    } catch (const RobotScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(RobotScriptParse, KeyNames) {
  const struct {
    const char* name;
    int code;
  } cases[] = {{"Alt+F4", 0x473}, {"ctrl+s", 0x253}, {"Shift+Tab", 0x109}, {"Enter", 0x0D}, {"Esc", 0x1B},
               {"F12", 0x7B},     {"7", 0x37},       {"F13", 0},           {"Alt+", 0},     {"Meta+A", 0}};
  // Traced from the cases: a letter or digit gives its upper-case character, Shift adds 0x100,
  // Ctrl 0x200 and Alt 0x400, so "ctrl+s" is 0x200 + 0x53 = 0x253 and "Shift+Tab" is 0x100 + 9; an
  // unknown or incomplete name gives 0.
  for (const auto& c : cases) EXPECT_EQ(key_code_of(c.name), c.code) << c.name;
}

// The sample program run from outside with LORVANE_ROBOT naming a script.
int run_sample_with_script(const std::string& script, std::string& err) {
  // The script is written to the current folder; the environment variables are set for this one
  // command only.
  std::ofstream("script.txt") << script;
  const std::string command =
      "LORVANE_DISPLAY=fltk LORVANE_ROBOT=script.txt " + std::string(UI_SAMPLE) + " wait >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  std::ifstream in("err.txt");
  err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // -1 when the program did not end normally, for example on a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RobotScriptFromOutside, AHeadlessRunCarriesOutTheScriptNamedByLorvaneRobot) {
  std::string err;
  // The window left open by "wait" is closed by the script's second line, so the program ends with
  // 0.
  EXPECT_EQ(run_sample_with_script("window \"Left open\"\nclose\n", err), 0) << err;
  EXPECT_NE(err.find("ROBOT line 2: close"), std::string::npos) << err;
  // An action the parser does not know makes the run end with the robot script's exit code.
  EXPECT_EQ(run_sample_with_script("wait 3\n", err), robot_script_exit_code);
  EXPECT_NE(err.find("line 1: no action \"wait\""), std::string::npos) << err;
}

}  // namespace
}  // namespace rt
