// Processes behind their progress window, used through the robot.
#include <gtest/gtest.h>

#include <sstream>

#include "fw/error_class.h"
#include "fw/file_manager.h"
#include "fw/process_class.h"
#include "rt/accept.h"
#include "rt/robot.h"
#include "rt/thread.h"
#include "sample_records.h"
#include "shared_files.h"

namespace fw {
namespace {

using test::LanguageRecord;

// Each test starts with no sample files, then initialises the error handler and two file managers:
// one over the languages record file and one over the line file.
class ProcessTest : public ::testing::Test {
 protected:
  const rt::VirtualClock clock_;
  void SetUp() override {
    test::remove_sample_files();
    errors.Init(&status);
    languages.Init(test::languages_file(), &errors, "Languages");
    lines.Init(test::lines_file(), &errors, "SourceFile");
  }

  // Inserts four languages, three in group A and one in group B. The file is left open, so each
  // program closes it.
  void add_languages() {
    languages.Open();
    for (auto [grp, code] : {std::pair{"A", "fra"}, {"A", "enu"}, {"B", "esp"}, {"A", "deu"}}) {
      languages.PrimeRecord();
      languages.Record<LanguageRecord>().GRP = grp;
      languages.Record<LanguageRecord>().CODE = code;
      languages.Insert();
    }
  }

  // A process that stores the value given by current for each record it takes. When stop_after is
  // nonzero, it returns Fatal on that record to end the run.
  struct Counting : ProcessClass {
    std::vector<std::string> seen;
    std::function<std::string()> current;
    int stop_after = 0;
    int TakeRecord() override {
      seen.push_back(current());
      return stop_after != 0 && static_cast<int>(seen.size()) == stop_after ? Level::Fatal : Level::Benign;
    }
  };

  // Runs a process window over the file; returns its response.
  int run_process(FileManager& file, Counting& process, const std::function<void(ProcessClass&)>& setup) {
    rt::Window w("Processing Records");
    w.set(rt::PROP::Procedure, "Process");
    const int progress = w.add(rt::CREATE::progress);
    const int percent = w.add(rt::CREATE::string, "0% Completed");
    const int cancel = w.add(rt::CREATE::button, "Cancel");
    WindowManager manager;
    manager.Win = &w;
    manager.Init();
    manager.AddItem(errors);
    // The process takes this window's progress bar, percentage text and Cancel button. setup then
    // adds any order, range or filter before the manager opens.
    process.Init(manager, file, progress, percent, cancel);
    setup(process);
    manager.AddItem(process);
    manager.Open();
    manager.Ask();
    manager.Kill();
    // Read after Kill while the window object still exists, to check the final percentage text.
    percent_shown = w[percent].get(rt::PROP::Text);
    return manager.Response;
  }

  ErrorClass errors;
  ErrorStatusClass status;
  FileManager languages;
  FileManager lines;
  std::ostringstream transcript;
  std::string percent_shown;
};

TEST_F(ProcessTest, AKeyedViewWithARangeIsProcessedToItsEnd) {
  Counting process;
  process.current = [&] { return languages.Record<LanguageRecord>().CODE.str(); };
  int response = 0;
  auto program = [&] {
    add_languages();
    response = run_process(languages, process, [](ProcessClass& p) {
      p.AddSortOrder("KGRPCODE");
      // Range A in KGRPCODE order gives deu, enu, fra. The filter drops enu, which leaves deu and
      // fra.
      p.AddRange("GRP", [] { return RangeValue(std::string("A")); });
      p.SetFilter<LanguageRecord>([](const LanguageRecord& r) { return r.CODE != "enu"; });
      // One record per cycle, so the run spans several cycles.
      p.RecordsPerCycle = 1;
    });
    languages.Close();
  };
  // The robot only waits for the window to close by itself.
  auto script = [](rt::Robot& robot) { robot.wait_closed(robot.wait_window("Process")); };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  EXPECT_EQ(response, Response::Completed);
  EXPECT_EQ(process.seen, (std::vector<std::string>{"deu", "fra"}));
  EXPECT_EQ(percent_shown, "100% Completed");
}

TEST_F(ProcessTest, CancelEndsTheRunCancelledAndFatalEndsItCompleted) {
  Counting cancelled;
  cancelled.current = [] { return std::string(); };
  Counting stopped;
  stopped.current = [&] { return languages.Record<LanguageRecord>().CODE.str(); };
  stopped.stop_after = 1;
  int first = 0;
  int second = 0;
  auto program = [&] {
    add_languages();
    first = run_process(languages, cancelled, [](ProcessClass& p) { p.RecordsPerCycle = 1; });
    second = run_process(languages, stopped, [](ProcessClass&) {});
    languages.Close();
  };
  auto script = [](rt::Robot& robot) {
    rt::Window& w = robot.wait_window("Process");
    // Control 3 is Cancel, the third control that run_process adds.
    robot.press(w, 3);
    robot.wait_closed(w);
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  EXPECT_EQ(first, Response::Cancelled);
  // With one record per cycle, Cancel arrives before all four records are taken.
  EXPECT_LT(cancelled.seen.size(), 4u);
  // Returning Fatal after the first record still ends the run as Completed, not Cancelled.
  EXPECT_EQ(second, Response::Completed);
  EXPECT_EQ(stopped.seen.size(), 1u);
}

TEST_F(ProcessTest, RecordsAreDeletedThroughTheProcessView) {
  struct Deleting : Counting {
    // DeleteRecord removes the record just read through the process's view.
    int TakeRecord() override { return DeleteRecord(); }
  } process;
  int left = 0;
  auto program = [&] {
    add_languages();
    run_process(languages, process, [](ProcessClass& p) {
      p.AddSortOrder("KGRPCODE");
      p.AddRange("GRP", [] { return RangeValue(std::string("A")); });
    });
    ViewManager all;
    all.Init(languages);
    // The three group A languages are deleted and only esp is left, with no message recorded.
    left = static_cast<int>(all.Records());
    languages.Close();
  };
  auto script = [](rt::Robot& robot) { robot.wait_closed(robot.wait_window("Process")); };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(status.history().empty());
}

TEST_F(ProcessTest, AnEmptyRangeShowsNoRecords) {
  Counting process;
  process.current = [] { return std::string(); };
  int response = 0;
  auto program = [&] {
    add_languages();
    response = run_process(languages, process, [](ProcessClass& p) {
      p.AddSortOrder("KGRPCODE");
      // No language is in group Z, so the process shows its No Records box and ends Cancelled
      // without calling TakeRecord.
      p.AddRange("GRP", [] { return RangeValue(std::string("Z")); });
    });
    languages.Close();
  };
  auto script = [](rt::Robot& robot) {
    const rt::PendingModal& box = robot.wait_modal();
    EXPECT_EQ(box.caption, "No Records");
    EXPECT_NE(box.text.find("There are no records available to process."), std::string::npos);
    robot.answer("OK");
  };
  ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
  EXPECT_EQ(response, Response::Cancelled);
  EXPECT_TRUE(process.seen.empty());
}

TEST_F(ProcessTest, ALineFileEndsAtItsFirstFailedRead) {
  struct Case {
    std::vector<std::string> lines;
    int response;
    std::size_t seen;
  };
  // Three lines are all taken and the run completes. An empty file ends at its first failed read,
  // as Cancelled with nothing taken.
  for (const Case& c : {Case{{"one", "two", "three"}, Response::Completed, 3}, Case{{}, Response::Cancelled, 0}}) {
    test::write_lines(c.lines);
    Counting process;
    // Each value is the line file's record buffer, passed through clip_view.
    process.current = [&] { return std::string(rt::clip_view({lines.RecordBytes(), lines.RecordSize()})); };
    int response = 0;
    auto program = [&] {
      lines.Open();
      response = run_process(lines, process, [](ProcessClass&) {});
      lines.Close();
    };
    auto script = [](rt::Robot& robot) { robot.wait_closed(robot.wait_window("Process")); };
    ASSERT_EQ(rt::run_with_robot(program, script, transcript), 0) << transcript.str();
    EXPECT_EQ(response, c.response);
    ASSERT_EQ(process.seen.size(), c.seen);
    if (c.seen) {
      EXPECT_EQ(process.seen.back(), "three");
    }
    EXPECT_TRUE(status.history().empty());  // no message, even for an empty file
  }
}

}  // namespace
}  // namespace fw
