/*
 * Tests the error class's packed block format and the error class built on it. A block holds a
 * count, then each entry's id, category and length-prefixed title and text. Unpacking keeps whole
 * entries before a cut and truncates texts to 255 bytes. Init feeds the default block through
 * AddErrors and AddError, and TranslatingErrors records what arrives while storing upper-cased
 * texts. Throw and FileError then show those stored texts with placeholders filled and return a
 * level set by the category. RecordingErrors' shown list and answer field are what the checks read
 * and set.
 */
#include <gtest/gtest.h>

#include "fw/constants.h"
#include "recording_errors.h"
#include "rt/errors.h"
#include "rt/text.h"
#include "rt/ui_equates.h"

namespace fw {
namespace {

using test::RecordingErrors;

// Keeps the blocks and entries that reach the add operations, and stores the
// texts upper-cased, as a translating error class stores translated ones.
class TranslatingErrors : public RecordingErrors {
 public:
  // Keeps the block, then hands it to the base. The Init test shows the base calls AddError once
  // per entry.
  void AddErrors(std::string_view block) override {
    blocks.emplace_back(block);
    ErrorClass::AddErrors(block);
  }
  // Records the texts as received, but stores upper-cased ones, so anything shown later reveals
  // what was stored.
  void AddError(int id, int category, std::string_view title, std::string_view text) override {
    added.push_back({id, category, std::string(title), std::string(text)});
    ErrorClass::AddError(id, category, rt::UPPER(title), rt::UPPER(text));
  }
  std::vector<std::string> blocks;
  std::vector<ErrorEntry> added;
};

TEST(ErrorBlock, PackedLayoutIsCountThenIdCategoryAndCountedTexts) {
  const std::string block = pack_error_block({{0x0102, 5, "Ti", "Txt"}});
  // Count 1 as two low-first bytes, id 0x0102 as 02 01, category 05, then 02 "Ti" and 03 "Txt": 12
  // bytes in all.
  EXPECT_EQ(block, std::string("\x01\x00\x02\x01\x05\x02Ti\x03Txt", 12));
}

TEST(ErrorBlock, ReadingStopsAtACutAndKeepsWhatCameBefore) {
  const std::string block = pack_error_block({{1, 0, "A", "a"}, {2, 3, "B", "bb"}});
  EXPECT_EQ(unpack_error_block(block).size(), 2u);
  // Dropping the last byte cuts the second entry's text. Only the first entry survives.
  const auto cut = unpack_error_block(std::string_view(block).substr(0, block.size() - 1));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].title, "A");
  EXPECT_TRUE(unpack_error_block("").empty());
}

TEST(ErrorBlock, OverlongTextsAreCutTo255Bytes) {
  // A single length byte can hold at most 255, so a 300-byte title comes back as 255 bytes.
  const auto entries = unpack_error_block(pack_error_block({{7, 0, std::string(300, 't'), "x"}}));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title.size(), 255u);
  EXPECT_EQ(entries[0].text, "x");
}

TEST(ErrorClassTest, InitDeliversTheDefaultBlockToTheAddOperations) {
  TranslatingErrors errors;
  errors.Init();
  ASSERT_EQ(errors.blocks.size(), 1u);
  const auto entries = unpack_error_block(errors.blocks[0]);
  ASSERT_EQ(entries.size(), default_errors().size());
  ASSERT_EQ(errors.added.size(), entries.size());
  const auto no_records = errors.GetError(Msg::NoRecords);
  ASSERT_TRUE(no_records);
  EXPECT_EQ(no_records->title, "NO RECORDS");
  EXPECT_EQ(no_records->text, "THERE ARE NO RECORDS AVAILABLE TO PROCESS.");
  // Re-init after kill starts again from the default block.
  errors.Kill();
  EXPECT_FALSE(errors.GetError(Msg::NoRecords));
  errors.Init();
  EXPECT_TRUE(errors.GetError(Msg::DeleteFailed));
}

TEST(ErrorClassTest, AnErrorShowsTheTextsStoredWhenItWasAdded) {
  TranslatingErrors errors;
  errors.Init();
  EXPECT_EQ(errors.Throw(Msg::NoRecords), Level::Notify);
  ASSERT_EQ(errors.shown.size(), 1u);
  EXPECT_EQ(errors.shown[0].caption, "NO RECORDS");
  EXPECT_EQ(errors.shown[0].text, "THERE ARE NO RECORDS AVAILABLE TO PROCESS.");
}

TEST(ErrorClassTest, AFileErrorNamesTheFileTheCodeAndTheProcedure) {
  RecordingErrors errors;
  ErrorStatusClass status;
  errors.Init(&status);
  // FileError fills %Procedure, %File, %ErrorCode and %ErrorText. Here the text becomes "Env: 5 "
  // plus the runtime's error text, and status keeps the file label and procedure name.
  errors.AddError(100, Level::Notify, "Trouble in %Procedure", "%File: %ErrorCode %ErrorText");
  errors.SetProcedureName("EnvB");
  rt::set_error(rt::err::NoAccess, "env.tps");
  EXPECT_EQ(errors.FileError(100, "Env"), Level::Notify);
  ASSERT_EQ(errors.shown.size(), 1u);
  EXPECT_EQ(errors.shown[0].caption, "Trouble in EnvB");
  EXPECT_EQ(errors.shown[0].text, "Env: 5 " + rt::ERROR());
  ASSERT_NE(status.last(), nullptr);
  EXPECT_EQ(status.last()->file, "Env");
  EXPECT_EQ(status.last()->procedure, "EnvB");
  // With no argument the procedure name is cleared.
  errors.SetProcedureName();
  EXPECT_EQ(errors.GetProcedureName(), "");
}

TEST(ErrorClassTest, CategoriesDecideWhatIsShownAndTheLevelReturned) {
  RecordingErrors errors;
  errors.Init();
  errors.answer = rt::BUTTON::YES;
  // For the confirm category, Yes gives Benign and No gives Cancel.
  EXPECT_EQ(errors.Throw(Msg::ConfirmDelete), Level::Benign);
  errors.answer = rt::BUTTON::NO;
  EXPECT_EQ(errors.Throw(Msg::ConfirmDelete), Level::Cancel);
  errors.AddError(Msg::NoRecords, Level::Benign, "No Records", "There are no records.");
  EXPECT_EQ(errors.Throw(Msg::NoRecords), Level::Benign);
  EXPECT_EQ(errors.shown.size(), 2u);  // a benign error shows nothing
  // Throwing an id with no entry gives Level::Program.
  EXPECT_EQ(errors.ThrowFile(Msg::OpenFailed, "Env"), Level::Fatal);
  EXPECT_EQ(errors.Throw(9999), Level::Program);  // no such error
}

TEST(ErrorClassTest, RequestValuesArePerThread) {
  // Set on the test's thread. The thread started through rt::START reads 0, so each thread keeps
  // its own value.
  GLOBALREQUEST() = Request::Change;
  int other = -1;
  rt::run_program([&] {
    rt::START([&] { other = GLOBALREQUEST(); });
    GLOBALREQUEST() = Request::Insert;
  });
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace fw
