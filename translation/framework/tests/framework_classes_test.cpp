// The framework classes bound to the translation object, used through the robot: error boxes
// in the user's language with the message hook back afterwards, a window translated once before
// its first event, and the browse toolbar's tips as ToolTip entries.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "fw/constants.h"
#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/toolbar_class.h"
#include "lx/browse_class.h"
#include "lx/error_class.h"
#include "lx/locale_record.h"
#include "lx/shared_layouts.h"
#include "lx/translator.h"
#include "lx/translator_class.h"
#include "lx/window_manager.h"
#include "rt/accept.h"
#include "rt/record_file.h"
#include "rt/robot.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "translation_fixture.h"

namespace lx {
namespace {

using rt::PROP::Msg;
using rt::PROP::Text;
using rt::PROP::Tip;

using test::Shown;

// The program start of the suite: the framework translator initialises LXTrn with options 7 on
// the translation file "KQLX_.typ" of the test's folder, and the message hook is installed.
void start_translation() {
  GlobalTranslator.INIT(LXTrn, nullptr, 7);
  LXTrn.INSTALLHOOKS(&KQ::MessageHook);
  LXTrn.REHOOK(HOOK::All);
}

class FrameworkClasses : public test::TranslationTest {
 protected:
  // Runs the program with the robot playing the user's script, under a virtual clock held for the
  // whole run; the transcript records what happened and is printed when a run fails.
  int run(std::function<void()> program, std::function<void(rt::Robot&)> script) {
    const rt::VirtualClock clock;
    return rt::run_with_robot(std::move(program), std::move(script), transcript);
  }
  std::ostringstream transcript;
};

TEST_F(FrameworkClasses, ErrorBoxesAreInTheUsersLanguageAndTheMessageHookIsBackAfterThem) {
  // Error texts are looked up as String entries; the lookups keep %File and %Message, so
  // translation has to come before those are filled in.
  test::write_translation_file(
      "KQLX_.typ",
      {{"Duplicate Key", "", "Cle en double", "", "String"},
       {"Another record of %File already has the same %Message.", "",
        "Un autre enregistrement de %File a deja le meme %Message.", "", "String"},
       {"No Records", "", "Aucun enregistrement", "", "String"},
       {"There are no records available to process.", "", "Rien a traiter.", "", "String"},
       // Translating an error box again through the hook would show this.
       {"Rien a traiter.", "", "translated twice", "", "String"},
       {"Delete this record?", "", "Supprimer cet enregistrement ?", "", "String"},
       {"Confirm", "", "Confirmer", "", "String"}});
  fw::ErrorStatusClass status;
  std::vector<Shown> shown;
  const int code = run(
      [&] {
        start_translation();
        // The status object is given first; INIT must keep it, so its history counts both errors
        // thrown below.
        GlobalErrors.Init(&status);
        GlobalErrors.INIT(LXTrn, 1);
        EXPECT_EQ(GlobalErrors.ThrowFileMessage(fw::Msg::DuplicateKey, "Customers", "Name"), fw::Level::Notify);
        EXPECT_EQ(GlobalErrors.Throw(fw::Msg::NoRecords), fw::Level::Notify);
        // After two error boxes shown unhooked, the translating hook is in place again.
        EXPECT_EQ(rt::message_hook(), &KQ::MessageHook);
        // An ordinary message, not the error object's, goes through the hook and is translated on
        // the way.
        rt::MESSAGE("Delete this record?", "Confirm", rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO);
        GlobalErrors.Kill();
        GlobalTranslator.KILL();
      },
      test::answer_in_turn(shown, {"OK", "OK", "No"}));
  ASSERT_EQ(code, 0) << transcript.str();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Cle en double");
  // Customers and Name filled into the French pattern show that the error was stored translated
  // before its placeholders were replaced.
  EXPECT_EQ(shown[0].text, "[exclamation] Un autre enregistrement de Customers a deja le meme Name.");
  EXPECT_EQ(shown[1].caption, "Aucun enregistrement");
  EXPECT_EQ(shown[1].text, "[exclamation] Rien a traiter.");
  EXPECT_EQ(shown[2].caption, "Confirmer");
  EXPECT_EQ(shown[2].text, "[question] Supprimer cet enregistrement ?");
  ASSERT_EQ(status.history().size(), 2u);  // INIT kept the status object
  EXPECT_EQ(status.history()[1].title, "Aucun enregistrement");
}

TEST_F(FrameworkClasses, WithoutHookedAnErrorBoxPassesThroughTheMessageHookAgain) {
  // Here the message hook stays on while the box shows, so the already translated text is
  // translated again into the trap entry.
  test::write_translation_file(
      "KQLX_.typ", {{"There are no records available to process.", "", "Rien a traiter.", "", "String"},
                    {"Rien a traiter.", "", "translated twice", "", "String"}});
  std::vector<Shown> shown;
  const int code = run(
      [&] {
        start_translation();
        GlobalErrors.INIT(LXTrn, 0);
        GlobalErrors.Throw(fw::Msg::NoRecords);
        // Set just before Kill to show that Kill releases it.
        GlobalErrors.KQCRITSECT = std::make_unique<rt::CriticalSection>("error box");
        GlobalErrors.Kill();
        EXPECT_EQ(GlobalErrors.KQCRITSECT, nullptr);
        GlobalTranslator.KILL();
      },
      test::answer_in_turn(shown, {"OK"}));
  ASSERT_EQ(code, 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "[exclamation] translated twice");
}

TEST_F(FrameworkClasses, WithoutATranslatorErrorTextsStayEnglish) {
  // Init without INIT binds no translator, so the default errors are stored as the framework gives
  // them.
  KQTYPPICERRORCLASS errors;
  errors.Init();
  ASSERT_TRUE(errors.GetError(fw::Msg::NoRecords));
  EXPECT_EQ(errors.GetError(fw::Msg::NoRecords)->title, "No Records");
  // With nothing bound, TRANSLATE only clips the trailing blanks.
  EXPECT_EQ(errors.TRANSLATE("No Records   "), "No Records");
  errors.Kill();
}

TEST_F(FrameworkClasses, AWindowIsTranslatedOnceAndCompleteBeforeItsFirstEvent) {
  // Clients and Fermer have entries of their own, so a window or control translated twice would
  // show "translated twice".
  test::write_translation_file(
      "KQLX_.typ", {{"Customers", "", "Clients", "", "WinTitle"},
                    {"Clients", "", "translated twice", "", "WinTitle"},
                    {"Close", "C", "Fermer", "F", "Text"},
                    {"Fermer", "F", "translated twice", "", "Text"},
                    {"Close the window", "", "Fermer la fenetre", "", "Message"},
                    {"Name:", "N", "Nom :", "N", "Text"},
                    {"Ready", "", "Pret", "", "String"}});
  rt::Window w("Customers");
  w.set(rt::PROP::Procedure, "BrowseCustomers");
  const int prompt = w.add(rt::CREATE::prompt, "&Name:");
  const int close = w.add(rt::CREATE::button, "&Close");
  w[close].set(Msg, "Close the window");
  const int state = w.add(rt::CREATE::string);
  const int date = w.add(rt::CREATE::entry, "@d2");
  LXPICCT german;
  ASSERT_EQ(german.INIT(1031, 0, 1031), 1);
  // What the window shows when it takes its first event.
  struct Manager : KQWINDOWMANAGER {
    int close = 0;
    std::vector<std::string> first_seen;
    int TakeWindowEvent() override {
      // Only the first OpenWindow event is recorded: the control texts in window order, then the
      // title.
      if (rt::event() == rt::EVENT::OpenWindow && first_seen.empty()) {
        for (const auto& control : Win->controls()) first_seen.push_back(control->get(Text));
        first_seen.push_back(Win->get(Text));
      }
      return KQWINDOWMANAGER::TakeWindowEvent();
    }
    int TakeAccepted() override {
      if (rt::FIELD() == close) rt::POST(rt::EVENT::CloseWindow);
      return KQWINDOWMANAGER::TakeAccepted();
    }
  } manager;
  manager.close = close;
  std::string title_after_open;
  const int code = run(
      [&] {
        GlobalTranslator.INIT(LXTrn, &german, 7);
        manager.Win = &w;
        manager.Init();
        manager.AddItem(GlobalTranslator);
        // Open must not translate: the title read straight after it must still be English.
        ASSERT_EQ(manager.Open(), fw::Level::Benign);
        title_after_open = w.get(Text);
        w[state].set(Text, "Ready");  // set after Open, still before the first event
        manager.Ask();
        manager.Kill();
        GlobalTranslator.KILL();
      },
      [&](rt::Robot& robot) {
        // The robot finds the window by its procedure name.
        rt::Window& shown = robot.wait_window("BrowseCustomers");
        EXPECT_EQ(shown.get(Text), "Clients");
        // A control's Msg text is translated too, as a Message entry.
        EXPECT_EQ(shown[close].get(Msg), "Fermer la fenetre");
        robot.press(shown, close);
      });
  ASSERT_EQ(code, 0) << transcript.str();
  EXPECT_EQ(title_after_open, "Customers");
  // Ready, set between Open and Ask, shows as Pret, so translation happens in Ask, after
  // everything set up until then.
  EXPECT_EQ(manager.first_seen, (std::vector<std::string>{"&Nom :", "&Fermer", "Pret", "@D6.", "Clients"}));
  EXPECT_EQ(w[prompt].get(Text), "&Nom :");
  EXPECT_EQ(w[date].get(Text), "@D6.");  // handed to the picture object given to INIT
}

TEST_F(FrameworkClasses, TheFrameworkTranslatorTranslatesThroughTheBoundObjectUntilKill) {
  test::write_translation_file(
      "KQLX_.typ", {{"Save", "S", "Enregistrer", "E", "Text"},
                    {"Save the record", "", "Enregistre la fiche", "", "ToolTip"},
                    {"Cancel", "C", "Annuler", "A", "Text"},
                    {"Saved", "", "Enregistre", "", "String"}});
  rt::Window w("Record");
  const int save = w.add(rt::CREATE::button, "&Save");
  w[save].set(Tip, "Save the record");
  const int cancel = w.add(rt::CREATE::button, "&Cancel");
  const int other = w.add(rt::CREATE::button, "&Cancel");
  ASSERT_EQ(test::run([&] {
              GlobalTranslator.INIT(LXTrn, nullptr, 7);
              // Translating one control also translates its tip, looked up as a ToolTip entry.
              GlobalTranslator.TranslateControl(save, &w);
              // A range of one control: other, with the same text, lies outside it and stays
              // English.
              GlobalTranslator.TranslateControls(cancel, cancel, &w);
              EXPECT_EQ(GlobalTranslator.TranslateString("Saved"), "Enregistre");
              GlobalTranslator.KILL();
              EXPECT_EQ(GlobalTranslator.LXTYPPIC, nullptr);
              // After KILL nothing is bound: the string comes back as given and the window below
              // is left untranslated, so other keeps &Cancel.
              EXPECT_EQ(GlobalTranslator.TranslateString("Saved"), "Saved");
              GlobalTranslator.TranslateWindow(&w);
            }),
            0);
  EXPECT_EQ(w[save].get(Text), "&Enregistrer");
  EXPECT_EQ(w[save].get(Tip), "Enregistre la fiche");
  EXPECT_EQ(w[cancel].get(Text), "&Annuler");
  EXPECT_EQ(w[other].get(Text), "&Cancel");
}

// A browse of the words of a small translation file, with the standard toolbar; the window
// manager does not translate the window, so every tip shown is the toolbar target's work.
class BrowseToolbar : public FrameworkClasses {
 protected:
  void SetUp() override {
    FrameworkClasses::SetUp();
    test::write_translation_file("words.typ", {{"Apple", "", "", "", "String"},
                                               {"Cherry", "", "", "", "String"},
                                               {"Pear", "", "", "", "String"}});
    std::vector<test::Row> rows;
    // Each of the seven tips gets a ToolTip entry with "fr: " before it; the extra String entry
    // for the Last Page tip would show "wrong entry type" if tips were looked up with the wrong
    // entry type.
    for (const ToolbarTip& row : toolbar_tips) rows.push_back({row.tip, "", "fr: " + std::string(row.tip), "", "ToolTip"});
    rows.push_back({"Go to the Last Page", "", "wrong entry type", "", "String"});
    test::write_translation_file("KQLX_.typ", rows);
  }

  // LXTYPPIC is set before AddToolbarTarget, since that call falls back to the framework's target
  // when it is null; the toolbar's target is read straight after it.
  int run_browse(LXTYPPICCT* translator, const std::function<void(rt::Robot&, rt::Window&)>& script) {
    return run(
        [&] {
          start_translation();
          LangFile words(lang_file_layout(), rt::fixed_name("words.typ"));
          fw::ErrorClass errors;
          errors.Init();
          fw::FileManager access;
          access.Init(words, &errors, "Words");
          struct Manager : KQWINDOWMANAGER {
            int close = 0;
            int TakeAccepted() override {
              if (rt::FIELD() == close) rt::POST(rt::EVENT::CloseWindow);
              return fw::WindowManager::TakeAccepted();
            }
          } manager;
          manager.close = close;
          manager.Win = &w;
          manager.Init();
          if (translator) manager.AddItem(GlobalTranslator);
          manager.AddItem(errors);
          fw::ToolbarClass toolbar;
          toolbar.Init(w);
          for (const auto& [standard, feq] : buttons) toolbar.AddButton(standard, feq);
          manager.AddItem(toolbar);
          browse.LXTYPPIC = translator;
          browse.Init(list, access, manager);
          browse.AddSortOrder("LOOKUPKEY");
          browse.AddField("LOOKUP");
          browse.InsertControl = insert;
          browse.AddToolbarTarget(toolbar);
          target = toolbar.Target();
          manager.AddItem(browse);
          access.Open();
          manager.Open();
          manager.Ask();
          manager.Kill();
          access.Close();
          // The texts not found are collected before KILL, which writes them out.
          for (const NotFound& entry : LXTrn.NFQ) not_found.push_back(entry.SOURCE);
          GlobalTranslator.KILL();
        },
        [&](rt::Robot& robot) { script(robot, robot.wait_window("Words")); });
  }

  // Maps each English tip of the table to the tip the matching button shows.
  std::map<std::string, std::string> tips(rt::Window& shown) {
    std::map<std::string, std::string> out;
    for (const ToolbarTip& row : toolbar_tips) out[row.tip] = shown[buttons.at(row.control)].get(Tip);
    return out;
  }

  rt::Window w{"Words"};
  int list = w.add(rt::CREATE::list);
  int insert = w.add(rt::CREATE::button, "&Insert");
  int close = w.add(rt::CREATE::button, "Close");
  // One button per standard toolbar button, from First to Last, placed in the toolbar; declared
  // after w so that w exists when this runs.
  std::map<int, int> buttons = [this] {
    std::map<int, int> made;
    const int bar = w.add(rt::CREATE::toolbar);
    for (int standard = fw::ToolbarButton::First; standard <= fw::ToolbarButton::Last; ++standard)
      made[standard] = w.add(rt::CREATE::button, {}, bar);
    return made;
  }();
  KQTYPPICBROWSECLASS browse;
  fw::ToolbarListboxClass* target = nullptr;
  std::vector<std::string> not_found;
};

TEST_F(BrowseToolbar, TheSevenTipsAreTranslatedAsToolTipEntries) {
  w[list].set(rt::PROP::Format, "80L(2)|M~Word~@s20@");
  w[list].set(rt::PROP::Height, 30);
  const int code = run_browse(&LXTrn, [&](rt::Robot& robot, rt::Window& shown) {
    for (const auto& [english, tip] : tips(shown)) EXPECT_EQ(tip, "fr: " + english);
    EXPECT_TRUE(shown.enabled(buttons[fw::ToolbarButton::Insert]));
    EXPECT_FALSE(shown.enabled(buttons[fw::ToolbarButton::Select]));  // the browse selects nothing
    // Down moves from the first row to the second, and Bottom to the last of the three words.
    robot.press(shown, buttons[fw::ToolbarButton::Down]);
    EXPECT_EQ(shown[list].get_number(rt::PROP::Selected), 2);
    robot.press(shown, buttons[fw::ToolbarButton::Bottom]);
    EXPECT_EQ(shown[list].get_number(rt::PROP::Selected), 3);
    robot.press(shown, close);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // The toolbar took TBITEM, the second of the browse's targets, as its target for the list.
  EXPECT_EQ(target, browse.TBITEM);
  ASSERT_NE(browse.TBITEM, nullptr);
  EXPECT_EQ(browse.TBITEM->INSERTBUTTON, insert);
  EXPECT_EQ(browse.TBITEM->BROWSE, &browse);
  EXPECT_EQ(browse.KQTYPPICTIP, nullptr);  // released with the browse
  // A tip translated a second time would be looked up with "fr: " in front and recorded as not
  // found.
  for (const std::string& text : not_found) EXPECT_NE(text.rfind("fr: ", 0), 0u) << "translated twice: " << text;
}

TEST_F(BrowseToolbar, WithoutATranslatorTheFrameworksTargetShowsEnglishTips) {
  const int code = run_browse(nullptr, [&](rt::Robot& robot, rt::Window& shown) {
    for (const auto& [english, tip] : tips(shown)) EXPECT_EQ(tip, english);
    robot.press(shown, close);
  });
  ASSERT_EQ(code, 0) << transcript.str();
  // Without a translator none of this module's targets are made, and the toolbar's target is the
  // framework's ToolbarItem.
  EXPECT_EQ(browse.TBITEM, nullptr);
  EXPECT_EQ(target, browse.ToolbarItem);
}

}  // namespace
}  // namespace lx
