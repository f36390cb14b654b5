// The data path of the control record, the data-file names built from it, the rebuild of the
// data files' keys, and the hot-key extraction.
#include <gtest/gtest.h>

#include <filesystem>

#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

class DataPaths : public test::SourceManagerTest {
 protected:
  // The control record as stored, or none.
  static void store_path(const char* path) {
    rt::CREATE(CTL);
    if (!path) return;
    rt::OPEN(CTL);
    CTL.clear();
    CTL->PATHTOFILES = path;
    rt::ADD(CTL);
    rt::CLOSE(CTL);
  }
};

TEST_F(DataPaths, TheDataFilesAreNamedFromAnAbsoluteFolder) {
  const std::string here = rt::PATH();
  const struct {
    const char* stored;
    std::string folder;
  } cases[] = {{"/data/lx/", "/data/lx"}, {"/data/lx", "/data/lx"}, {"", here}, {".", here},
               {"data\\", here + "/data"}};
  for (const auto& c : cases) {
    store_path(c.stored);
    UT::SetFilePaths();
    EXPECT_EQ(G::PROJECTS, c.folder + "/Projects.tps") << c.stored;
    EXPECT_EQ(G::FILELIST, c.folder + "/Filelist.tps");
    EXPECT_EQ(G::COD, c.folder + "/Codes.tps");
    EXPECT_EQ(G::LABELS, c.folder + "/Labels.tps");
    EXPECT_EQ(test::stored_data_path(), c.stored);  // the record is not rewritten
  }
  // The names do not move with the current directory.
  store_path("");
  std::filesystem::create_directories("elsewhere");
  ASSERT_TRUE(rt::SETPATH("elsewhere"));
  UT::SetFilePaths();
  EXPECT_EQ(G::PROJECTS, here + "/Projects.tps");
}

TEST_F(DataPaths, AnEmptyControlFileGetsTheCurrentDirectory) {
  store_path(nullptr);
  UT::SetFilePaths();
  const std::string here = rt::PATH();
  EXPECT_EQ(G::PROJECTS, here + "/Projects.tps");
  // A folder longer than the record's path field is stored as the folder of CTL.
  EXPECT_EQ(test::stored_data_path(), here.size() <= 52 ? here : ".");
}

TEST_F(DataPaths, RebuildFilesLeavesTheDataFilesWholeAndClosed) {
  store_path(".");
  UT::SetFilePaths();
  rt::CREATE(CODES);
  rt::OPEN(CODES);
  for (const char* code : {"fra", "deu"}) {
    CODES.clear();
    CODES->CODEX = code;
    rt::ADD(CODES);
  }
  rt::CLOSE(CODES);
  UT::RebuildFiles();
  rt::OPEN(CODES);
  EXPECT_EQ(rt::RECORDS(CODES), 2);
  CODES->CODEX = "DEU";
  rt::GET(CODES, CODES.key("KCODE"));
  EXPECT_EQ(rt::ERRORCODE(), 0);
  rt::CLOSE(CODES);
  for (rt::RecordFile* file : std::initializer_list<rt::RecordFile*>{&CODES, &LABELS, &PROJECTS, &FILELIST}) {
    rt::CREATE(*file);  // refused with 52 while a handle of this thread is open
    EXPECT_EQ(rt::ERRORCODE(), 0) << file->name();
  }
  EXPECT_EQ(Access::CODES().UseCount(), 0);
}

TEST_F(DataPaths, HotKeysAreTakenOutOnlyWhenThePreferenceIsOn) {
  rt::text<255> text("&File");
  rt::text<1> hot_key("x");
  G::EXTRACTHOTKEYS = 0;
  EXPECT_EQ(UT::ExtractHotKey(text, hot_key), 0);
  EXPECT_EQ(text, "&File");
  EXPECT_EQ(hot_key, "x");
  G::EXTRACTHOTKEYS = 1;
  EXPECT_EQ(UT::ExtractHotKey(text, hot_key), 1);
  EXPECT_EQ(text, "File");
  EXPECT_EQ(hot_key, "F");
  EXPECT_EQ(UT::ExtractHotKey(text, hot_key), 0);
  EXPECT_EQ(hot_key, "");
}

}  // namespace
}  // namespace lxsm
