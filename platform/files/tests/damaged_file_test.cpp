// A damaged record file is never read short in silence: one damaged page gives 36 (with the
// file's name), not the end of the file, a crash or a count of nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "earlier_format.h"
#include "rt/record_file.h"
#include "rt/view.h"
#include "sample_layouts.h"
#include "scratch_folder.h"

namespace {

using namespace rt;
using sample::LangRecord;

constexpr int entries = 300;  // several pages of table and index

class DamagedFileTest : public ScratchFolder {
 protected:
  File<LangRecord> lang{sample::lang_layout(), fixed_name("lang.tps")};
  Key LOOKUPKEY = lang.key("LOOKUPKEY");

  void SetUp() override {
    ScratchFolder::SetUp();
    CREATE(lang);
    OPEN(lang);
    STREAM(lang);
    for (int i = 0; i < entries; ++i) fill(i), ADD(lang);
    FLUSH(lang);
    CLOSE(lang);
  }
  void TearDown() override {
    CLOSE(lang);
    ScratchFolder::TearDown();
  }

  void fill(int i) {
    lang.clear();
    lang->LOOKUP = "Source text number " + std::to_string(1000 + i);
    lang->REPLACEMENT = "Translated text " + std::to_string(i);
    lang->ENTRYTYPE = "String";
  }

  // The first leaf page of a b-tree (the table "records" or an index), found from its root by
  // the left-most child of each interior page.
  std::size_t first_leaf(const std::string& tree) {
    sqlite3* raw = earlier::open_raw("lang.tps");
    sqlite3_stmt* root = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &root, nullptr);
    sqlite3_bind_text(root, 1, tree.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(root), SQLITE_ROW);
    std::size_t page = static_cast<std::size_t>(sqlite3_column_int64(root, 0));
    sqlite3_finalize(root);
    sqlite3_close(raw);
    const std::string bytes = read_bytes("lang.tps");
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    const std::size_t page_size = byte(16) << 8 | byte(17);
    for (;;) {
      const std::size_t header = (page - 1) * page_size + (page == 1 ? 100 : 0);
      const int type = byte(header);
      if (type == 10 || type == 13) return page;
      const std::size_t first_cell = (page - 1) * page_size + (byte(header + 12) << 8 | byte(header + 13));
      page = byte(first_cell) << 24 | byte(first_cell + 1) << 16 | byte(first_cell + 2) << 8 | byte(first_cell + 3);
    }
  }

  // Changes bytes of a page's header (from `at`) in the file.
  void damage_page(std::size_t page, std::size_t at, const std::string& with) {
    std::string bytes = read_bytes("lang.tps");
    const std::size_t page_size = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    bytes.replace((page - 1) * page_size + at, with.size(), with);
    write_bytes("lang.tps", bytes);
  }
  // A page that says it holds fewer cells than it does: they are not met by a walk of its tree.
  void hide_cells(const std::string& tree) {
    const std::size_t page = first_leaf(tree);
    const std::string bytes = read_bytes("lang.tps");
    const std::size_t page_size = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    const std::size_t header = (page - 1) * page_size;
    const int cells = static_cast<unsigned char>(bytes[header + 3]) << 8 | static_cast<unsigned char>(bytes[header + 4]);
    ASSERT_GT(cells, 5);
    damage_page(page, 3, std::string{static_cast<char>((cells - 5) >> 8), static_cast<char>((cells - 5) & 0xff)});
  }

  // Reads with NEXT until a read fails; gives the records read and leaves the error state.
  int read_until_failure(void (*start)(RecordFile&, const Key&)) {
    OPEN(lang, ReadOnly | DenyNone);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    start(lang, LOOKUPKEY);
    int read = 0;
    for (NEXT(lang); ERRORCODE() == 0; NEXT(lang)) ++read;
    return read;
  }
  static void record_order(RecordFile& file, const Key&) { SET(file); }
  static void key_order(RecordFile&, const Key& key) { SET(key); }

  // Every way of reading ends with 36 naming the file, and a count fails the same way.
  void expect_reads_fail() {
    for (auto start : {record_order, key_order}) {
      EXPECT_LE(read_until_failure(start), entries);
      EXPECT_EQ(ERRORCODE(), err::BadFile);
      EXPECT_EQ(ERRORFILE(), "lang.tps");
      EXPECT_EQ(RECORDS(lang), 0);
      EXPECT_EQ(ERRORCODE(), err::BadFile);
      View<LangRecord> view(lang);
      view.order_by(LOOKUPKEY);
      SET(view);
      EXPECT_EQ(ERRORCODE(), err::BadFile);
      CLOSE(lang);
    }
  }
};

TEST_F(DamagedFileTest, ADataPageThatHidesRecordsFailsEveryRead) {
  hide_cells("records");
  expect_reads_fail();
  // Record order is the order of adding: the first entry not read is hidden. Found by its key,
  // it fails too.
  OPEN(lang, ReadOnly | DenyNone);
  SET(lang);
  int hidden = 0;
  for (NEXT(lang); ERRORCODE() == 0 && lang->REPLACEMENT == "Translated text " + std::to_string(hidden); NEXT(lang)) {
    ++hidden;
  }
  ASSERT_LT(hidden, entries);
  fill(hidden);
  GET(lang, LOOKUPKEY);
  EXPECT_EQ(ERRORCODE(), err::BadFile);
}

TEST_F(DamagedFileTest, AnIndexPageThatHidesEntriesFailsEveryRead) {
  hide_cells("key0");
  expect_reads_fail();
  EXPECT_LT(read_until_failure(key_order), entries);
}

TEST_F(DamagedFileTest, AnIndexPageOfNoKindFailsReadsAndWrites) {
  damage_page(first_leaf("key0"), 0, "\x7f");
  expect_reads_fail();
  OPEN(lang);
  fill(entries);
  lang->LOOKUP = "A";  // its index entry goes to the first page
  ADD(lang);
  EXPECT_EQ(ERRORCODE(), err::BadFile);
}

// An intact file ends with 33, its count the records it holds.
TEST_F(DamagedFileTest, AnIntactFileEndsWithTheEndOfTheFile) {
  for (auto start : {record_order, key_order}) {
    EXPECT_EQ(read_until_failure(start), entries);
    EXPECT_EQ(ERRORCODE(), err::RecordNotAvailable);
    EXPECT_EQ(RECORDS(lang), entries);
    CLOSE(lang);
  }
}

}  // namespace
