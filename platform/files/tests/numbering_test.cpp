// ADD numbers an auto-numbered key from the key's index: the cost does not grow with the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "record_schema.h"
#include "rt/record_file.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;

using NumberingTest = ScratchFolder;

// sample::WordRecord's KID is auto-numbered and OPT, so its index leaves zero numbers out.
TEST_F(NumberingTest, TheHighestNumberIsReadWithoutScanningTheRecords) {
  File<sample::WordRecord> words(sample::word_layout(), fixed_name("words.tps"));
  CREATE(words);
  OPEN(words);
  STREAM(words);
  for (int i = 0; i < 2000; ++i) {
    words.clear();
    words->WORD = "w" + std::to_string(i);
    ADD(words);
  }
  FLUSH(words);
  CLOSE(words);
  ASSERT_EQ(words->ID, 2000u);

  const records::Schema schema(words.layout());
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open("words.tps", &raw), SQLITE_OK);
  sqlite3_stmt* highest = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, schema.highest_sql(words.key("KID").index).c_str(), -1, &highest, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(highest), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(highest, 0), 2000);
  EXPECT_LT(sqlite3_stmt_status(highest, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0), 10);
  sqlite3_finalize(highest);
  sqlite3_close(raw);
}

}  // namespace
