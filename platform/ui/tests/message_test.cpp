/*
 * Tests the modal operations MESSAGE, FILEDIALOG, COLORDIALOG, FONTDIALOG, PRINTERDIALOG and POPUP
 * on a headless display, along with the message hook, SYSTEM properties, STOP and HALT. The
 * display takes its answers from a list, in order, and writes a transcript line for each box.
 * HeadlessTest installs its display in SetUp and puts back the one it replaced in TearDown. The
 * tests that run a whole program use run_with_robot instead: a Robot script waits for each pending
 * modal and answers it, and the run's exit code is checked.
 */
#include "rt/message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rt/accept.h"
#include "rt/codepage.h"
#include "rt/headless_display.h"
#include "rt/locale.h"
#include "rt/robot.h"
#include "rt/system_target.h"
#include "rt/ui_equates.h"

namespace rt {
namespace {

// A headless display answering from a list, with its transcript kept.
class HeadlessTest : public ::testing::Test {
 protected:
  // set_display gives back the display it replaces. shown points into the display that is now
  // installed and is valid only while that display stays installed.
  void use_answers(std::vector<std::string> answers) {
    auto d = std::make_unique<HeadlessDisplay>(transcript, std::move(answers));
    shown = d.get();
    previous = set_display(std::move(d));
  }
  void SetUp() override { use_answers({}); }
  void TearDown() override { set_display(std::move(previous)); }

  std::ostringstream transcript;
  HeadlessDisplay* shown = nullptr;
  std::unique_ptr<Display> previous;
};

TEST_F(HeadlessTest, MessageTakesAnswersByCaptionOrNumberThenItsDefault) {
  // "no" matches a caption, and "64" picks a button by its number, here Cancel. "" takes the box's
  // default, and "OK" fits the only button. With the list used up, the fifth box takes its
  // default, Cancel, and the transcript marks it "(default)".
  use_answers({"no", "64", "", "OK"});
  const int buttons = BUTTON::YES + BUTTON::NO + BUTTON::CANCEL;
  EXPECT_EQ(MESSAGE("Save changes?|The file was changed.", "Confirm", ICON::Question, buttons, BUTTON::YES),
            BUTTON::NO);
  EXPECT_EQ(MESSAGE("Again?", "Confirm", ICON::Question, buttons, BUTTON::YES), BUTTON::CANCEL);
  EXPECT_EQ(MESSAGE("Blank answer", "Confirm", {}, buttons, BUTTON::NO), BUTTON::NO);  // default
  EXPECT_EQ(MESSAGE("OK alone"), BUTTON::OK);
  EXPECT_EQ(shown->answers_left(), 0u);
  EXPECT_EQ(MESSAGE("No answers left", "Info", {}, BUTTON::OK + BUTTON::CANCEL, BUTTON::CANCEL), BUTTON::CANCEL);
  const std::string lines = transcript.str();
  EXPECT_NE(lines.find("MESSAGE caption=\"Confirm\" text=\"[question] Save changes?|The file was changed.\" "
                       "choices=\"Yes,No,Cancel\" answer=\"no\" (answers file)"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("answer=\"Cancel\" (default)"), std::string::npos) << lines;
}

TEST_F(HeadlessTest, ButtonCaptionsFollowTheClabuttonSetting) {
  // The CLABUTTON captions come in the order OK, Yes, No, Cancel, Retry, Ignore, Abort, Help. The
  // & is dropped from the choices shown ("Ja,Nein"), and the lower-case answer "nein" still
  // matches "Nein". reset_locale puts the default captions back for later tests.
  ASSERT_TRUE(LOCALE("CLABUTTON", "&OK,&Ja,&Nein,&Abbrechen,&Wiederholen,&Ignorieren,Abbrechen,&Hilfe"));
  use_answers({"nein"});
  const int pressed = MESSAGE("Speichern?", "Frage", {}, BUTTON::YES + BUTTON::NO);
  reset_locale();
  EXPECT_EQ(pressed, BUTTON::NO);
  EXPECT_NE(transcript.str().find("choices=\"Ja,Nein\""), std::string::npos) << transcript.str();
}

TEST_F(HeadlessTest, AnswersMatchCaptionsWhateverTheCaseOfAccentedLetters) {
  // ansi_char gives é and É in the ANSI code page. The capital answer matches "&Réessayer" because
  // matching ignores case for accented letters too.
  const std::string e = ansi_char(U'é'), E = ansi_char(U'É');
  ASSERT_TRUE(LOCALE("CLABUTTON", "&OK,&Oui,&Non,&Annuler,&R" + e + "essayer,&Ignorer,Annuler,&Aide"));
  use_answers({"R" + E + "ESSAYER"});
  const int pressed = MESSAGE("Encore ?", "Question", {}, BUTTON::RETRY + BUTTON::CANCEL);
  reset_locale();
  EXPECT_EQ(pressed, BUTTON::RETRY);
}

// An answer that matches neither a caption nor a button number throws, and the transcript records
// "not an answer".
TEST_F(HeadlessTest, AnswerThatFitsNoButtonIsAnErrorNotAGuess) {
  use_answers({"Maybe"});
  EXPECT_THROW(MESSAGE("Continue?", "Question", {}, BUTTON::YES + BUTTON::NO), std::runtime_error);
  EXPECT_NE(transcript.str().find("not an answer"), std::string::npos);
}

TEST_F(HeadlessTest, DefaultButtonOutsideTheSetFallsToTheFirst) {
  // The YES default is not among RETRY+CANCEL, so the first button of the set, Retry, is used.
  // Text alone shows only OK.
  EXPECT_EQ(MESSAGE("x", "c", {}, BUTTON::RETRY + BUTTON::CANCEL, BUTTON::YES), BUTTON::RETRY);
  EXPECT_EQ(MESSAGE("x"), BUTTON::OK);
}

// These globals are shared by the hook tests. Each test resets hook_calls before using it.
int hook_calls = 0;
MessageArgs hook_saw;
int translating_hook(const MessageArgs& args) {
  ++hook_calls;
  hook_saw = args;
  // The hook calls the operation it replaces: its own hook is off meanwhile.
  return MESSAGE("<" + args.text + ">", args.caption.value_or("") + "!", args.icon, args.buttons, args.default_button,
                 args.style);
}

TEST_F(HeadlessTest, MessageThroughAReplacedHookAndAfterRestoringIt) {
  hook_calls = 0;
  const MessageHookProc before = message_hook();
  EXPECT_EQ(before, nullptr);
  // The property reads as text: "0" with no hook, another number once a hook is set. That text,
  // set back later, reinstalls the same function.
  EXPECT_EQ(SYSTEM.get(PROP::MessageHook), "0");
  set_message_hook(translating_hook);
  EXPECT_NE(SYSTEM.get(PROP::MessageHook), "0");
  MESSAGE("Hello");
  EXPECT_EQ(hook_calls, 1);
  EXPECT_EQ(hook_saw.text, "Hello");
  EXPECT_FALSE(hook_saw.caption.has_value());  // omitted arguments stay omitted
  EXPECT_FALSE(hook_saw.buttons.has_value());
  EXPECT_NE(transcript.str().find("caption=\"!\" text=\"<Hello>\""), std::string::npos) << transcript.str();
  // Restoring through the property, as a program saving and restoring the hook does.
  const std::string installed = SYSTEM.get(PROP::MessageHook);
  SYSTEM.set(PROP::MessageHook, 0L);
  EXPECT_EQ(message_hook(), nullptr);
  MESSAGE("Plain", "Caption");
  EXPECT_EQ(hook_calls, 1);
  EXPECT_NE(transcript.str().find("caption=\"Caption\" text=\"Plain\""), std::string::npos);
  SYSTEM.set(PROP::MessageHook, installed);
  EXPECT_EQ(message_hook(), &translating_hook);
  // 12345 is not accepted as a hook. StopHook refuses text that is not a number, a negative
  // number, and a 30-digit number too long for a 64-bit value.
  EXPECT_THROW(SYSTEM.set(PROP::MessageHook, 12345L), std::invalid_argument);
  EXPECT_THROW(SYSTEM.set(PROP::StopHook, "abc"), std::invalid_argument);
  EXPECT_THROW(SYSTEM.set(PROP::StopHook, "-5"), std::invalid_argument);
  EXPECT_THROW(SYSTEM.set(PROP::StopHook, "123456789012345678901234567890"), std::invalid_argument);
  set_message_hook(before);
}

// The settings go back as they were: later windows of the same process take SYSTEM's character set.
TEST_F(HeadlessTest, SystemTargetKeepsFontCharSetAndTimeOut) {
  // SYSTEM is process-wide, so each setting is saved here and restored at the end for the tests
  // that follow.
  const std::string font = SYSTEM.get(PROP::FontName);
  const long charset = SYSTEM.get_number(PROP::CharSet), timeout = SYSTEM.get_number(PROP::DDETimeOut);
  SYSTEM.set(PROP::FontName, "Arial");
  SYSTEM.set(PROP::CharSet, 204L);
  SYSTEM.set(PROP::DDETimeOut, 500L);
  EXPECT_EQ(SYSTEM.get(PROP::FontName), "Arial");
  EXPECT_EQ(SYSTEM.get_number(PROP::CharSet), 204);
  EXPECT_EQ(SYSTEM.get_number(PROP::DDETimeOut), 500);
  SYSTEM.set(PROP::FontName, font);
  SYSTEM.set(PROP::CharSet, charset);
  SYSTEM.set(PROP::DDETimeOut, timeout);
}

TEST_F(HeadlessTest, FileDialogAnswersAndTheCurrentDirectory) {
  namespace fs = std::filesystem;
  const fs::path start = fs::current_path();
  fs::create_directories(start / "chosé");
  // The path goes through from_utf8 so the answer is in the same ANSI encoding as the names the
  // program handles.
  const std::string inside = from_utf8((start / "chosé" / "lang.ltf").string());  // an ANSI name
  use_answers({"cancel", inside, inside});
  std::string name = "*.ltf";
  // The answers are "cancel", which returns false and leaves name unchanged, then a file chosen
  // with KeepDir, which leaves the current directory alone. The last is a Save without KeepDir,
  // which moves the current directory to the file's folder, so the test moves it back afterwards.
  EXPECT_FALSE(FILEDIALOG("Open", name, "Language files|*.ltf|All files|*.*"));
  EXPECT_EQ(name, "*.ltf");
  EXPECT_TRUE(FILEDIALOG("Open", name, "Language files|*.ltf", FileDialogFlag::KeepDir));
  EXPECT_EQ(name, inside);
  EXPECT_EQ(fs::current_path(), start);
  EXPECT_TRUE(FILEDIALOG({}, name, {}, FileDialogFlag::Save));
  EXPECT_EQ(fs::current_path(), start / "chosé");
  fs::current_path(start);
  // With no answers left, the dialog returns false, as for cancel.
  EXPECT_FALSE(FILEDIALOG("No answer left", name));
  EXPECT_NE(transcript.str().find("FILEDIALOG caption=\"Open\" text=\"*.ltf\" choices=\"Language files *.ltf,All "
                                  "files *.*\" answer=\"cancel\""),
            std::string::npos)
      << transcript.str();
  // A filter needs description and pattern pairs. A lone description is refused.
  EXPECT_THROW(FILEDIALOG("Bad", name, "Only a description"), std::invalid_argument);
}

TEST_F(HeadlessTest, ColourFontAndPrinterDialogs) {
  // "65535" is read as a colour, but "red" is not a number and throws. "Courier New,10" sets the
  // face and size. The answer names no style, so style keeps its 400.
  use_answers({"65535", "red", "Courier New,10", "ok"});
  long colour = 0;
  EXPECT_TRUE(COLORDIALOG("Pick", colour));
  EXPECT_EQ(colour, 65535);
  EXPECT_THROW(COLORDIALOG("Pick", colour), std::runtime_error);
  std::string face = "Arial";
  int size = 8;
  int style = 400;
  EXPECT_TRUE(FONTDIALOG("Font", face, &size, nullptr, &style));
  EXPECT_EQ(face, "Courier New");
  EXPECT_EQ(size, 10);
  EXPECT_EQ(style, 400);
  EXPECT_TRUE(PRINTERDIALOG("Print Setup"));
  EXPECT_FALSE(PRINTERDIALOG());  // no answer left: cancel
}

TEST_F(HeadlessTest, PrinterDialogAnswerSaysWherePrintsGo) {
  // "ok" keeps the default queue, and a file name sends prints to that file. "cancel" and "OK"
  // both leave the choice as it is. "laser", a queue name, throws.
  use_answers({"ok", "Monthly Report.PDF", "cancel", "OK", "laser"});
  EXPECT_EQ(display().printer_choice(), PrinterChoice{});  // the spooler's default queue
  EXPECT_TRUE(PRINTERDIALOG("Print Setup"));
  EXPECT_EQ(display().printer_choice(), PrinterChoice{});
  EXPECT_TRUE(PRINTERDIALOG("Print Setup"));
  const PrinterChoice to_file{"", "Monthly Report.PDF"};
  EXPECT_EQ(display().printer_choice(), to_file);
  EXPECT_FALSE(PRINTERDIALOG("Print Setup"));  // cancelled: the choice stays
  EXPECT_TRUE(PRINTERDIALOG("Print Setup"));
  EXPECT_EQ(display().printer_choice(), to_file);
  EXPECT_THROW(PRINTERDIALOG("Print Setup"), std::runtime_error);  // no queue names without a desktop
  EXPECT_NE(transcript.str().find("PRINTERDIALOG caption=\"Print Setup\" text=\"Monthly Report.PDF\" "
                                  "choices=\"OK,Cancel\" answer=\"OK\""),
            std::string::npos)
      << transcript.str();
}

TEST_F(HeadlessTest, PopupNumbersItemsWithoutSeparators) {
  // Numbering skips the '-' separators: Change is 1, Delete 2, Dictionary Lookup 3 and Apply
  // Changes 4. The ~ disables Dictionary Lookup, so choosing it throws even in another case. A
  // blank answer gives 0.
  use_answers({"Apply Changes", "2", "dictionary lookup", ""});
  const char* menu = "Change|Delete|-|~Dictionary Lookup|-|Apply Changes";
  EXPECT_EQ(POPUP(menu), 4);
  EXPECT_EQ(POPUP(menu), 2);
  EXPECT_THROW(POPUP(menu), std::runtime_error);  // a disabled item cannot be chosen
  EXPECT_EQ(POPUP(menu), 0);
}

// Thread one's hook shows its own MESSAGE. While that box waits, thread two's MESSAGE runs with
// hooks off for every thread. It is shown untranslated and the hook counts one call.
TEST(Hooks, WhileAHookRunsItIsOffForEveryThread) {
  std::ostringstream transcript;
  hook_calls = 0;
  auto program = [] {
    set_message_hook(translating_hook);
    START([] { MESSAGE("from thread two"); });
    MESSAGE("from thread one");
    set_message_hook(nullptr);
  };
  auto script = [](Robot& robot) {
    EXPECT_EQ(robot.wait_modal().text, "<from thread one>");
    robot.answer("OK");
    EXPECT_EQ(robot.wait_modal().text, "from thread two");  // shown while the hook ran: untranslated
    robot.answer("OK");
  };
  // Thread two asks while thread one's hooked box waits, so both wait together.
  EXPECT_EQ(run_with_robot(program, script, transcript), 0);
  EXPECT_EQ(hook_calls, 1);
}

TEST(Stop, AbortEndsTheProgramIgnoreGoesOn) {
  std::ostringstream transcript;
  bool went_on = false;
  bool ended_too_late = false;
  auto program = [&] {
    // The first STOP, answered Ignore, returns and the program goes on. The second, answered
    // Abort, ends the run with stop_exit_code before the following line can run.
    STOP("Disk full");
    went_on = true;
    STOP("Fatal");
    ended_too_late = true;
  };
  auto script = [](Robot& robot) {
    const PendingModal& stop = robot.wait_modal();
    EXPECT_EQ(stop.kind, "STOP");
    EXPECT_EQ(stop.caption, "Stop");
    EXPECT_EQ(stop.choices, (std::vector<std::string>{"Abort", "Ignore"}));
    robot.answer("ignore");
    robot.answer("Abort");
  };
  EXPECT_EQ(run_with_robot(program, script, transcript), stop_exit_code);
  EXPECT_TRUE(went_on);
  EXPECT_FALSE(ended_too_late);
}

TEST(Halt, EndsWithItsCodeAfterShowingItsText) {
  std::ostringstream transcript;
  const int rc = run_with_robot([] { HALT(7, "Cannot go on"); },
                                [](Robot& robot) {
                                  EXPECT_EQ(robot.wait_modal().text, "[stop] Cannot go on");
                                  // HALT offers only OK, so the robot refuses Retry with
                                  // RobotError. The box stays pending until OK ends the run with
                                  // code 7.
                                  EXPECT_THROW(robot.answer("Retry"), RobotError);
                                  robot.answer("OK");
                                },
                                transcript);
  EXPECT_EQ(rc, 7);
  EXPECT_NE(transcript.str().find("HALT caption=\"Halt\""), std::string::npos);
}

}  // namespace
}  // namespace rt
