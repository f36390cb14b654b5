// Helpers of the translation library's tests: translation files written and read back through
// the record layout, a folder of its own for each test, a program body run on the fiber
// scheduler with the virtual clock, and a robot script that answers boxes and dialogs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rt/robot.h"

namespace lx::test {

struct Row {
  std::string lookup;
  std::string lu_hot_key;
  std::string replacement;
  std::string rep_hot_key;
  std::string entry_type;
  bool operator==(const Row&) const = default;
};

// Creates the translation file anew with these records.
void write_translation_file(const std::string& name, const std::vector<Row>& rows);
// Every record of the file in key order (clipped fields).
std::vector<Row> read_translation_file(const std::string& name);

// Each test works in a folder of its own under the scratch folder, so that tests run in
// parallel never share a translation file or a log.
class TranslationTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string previous_;
};

// Runs body as thread 1 of a program with the virtual clock on; returns the exit code.
int run(std::function<void()> body);

// What a box or dialog showed.
struct Shown {
  std::string kind;
  std::string caption;
  std::string text;
  std::vector<std::string> choices;
};

// A robot script that answers the next boxes and dialogs with these answers in turn, noting
// each one in shown before its answer (an answer may end the program).
std::function<void(rt::Robot&)> answer_in_turn(std::vector<Shown>& shown,
                                               std::vector<std::string> answers);

}  // namespace lx::test
