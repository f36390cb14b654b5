// The lookup entry over CODES: a blank entry primed with the first code, a typed code checked by
// key, the selection window for a code that is not there and for the lookup button, and
// AFTERLOOKUP after each selection made.
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmf/library_frame.h"
#include "lxsmf/library_window.h"
#include "lxsmf/lookup.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

enum Field : int { LANGUAGE = 1, LOOKUP };

struct Lookup : KQLOOKUPCT {
  int after = 0;
  void AFTERLOOKUP() override { ++after; }
};

class LookupWindow : public LibraryWindow {
 public:
  LookupWindow(LibraryFrame& frame, rt::text<3>& language, const char*& chosen)
      : LibraryWindow(frame, "LookupSample", window_), language_(language) {
    window_.add(rt::CREATE::entry, "@s3", rt::USE(language_));
    window_.add(rt::CREATE::button, "...");
    AddFile(Relate::CODES());
    // The selection window: the code the test chose, or cancelled when none.
    SetProcedure(1, [&chosen] {
      selections_asked_ = fw::GLOBALREQUEST();
      if (!chosen) return;
      CODES->CODEX = chosen;
      fw::GLOBALRESPONSE() = fw::Response::Completed;
    });
  }
  static inline int selections_asked_ = 0;
  Lookup lookup;

 protected:
  void SetupObjects() override {
    lookup.INIT(*this, rt::USE(language_), Access::CODES(), "CODEX", "KCODE", LU_InitField, 1, LANGUAGE, LOOKUP);
    AddItem(lookup);
  }

 private:
  rt::Window window_{"Lookup"};
  rt::text<3>& language_;
};

class LookupTest : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::COD = rt::PATH() + "/Codes.tps";
    test::write_codes({"fra", "deu"});
  }
  LibraryFrame frame{"lookup.INI"};
};

TEST_F(LookupTest, TheEntryIsCheckedAgainstTheFileAndTheSelectionFillsIt) {
  rt::text<3> language;
  const char* chosen = nullptr;
  int after = -1;
  auto program = [&] {
    frame.attach();
    LookupWindow w(frame, language, chosen);
    w.Run();
    after = w.lookup.after;
    frame.detach();
  };
  auto script = [&](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Lookup");
    EXPECT_EQ(robot.value(w, LANGUAGE), "deu");  // the first code by key
    robot.type(w, LANGUAGE, "FRA");              // found, whatever its case: no selection
    EXPECT_EQ(LookupWindow::selections_asked_, 0);
    chosen = "fra";
    robot.type(w, LANGUAGE, "xx");  // not there: the selection fills it
    EXPECT_EQ(LookupWindow::selections_asked_, fw::Request::Select);
    EXPECT_EQ(robot.value(w, LANGUAGE), "fra");
    chosen = nullptr;
    robot.press(w, LOOKUP);  // cancelled: the entry stays
    EXPECT_EQ(robot.value(w, LANGUAGE), "fra");
    robot.close(w);
  };
  ASSERT_EQ(run(program, script), 0) << transcript.str();
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace lxsm
