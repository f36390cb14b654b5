// The golden folders of tests/data/harvest: each source file imported as its settings say, and
// the language or string file written compared with the expected one.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lx/shared_layouts.h"
#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/processes.h"
#include "lxsm_test.h"
#include "record_listing.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;

struct Settings {
  std::string kind = "1";  // 1, 2, 3 ... for PRO:ImportSource; "text" for PRO:SouP
  bool hot_keys = false;
  bool extract_pictures = false;
  std::string listed_as;  // the file-list row's file name
  std::vector<LabelsRecord> labels;
};

Settings read_settings(const fs::path& file) {
  Settings settings;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "kind") {
      words >> settings.kind;
    } else if (word == "hot") {
      settings.hot_keys = true;
    } else if (word == "extract") {
      settings.extract_pictures = true;
    } else if (word == "listed") {
      words >> word >> settings.listed_as;
    } else if (word == "label") {
      LabelsRecord row;
      std::string label, type;
      words >> label >> row.FLAGS >> type;
      row.LABEL = label;
      row.TYPE = type;
      settings.labels.push_back(row);
    }
  }
  return settings;
}

fs::path file_named(const fs::path& folder, const std::string& stem) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().stem() == stem) return entry.path();
  return {};
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class HarvestGolden : public test::SourceManagerTest {
 protected:
  // Runs one case in a folder of its own; returns the listing of the file it wrote.
  std::string run_case(const fs::path& golden, const fs::path& expected) {
    const Settings settings = read_settings(golden / "settings");
    const fs::path folder = fs::absolute(golden.filename());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path input = file_named(golden, "input");
    fs::copy_file(input, folder / input.filename());
    const bool to_strings = expected.extension() == ".str";
    std::string listing;
    run([&] {
      G::SOU = (folder / input.filename()).string();
      G::LANGFILE = (folder / "lang.typ").string();
      G::STRINGS = (folder / "strings.str").string();
      G::LABELS = (folder / "Labels.tps").string();
      G::COD = (folder / "Codes.tps").string();
      G::EXTRACTHOTKEYS = settings.hot_keys;
      G::ISBATCH = 1;
      rt::CREATE(LABELS);
      rt::OPEN(LABELS);
      for (const LabelsRecord& row : settings.labels) {
        LABELS.record() = row;
        rt::ADD(LABELS);
      }
      rt::CLOSE(LABELS);
      PROJECTS->FLAGS = settings.extract_pictures ? ProjectFlag::ExtractPictures : 0;
      FILELIST->FILENAME = settings.listed_as;
      if (settings.kind == "text")
        PRO::SouP();
      else
        PRO::ImportSource(static_cast<std::uint8_t>(std::stoi(settings.kind)));
      G::ISBATCH = 0;
      listing = to_strings ? lx::test::listing_of(STRINGS) : lx::test::listing_of(LANGFILE);
    });
    return listing;
  }
};

TEST_F(HarvestGolden, EachCaseWritesItsExpectedFile) {
  const fs::path root = fs::path(LORVANE_TEST_DATA) / "harvest";
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    ++cases;
    const fs::path expected = file_named(entry.path(), "expected");
    EXPECT_EQ(run_case(entry.path(), expected), read_text(expected)) << entry.path().filename() << transcript.str();
  }
  EXPECT_GE(cases, 10);
}

}  // namespace
}  // namespace lxsm
