/*
 * Keeps one program::Libraries for the test process, loads it on the first libraries() call and
 * unloads it in a global environment's TearDown; call runs a named export through it.
 */
#include "lxsmb_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace lxsm::test {

namespace {

program::Libraries& loaded() {
  static program::Libraries libraries;
  return libraries;
}

class Unload : public testing::Environment {
 public:
  void TearDown() override { loaded().unload(); }
};
const testing::Environment* const unload = testing::AddGlobalTestEnvironment(new Unload);

}  // namespace

const program::Libraries& libraries() {
  // A failed load throws with the library's error text, and each later call tries the load again.
  if (!loaded().loaded() && !loaded().load()) throw std::runtime_error(loaded().error());
  return loaded();
}

void call(std::string_view export_name) {
  auto* procedure = libraries().procedure<void()>(export_name);
  if (!procedure) throw std::runtime_error("no export " + std::string(export_name));
  procedure();
}

}  // namespace lxsm::test
