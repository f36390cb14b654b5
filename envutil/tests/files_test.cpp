// The environment records' files: a new record's defaults, one record per language code whatever
// its case, and further error texts deleted with their record.
#include "lxev/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw/constants.h"
#include "lxev/globals.h"
#include "rt/record_file.h"

namespace lxev {
namespace {

// Each test starts from freshly made Env.tps and Errors.tps in the working directory. SetUp
// removes the files, starts the file managers and opens Env through Relate; TearDown closes and
// stops them in reverse order.
class EnvFiles : public testing::Test {
 protected:
  void SetUp() override {
    FileName::Env = "Env.tps";
    FileName::Errors = "Errors.tps";
    std::filesystem::remove("Env.tps");
    std::filesystem::remove("Errors.tps");
    FileManagersInit();
    ASSERT_EQ(Relate().Env.Open(), fw::Level::Benign);
  }
  void TearDown() override {
    Relate().Env.Close();
    FileManagersKill();
  }

  // A new record of the language code, stored; its number.
  std::int32_t add_record(std::string_view code) {
    fw::FileManager& env = Access().Env;
    env.PrimeRecord();
    env.Record<EnvRecord>().LANGUAGECODE = code;
    if (env.TryInsert() == fw::Level::Benign) return env.Record<EnvRecord>().ENVID;
    env.CancelAutoInc();
    return 0;
  }
  void add_further_text(std::int32_t env, std::int32_t number) {
    ErrorsRecord& e = Access().Errors.Record<ErrorsRecord>();
    // The record is cleared so that no field carries over from the previous insert.
    e = {};
    e.ENVID = env;
    e.ERRORNUMBER = number;
    e.TRANSLATION = "text";
    ASSERT_EQ(Access().Errors.TryInsert(), fw::Level::Benign);
  }
};

TEST_F(EnvFiles, ANewRecordStartsWithoutCollatingAndOneRecordHoldsALanguageCode) {
  // PrimeRecord fills a new record's defaults; CancelAutoInc then drops it without storing
  // anything.
  Access().Env.PrimeRecord();
  EXPECT_EQ(Env().record().COLLATINGDROP, "None");
  Access().Env.CancelAutoInc();
  EXPECT_NE(add_record("fra"), 0);
  EXPECT_EQ(add_record("FRA"), 0) << "the key ignores letter case";
  EXPECT_NE(add_record("deu"), 0);
  EXPECT_EQ(rt::RECORDS(Env()), 2);
}

TEST_F(EnvFiles, DeletingARecordDeletesItsFurtherErrorTexts) {
  const std::int32_t fra = add_record("fra");
  const std::int32_t deu = add_record("deu");
  add_further_text(fra, 5);
  add_further_text(fra, 12);
  add_further_text(deu, 5);
  Env().record().LANGUAGECODE = "fra";
  // The record is fetched by its language-code key, then deleted through Relate, which also
  // removes its Errors rows and leaves deu's single text in place.
  ASSERT_EQ(Access().Env.Fetch("KLANGUAGECODE"), fw::Level::Benign);
  ASSERT_EQ(Relate().Env.Delete(false), fw::Level::Benign);
  EXPECT_EQ(rt::RECORDS(Env()), 1);
  ASSERT_EQ(rt::RECORDS(Errors()), 1);
  rt::SET(Errors());
  rt::NEXT(Errors());
  EXPECT_EQ(Errors().record().ENVID, deu);
}

}  // namespace
}  // namespace lxev
