// LXEV's preferences: what SavePreferences writes and LoadPreferences reads back (the
// translation file's key under either spelling), and the window used through the frame: a new
// language applied with a restart, the file group of "Other", Cancel, the refusal while another
// window runs, the links, and the dictionary chosen or created.
#include "lxev/setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "dictionary_entries.h"
#include "env_records.h"
#include "lx/program_start.h"
#include "lxev/frame.h"
#include "lxev/globals.h"
#include "lxev/preferences.h"
#include "program_run.h"
#include "rt/ini.h"
#include "rt/paths.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;
using namespace setup;

class Preferences : public test::ProgramRun {
 protected:
  std::string ini_text() const { return test::read_bytes(base / "lxev.INI"); }
  static std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // Opens the preferences from the frame and shows the tab of a row of the navigation list.
  static rt::Window& preferences(rt::Robot& robot, rt::Window& frame, int row) {
    robot.press(frame, frame::PREFERENCES);
    rt::Window& w = test::window(robot, "UT:Setup");
    robot.pick_row(w, LIST, row);
    return w;
  }
  int run_frame(std::function<void(rt::Robot&, rt::Window& frame)> script) {
    return run([&](rt::Robot& robot) {
      rt::Window& frame = test::started_frame(robot);
      script(robot, frame);
      robot.press(frame, frame::EXIT);
    });
  }
};

// The translation file's key is written twice under two spellings, which INI files take for one
// key: the file keeps one line, spelt as it first was, holding the last value; either spelling
// reads it back.
TEST_F(Preferences, SavedUnderEitherSpellingOfTheTranslationFilesKeyAndReadBack) {
  INIMgr.Init("lxev.INI");
  G::WorkingDirectory = home.string();
  struct Case {
    const char* stored_key;  // the spelling already in the file, or none
    const char* language;
    const char* expected_file;
    const char* expected_locale;
  };
  const Case cases[] = {{"", "fra", "\\fr_LXSM.LTF", "1036"},
                        {"LxsmLF", "eng", "\\en_LXSM.LTF", "2057"},
                        {"LXSMLF", "OTH", "mine.ltf", "1031"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    fs::remove(base / "lxev.INI");
    if (*c.stored_key) rt::PUTINI("Setup", c.stored_key, "old.ltf", "lxev.INI");
    G::USERLANGUAGE = c.language;
    G::LXSMLF = "mine.ltf";
    Pref::Locale = 1031;
    SavePreferences();
    const std::string expected =
        std::string(c.expected_file).starts_with("\\") ? home.string() + c.expected_file : std::string(c.expected_file);
    const std::string text = ini_text();
    const std::string spelt = *c.stored_key ? c.stored_key : "LxsmlF";
    EXPECT_EQ(count(text, spelt + "=" + expected + "\n"), 1u) << text;
    EXPECT_EQ(count(rt::UPPER(text), "LXSMLF="), 1u) << text;
    EXPECT_EQ(rt::GETINI("Setup", "Locale", "", "lxev.INI"), c.expected_locale);
    EXPECT_EQ(rt::GETINI("Setup", "UserLanguage", "", "lxev.INI"), c.language);
    G::LXSMLF = "";
    LoadPreferences();
    EXPECT_EQ(G::LXSMLF.str(), expected);
  }
  INIMgr.Kill();
}

TEST_F(Preferences, ANewLanguageAppliedRestartsTheFrameInIt) {
  std::uint32_t first_locale = 0;
  const int code = run([&](rt::Robot& robot) {
    rt::Window& frame = test::started_frame(robot);
    first_locale = lx::LXPic.CURRENTLCID;
    rt::Window& w = preferences(robot, frame, 2);
    EXPECT_FALSE(w.enabled(FILEGRP));
    robot.press(w, RADIO_DEU);
    robot.press(w, G_RESTART);
    robot.press(w, OKBUTTON);
    robot.wait_closed(frame);
    rt::Window& again = test::started_frame(robot);
    EXPECT_EQ(lx::LXPic.CURRENTLCID, 1031u);
    EXPECT_EQ(G::LXSMLF.str(), home.string() + "\\de_LXSM.LTF");
    robot.press(again, frame::EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(first_locale, 1033u);
  EXPECT_EQ(rt::GETINI("Setup", "UserLanguage", "", "lxev.INI"), "deu");
}

// Ticked without a new language, or cancelled, nothing restarts: not now and not at the frame's
// next close.
TEST_F(Preferences, NoRestartWithoutANewLanguageOrAfterCancel) {
  const int code = run_frame([&](rt::Robot& robot, rt::Window& frame) {
    for (int button : {OKBUTTON, CANCELBUTTON}) {
      rt::Window& w = preferences(robot, frame, 2);
      robot.press(w, G_RESTART);
      if (button == CANCELBUTTON) robot.press(w, RADIO_FRA);
      EXPECT_EQ(G::RESTART, 0) << "while the window is open";
      robot.press(w, button);
      robot.wait_closed(w);
      EXPECT_EQ(G::RESTART, 0) << button;
      EXPECT_TRUE(robot.is_open(frame));
    }
  });
  ASSERT_EQ(code, 0) << transcript.str();
}

// "Other" opens the file group; the file chosen or typed is kept, and so is the stored Locale.
TEST_F(Preferences, OtherKeepsTheChosenFileAndTheStoredLocale) {
  rt::PUTINI("Setup", "Locale", "1036", "lxev.INI");
  const int code = run_frame([&](rt::Robot& robot, rt::Window& frame) {
    rt::Window& w = preferences(robot, frame, 2);
    robot.press(w, RADIO_OTH);
    EXPECT_TRUE(w.enabled(FILEGRP));
    robot.press(w, LOOKUPFILE);
    EXPECT_EQ(test::answer_dialog(robot, "Translation File", "/elsewhere/mine.ltf"),
              (std::vector<std::string>{"Language Files *.Typ", "TopSpeed *.tps", "All *.*"}));
    EXPECT_EQ(robot.value(w, G_LXSMLF), "/elsewhere/mine.ltf");
    robot.press(w, OKBUTTON);
    robot.wait_closed(w);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(rt::GETINI("Setup", "LxsmLF", "", "lxev.INI"), "/elsewhere/mine.ltf");
  EXPECT_EQ(rt::GETINI("Setup", "Locale", "", "lxev.INI"), "1036");
  EXPECT_EQ(rt::GETINI("Setup", "UserLanguage", "", "lxev.INI"), "OTH");
}

TEST_F(Preferences, RefusedWhileAnotherStartedWindowIsOpen) {
  const int code = run([&](rt::Robot& robot) {
    rt::Window& splash = test::window(robot, "Splash");
    rt::Window& frame = test::window(robot, "Main");
    robot.press(frame, frame::PREFERENCES);
    EXPECT_EQ(test::answer(robot, "Other Windows Open", "OK"),
              "[system] Please close all other active windows before calling this procedure");
    robot.close(splash);
    robot.press(frame, frame::EXIT);
  });
  ASSERT_EQ(code, 0) << transcript.str();
}

// The links of the title page reach the desktop's opener as they are, one argument each.
TEST_F(Preferences, TheLinksOpenThroughTheDesktopsOpener) {
  const fs::path bin = base / "bin";
  const fs::path opened = base / "opened.txt";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|\\n' \"$@\" >> '" << opened.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  const int code = run_frame([&](rt::Robot& robot, rt::Window& frame) {
    rt::Window& w = preferences(robot, frame, 1);
    robot.press(w, WEBREGION);
    robot.press(w, EMAILREGION);
    robot.press(w, CANCELBUTTON);
    robot.wait_closed(w);
  });
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(code, 0) << transcript.str();
  // Each link starts an opener of its own; they may write in either order.
  const auto lines = [&] {
    std::istringstream in(test::read_bytes(opened));
    std::set<std::string> each;
    for (std::string line; std::getline(in, line);) each.insert(line);
    return each;
  };
  rt::test_waits::wait_for_change(base, [&] { return lines().size() >= 2; });
  EXPECT_EQ(lines(),
            (std::set<std::string>{std::string(WebAddress) + "|", "mailto:" + std::string(SupportAddress) + "|"}));
}

// The dictionary button: a new file replaces an existing one only when the user agrees, and a
// file that does not open leaves the earlier name.
TEST_F(Preferences, TheDictionaryIsChosenOrCreatedAndAnExistingFileReplacedOnlyWhenAllowed) {
  const std::vector<test::Entry> entries = {{"fra", "Open", "", "Ouvrir", "", 0}};
  test::write_dictionary(home / "full.ldf", entries);
  std::ofstream(home / "notes.txt") << "Dear reviewer,\n";
  const std::string earlier = home.string() + "\\DictFile.ldf";
  const std::string created = (home / "new.ldf").string();
  const int code = run_frame([&](rt::Robot& robot, rt::Window& frame) {
    rt::Window& w = preferences(robot, frame, 4);
    const auto choose = [&](std::string_view create, std::string_view title, std::string_view file) {
      robot.press(w, SELECTDCTBTN);
      EXPECT_EQ(test::answer(robot, "Create File", create), "[system] Create a new dictioary file?");
      return test::answer_dialog(robot, title, file);
    };
    EXPECT_EQ(choose("Yes", "Create File", "full.ldf"),
              (std::vector<std::string>{"DCT File *.ldf", "TopSpeed File *.tps", "All *.*"}));
    const std::string asked = test::answer(robot, "Create File", "No");
    EXPECT_NE(asked.find("full.ldf already exists"), std::string::npos) << asked;
    EXPECT_EQ(G::DICTFILE.str(), earlier);

    choose("Yes", "Create File", "new.ldf");
    EXPECT_EQ(G::DICTFILE.str(), created);
    EXPECT_EQ(robot.value(w, G_DICTFILE), created);

    choose("No", "Open File", "notes.txt");
    EXPECT_NE(test::answer(robot, "File Error", "Cancel").find("notes.txt"), std::string::npos);
    EXPECT_EQ(G::DICTFILE.str(), created);
    EXPECT_EQ(rt::PATH(), home.string());
    robot.press(w, OKBUTTON);
    robot.wait_closed(w);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(test::read_dictionary(home / "full.ldf"), entries);
  EXPECT_TRUE(test::read_dictionary(home / "new.ldf").empty());
  EXPECT_EQ(rt::GETINI("Setup", "DictFile", "", "lxev.INI"), created);
}

}  // namespace
}  // namespace lxev
