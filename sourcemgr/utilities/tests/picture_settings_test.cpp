// The picture-translation settings through the robot: locales, currency locale, symbol and flags
// chosen, confirmed, saved in LXSM.INI and read back; what is missing keeps the window open; a
// cancelled confirmation writes nothing; the language file asked for when none is open.
#include <gtest/gtest.h>

#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/accept.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

// This is the caption the robot waits for in each script.
constexpr const char* Title = "Translate Pictures";
// These field equates are used as numbers, and G_LANGFILE is the language-file entry that is
// hidden when no file is asked for.
enum : int { G_LANGFILE = 2, LOCALE = 5, CURRENCY = 7, SYMBOL = 9 };

// The first control of the given type whose text matches gives the field equate; a miss fails the
// test and returns 0, which the caller then uses as if it were a field.
int control(rt::Window& w, int type, std::string_view text) {
  for (const auto& c : w.controls())
    if (c->type() == type && c->get(rt::PROP::Text) == text) return c->feq();
  ADD_FAILURE() << "no control " << text;
  return 0;
}
// A check box counts as ticked when its value reads "1".
bool ticked(rt::Window& w, std::string_view box) { return w.value(control(w, rt::CREATE::check, box)) == "1"; }

// The row of a locale list whose LCID text is `lcid`.
int row_of(rt::Robot& robot, rt::Window& w, int list, std::string_view lcid) {
  const rt::ListView view = robot.list(w, list);
  for (int row = 1; row <= view.rows(); ++row)
    if (view.raw(row, 2) == lcid) return row;
  ADD_FAILURE() << "no locale " << lcid;
  return 0;
}

// It reads section "LXSM" of LXSM.INI, and "(none)" tells a key never written apart from one
// written empty.
std::string stored(std::string_view key) { return rt::GETINI("LXSM", key, "(none)", "LXSM.INI"); }

// These are the outputs of OpenPicFile; result starts at 9, a value no test expects, so a leftover
// 9 shows the call never assigned it.
struct Settings {
  rt::text<255> file;
  std::uint32_t primary = 0;
  std::uint32_t currency = 0;
  rt::text<6> symbol;
  std::uint32_t flags = 0;
  std::uint8_t result = 9;
};

class PictureSettings : public test::SourceManagerTest {
 protected:
  // OpenPicFile runs on the program side while the script drives its windows; with the default
  // no_file of 1 no language file is asked for, and the last test passes 0 to get the file dialog.
  int open(std::function<void(rt::Robot&)> script, std::uint8_t no_file = 1) {
    return run(
        [this, no_file] {
          s.result = UT::OpenPicFile(rt::USE(s.file), s.primary, s.currency, s.symbol, s.flags, no_file);
        },
        std::move(script));
  }
  Settings s;
  std::vector<test::Shown> shown;
};

// The rows are picked by LCID: "0407" comes back as 1031 (0x0407) and "0809" as 2057 (0x0809). The
// INI keeps them as hex digits, and keeps the flags 0x4001 as decimal "16385".
TEST_F(PictureSettings, GermanWithACurrencyLocaleAndSymbolIsSavedAndReadBack) {
  auto choose = [this](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    EXPECT_FALSE(w.visible(G_LANGFILE));  // no file asked for
    EXPECT_EQ(test::overlapping_controls(w), "");
    EXPECT_EQ(w[LOCALE].get_number(rt::PROP::Selected), 1);
    EXPECT_EQ(w[CURRENCY].get_number(rt::PROP::Selected), 1);
    EXPECT_FALSE(ticked(w, "&2 Digit Year"));
    robot.pick_row(w, LOCALE, row_of(robot, w, LOCALE, "0407"));
    robot.pick_row(w, CURRENCY, row_of(robot, w, CURRENCY, "0809"));
    robot.type(w, SYMBOL, "$");
    robot.press(w, control(w, rt::CREATE::check, "&2 Digit Year"));
    robot.press(w, control(w, rt::CREATE::check, "&Blank"));
    robot.press(w, control(w, rt::CREATE::button, "&OK"));
    // Before anything is saved OK asks for confirmation; the text names the file (empty here,
    // since none was asked for), the locale and the currency.
    const rt::PendingModal& question = robot.wait_modal();
    shown.push_back({question.kind, question.caption, question.text, question.choices});
    robot.answer("OK");
    robot.wait_closed(w);
  };
  ASSERT_EQ(open(choose), 0) << transcript.str();
  EXPECT_EQ(s.result, 1);
  EXPECT_EQ(s.primary, 1031u);
  EXPECT_EQ(s.currency, 2057u);
  EXPECT_EQ(s.symbol, "$");
  EXPECT_EQ(s.flags, 0x4001u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Translate Pictures");
  EXPECT_EQ(shown[0].text, "[question] Translate Pictures:||File: |Locale: Germany|Currency: United Kingdom");
  EXPECT_EQ(stored("Setup"), "TRUE");
  EXPECT_EQ(stored("Flags"), "16385");
  EXPECT_EQ(stored("SourceCurrencySymbol"), "$");
  EXPECT_EQ(stored("Primary  (Hex)"), "0407");
  EXPECT_EQ(stored("Currency (Hex)"), "0809");

  // The second run must show the saved choices again, so the window reads them back from LXSM.INI.
  Settings before = s;
  auto read_back = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    EXPECT_EQ(w[LOCALE].get_number(rt::PROP::Selected), row_of(robot, w, LOCALE, "0407"));
    EXPECT_EQ(w[CURRENCY].get_number(rt::PROP::Selected), row_of(robot, w, CURRENCY, "0809"));
    EXPECT_EQ(robot.value(w, SYMBOL), "$");
    EXPECT_TRUE(ticked(w, "&2 Digit Year"));
    EXPECT_TRUE(ticked(w, "&Blank"));
    EXPECT_FALSE(ticked(w, "&4 Digit Year"));
    robot.press(w, control(w, rt::CREATE::button, "&Exit"));
    robot.wait_closed(w);
  };
  ASSERT_EQ(open(read_back), 0) << transcript.str();
  // Exit returns 0 and leaves every output as the first run set it.
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(s.primary, before.primary);  // the outputs are left as they were
}

// The stored flags 0x4023 tick three boxes, and the currency "FFFF" matches no row, so the
// currency list starts with nothing selected (0).
TEST_F(PictureSettings, AFlagWithoutABoxIsKeptAndAMissingLocaleKeepsTheWindowOpen) {
  rt::PUTINI("LXSM", "Flags", "16419", "LXSM.INI");  // 0x4023
  rt::PUTINI("LXSM", "Primary  (Hex)", "0407", "LXSM.INI");
  rt::PUTINI("LXSM", "Currency (Hex)", "FFFF", "LXSM.INI");  // no such locale
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    EXPECT_TRUE(ticked(w, "&2 Digit Year"));
    EXPECT_TRUE(ticked(w, "&4 Digit Year"));
    EXPECT_TRUE(ticked(w, "&Blank"));
    EXPECT_FALSE(ticked(w, "&Mon Name"));
    EXPECT_EQ(w[CURRENCY].get_number(rt::PROP::Selected), 0);
    // OK with no currency row chosen keeps the window open and moves the focus to the currency
    // list.
    robot.press(w, control(w, rt::CREATE::button, "&OK"));
    EXPECT_TRUE(robot.is_open(w));
    EXPECT_EQ(w.get_number(rt::PROP::Selected), CURRENCY);  // the focus on what is missing
    // The currency list accepts the same LCID as the primary locale.
    robot.pick_row(w, CURRENCY, row_of(robot, w, CURRENCY, "0407"));
    robot.press(w, control(w, rt::CREATE::button, "&OK"));
    robot.wait_modal();
    robot.answer("OK");
    robot.wait_closed(w);
  };
  ASSERT_EQ(open(script), 0) << transcript.str();
  EXPECT_EQ(s.result, 1);
  // OK writes back the full 0x4023, so bits that no box shows pass through unchanged.
  EXPECT_EQ(s.flags, 0x4023u);
  EXPECT_EQ(stored("Flags"), "16419");
}

// Cancel on the confirmation returns 0, leaves primary at its starting 0 and never writes "Setup".
TEST_F(PictureSettings, CancellingTheQuestionWritesNothing) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window(Title);
    robot.press(w, control(w, rt::CREATE::button, "&OK"));
    robot.wait_modal();
    robot.answer("Cancel");
    robot.wait_closed(w);
  };
  ASSERT_EQ(open(script), 0) << transcript.str();
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(s.primary, 0u);
  EXPECT_EQ(stored("Setup"), "(none)");
}

// With no_file 0 and LANGFILEISOPEN 0, a file dialog comes before the window, and its default text
// is the file-name part of G::LANGFILE.
TEST_F(PictureSettings, WithoutAnOpenLanguageFileOneIsAskedForAndStaysOpen) {
  G::LANGFILE = rt::PATH() + "/lang.ltf";
  rt::CREATE(LANGFILE);
  G::LANGFILEISOPEN = 0;
  long records = -1;
  auto program = [&] {
    s.result = UT::OpenPicFile(rt::USE(s.file), s.primary, s.currency, s.symbol, s.flags, 0);
    // RECORDS works only while the chosen file stays open on the program thread after OpenPicFile
    // returns; the file was created empty, so it reports 0, and it is closed here.
    records = rt::RECORDS(LANGFILE);  // still open on this thread
    rt::CLOSE(LANGFILE);
  };
  auto script = [this](rt::Robot& robot) {
    const rt::PendingModal& dialog = robot.wait_modal();
    shown.push_back({dialog.kind, dialog.caption, dialog.text, dialog.choices});
    robot.answer(rt::PATH() + "/lang.ltf");
    rt::Window& w = robot.wait_window(Title);
    EXPECT_EQ(robot.value(w, G_LANGFILE), rt::PATH() + "/lang.ltf");
    robot.press(w, control(w, rt::CREATE::button, "&OK"));
    const rt::PendingModal& question = robot.wait_modal();
    EXPECT_NE(question.text.find("||File: " + rt::PATH() + "/lang.ltf|"), std::string::npos) << question.text;
    robot.answer("OK");
    robot.wait_closed(w);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "FILEDIALOG");
  EXPECT_EQ(shown[0].text, "lang.ltf");
  EXPECT_EQ(s.result, 1);
  EXPECT_EQ(s.file, rt::PATH() + "/lang.ltf");
  EXPECT_EQ(G::LANGFILEISOPEN, 1);
  EXPECT_EQ(records, 0);

  // Clearing the flag brings the file dialog back; cancelling it returns 0 and leaves no window
  // open at all.
  G::LANGFILEISOPEN = 0;
  ASSERT_EQ(open(test::answer_in_turn(shown, {"cancel"}), 0), 0) << transcript.str();
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(rt::open_windows().size(), 0u);
}

}  // namespace
}  // namespace lxsm
