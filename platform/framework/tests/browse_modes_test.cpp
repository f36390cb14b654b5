// Browse modes (view only, selection), its popup menu and toolbar, and the
// form's view and refused delete requests, through the robot.
#include <gtest/gtest.h>

#include <sstream>

#include "fw/toolbar_class.h"
#include "fw/translator_class.h"
#include "language_program.h"
#include "rt/list_control.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace fw {
namespace {

using test::BrowseWindow;
using test::Program;

// Fixture for the browse-mode tests. Each test gives run a program lambda and a script lambda. run
// passes both to rt::run_with_robot along with the transcript.
class BrowseModesTest : public ::testing::Test {
 protected:
  // Every test starts with no sample files, so the records a test adds are the only ones present.
  void SetUp() override { test::remove_sample_files(); }
  // Opens the relation and leaves it open; callers close p.relate after the browse. The records go
  // in as fra, enu, deu, but the scripts read them in code order: row 1 deu, row 2 enu, row 3 fra.
  void add_three() {
    p.relate.Open();
    p.add("A", "fra", "French");
    p.add("A", "enu", "English");
    p.add("A", "deu", "German");
  }
  // Returns the code from rt::run_with_robot. The tests require 0 and print the transcript when it
  // differs.
  int run(std::function<void()> program, std::function<void(rt::Robot&)> script) {
    return rt::run_with_robot(std::move(program), std::move(script), transcript);
  }
  // Declared before p and bw, so it is built before them and destroyed after them, and lives for
  // the whole test.
  const rt::VirtualClock clock_;
  Program p;
  BrowseWindow bw;
  std::ostringstream transcript;
};

// In view mode the update buttons must be hidden, not merely disabled. Double-clicking a row must
// not reach the update procedure.
TEST_F(BrowseModesTest, AViewOnlyBrowseHasNoUpdateButtonsAndCallsNoForm) {
  // Incremented only by procedure 1. The check after the run expects 0, so neither the
  // double-click nor Close may call the form.
  int called = 0;
  auto program = [&] {
    add_three();
    test::run_browse(p, bw, Request::View, [&](WindowManager& manager, BrowseClass&) {
      manager.SetProcedure(1, [&] { ++called; });
    });
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    for (int button : {bw.insert, bw.change, bw.remove}) EXPECT_FALSE(w.visible(button));
    // In an updatable browse a double-click on a row would run the form. Here it must leave called
    // unchanged.
    robot.pick_row(w, bw.list, 2, rt::KEY::MouseLeft2);
    robot.press(w, bw.close);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  // Read after run returns, when both lambdas have finished with called.
  EXPECT_EQ(called, 0);
}

TEST_F(BrowseModesTest, EntryLocatorsFindTextsWithoutCaseAndNumbersAsNumbers) {
  // The two entry controls write into these through rt::USE. One picture holds text and the other
  // a number, and the second locator's check depends on that difference.
  rt::text<20> code_typed;
  long id_typed = 0;
  EntryLocatorClass by_code;
  EntryLocatorClass by_id;
  // Set inside the program's setup lambda and captured by reference, so the script sees the
  // control numbers the program created.
  int code_entry = 0;
  int id_entry = 0;
  auto program = [&] {
    add_three();  // ids: fra 1, enu 2, deu 3
    p.add("A", "ita", "Italian");
    p.add("A", "nld", "Dutch");
    p.add("A", "pol", "Polish");
    p.add("A", "por", "Portuguese");
    p.add("A", "rus", "Russian");
    p.add("A", "swe", "Swedish");
    p.add("A", "tur", "Turkish");
    test::run_browse(p, bw, 0, [&](WindowManager&, BrowseClass& browse) {
      code_entry = bw.w.add(rt::CREATE::entry, "@s20", rt::USE(code_typed));
      id_entry = bw.w.add(rt::CREATE::entry, "@n3", rt::USE(id_typed));
      // by_code is added before KID and by_id after it. The calls are ordered so that each locator
      // follows the sort order it searches.
      by_code.Init("CODE", code_entry);
      browse.AddLocator(by_code);
      browse.AddSortOrder("KID");
      by_id.Init("ID", id_entry);
      browse.AddLocator(by_id);
      browse.AddField("ID");
      // The tabs are bound to sort-order numbers, so picking bw.by_name switches to order 2, KID,
      // which the by_id locator searches.
      browse.AddSortTab(bw.by_code, 1);
      browse.AddSortTab(bw.by_name, 2);
    });
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    // Reads column 1 of the row named by the list's Selected property.
    const auto highlighted_code = [&] {
      return robot.list(w, bw.list).cell(static_cast<int>(w[bw.list].get_number(rt::PROP::Selected)), 1);
    };
    // "PO" finds the lower-case "pol" because the search ignores case. pol comes before por in
    // code order, so it is the first match.
    robot.type(w, code_entry, "PO");
    EXPECT_EQ(highlighted_code(), "pol");
    robot.pick_tab(w, bw.by_name);
    robot.type(w, id_entry, "10");  // as a text, "2" would come after "10"
    // Ids follow insertion order from 1 to 10, and tur is the tenth record added. A numeric search
    // for 10 therefore lands on tur.
    EXPECT_EQ(highlighted_code(), "tur");
    robot.press(w, bw.close);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
}

TEST_F(BrowseModesTest, SelectingLeavesTheChosenRecordInTheBuffer) {
  int select = 0;
  std::string chosen;
  auto program = [&] {
    add_three();
    test::run_browse(p, bw, Request::Select, [&](WindowManager&, BrowseClass& browse) {
      // The Select button becomes the browse's SelectControl, and run_browse opens the browse with
      // Request::Select.
      select = bw.w.add(rt::CREATE::button, "&Select");
      browse.SelectControl = select;
    });
    // Read after run_browse returns but before the relation closes, so it sees the record the
    // selection left in the buffer.
    chosen = p.record().CODE.str();
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    // Double-clicking row 2 selects enu and ends the browse, so no Close press follows.
    robot.pick_row(w, bw.list, 2, rt::KEY::MouseLeft2);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_EQ(p.response, Response::Completed);
  EXPECT_EQ(chosen, "enu");
}

TEST_F(BrowseModesTest, PopupItemsWorkAsTheirButtonsAndTheToolbarDrivesTheList) {
  // Wraps every string it translates in brackets. The tip checks can then tell text that went
  // through the translator.
  class MarkingTranslator : public TranslatorClass {
   public:
    std::string TranslateString(std::string_view text) override { return "[" + std::string(text) + "]"; }
  } translator;
  ToolbarClass toolbar;
  std::map<int, int> buttons;  // standard button -> control
  // Counts the presses of the program's own Mark button.
  struct Marker : WindowComponent {
    int mark = 0;
    int marked = 0;
    // Counts Accepted events from the mark control and returns Level::Benign for every event.
    int TakeEvent() override {
      if (rt::event() == rt::EVENT::Accepted && rt::FIELD() == mark) ++marked;
      return Level::Benign;
    }
  } marker;
  auto program = [&] {
    add_three();
    test::run_browse(p, bw, 0, [&](WindowManager& manager, BrowseClass& browse) {
      const int bar = bw.w.add(rt::CREATE::toolbar);
      // Adds one button per standard toolbar number from First to Last inclusive. Each goes on bar
      // and is registered under its standard number.
      for (int standard = ToolbarButton::First; standard <= ToolbarButton::Last; ++standard) {
        buttons[standard] = bw.w.add(rt::CREATE::button, {}, bar);
        toolbar.AddButton(standard, buttons[standard]);
      }
      marker.mark = bw.w.add(rt::CREATE::button, "&Mark");
      browse.Popup.AddItem("&Mark", marker.mark);
      // Called after all buttons are registered and given the translator, so the tips the script
      // checks come through MarkingTranslator.
      toolbar.Init(bw.w, &translator);
      manager.AddItem(toolbar);
      browse.AddToolbarTarget(toolbar);
      manager.AddItem(marker);
    });
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("BrowseLanguages");
    EXPECT_EQ(w[buttons[ToolbarButton::Bottom]].get(rt::PROP::Tip), "[Go to the Last Page]");
    EXPECT_EQ(w[buttons[ToolbarButton::Insert]].get(rt::PROP::Tip), "[Insert a new Record]");
    EXPECT_FALSE(w.enabled(buttons[ToolbarButton::Select]));  // this browse selects nothing

    // Starting on row 1, Down moves to 2. Bottom goes to 3, the last of three rows, and Top goes
    // back to 1.
    robot.press(w, buttons[ToolbarButton::Down]);
    EXPECT_EQ(w[bw.list].get_number(rt::PROP::Selected), 2);
    robot.press(w, buttons[ToolbarButton::Bottom]);
    EXPECT_EQ(w[bw.list].get_number(rt::PROP::Selected), 3);
    robot.press(w, buttons[ToolbarButton::Top]);
    EXPECT_EQ(w[bw.list].get_number(rt::PROP::Selected), 1);

    robot.press_key(w, bw.list, rt::KEY::MouseRight);
    // The popup lists the standard items followed by the one added through Popup.AddItem. The
    // choices appear without their & markers.
    EXPECT_EQ(robot.wait_modal().choices, (std::vector<std::string>{"Insert", "Change", "Delete", "Mark"}));
    robot.answer("Mark");
    EXPECT_EQ(marker.marked, 1);
    robot.press_key(w, bw.list, rt::KEY::MouseRight);
    // Change acts on the highlighted row 1, so the form shows deu.
    robot.answer("Change");
    rt::Window& form = robot.wait_window("UpdateLanguage");
    EXPECT_EQ(robot.value(form, 2), "deu");
    robot.press(form, 6);  // Cancel

    // The toolbar's Insert runs the form; cancelling it gives the new number back.
    robot.press(w, buttons[ToolbarButton::Insert]);
    rt::Window& insert = robot.wait_window("UpdateLanguage");
    robot.press(insert, 6);
    robot.press(w, bw.close);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  // After the run a fourth language is added. Its ID of 4 shows that the number the cancelled
  // insert held was given back, not skipped.
  p.relate.Open();
  p.add("A", "ita", "Italian");
  EXPECT_EQ(p.record().ID, 4);
  p.relate.Close();
}

TEST_F(BrowseModesTest, AViewedRecordIsNotChangeableAndARefusedDeleteOpensNoWindow) {
  int view_response = 0;
  int delete_response = 0;
  auto program = [&] {
    add_three();
    // Loads enu into the buffer through the KCODE key before the form runs.
    p.record().CODE = "enu";
    p.access.Fetch("KCODE");
    // The value in GLOBALREQUEST when update_language is called decides the mode the form opens
    // in. The response is read right after each call.
    GLOBALREQUEST() = Request::View;
    p.update_language();
    view_response = GLOBALRESPONSE();
    // With deletes refused, the second call shows only the refusal message. That message is the
    // next modal the script meets after the view form.
    p.allow_delete = false;
    GLOBALREQUEST() = Request::Delete;
    p.update_language();
    delete_response = GLOBALRESPONSE();
    // After both calls the buffer still holds English.
    EXPECT_EQ(p.record().NAME, "English");
    p.relate.Close();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& form = robot.wait_window("UpdateLanguage");
    EXPECT_EQ(form.get(rt::PROP::Text), "View Record");
    // In view mode control 2 is disabled and control 4 takes no typing, so the robot throws.
    EXPECT_FALSE(form.enabled(2));
    EXPECT_THROW(robot.type(form, 4, "Changed"), rt::RobotError);
    // Closing the view form this way gives Response::Cancelled.
    robot.press(form, 5);
    EXPECT_EQ(robot.wait_modal().caption, "Delete Not Allowed");
    robot.answer("OK");
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_EQ(view_response, Response::Cancelled);
  EXPECT_EQ(delete_response, Response::Cancelled);
}

}  // namespace
}  // namespace fw
