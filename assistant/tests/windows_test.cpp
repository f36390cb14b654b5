// The preferences window, the language-code window, About and the start-up chooser, used
// through the robot.
#include <gtest/gtest.h>

#include "lx/locale_record.h"
#include "lx/shared_layouts.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lxta/about.h"
#include "lxta/frame.h"
#include "lxta/globals.h"
#include "lxta/init_chooser.h"
#include "lxta/language_code.h"
#include "lxta/setup.h"
#include "lxta_fixture.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/thread.h"

namespace lxta {
namespace {

using namespace setup;

// Each case gives a style value, the text shown before and the text expected. For 550 the previous
// "Regular" is returned unchanged, and 0 with no previous text gives an empty text.
TEST(SetupTexts, StyleTextsByWeightAndBits) {
  const struct {
    std::uint32_t style;
    const char* previous;
    const char* text;
  } cases[] = {{400, "", "Regular"},
               {700 | 0x1000, "", "Bold Italic"},
               {100 | 0x800 | 0x4000, "", "Thin Fixed Strikeout"},
               {0x1000, "Bold", "Bold"},
               {0x1000 | 1, "Bold  ", "Bold Italic"},
               {550, "Regular", "Regular"} /* a weight without a name, no marks */,
               {0, "", ""}};
  for (const auto& c : cases) EXPECT_EQ(style_text(c.style, c.previous), c.text) << c.style;
}

TEST(SetupTexts, CharacterSetNames) {
  EXPECT_EQ(charset_text(0), "ANSI");
  // Unlike the other names, this one begins with a colon.
  EXPECT_EQ(charset_text(134), ":GB2312");
  EXPECT_EQ(charset_text(204), "CYRILLIC");
  EXPECT_EQ(charset_text(255), "OEM");
  // A value with no name falls back to UNKNOWN.
  EXPECT_EQ(charset_text(3), "UNKNOWN");
}

// Runs one window procedure at a time on its own thread, with only the ini file and the translator
// set up, so a test drives a single window rather than the whole program.
class WindowsTest : public test::LxtaTest {
 protected:
  // Runs a window procedure on a thread of its own beside the robot, as the frame starts it.
  int run_window(void (*procedure)(), std::function<void(rt::Robot&)> script) {
    return run(
        [procedure] {
          INIMgr.Init("lxta.INI");
          lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
          const int thread = rt::START(procedure);
          // POST to a thread that has ended fails, so this waits until the procedure returns.
          rt::wait_until([thread] { return !rt::POST(0, 0, thread); }, "the window's thread to end");
          lx::GlobalTranslator.KILL();
        },
        std::move(script));
  }
  std::string lxta_ini(std::string_view section, std::string_view key) {
    return rt::GETINI(section, key, "<absent>", "lxta.INI");
  }
};

TEST_F(WindowsTest, ThePreferencesRefuseToOpenWhileAnotherThreadShowsAWindow) {
  std::string told;
  const int code = run(
      [&] {
        INIMgr.Init("lxta.INI");
        lx::GlobalTranslator.INIT(lx::LXTrn, nullptr, 0);
        bool done = false;
        // A second thread keeps a window open until the test sets done. YIELD lets it open the
        // window before the preferences start.
        const int browse = rt::START([&] {
          rt::Window w("Browse");
          rt::OPEN(w);
          rt::wait_until([&] { return done; }, "the test");
          rt::CLOSE(w);
        });
        rt::YIELD();
        const int prefs = rt::START(&UT::Setup);
        rt::wait_until([prefs] { return !rt::POST(0, 0, prefs); }, "the preferences to end");
        // done is set only after the preferences have ended, so the other window stays open for
        // the whole of their run.
        done = true;
        rt::wait_until([browse] { return !rt::POST(0, 0, browse); }, "the browse to end");
        lx::GlobalTranslator.KILL();
      },
      [&](rt::Robot& robot) { told = test::answer(robot, "Other Windows Open", "OK"); });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(told, "[information] Please close all other active windows before calling this procedure");
  // The refused preferences write nothing.
  EXPECT_EQ(lxta_ini("Setup", "UserLanguage"), "<absent>");
}

TEST_F(WindowsTest, ApplyWithoutAnotherLanguageClosesOnlyThePreferences) {
  G::RESTART = 0;
  rt::PUTINI("Setup", "Load Last Translation", "sometimes", "lxta.INI");
  const int code = run_window(&UT::Setup, [&](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "UT:Setup");
    // The page sheet stays hidden until a row of the list is picked.
    EXPECT_FALSE(w.visible(SHEET));
    robot.pick_row(w, LIST, 3);
    EXPECT_TRUE(w.visible(TRANSLATIONTAB));
    // The stored value "sometimes" is shown as ASK, and OK writes ASK back.
    EXPECT_EQ(robot.value(w, L_LANGOPENOPTION), "ASK");
    robot.pick_row(w, LIST, 2);
    // The language-file field is enabled only while the Other radio button is chosen.
    EXPECT_FALSE(w.enabled(G_KQTALF));
    robot.press(w, RADIO_OTH);
    EXPECT_TRUE(w.enabled(G_KQTALF));
    robot.press(w, RADIO_ENU);
    robot.press(w, G_RESTART);
    EXPECT_EQ(robot.value(w, G_RESTART), "1");
    // Ticking the box changes only the control's value, and ENU is the language already in use, so
    // even OK leaves the restart flag at 0.
    EXPECT_EQ(G::RESTART, 0);  // set by OK only, and then only for another language
    robot.press(w, OKBUTTON);
    robot.wait_closed(w);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(G::RESTART, 0);
  EXPECT_EQ(lxta_ini("Setup", "Load Last Translation"), "ASK");
  EXPECT_EQ(lxta_ini("Setup", "Locale"), "1033");
}

TEST_F(WindowsTest, AFontDialogCancelledLeavesTheReplacementFontAsItWas) {
  RepFont.TYPEFACE = "Arial";
  const int code = run_window(&UT::Setup, [&](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "UT:Setup");
    robot.pick_row(w, LIST, 5);
    robot.press(w, FONTBTN);
    // The font dialog's answer is given as one comma-separated string, and the style field shows
    // what it chose.
    test::answer(robot, "Select Replacement String Fonts", "Courier New,12,255,4796,0");
    EXPECT_EQ(rt::CLIP(robot.shown(w, LSTYLE)), "Bold Italic");
    robot.press(w, FONTBTN);
    // Cancel in the second dialog drops the font chosen in the first, so OK leaves RepFont at
    // Arial and writes no font key.
    test::answer(robot, "Select Replacement String Fonts", "cancel");
    robot.press(w, OKBUTTON);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(RepFont.TYPEFACE, "Arial");
  EXPECT_EQ(lxta_ini("Font", "RepFont.typeface"), "<absent>");
}

TEST_F(WindowsTest, AChosenFontBecomesTheReplacementFontOnOk) {
  const int code = run_window(&UT::Setup, [&](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "UT:Setup");
    robot.pick_row(w, LIST, 5);
    robot.press(w, FONTBTN);
    test::answer(robot, "Select Replacement String Fonts", "Courier New,12,255,400,204");
    // The character set 204 is shown through charset_text, as the name test pins it.
    EXPECT_EQ(rt::CLIP(robot.shown(w, LCHARSET)), "CYRILLIC");
    robot.press(w, OKBUTTON);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(RepFont.TYPEFACE, "Courier New");
  EXPECT_EQ(lxta_ini("Font", "RepFont.charset"), "204");
  EXPECT_EQ(lxta_ini("Font", "RepFont.Flag"), "1");
}

TEST_F(WindowsTest, LeftWithoutOkNothingIsWrittenOrKeptAndNoRestartIsLeftBehind) {
  // Both ways of leaving without OK, the Cancel button and the close box, are checked in turn.
  for (const bool by_cancel : {true, false}) {
    G::RESTART = 0;  // as the program body leaves it while the frame runs
    const int code = run_window(&UT::Setup, [&](rt::Robot& robot) {
      rt::Window& w = test::window(robot, "UT:Setup");
      robot.pick_row(w, LIST, 2);
      robot.press(w, G_RESTART);
      robot.press(w, RADIO_DEU);
      robot.pick_row(w, LIST, 3);
      robot.type(w, G_LFEXT, "xyz");
      by_cancel ? robot.press(w, CANCELBUTTON) : robot.close(w);
      robot.wait_closed(w);
    });
    ASSERT_EQ(code, 0) << transcript.str();
    EXPECT_EQ(G::RESTART, 0);
    // What the window showed in memory at once goes back: the next Open offers "*.tps" again.
    EXPECT_EQ(G::USERLANGUAGE, "enu") << by_cancel;
    EXPECT_EQ(G::LFEXT, "tps") << by_cancel;
    EXPECT_EQ(lxta_ini("Setup", "UserLanguage"), "<absent>");
  }
}

TEST_F(WindowsTest, TheLanguageCodeIsStoredInLowerCaseAndNeverBlank) {
  std::string refused;
  const int code = run_window(&SetLanguageCode, [&](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "SetLanguageCode");
    // Restore puts back "enu".
    robot.press(w, language_code::RESTOREBUTTON);
    EXPECT_EQ(robot.value(w, language_code::G_SLANGUAGE), "enu");
    robot.type(w, language_code::G_SLANGUAGE, "");
    robot.press(w, language_code::OKBUTTON);
    // An empty code is refused and the window stays open for another entry.
    refused = test::answer(robot, "No Entry Error", "OK");
    robot.type(w, language_code::G_SLANGUAGE, "FRA");
    robot.press(w, language_code::OKBUTTON);
    robot.wait_closed(w);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(refused, "[exclamation] An entry is required");
  // The typed "FRA" is stored in memory and in lxta.INI as "fra".
  EXPECT_EQ(G::SLANGUAGE, "fra");
  EXPECT_EQ(lxta_ini("Setup", "sLanguage"), "fra");
}

TEST_F(WindowsTest, ClosedByItsCloseBoxTheLanguageCodeStaysAsItWas) {
  G::SLANGUAGE = "fra";
  const int code = run_window(&SetLanguageCode, [&](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "SetLanguageCode");
    robot.type(w, language_code::G_SLANGUAGE, "DEU");
    robot.close(w);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // The typed "DEU" is dropped, and no key is written.
  EXPECT_EQ(G::SLANGUAGE, "fra");
  EXPECT_EQ(lxta_ini("Setup", "sLanguage"), "<absent>");
}

TEST_F(WindowsTest, AboutShowsTheVersionAndClosesOnContinueOrAKey) {
  std::string version;
  const int code = run_window(
      [] {
        About();
        About();
      },
      [&](rt::Robot& robot) {
        rt::Window& first = test::window(robot, "About");
        version = robot.shown(first, about::VERSIONSTRING);
        robot.press(first, about::CONTINUEBUTTON);
        robot.wait_closed(first);
        rt::Window& second = test::window(robot, "About");
        // The second About closes on a key press alone, with no button pressed.
        robot.press_key(second, 0, 0x1B);
      });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(version, "Version 6.10  0001");
}

class ChooserTest : public test::LxtaTest {
 protected:
  void SetUp() override {
    test::LxtaTest::SetUp();
    test::write_typ("fr.typ", {{"Hello", "", "Bonjour", "", "String"}});
    test::write_typ("de.typ", {{"Hello", "", "Hallo", "", "String"}});
    // German comes first, so row 2 of the chooser's list is French.
    for (const auto& [language, file, lcid] :
         {std::tuple{"German", "de.typ", 1031u}, std::tuple{"French", "fr.typ", 1036u}}) {
      ChooserRow row;
      row.LANGUAGE = language;
      row.FILE = folder + "/" + file;
      row.LOCALEID = lcid;
      rows.push_back(row);
    }
  }

  // Runs Ask with a translator that loads files; returns its result and the translation of "Hello".
  std::pair<int, std::string> ask(std::string_view ini_file, std::function<void(rt::Robot&)> script) {
    std::pair<int, std::string> result;
    const int code = run(
        [&] {
          lx::GlobalTranslator.INIT(lx::LXTrn, &picture, 1);
          // Without an ini file name the first mode flag is 1; with one it is 0, and the default
          // is read from and saved to that file.
          chooser.Init(lx::LXTrn, picture, ini_file.empty() ? 1 : 0, ini_file);
          for (const ChooserRow& row : rows) {
            // Only the ChooserRow part of the queue's buffer is assigned; ADD then appends the
            // buffer as a new row.
            static_cast<ChooserRow&>(chooser.STRQ) = row;
            chooser.STRQ.ADD();
          }
          result.first = chooser.Ask();
          // "Hello" is translated only if Ask loaded a language file, so the text shows which
          // file, if any, was loaded.
          result.second = rt::CLIP(lx::LXTrn.TRANSLATE("Hello"));
          chooser.Kill();
          lx::GlobalTranslator.KILL();
        },
        std::move(script));
    EXPECT_EQ(code, 0) << transcript.str();
    return result;
  }

  LXINITCHOOSERCT chooser;
  lx::LXPICCT picture;
  std::vector<ChooserRow> rows;
};

TEST_F(ChooserTest, WithNothingToOfferItReturnsAtOnce) {
  rows.clear();
  // With no rows, Ask returns 2 without showing a window, and nothing is translated.
  EXPECT_EQ(ask({}, [](rt::Robot&) {}), (std::pair<int, std::string>{2, "Hello"}));
}

TEST_F(ChooserTest, AChosenLanguageLoadsItsFileAndLocaleAndIsSavedAsTheDefault) {
  const auto [result, hello] = ask("chooser.ini", [](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "LXInit");
    // Controls 2 and 3 are pressed around the pick of row 2 (French); control 2 is also the one
    // disabled before a choice in the close-box case.
    robot.press(w, 2);
    robot.pick_row(w, 1, 2);
    robot.press(w, 3);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(hello, "Bonjour");
  // The chosen row's locale id becomes the picture's current id.
  EXPECT_EQ(picture.CURRENTLCID, 1036u);
  EXPECT_EQ(rt::GETINI("LXInit", "Language", "", "chooser.ini"), "French");
  EXPECT_EQ(rt::GETINI("LXInit", "DefaultOn", "", "chooser.ini"), "1");
}

TEST_F(ChooserTest, ASavedDefaultIsAppliedWithoutShowingTheWindow) {
  rt::PUTINI("LXInit", "Language", "German", "chooser.ini");
  rt::PUTINI("LXInit", "DefaultOn", "1", "chooser.ini");
  // The saved German default loads de.typ without a window, and Ask returns 2, as it does when
  // nothing is offered.
  EXPECT_EQ(ask("chooser.ini", [](rt::Robot&) {}), (std::pair<int, std::string>{2, "Hallo"}));
}

TEST_F(ChooserTest, ClosedWithoutAChoiceNothingIsLoaded) {
  const auto [result, hello] = ask({}, [](rt::Robot& robot) {
    rt::Window& w = test::window(robot, "LXInit");
    // Control 2 is disabled while no language is chosen.
    EXPECT_FALSE(w.enabled(2));
    robot.close(w);
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(hello, "Hello");
}

}  // namespace
}  // namespace lxta
