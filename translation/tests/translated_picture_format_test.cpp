// A translated picture still shows values and takes input through the runtime's pictures.
#include <gtest/gtest.h>

#include "locale_fixtures.h"
#include "lx/locale_record.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"

namespace {

// Each test translates a runtime picture with the German locale object, then checks that the
// runtime's FORMAT and DEFORMAT accept the result. SetUp resets the runtime locale so that no
// earlier test's settings carry over.
class TranslatedPictureFormat : public testing::Test {
 protected:
  void SetUp() override { rt::reset_locale(); }
  lx::LXPICCT german_ = lx::testing::locale_object(lx::testing::german_group());
};

TEST_F(TranslatedPictureFormat, DateRule) {
  const std::string picture = german_.TRANSLATEPICTURE("@D2", 0, false);
  ASSERT_EQ(picture, "@D6.");
  const long date = rt::DATE(12, 31, 2020);
  EXPECT_EQ(rt::FORMAT(static_cast<double>(date), picture), "31.12.2020");
  EXPECT_EQ(rt::DEFORMAT("31.12.2020", picture), std::to_string(date));
}

TEST_F(TranslatedPictureFormat, TimeRule) {
  const std::string picture = german_.TRANSLATEPICTURE("@T6", 0, false);
  ASSERT_EQ(picture, "@T4");
  const long time = rt::time_of_day(17, 45, 30);
  EXPECT_EQ(rt::FORMAT(static_cast<double>(time), picture), "17:45:30");
  EXPECT_EQ(rt::DEFORMAT("17:45:30", picture), std::to_string(time));
}

TEST_F(TranslatedPictureFormat, NumberRule) {
  const std::string picture = german_.TRANSLATEPICTURE("@N$10.2B", 0, false);
  // For 1234.5 the translated picture shows "1.234,50 DM", with periods grouping the thousands, a
  // decimal comma and DM after the number, while DEFORMAT gives back the plain "1234.50".
  ASSERT_EQ(picture, "@N10.`2~ DM~B");
  const std::string shown = rt::FORMAT(1234.5, picture);
  EXPECT_EQ(rt::CLIP(rt::LEFT(shown)), "1.234,50 DM");
  // Zero shows as blank, so the picture's trailing B survives translation.
  EXPECT_EQ(rt::CLIP(rt::FORMAT(0.0, picture)), "");
  EXPECT_EQ(rt::DEFORMAT(shown, picture), "1234.50");
}

}  // namespace
