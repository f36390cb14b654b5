// The harvest's set of keys met: each key is new once, whatever the table's growth, and keys
// that differ only after a NUL byte or in length are different keys.
#include "lxsmp/key_set.h"

#include <gtest/gtest.h>

#include <string>

namespace lxsm {
namespace {

TEST(KeySet, EachKeyIsNewOnceThroughEveryGrowthOfTheTable) {
  KeySet keys;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 20000; ++i)
      EXPECT_EQ(keys.insert("Text " + std::to_string(i)), round == 0) << i << " in round " << round;
  EXPECT_EQ(keys.size(), 20000u);
  const std::string with_type("Open\0Text", 9);
  const std::string other_type("Open\0Menu", 9);
  EXPECT_TRUE(keys.insert(with_type));
  EXPECT_TRUE(keys.insert(other_type));
  EXPECT_TRUE(keys.insert("Open"));
  EXPECT_TRUE(keys.insert(""));
  EXPECT_FALSE(keys.insert(std::string("Open\0Text", 9)));
  EXPECT_FALSE(keys.insert(""));
  keys.clear();
  EXPECT_EQ(keys.size(), 0u);
  EXPECT_TRUE(keys.insert("Text 1"));
}

}  // namespace
}  // namespace lxsm
