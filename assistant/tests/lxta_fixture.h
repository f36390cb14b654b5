// Helpers of LXTA's tests: each test in a folder of its own that is LXTA's data folder (so the
// program starts at home) with its own WIN.INI; the program or a window run through the robot on
// the virtual clock; language files written and read back with the file module.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lxta/lang_file.h"
#include "program_waits.h"
#include "rt/robot.h"
#include "rt/thread.h"

namespace lxta::test {

struct Entry {
  std::string lookup;
  std::string lu_hot_key;
  std::string replacement;
  std::string rep_hot_key;
  std::string entry_type;
  bool operator==(const Entry&) const = default;
};

// A list holding these entries in this order, each with the icon number of its type.
void fill_list(rt::Queue<LangFileEntry>& list, const std::vector<Entry>& entries);

// Record files of the two layouts, made anew with these entries, and read back in key order.
void write_typ(const std::string& name, const std::vector<Entry>& entries);
void write_str(const std::string& name, const std::vector<Entry>& entries);
std::vector<Entry> read_typ(const std::string& name);
std::vector<Entry> read_str(const std::string& name);

// Three entries of three types, the first with a replacement ("Abbrechen").
extern const std::vector<Entry> three;
// A robot script for the whole program: the language file chosen in the answers is opened, its first
// entry's replacement changed to "Annuler" and the file saved; the program exits without asking.
extern const char* const change_and_save;

class LxtaTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs body as thread 1 beside the robot's script, with the virtual clock on; the boxes and
  // dialogs wait for the robot. Returns the exit code.
  int run(std::function<void()> body, std::function<void(rt::Robot&)> script);
  // The whole program body.
  int run_lxta(std::function<void(rt::Robot&)> script);

  std::string folder;  // the test's own folder, LXTA's data folder
  std::ostringstream transcript;
  rt::VirtualClock virtual_clock;  // on for the whole test

 private:
  std::string previous_;
};

// Robot steps that give up after a while (program_waits.h).
using rt::test_waits::answer;
using rt::test_waits::window;
// The frame, once the About window it shows at start has been closed.
rt::Window& started_frame(rt::Robot& robot);

}  // namespace lxta::test
