// The converters through PRO:Exec, one golden folder per case (tests/data/conversions/README.md):
// the source named in the G: globals as the wizard leaves them, the converter run on its thread
// to its end, the boxes it shows answered, the target (and a merge's source) compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "conversion_files.h"
#include "lx/record_translation_files.h"
#include "lx/trn_group_file.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "trn_columns.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;
using test::listing_of;
using test::make_dictionary;
using test::make_file;
using test::source_kind;
using test::target_kind;

// Computed at static initialisation, before case_names lists the folder to instantiate the suite.
const fs::path cases_folder = test::conversion_cases();

// The lines "name value" of a case's file `run`.
std::map<std::string, std::string> run_settings(const fs::path& folder) {
  std::map<std::string, std::string> settings;
  std::istringstream lines(test::file_text((folder / "run").string()));
  for (std::string line; std::getline(lines, line);) {
    // A line without a blank names a setting with an empty value; a repeated name keeps its last
    // value.
    const std::size_t blank = line.find(' ');
    settings[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
  }
  return settings;
}

// The globals as the wizard leaves them for the choice, the source "input" and the target
// "output".
void name_files(int choice, const std::map<std::string, std::string>& settings) {
  const auto setting = [&settings](const std::string& name) {
    const auto found = settings.find(name);
    // A setting missing from the run file reads as "".
    return found == settings.end() ? std::string() : found->second;
  };
  const std::string source = "input" + source_kind(choice);
  const std::string target = "output" + target_kind(choice);
  // The source name wins when source and target share an extension. For choice 8, G::LANGFILE is
  // "input.typ" and the other two are "", so the target reaches the converter only through
  // G::TARGETPATH. For choice 2, G::LANGFILE is "input.typ" and G::SOU is "output.trn".
  for (const auto& [name, ext] : {std::pair{&G::LANGFILE, ".typ"}, {&G::STRINGS, ".str"}, {&G::SOU, ".trn"}})
    *name = source_kind(choice) == ext ? source : target_kind(choice) == ext ? target : "";
  G::GROUPNAME = setting("GROUPNAME");
  G::TRNTYPE = static_cast<std::uint8_t>(rt::integer_from_text<int>(setting("TRNTYPE")));
  G::LANGUAGE = setting("LANGUAGE");
  G::TARGETPATH = choice >= 7 ? target : "";
}

// A case's boxes: "caption: text -> answer", one a line.
struct Box {
  std::string shown;
  std::string answer;
};
std::vector<Box> expected_boxes(const fs::path& folder) {
  std::vector<Box> boxes;
  std::istringstream lines(test::file_text((folder / "boxes").string()));
  for (std::string line; std::getline(lines, line);) {
    // rfind keeps any " -> " inside the shown text as part of it; only the last one splits off the
    // answer.
    const std::size_t arrow = line.rfind(" -> ");
    boxes.push_back({line.substr(0, arrow), line.substr(arrow + 4)});
  }
  return boxes;
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(cases_folder))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  // Sorting makes test order and names independent of how the directory iterator returns the
  // folders.
  std::sort(names.begin(), names.end());
  return names;
}

class Conversion : public test::SourceManagerTest, public testing::WithParamInterface<std::string> {};
using ConversionRoundTrip = test::SourceManagerTest;

TEST_P(Conversion, WritesTheExpectedTarget) {
  const fs::path folder = cases_folder / GetParam();
  const std::map<std::string, std::string> settings = run_settings(folder);
  const int choice = std::stoi(settings.at("choice"));
  const fs::path source = "input" + source_kind(choice);
  const fs::path target = "output" + target_kind(choice);
  make_file(source, folder / ("input" + source_kind(choice)));
  // An "earlier" target already exists when the converter starts, as for a merge into an existing
  // file.
  if (fs::exists(folder / ("earlier" + target_kind(choice))))
    make_file(target, folder / ("earlier" + target_kind(choice)));
  if (fs::exists(folder / "dictionary")) make_dictionary(folder / "dictionary");
  name_files(choice, settings);

  const std::vector<Box> boxes = expected_boxes(folder);
  std::vector<test::Shown> shown;
  std::vector<std::string> answers;
  // Answers are given to the boxes in the order the case lists them.
  for (const Box& box : boxes) answers.push_back(box.answer);
  // answer_in_turn records each box shown and answers it; the transcript is printed when run
  // fails.
  ASSERT_EQ(run(
                [choice] {
                  PRO::Exec(choice);
                  // Waiting until the conversion ends means the target has been written when it is
                  // listed.
                  PRO::wait_for_conversions();
                },
                test::answer_in_turn(shown, answers)),
            0)
      << transcript.str();

  std::vector<std::string> shown_boxes;
  for (const test::Shown& box : shown) shown_boxes.push_back(box.caption + ": " + box.text);
  std::vector<std::string> expected_shown;
  for (const Box& box : boxes) expected_shown.push_back(box.shown);
  EXPECT_EQ(shown_boxes, expected_shown);
  const fs::path expected = folder / ("expected" + target_kind(choice));
  // With no expected file the target must list as "", that is, it must not exist.
  EXPECT_EQ(listing_of(target), fs::exists(expected) ? test::file_text(expected.string()) : "") << expected;
  // Only cases whose source changes, such as a merge removing duplicates, carry an
  // "expected-source" file.
  if (const fs::path kept = folder / ("expected-source" + source_kind(choice)); fs::exists(kept)) {
    EXPECT_EQ(listing_of(source), test::file_text(kept.string()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversion, testing::ValuesIn(case_names()), [](const auto& info) {
  std::string name = info.param;
  // Test parameter names may hold only letters, digits and underscores, so "-" becomes "_".
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// A TYP file exported to a TRN group and the group imported back in pairs: every text comes back
// exactly, its hot key as the '&' the export put into it; the entry type follows the replacement.
TEST_F(ConversionRoundTrip, KeepsEveryTextOfATypFile) {
  // The literal is split because "\xE9e" would be read as a single hex escape.
  const std::string accented =
      "Cr\xE8me br\xFBl\xE9"
      "e";
  struct Row {
    std::string lookup, lookup_hot_key, replacement, replacement_hot_key, entry_type;
  };
  // The rows cover a hot key on both sides, embedded quotes, 255-character fields, accents with
  // "&" and pipes, a picture and an empty replacement.
  const std::vector<Row> source = {
      {"Save", "S", "Enregistrer", "E", "Text"},
      {"Don't 'quote' me", "", "N'enregistrez pas", "", "String"},
      {std::string(255, '\''), "", std::string(255, 'x'), "", "Message"},
      {accented + " & " + std::string(200, '|'), "", accented, "", "String"},
      {"@d6", "", "@d17", "", "Picture"},
      {"Quit", "", "", "", "String"},
  };
  const std::vector<Row> expected = {
      {"&Save", "", "&Enregistrer", "", "String"},
      {"Don't 'quote' me", "", "N'enregistrez pas", "", "String"},
      {std::string(255, '\''), "", std::string(255, 'x'), "", "String"},
      {accented + " & " + std::string(200, '|'), "", accented, "", "String"},
      {"@d6", "", "@d17", "", "Picture"},
      {"Quit", "", "", "", "String"},
  };
  {
    // The inner scope destroys the writer before the conversions read source.typ.
    lx::LangFileWriter writer("source.typ");
    for (const Row& row : source) {
      lx::TranslationEntry entry;
      entry.lookup = row.lookup;
      entry.lookup_hot_key = row.lookup_hot_key;
      entry.replacement = row.replacement;
      entry.replacement_hot_key = row.replacement_hot_key;
      entry.entry_type = row.entry_type;
      writer.add(entry);
    }
    ASSERT_TRUE(writer.commit());
  }
  ASSERT_EQ(run([] {
              G::LANGFILE = "source.typ";
              G::SOU = "group.trn";
              G::GROUPNAME = "RoundTrip";
              // Choice 2 exports TYP to TRN into the file G::SOU names; choice 5 then reads that
              // group back into G::LANGFILE, now "back.typ".
              PRO::Exec(2);
              PRO::wait_for_conversions();
              G::LANGFILE = "back.typ";
              G::TRNTYPE = 2;
              PRO::Exec(5);
              PRO::wait_for_conversions();
            }),
            0)
      << transcript.str();
  // The exported group must pass the paired-layout column check with no faults reported.
  EXPECT_EQ(lx::test::trn_column_faults(test::file_text("group.trn"), lx::TrnLayout::Pairs), "");
  std::vector<Row> back;
  lx::LangFileReader reader("back.typ");
  while (std::optional<lx::TranslationEntry> entry = reader.next())
    back.push_back({entry->lookup.str(), entry->lookup_hot_key.str(), entry->replacement.str(),
                    entry->replacement_hot_key.str(), entry->entry_type.str()});
  // ASSERT stops the test before the loop could index past the end of back.
  ASSERT_EQ(back.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Streaming i names the failing row.
    EXPECT_EQ(back[i].lookup, expected[i].lookup) << i;
    EXPECT_EQ(back[i].lookup_hot_key, expected[i].lookup_hot_key) << i;
    EXPECT_EQ(back[i].replacement, expected[i].replacement) << i;
    EXPECT_EQ(back[i].replacement_hot_key, expected[i].replacement_hot_key) << i;
    EXPECT_EQ(back[i].entry_type, expected[i].entry_type) << i;
  }
}

}  // namespace
}  // namespace lxsm
