// The filter window through the robot: what OK and Cancel leave in the caller's variable, the
// window's look and translation, and the caller's procedure name named again afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fw/constants.h"
#include "fw/ini_class.h"
#include "lx/error_class.h"
#include "lx/filter_window.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "rt/robot.h"
#include "rt/text.h"
#include "rt/ui_equates.h"
#include "translation_fixture.h"

namespace lx {
namespace {

using namespace UT::filter_window;

// Runs the filter window on one thread while a robot script drives it on another, and collects a
// transcript of both.
class FilterWindowTest : public test::TranslationTest {
 protected:
  // Runs the window over `filter` and lets the robot use it; returns the window's response.
  template <class T>
  int ask(T& filter, std::function<void(rt::Robot&, rt::Window&)> use) {
    // Stays -1 if the window never returns a response.
    int response = -1;
    const int code = rt::run_with_robot(
        [&] {
          // The window keeps its place in filter.INI. The translated-window test reads the saved
          // width back from there.
          ini.Init("filter.INI");
          // rt::USE binds the caller's variable, so the window can write the typed text back into
          // it.
          response = UT::FilterWindow(rt::USE(filter), ini);
        },
        [&](rt::Robot& robot) { use(robot, robot.wait_window("UT:FilterWindow")); }, transcript);
    // A nonzero code means the program or the script failed. The transcript shows the steps that
    // ran.
    EXPECT_EQ(code, 0) << transcript.str();
    return response;
  }
  fw::INIClass ini;
  std::ostringstream transcript;
};

TEST_F(FilterWindowTest, OkHandsOverWhatWasTypedAndCancelLeavesTheVariable) {
  struct Case {
    const char* name;
    const char* typed;  // nullptr: nothing typed
    int button;
    const char* expected;
    int response;
  };
  const Case cases[] = {
      {"typed text replaces the filter", "menu", OKBUTTON, "menu", fw::Response::Completed},
      {"nothing typed clears the filter", nullptr, OKBUTTON, "", fw::Response::Completed},
      {"cancel keeps the filter", "menu", CANCELBUTTON, "ABC", fw::Response::Cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from "ABC", so a Cancel case can prove that nothing was written.
    rt::text<20> filter = "ABC";
    const int response = ask(filter, [&](rt::Robot& robot, rt::Window& w) {
      // The entry does not show the variable's current value, so typing always starts from blank.
      EXPECT_EQ(robot.value(w, L_FILTER), "");  // the entry starts blank, whatever the filter
      if (c.typed) robot.type(w, L_FILTER, c.typed);
      robot.press(w, c.button);
    });
    EXPECT_EQ(filter.str(), c.expected);
    EXPECT_EQ(response, c.response);
  }
}

TEST_F(FilterWindowTest, TheTextIsCutToTheCallersWidthAndTheCloseBoxCancels) {
  // A three-character text keeps only "men" of "menu items", so the window's result is cut to the
  // caller's width.
  rt::text<3> narrow = "xyz";
  ask(narrow, [](rt::Robot& robot, rt::Window& w) {
    robot.type(w, L_FILTER, "menu items");
    robot.press(w, OKBUTTON);
  });
  EXPECT_EQ(narrow.str(), "men");

  std::string wide = "kept";
  EXPECT_EQ(ask(wide,
                [](rt::Robot& robot, rt::Window& w) {
                  robot.type(w, L_FILTER, "other");
                  // The close box counts as Cancel: "other" is typed but "kept" survives.
                  robot.close(w);
                }),
            fw::Response::Cancelled);
  EXPECT_EQ(wide, "kept");
}

TEST_F(FilterWindowTest, TheWindowIsTranslatedHighlightsItsEntryAndKeepsItsPlace) {
  // Translates the title and the prompt. The prompt's hotkey letter moves from "F" to "T", and the
  // trailing blank in the translation is dropped on screen.
  test::write_translation_file("KQLX_.typ", {{"Filter", "", "Filtre", "", "WinTitle"},
                                             {"Filter String: ", "F", "Texte du filtre : ", "T", "Text"}});
  std::string filter;
  std::string caller_after;
  const int code = rt::run_with_robot(
      [&] {
        // The translator must be running before the window opens for its texts to be translated.
        // It is killed after the window closes.
        GlobalTranslator.INIT(LXTrn, nullptr, 7);
        ini.Init("filter.INI");
        // The window names its own procedure while it is open. The line after the call checks that
        // the caller's name is restored.
        GlobalErrors.SetProcedureName("EditLangFile");
        UT::FilterWindow(rt::USE(filter), ini);
        caller_after = GlobalErrors.GetProcedureName();
        GlobalTranslator.KILL();
      },
      [&](rt::Robot& robot) {
        rt::Window& w = robot.wait_window("UT:FilterWindow");
        EXPECT_EQ(w.get(rt::PROP::Text), "Filtre");
        EXPECT_EQ(w[FILTERPROMPT].get(rt::PROP::Text), "&Texte du filtre :");
        EXPECT_EQ(w[L_FILTER].get_number(rt::PROP::Color), 0x8080FF);
        // The width of 300 is written under the window's section of the INI when OK closes the
        // window.
        robot.resize(w, 300, 60);
        robot.press(w, OKBUTTON);
      },
      transcript);
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(caller_after, "EditLangFile");
  EXPECT_EQ(ini.Fetch("UT:FilterWindow", "Width"), "300");
}

}  // namespace
}  // namespace lx
