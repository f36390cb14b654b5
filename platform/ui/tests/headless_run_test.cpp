// The sample program run headless, with and without an answers file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "rt/codepage.h"
#include "rt/robot_script.h"
#include "rt/thread.h"

namespace {

struct SampleRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string slurp(const char* path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the sample with the display forced headless and the answers file given (or none).
SampleRun run_sample(const std::string& answers, const std::string& argument = "") {
  if (answers.empty()) {
    unsetenv("LORVANE_ANSWERS");
  } else {
    std::ofstream("answers.txt") << answers;
    setenv("LORVANE_ANSWERS", "answers.txt", 1);
  }
  setenv("LORVANE_DISPLAY", "headless", 1);
  const std::string command = std::string(UI_SAMPLE) + " " + argument + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  unsetenv("LORVANE_ANSWERS");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp("out.txt"), slurp("err.txt")};
}

TEST(HeadlessRun, TakesTheAnswersAndWritesTheTranscript) {
  const SampleRun r = run_sample("no\r\n/tmp/lang.ltf\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "button 4 file /tmp/lang.ltf\n");
  EXPECT_EQ(r.err,
            "MESSAGE caption=\"Version Log\" text=\"[question] Save the changes?|The version file was changed.\" "
            "choices=\"Yes,No,Cancel\" answer=\"no\" (answers file)\n"
            "FILEDIALOG caption=\"Open a language file\" text=\"*.ltf\" "
            "choices=\"Language files *.ltf,All files *.*\" answer=\"/tmp/lang.ltf\" (answers file)\n");
}

TEST(HeadlessRun, WithoutAnswersTakesTheDefaults) {
  const SampleRun r = run_sample("");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "button 2 file none\n");
  EXPECT_NE(r.err.find("answer=\"Yes\" (default)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("answer=\"cancel\" (default)"), std::string::npos) << r.err;
}

TEST(HeadlessRun, AnAnswerThatFitsNothingStopsTheRun) {
  const SampleRun r = run_sample("perhaps\n");
  EXPECT_EQ(r.exit_code, 2);  // the sample's status for an error that ended its run
  EXPECT_NE(r.err.find("the answer \"perhaps\" does not fit MESSAGE \"Version Log\""), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(HeadlessRun, AWindowLeftWaitingEndsWithTheDeadlockReport) {
  const SampleRun r = run_sample("", "wait");
  EXPECT_EQ(r.exit_code, rt::deadlock_exit_code);
  EXPECT_NE(r.err.find("ACCEPT on window \"Left open\""), std::string::npos) << r.err;
}

// What the user writes in UTF-8 and code page 1252 cannot hold is refused, named by its line or
// argument, before the program does anything: never taken with "?" in its place.
TEST(HeadlessRun, TextsTheCodePageCannotHoldAreRefused) {
  const std::string zhe = rt::to_utf8(rt::ansi_char(U'\u0416', 1251), 1251);
  const std::string told = "CYRILLIC CAPITAL LETTER ZHE (U+0416) is not a character of code page 1252";
  struct Case {
    std::string answers, script, argument;
    int exit_code;
    std::string said;
  };
  const Case cases[] = {
      {"no\nlang/" + zhe + ".ltf\n", "", "", 2, "sample: the answers file answers.txt, line 2: " + told},
      {"", "window \"Version Log\"\ntype \"#1\" \"" + zhe + "\"\n", "", rt::robot_script_exit_code,
       "ROBOT script.txt: line 2: " + told},
      {"", "", "'" + zhe + "'", 2, "sample: the argument \"" + zhe + "\": " + told},
  };
  for (const Case& c : cases) {
    if (!c.script.empty()) {
      std::ofstream("script.txt") << c.script;
      setenv("LORVANE_ROBOT", "script.txt", 1);
    }
    const SampleRun r = run_sample(c.answers, c.argument);
    unsetenv("LORVANE_ROBOT");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(HeadlessRun, MissingAnswersFileIsReported) {
  setenv("LORVANE_ANSWERS", "no-such-answers.txt", 1);
  setenv("LORVANE_DISPLAY", "headless", 1);
  const int status = std::system((std::string(UI_SAMPLE) + " >out.txt 2>err.txt").c_str());
  unsetenv("LORVANE_ANSWERS");
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(slurp("err.txt").find("cannot read the answers file no-such-answers.txt"), std::string::npos);
}

}  // namespace
