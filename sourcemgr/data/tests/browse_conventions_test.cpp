// The browse and form conventions on a sample browse of projects and its form: the text filter
// through the suite's filter window, a filter that matches nothing, a change made while a filter
// is on, the required entries and action message of the form, and a browse in view-only mode.
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "fw/locator.h"
#include "lx/browse_class.h"
#include "lx/filter_window.h"
#include "lxsm_test.h"
#include "lxsmf/browse_conventions.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_frame.h"
#include "lxsmf/library_window.h"
#include "rt/accept.h"
#include "rt/format.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

// These values must follow the order in which the constructors below add their controls. Adding or
// moving a control means renumbering it here.
enum BrowseField : int { LIST = 1, INSERT, CHANGE, REMOVE, FILTERBTN, CLOSE };
// ACTION is the empty string control that shows the form's action message.
enum FormField : int { PROJECTPROMPT = 1, PROJECT, FILEPROMPT, RESOURCE, ACTION, OK, CANCEL };

// The update form that procedure 1 of the browse runs, with two entries over PROJECTS fields, and
// OK, Cancel and the action message bound through the base class's control fields.
class UpdateSample : public LibraryWindow {
 public:
  explicit UpdateSample(LibraryFrame& frame) : LibraryWindow(frame, "UpdateSample", window_) {
    window_.add(rt::CREATE::prompt, "&Project:");
    window_.add(rt::CREATE::entry, "@s20", rt::USE(PROJECTS->PROJECT));
    window_.add(rt::CREATE::prompt, "&Language File:");
    window_.add(rt::CREATE::entry, "@s64", rt::USE(PROJECTS->RESOURCEFILENAME));
    window_.add(rt::CREATE::string, "");
    window_.add(rt::CREATE::button, "OK");
    window_.add(rt::CREATE::button, "Cancel");
    AddFile(Relate::PROJECTS());
    AddUpdateFile(Relate::PROJECTS());
    OkControl = OK;
    CancelControl = CANCEL;
    ActionMessageControl = ACTION;
    // The ACTION text comes from the G: messages. The change test sets G::CHANGEMESSAGE and reads
    // it back from ACTION.
    use_global_action_messages(*this);
  }

 protected:
  // Only PROJECT and RESOURCE get the required colour, and the change test checks both against
  // RequiredColour.
  void SetupObjects() override { colour_required(window_, {PROJECT, RESOURCE}); }

 private:
  rt::Window window_{"Update a Project"};
};

class SampleBrowse : public LibraryWindow {
 public:
  explicit SampleBrowse(LibraryFrame& frame) : LibraryWindow(frame, "SampleBrowse", window_) {
    window_.add(rt::CREATE::list);
    window_.add(rt::CREATE::button, "&Insert");
    window_.add(rt::CREATE::button, "&Change");
    window_.add(rt::CREATE::button, "&Delete");
    window_.add(rt::CREATE::button, "&Filter Off");
    window_.add(rt::CREATE::button, "Close");
    // There are two columns, project and language file, filled by the two AddField calls in
    // SetupObjects in that order.
    window_[LIST].set(rt::PROP::Format, "80L(2)|M~Project~@s20@80L(2)|M~File~@s64@");
    AddFile(Relate::PROJECTS());
    CancelControl = CLOSE;
    // Procedure 1 runs the update form. AskProcedure = 1 in SetupObjects ties the browse's insert,
    // change and delete to it.
    SetProcedure(1, [&frame] { UpdateSample(frame).Run(); });
  }

 protected:
  // The browse is initialised and added before the filter, because the filter is initialised over
  // browse_.
  void SetupObjects() override {
    browse_.Init(LIST, Access::PROJECTS(), *this);
    browse_.AddSortOrder("KPROJECT");
    browse_.AddField("PROJECT");
    browse_.AddField("RESOURCEFILENAME");
    browse_.InsertControl = INSERT;
    browse_.ChangeControl = CHANGE;
    browse_.DeleteControl = REMOVE;
    browse_.AskProcedure = 1;
    AddItem(browse_);
    filter_.Init<ProjectsRecord>(
        browse_, FILTERBTN,
        [](const ProjectsRecord& r) {
          // The text searched is the record's raw bytes followed by PROID formatted with @N12, so
          // a filter text can match any text field or the id. For example, "a.lt" is found in both
          // "alpha.ltf" and "BETA.LTF".
          return std::string(reinterpret_cast<const char*>(&r), sizeof r) + rt::FORMAT(r.PROID, "@N12");
        },
        [this](rt::UseVariable text) {
          // Asks for the filter text in the suite's filter window, using the frame's ini, error
          // and translator objects.
          lx::UT::FilterWindow(std::move(text), Frame().Ini(), Frame().Errors(), Frame().Translator());
        },
        Frame().Translator());
    AddItem(filter_);
  }

 private:
  rt::Window window_{"Sample Projects"};
  lx::KQTYPPICBROWSECLASS browse_;
  TextFilter filter_;
};

// Each test starts with a fresh Projects.tps holding three projects, Alpha, Beta and Gamma.
class BrowseConventions : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    // The variables are set before CREATE, because a file is opened under the name its variable
    // holds at that moment.
    G::PROJECTS = rt::PATH() + "/Projects.tps";
    G::FILELIST = rt::PATH() + "/Filelist.tps";
    rt::CREATE(PROJECTS);
    for (const auto& [name, file] : {std::pair{"Alpha", "alpha.ltf"}, {"Beta", "BETA.LTF"}, {"Gamma", "g.ltf"}})
      test::add_project(name, file);
  }
  // Runs the sample browse with the request given.
  int run_browse(int request, std::function<void(rt::Robot&)> script) {
    // The frame is attached on the program's thread around the run. GLOBALREQUEST is set before
    // Run, so a test can open the browse in view mode.
    return run(
        [this, request] {
          frame.attach();
          fw::GLOBALREQUEST() = request;
          SampleBrowse(frame).Run();
          frame.detach();
        },
        std::move(script));
  }
  static int rows(rt::Robot& robot, rt::Window& w) { return robot.list(w, LIST).rows(); }
  // The filter button pressed, the filter window answered with a text (or cancelled).
  static void filter(rt::Robot& robot, rt::Window& w, const char* text) { test::filter_browse(robot, w, FILTERBTN, text); }
  LibraryFrame frame{"sample.INI"};
};

TEST_F(BrowseConventions, TheFilterButtonShowsWhatMatchesWhateverTheCaseAndPosition) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample Projects");
    ASSERT_EQ(rows(robot, w), 3);
    filter(robot, w, "a.lt");  // in "alpha.ltf" and "BETA.LTF"
    EXPECT_EQ(rows(robot, w), 2);
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter On");
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Icon), "~Filter.ico");
    robot.press(w, FILTERBTN);
    EXPECT_EQ(rows(robot, w), 3);
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Icon), "~FilterOff.ico");
    filter(robot, w, "");  // a blank text leaves the filter off
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    robot.press(w, FILTERBTN);
    // With the filter off, a press opens the filter window straight away.
    rt::Window& ask = robot.wait_window("Filter");
    robot.type(ask, lx::UT::filter_window::L_FILTER, "zzz");
    robot.press(ask, lx::UT::filter_window::OKBUTTON);
    // A text that matches nothing brings a message box, and the filter stays off with all three
    // rows.
    const rt::PendingModal& none = robot.wait_modal();
    EXPECT_EQ(none.caption, "No Records");
    EXPECT_EQ(none.text, "No Records match: zzz");
    robot.answer("OK");
    EXPECT_EQ(rows(robot, w), 3);
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    robot.close(w);
  };
  // The transcript is printed only when the assertion fails.
  ASSERT_EQ(run_browse(0, script), 0) << transcript.str();
}

// The filter is on or off whatever its button reads: a translation that gives "&Filter On" and
// "&Filter Off" one text does not keep the filter from going off.
TEST_F(BrowseConventions, TheFilterKnowsItIsOnWhateverItsButtonReads) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample Projects");
    filter(robot, w, "gamma");
    ASSERT_EQ(rows(robot, w), 1);
    // The button is given a text that is neither state's. The press must still turn the filter off
    // and put back the off text.
    w[FILTERBTN].set(rt::PROP::Text, "&Filter");
    robot.press(w, FILTERBTN);
    EXPECT_EQ(rows(robot, w), 3);
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    robot.close(w);
  };
  ASSERT_EQ(run_browse(0, script), 0) << transcript.str();
}

TEST_F(BrowseConventions, AChangeMadeWhileFilteredTurnsTheFilterOffAndTheFormMarksItsEntries) {
  // Set before the run, so the form has the message when it opens.
  G::CHANGEMESSAGE = "Changing a Project";
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample Projects");
    filter(robot, w, "alpha");
    ASSERT_EQ(rows(robot, w), 1);
    robot.press(w, CHANGE);
    rt::Window& form = robot.wait_window("Update a Project");
    EXPECT_EQ(form[ACTION].get(rt::PROP::Text), "Changing a Project");
    EXPECT_EQ(form[PROJECT].get_number(rt::PROP::Color), RequiredColour);
    EXPECT_EQ(form[RESOURCE].get_number(rt::PROP::Color), RequiredColour);
    robot.type(form, PROJECT, "Alpha Two");  // still passes the filter
    robot.press(form, OK);
    robot.wait_closed(form);
    // Once the change is made all three rows show and the button reads off, even though the
    // changed row still passed the filter.
    EXPECT_EQ(rows(robot, w), 3);
    EXPECT_EQ(w[FILTERBTN].get(rt::PROP::Text), "&Filter Off");
    robot.close(w);
  };
  ASSERT_EQ(run_browse(0, script), 0) << transcript.str();
}

TEST_F(BrowseConventions, AViewOnlyBrowseHasNoUpdateButtonsAndCallsNoForm) {
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Sample Projects");
    for (int button : {INSERT, CHANGE, REMOVE}) EXPECT_FALSE(w.visible(button));
    robot.pick_row(w, LIST, 2, rt::KEY::MouseLeft2);  // a double click changes in other modes
    // Only the browse is open, because the double click opened no form.
    EXPECT_EQ(rt::open_windows().size(), 1u);
    robot.close(w);
  };
  // Passing fw::Request::View as the request puts the browse in view-only mode.
  ASSERT_EQ(run_browse(fw::Request::View, script), 0) << transcript.str();
}

}  // namespace
}  // namespace lxsm
