// The source manager's files: named by their G: variables at every open, and their managers
// made for each thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "rt/paths.h"
#include "rt/record_file.h"
#include "rt/thread.h"

namespace lxsm {
namespace {

class Files : public test::SourceManagerTest {};

TEST_F(Files, AFileIsOpenedUnderTheNameItsVariableHoldsThen) {
  for (const char* name : {"one.ltf", "two.ltf"}) {
    G::LANGFILE = name;
    rt::CREATE(LANGFILE);
    EXPECT_EQ(rt::ERRORCODE(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists("one.ltf"));
  EXPECT_TRUE(std::filesystem::exists("two.ltf"));
  EXPECT_EQ(control_file_name(), rt::PATH() + "/CTL");
}

TEST_F(Files, EachThreadHasManagersOfItsOwn) {
  const fw::FileManager* first = nullptr;
  const fw::FileManager* other = nullptr;
  ASSERT_EQ(run([&] {
              first = &Access::CODES();
              rt::START([&] { other = &Access::CODES(); });
              rt::YIELD();
              EXPECT_EQ(&Access::CODES(), first);
            }),
            0);
  EXPECT_NE(first, other);
  EXPECT_NE(other, nullptr);
}

}  // namespace
}  // namespace lxsm
