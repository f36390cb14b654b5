// What the source manager's tests share: a program run with the robot on the virtual clock,
// the boxes and dialogs it answers in turn, and small files written for a test.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "rt/robot.h"
#include "rt/thread.h"

namespace lxsm::test {

// Each test works in a folder of its own, with its own WIN.INI (so its own INI files), and starts
// from the G: globals a process starts with, also when one process runs every test; the control
// file is named there.
class SourceManagerTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string previous_folder_;
  rt::VirtualClock virtual_clock;  // on for the whole test
  // Runs program as thread 1 with the robot script beside it; the transcript keeps what was shown.
  int run(std::function<void()> program, std::function<void(rt::Robot&)> script = {});
  std::ostringstream transcript;
};

// What a box or dialog showed.
struct Shown {
  std::string kind;
  std::string caption;
  std::string text;
  std::vector<std::string> choices;
};

// Answers the next boxes and dialogs in turn, noting what each showed before its answer.
std::function<void(rt::Robot&)> answer_in_turn(std::vector<Shown>& shown, std::vector<std::string> answers);

// The first control of the window with this type and text ("&" included); 0 when there is none.
int control_of(const rt::Window& w, int type, std::string_view text);

// A browse's filter button pressed and the filter window answered with `text` and OK.
void filter_browse(rt::Robot& robot, rt::Window& browse, int button, std::string_view text);

// The controls of the window that lie over one another: two with the same parent whose places
// meet ("3 and 5"), one a line; empty when none do. Regions and boxes, which are meant to lie
// over others, are left out.
std::string overlapping_controls(const rt::Window& w);

// The whole content of a file, or "" when it cannot be read.
std::string file_text(const std::string& path);

// CODES made anew with these language codes.
void write_codes(std::initializer_list<const char*> codes);

// A project added to PROJECTS (which exists), with its language file and flags; its id.
int add_project(const char* name, const char* language_file, std::uint32_t flags = 0);

// The data path of the first control record as stored, or "(none)" when there is none.
std::string stored_data_path();

}  // namespace lxsm::test
