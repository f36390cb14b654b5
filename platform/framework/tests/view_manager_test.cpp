/*
 * Tests of the view manager over a new languages file holding four records, inserted as fra, enu,
 * esp, deu and closed in TearDown. They cover sort orders, ranges read again at each reset, named
 * and unnamed filters working together, restarting from a saved position in both directions, and
 * deleting the record last read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fw/constants.h"
#include "fw/file_manager.h"
#include "fw/view_manager.h"
#include "recording_errors.h"
#include "sample_files.h"

namespace fw {
namespace {

using test::LanguageRecord;

class ViewManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove("languages.tps");
    errors.Init();
    access.Init(file, &errors, "Languages");
    access.Open();
    for (auto [grp, code, name] : {std::tuple{"A", "fra", "French"}, {"A", "enu", "English"}, {"B", "esp", "Spanish"},
                                   {"A", "deu", "German"}}) {
      access.PrimeRecord();
      file->GRP = grp;
      file->CODE = code;
      file->NAME = name;
      access.Insert();
    }
    view.Init(access);
  }
  void TearDown() override { access.Close(); }

  std::vector<std::string> codes() {
    std::vector<std::string> seen;
    // Next is called only after a Benign Reset. The loop stops at the first Next that is not
    // Benign and collects the code of each record the view gives.
    for (int level = view.Reset(); level == Level::Benign && view.Next() == Level::Benign;) seen.push_back(file->CODE.str());
    return seen;
  }

  test::RecordingErrors errors;
  test::Languages file;
  FileManager access;
  ViewManager view;
};

using Codes = std::vector<std::string>;

TEST_F(ViewManagerTest, OrdersRangesAndNamedFiltersCombine) {
  EXPECT_EQ(codes(), (Codes{"fra", "enu", "esp", "deu"}));  // file order
  const int by_code = view.AddSortOrder("KGRPCODE");
  std::string group = "A";
  view.AddRange("GRP", [&] { return RangeValue(group); });
  view.SetOrder(by_code);
  // KGRPCODE sorts by group, then code, and range A leaves deu, enu and fra.
  EXPECT_EQ(codes(), (Codes{"deu", "enu", "fra"}));
  EXPECT_EQ(view.Records(), 3);
  group = "B";  // the range is read at each reset
  EXPECT_EQ(codes(), (Codes{"esp"}));
  group = "A";
  // The named and unnamed filters both apply: enu fails the first and deu fails the second, which
  // leaves fra. Setting an empty filter under a name clears only that filter.
  view.SetFilter<LanguageRecord>([](const LanguageRecord& r) { return r.CODE != "enu"; }, "KQ Filter");
  view.SetFilter<LanguageRecord>([](const LanguageRecord& r) { return r.NAME != "German"; });
  EXPECT_EQ(codes(), (Codes{"fra"}));
  view.SetFilter(RecordFilter(), "KQ Filter");
  EXPECT_EQ(codes(), (Codes{"enu", "fra"}));
  view.SetFilter(RecordFilter());
  // With true, the names come out German, French, English.
  view.SetOrderByField("NAME", true);  // the range stays
  EXPECT_EQ(codes(), (Codes{"deu", "fra", "enu"}));
}

TEST_F(ViewManagerTest, ResetAtReadsFromAGivenRecordBothWays) {
  view.AddSortOrder("KGRPCODE");
  view.Reset();
  view.Next();
  view.Next();
  // After two Next calls in KGRPCODE order (deu, enu), the position saved is enu's.
  const std::string enu = view.Position();
  ASSERT_EQ(view.ResetAt(enu), Level::Benign);
  ASSERT_EQ(view.Next(), Level::Benign);
  EXPECT_EQ(file->CODE, "enu");
  ASSERT_EQ(view.ResetAt(enu), Level::Benign);
  // Previous after ResetAt also starts at the given record, so it gives enu first and then deu.
  ASSERT_EQ(view.Previous(), Level::Benign);
  EXPECT_EQ(file->CODE, "enu");
  ASSERT_EQ(view.Previous(), Level::Benign);
  EXPECT_EQ(file->CODE, "deu");
  file->CODE = "zzz";
  // Reget fetches enu's record again by its position, which undoes the change to the buffer.
  ASSERT_EQ(view.Reget(enu), Level::Benign);
  EXPECT_EQ(file->CODE, "enu");
}

TEST_F(ViewManagerTest, DeleteCurrentRemovesTheRecordLastRead) {
  view.AddSortOrder("KGRPCODE");
  view.AddRange("GRP", [] { return RangeValue(std::string("A")); });
  view.Reset();
  while (view.Next() == Level::Benign) EXPECT_EQ(view.DeleteCurrent(), Level::Benign);
  // The three group A records are gone and only esp remains.
  EXPECT_EQ(rt::RECORDS(file), 1);
  // The last Next failed, so no record is current.
  EXPECT_EQ(view.DeleteCurrent(), Level::Notify);  // nothing read
}

}  // namespace
}  // namespace fw
