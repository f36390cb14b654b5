// Record files are data from elsewhere: a file whose schema the driver did not make is refused,
// and the driver's SQL function cannot be reached or misled through the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "database.h"
#include "record_schema.h"
#include "rt/record_file.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::WordRecord;

class HostileFileTest : public ScratchFolder {
 protected:
  File<WordRecord> words{sample::word_layout(), fixed_name("words.tps")};

  void TearDown() override {
    CLOSE(words);
    ScratchFolder::TearDown();
  }

  // A record file of the words layout with one record, then changed by `sql` from outside.
  void make_file_changed_by(const char* sql) {
    CREATE(words);
    OPEN(words);
    words->WORD = "chat";
    ADD(words);
    CLOSE(words);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open("words.tps", &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }
};

TEST_F(HostileFileTest, ASchemaHoldingAnythingTheDriverDidNotMakeIsRefusedAndCreateMakesItAnew) {
  const char* const changes[] = {
      ("CREATE TRIGGER t BEFORE INSERT ON records "
       "BEGIN SELECT rt_field(NEW.rec, 9223372036854775807, 2, 0); END"),
      "CREATE VIEW v AS SELECT rt_field(rec, -1, 8, 0) FROM records",
      "CREATE TABLE extra(x)",
      "CREATE INDEX key9 ON records(rec)",
      "DROP INDEX key1; CREATE INDEX key1 ON records(k1_0, k1_1)",
      "DROP TABLE lorvane_meta; CREATE TABLE lorvane_meta(name, value AS ('lorvane records 1'))",
  };
  for (const char* change : changes) {
    make_file_changed_by(change);
    OPEN(words);
    EXPECT_EQ(ERRORCODE(), err::BadFile) << change;
    CLOSE(words);
    CREATE(words);
    OPEN(words);
    EXPECT_EQ(ERRORCODE(), 0) << change;
    EXPECT_EQ(RECORDS(words), 0) << change;
    words.clear();
    words->WORD = "after";
    ADD(words);
    EXPECT_EQ(ERRORCODE(), 0) << change;
    CLOSE(words);
  }
}

// The driver's field function on a connection of its own, as views call it.
class FieldFunctionTest : public ScratchFolder {
 protected:
  db::Connection connection{":memory:", false, true};

  void SetUp() override {
    ScratchFolder::SetUp();
    records::register_field_function(connection.raw());
  }

  // The result of one call as text ("NULL" for none).
  std::string call(const std::string& arguments) {
    db::Statement statement(connection, "SELECT coalesce(rt_field(" + arguments + "), 'NULL')");
    statement.step();
    return std::string(statement.bytes(0));
  }
};

TEST_F(FieldFunctionTest, AFieldOutsideTheRecordGivesNull) {
  const int text = static_cast<int>(FieldType::Text);
  const int long_number = static_cast<int>(FieldType::Long);
  EXPECT_EQ(call("x'41424344', 1, 2, " + std::to_string(text)), "BC");
  EXPECT_EQ(call("x'01000000', 0, 4, " + std::to_string(long_number)), "1");
  const std::string outside[] = {
      "x'41424344', -1000000, 1000001, 0",  // offset and width wrap round
      "x'41424344', 9223372036854775807, 2, 0",
      "x'41424344', -1, 2, 0",
      "x'41424344', 2, -1, 0",
      "x'41424344', 3, 2, 0",
      "x'41', 0, 1, " + std::to_string(long_number),  // a number wider than its field
      "x'41424344', 0, 4, 99",                        // no such type
      "NULL, 0, 1, 0",
  };
  for (const std::string& arguments : outside) EXPECT_EQ(call(arguments), "NULL") << arguments;
}

TEST_F(FieldFunctionTest, AViewOrTriggerCannotCallIt) {
  connection.exec("CREATE VIEW v AS SELECT rt_field(x'41', 0, 1, 0) AS f");
  EXPECT_THROW(connection.exec("SELECT f FROM v"), db::Failure);
  connection.exec(
      "CREATE TABLE t(x); CREATE TRIGGER g AFTER INSERT ON t BEGIN SELECT rt_field(x'41', 0, 1, 0); END");
  EXPECT_THROW(connection.exec("INSERT INTO t VALUES(1)"), db::Failure);
}

}  // namespace
