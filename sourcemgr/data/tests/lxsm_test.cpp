#include "lxsm_test.h"

#include <fstream>
#include <iterator>

#include "lxsm/data_library.h"
#include "lxsm/files.h"
#include "rt/paths.h"
#include "rt/thread.h"

namespace lxsm::test {

namespace {

// LxSmB shuts the tag managers down when it is unloaded. A test program links it and never
// unloads it: the shutdown would run while the process exits, after the runtime's statics it
// needs are gone. It runs once the tests are over instead (later calls do nothing).
class TagShutdown : public testing::Environment {
 public:
  void TearDown() override {
    SHUTDOWNTAG::PTRM();
    SHUTDOWNTAG::POSM();
  }
};
[[maybe_unused]] testing::Environment* const tag_shutdown = testing::AddGlobalTestEnvironment(new TagShutdown);

}  // namespace

void SourceManagerTest::SetUp() {
  rt::set_virtual_clock(true);
  name_control_file(rt::PATH());
}

void SourceManagerTest::TearDown() { rt::set_virtual_clock(false); }

int SourceManagerTest::run(std::function<void()> program, std::function<void(rt::Robot&)> script) {
  if (!script) script = [](rt::Robot&) {};
  return rt::run_with_robot(std::move(program), std::move(script), transcript);
}

std::function<void(rt::Robot&)> answer_in_turn(std::vector<Shown>& shown, std::vector<std::string> answers) {
  return [&shown, answers = std::move(answers)](rt::Robot& robot) {
    for (const std::string& answer : answers) {
      const rt::PendingModal& modal = robot.wait_modal();
      shown.push_back({modal.kind, modal.caption, modal.text, modal.choices});
      robot.answer(answer);
    }
  };
}

int control_of(const rt::Window& w, int type, std::string_view text) {
  for (const auto& c : w.controls())
    if (c->type() == type && c->get(rt::PROP::Text) == text) return c->feq();
  return 0;
}

std::string file_text(const std::string& path) {
  std::ifstream in(rt::native_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lxsm::test
