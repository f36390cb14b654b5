// The golden folders of tests/data/harvest: each source file imported as its settings say into
// a new language file and a new string file, each compared with the expected one.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lx/shared_layouts.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "record_listing.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;

// Filled by read_settings from a golden folder's "settings" file. All fields keep their defaults
// when the file is missing.
struct Settings {
  int kind = 0;  // PRO:ImportSource's kind in place of the expected file's
  bool hot_keys = false;
  bool extract_pictures = false;
  std::string listed_as;  // the file-list row's file name
  std::vector<LabelsRecord> labels;
};

// The first word of each line chooses the setting, and lines with other words are ignored. In a
// "listed" line the second word is read and dropped, and the third becomes the name. A "label"
// line gives a label, its flags and its type.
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

// Matches on the stem only, so "expected.typ" and "expected.str" are both found.
std::vector<fs::path> files_named(const fs::path& folder, const std::string& stem) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().stem() == stem) files.push_back(entry.path());
  return files;
}

class HarvestGolden : public test::SourceManagerTest {
 protected:
  // Runs one case for one expected file, in a folder of its own; returns the listing of the
  // file it wrote.
  std::string run_case(const fs::path& golden, const fs::path& expected) {
    const Settings settings = read_settings(golden / "settings");
    // A folder named after the golden folder in the current folder, emptied first so that files
    // from an earlier run are not compared.
    const fs::path folder = fs::absolute(golden.filename());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // .at(0) throws if the golden folder has no file named "input".
    const fs::path input = files_named(golden, "input").at(0);
    fs::copy_file(input, folder / input.filename());
    const bool to_strings = expected.extension() == ".str";
    // The kind in the settings wins when nonzero. Otherwise a .str expected file gives kind 2 and
    // any other gives 1; for example, "expected.typ" with no kind gives 1.
    const int kind = settings.kind != 0 ? settings.kind : to_strings ? 2 : 1;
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
      // A .tlf input goes through SouP, and the kind is not passed.
      if (input.extension() == ".tlf")
        PRO::SouP();
      else
        PRO::ImportSource(static_cast<std::uint8_t>(kind));
      G::ISBATCH = 0;
      // The listing is of the file whose type matches the expected file's extension.
      listing = to_strings ? lx::test::listing_of(STRINGS) : lx::test::listing_of(LANGFILE);
    });
    return listing;
  }
};

TEST_F(HarvestGolden, EachCaseWritesItsExpectedFiles) {
  const fs::path root = fs::path(LORVANE_TEST_DATA) / "harvest";
  int compared = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    for (const fs::path& expected : files_named(entry.path(), "expected")) {
      ++compared;
      EXPECT_EQ(run_case(entry.path(), expected), test::file_text(expected.string()))
          << entry.path().filename() / expected.filename() << transcript.str();
    }
  }
  // At least 19 comparisons are required, so an empty or moved data folder cannot pass with none.
  EXPECT_GE(compared, 19);
}

}  // namespace
}  // namespace lxsm
