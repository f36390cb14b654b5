// Message boxes and standard dialogs shown through the seven hooks, translated while the hooks
// are installed and untranslated again after KILL, answered by the robot as a person would.
#include <gtest/gtest.h>

#include <sstream>

#include "lx/translator.h"
#include "rt/message.h"
#include "rt/ui_equates.h"
#include "translation_fixture.h"

namespace lx {
namespace {

using test::Shown;

// INSTALLHOOKS only stores the seven procedures. REHOOK(HOOK::All) then puts the stored ones in
// place, as the rehook test shows.
void install_all_hooks() {
  LXTrn.INSTALLHOOKS(&KQ::MessageHook, &KQ::StopHook, &KQ::HaltHook, &KQ::ColorDialogHook,
                     &KQ::FileDialogHook, &KQ::FontDialogHook, &KQ::PrinterDialogHook);
  LXTrn.REHOOK(HOOK::All);
}

class Hooks : public test::TranslationTest {
 protected:
  void SetUp() override {
    test::TranslationTest::SetUp();
    // Every test starts from this French translation file. A test may overwrite it before its run.
    test::write_translation_file(
        "KQLX_.typ", {{"Delete this record?", "", "Supprimer cet enregistrement ?", "", "String"},
                      {"Confirm", "", "Confirmer", "", "String"},
                      {"Select A File", "", "Choisir un fichier", "", "String"},
                      {"Select A Color", "", "Choisir une couleur", "", "String"},
                      {"Select A Font", "", "Choisir une police", "", "String"},
                      {"Select A Printer", "", "Choisir une imprimante", "", "String"},
                      {"Text files", "", "Fichiers texte", "", "String"}});
  }
  // Runs body on a translator with all seven hooks installed, answering the boxes it shows in
  // turn; what they showed is in `shown`.
  int run_hooked(std::function<void()> body, std::vector<std::string> answers) {
    // The hooks are installed after INIT, because a second INIT takes them away again. The answers
    // are given to the shown boxes in order, and the transcript is printed when a run fails.
    return rt::run_with_robot(
        [&] {
          LXTrn.INIT(7);
          install_all_hooks();
          body();
        },
        test::answer_in_turn(shown, std::move(answers)), transcript);
  }
  std::vector<Shown> shown;
  std::ostringstream transcript;
};

TEST_F(Hooks, MessageAndFileDialogAreTranslatedUntilKill) {
  const int code = run_hooked(
      [] {
        // The robot answers "No", so the translated box still returns the untranslated button
        // code.
        EXPECT_EQ(rt::MESSAGE("Delete this record?", "Confirm", rt::ICON::Question,
                              rt::BUTTON::YES + rt::BUTTON::NO),
                  rt::BUTTON::NO);
        std::string name;
        // "All files" has no row, so only the first description is translated, and the patterns
        // are kept as they are. "cancel" makes the dialog return false.
        EXPECT_FALSE(rt::FILEDIALOG(std::nullopt, name, "Text files|*.txt|All files|*.*"));
        EXPECT_EQ(rt::message_hook(), &KQ::MessageHook);
        LXTrn.KILL();
        // After KILL the same message shows its English caption and text.
        rt::MESSAGE("Delete this record?", "Confirm");
      },
      {"No", "cancel", "OK"});
  ASSERT_EQ(code, 0) << transcript.str();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Confirmer");
  // The question icon shows in the robot's text as a "[question] " prefix.
  EXPECT_EQ(shown[0].text, "[question] Supprimer cet enregistrement ?");
  EXPECT_EQ(shown[1].kind, "FILEDIALOG");
  EXPECT_EQ(shown[1].caption, "Choisir un fichier");
  EXPECT_EQ(shown[1].choices, (std::vector<std::string>{"Fichiers texte *.txt", "All files *.*"}));
  EXPECT_EQ(shown[2].caption, "Confirm");
  EXPECT_EQ(shown[2].text, "Delete this record?");
}

// A translation file is the user's data: a description whose translation would split the
// filter list is shown untranslated, and the program goes on.
TEST_F(Hooks, AFilterDescriptionWhoseTranslationHoldsABarStaysUntranslated) {
  // This replaces the fixture's file, so only these two rows are loaded.
  test::write_translation_file("KQLX_.typ", {{"Text files", "", "Texte|fichiers", "", "String"},
                                             {"All files", "", "Tous les fichiers", "", "String"}});
  const int code = run_hooked(
      [] {
        std::string name;
        rt::FILEDIALOG("Open", name, "Text files|*.txt|All files|*.*");
        LXTrn.KILL();
      },
      {"cancel"});
  ASSERT_EQ(code, 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].choices, (std::vector<std::string>{"Text files *.txt", "Tous les fichiers *.*"}));
}

TEST_F(Hooks, UntranslatedMessageShowsItsTextExactlyAndKeepsTheHook) {
  const int code = run_hooked(
      [] {
        // LXTrn.MESSAGE shows its texts exactly as given, and the message hook stays installed.
        // The following rt::MESSAGE is still translated through it.
        LXTrn.MESSAGE("Delete this record?", "Confirm");
        EXPECT_EQ(rt::message_hook(), &KQ::MessageHook);
        rt::MESSAGE("Delete this record?");
        LXTrn.KILL();
      },
      {"OK", "OK"});
  ASSERT_EQ(code, 0) << transcript.str();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Confirm");
  EXPECT_EQ(shown[0].text, "Delete this record?");
  EXPECT_EQ(shown[1].text, "Supprimer cet enregistrement ?");
}

TEST_F(Hooks, DialogsWithoutTitleShowTheTranslatedDefaultTitle) {
  const int code = run_hooked(
      [] {
        long colour = 0;
        // std::nullopt gives no title, so each dialog shows its default title, and the hook
        // translates that title.
        rt::COLORDIALOG(std::nullopt, colour);
        std::string typeface = "Arial";
        rt::FONTDIALOG(std::nullopt, typeface);
        rt::PRINTERDIALOG();
        LXTrn.KILL();
      },
      {"cancel", "cancel", "cancel"});
  ASSERT_EQ(code, 0) << transcript.str();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Choisir une couleur");
  EXPECT_EQ(shown[1].caption, "Choisir une police");
  EXPECT_EQ(shown[2].caption, "Choisir une imprimante");
}

TEST_F(Hooks, StopAndHaltShowTranslatedTextsAndTheUntranslatedStopShowsItsOwn) {
  const int code = run_hooked(
      [] {
        // The robot's "Ignore" lets each STOP return so the run goes on. Texts are checked with
        // find because the box holds more than the message.
        rt::STOP("Delete this record?");
        LXTrn.STOP("Delete this record?");
        EXPECT_EQ(rt::stop_hook(), &KQ::StopHook);
        // HALT ends the run with code 5, which is why KILL comes after run_with_robot.
        rt::HALT(5, "Confirm");
      },
      {"Ignore", "Ignore", "OK"});
  LXTrn.KILL();
  EXPECT_EQ(code, 5) << transcript.str();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, "STOP");
  EXPECT_NE(shown[0].text.find("Supprimer cet enregistrement ?"), std::string::npos);
  EXPECT_NE(shown[1].text.find("Delete this record?"), std::string::npos);
  EXPECT_EQ(shown[2].kind, "HALT");
  EXPECT_NE(shown[2].text.find("Confirmer"), std::string::npos);
}

TEST_F(Hooks, RehookInstallsOnlyStoredProceduresAndUnhookRestoresTheDefaults) {
  ASSERT_EQ(test::run([] {
              LXTrn.INIT(0);
              LXTrn.INSTALLHOOKS(&KQ::MessageHook);
              // Only the message procedure was stored, so rehooking Stop installs nothing.
              LXTrn.REHOOK(HOOK::Stop);
              EXPECT_EQ(rt::stop_hook(), nullptr);
              LXTrn.REHOOK(HOOK::All);
              EXPECT_EQ(rt::message_hook(), &KQ::MessageHook);
              EXPECT_EQ(rt::file_dialog_hook(), nullptr);
              // UNHOOK(8) does not remove the message hook, but HOOK::Message does.
              LXTrn.UNHOOK(8);
              EXPECT_EQ(rt::message_hook(), &KQ::MessageHook);
              LXTrn.UNHOOK(HOOK::Message);
              EXPECT_EQ(rt::message_hook(), nullptr);
              LXTrn.KILL();
            }),
            0);
}

TEST_F(Hooks, SecondInitDoesNotTakeTheTranslationHooksForTheRuntimesOwn) {
  ASSERT_EQ(test::run([] {
              LXTrn.INIT(0);
              install_all_hooks();
              LXTrn.INIT(0);
              // The second INIT removes the installed hooks. After the second install, KILL leaves
              // the message and printer-dialog hooks empty.
              EXPECT_EQ(rt::message_hook(), nullptr);
              install_all_hooks();
              LXTrn.KILL();
              EXPECT_EQ(rt::message_hook(), nullptr);
              EXPECT_EQ(rt::printer_dialog_hook(), nullptr);
            }),
            0);
}

TEST_F(Hooks, TranslationOffInstallsNothing) {
  ASSERT_EQ(test::run([] {
              LXTrn.INIT(OPTION::Off);
              install_all_hooks();
              EXPECT_EQ(rt::message_hook(), nullptr);
              LXTrn.KILL();
              // LXTrn is shared by every test in this file, so its options are set back to 0
              // before leaving.
              LXTrn.SETOPTIONS(0);
            }),
            0);
}

}  // namespace
}  // namespace lx
