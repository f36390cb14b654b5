// The readers and writers of the record-file kinds: golden folders read with one kind and
// written with another, files read and written back byte for byte, files that cannot be read,
// and writes that fail without touching the earlier file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "damaged_file.h"
#include "file_size_limit.h"
#include "lx/file_kinds.h"
#include "lx/record_translation_files.h"
#include "lx/trn_group_file.h"
#include "record_listing.h"
#include "translation_fixture.h"

namespace lx {
namespace {

namespace fs = std::filesystem;
using test::listing_of;
using test::make_from_listing;
using test::text_from_listing;
using test::text_listing;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool is_str(const fs::path& path) { return path.extension() == ".str"; }
bool is_trn(const fs::path& path) { return path.extension() == ".trn"; }

// How a case reads and writes TRN files: its file `trn` holds the layout ("single" or "pairs")
// on its first line and the group name on its second.
struct TrnSettings {
  TrnLayout layout = TrnLayout::Pairs;
  std::string group;
};

TrnSettings trn_settings(const fs::path& folder) {
  std::istringstream lines(read_text(folder / "trn"));
  std::string layout;
  TrnSettings settings;
  std::getline(lines, layout);
  std::getline(lines, settings.group);
  settings.layout = layout == "single" ? TrnLayout::Single : TrnLayout::Pairs;
  return settings;
}

// A declaration of the kind a name's extension gives, for making and listing record files.
std::unique_ptr<rt::RecordFile> declared(const fs::path& name) {
  if (is_str(name)) return std::make_unique<StrFile>(str_file_layout(), rt::fixed_name(name.string()));
  return std::make_unique<LangFile>(lang_file_layout(), rt::fixed_name(name.string()));
}

FileKind kind_of(const fs::path& name) {
  return is_trn(name) ? FileKind::Trn : is_str(name) ? FileKind::Str : FileKind::Typ;
}

std::unique_ptr<TranslationReader> reader_for(const fs::path& name, const TrnSettings& trn = {}) {
  return make_reader(kind_of(name), name.string(), trn.layout);
}

std::unique_ptr<TranslationWriter> writer_for(const fs::path& name, const TrnSettings& trn = {}) {
  return make_writer(kind_of(name), name.string(), WriteMode::Replace, trn.group, trn.layout);
}

// The file of a golden folder whose name starts with stem ("input", "expected" ...); empty if none.
fs::path file_named(const fs::path& folder, const std::string& stem) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().stem() == stem) return entry.path();
  return {};
}

void make_file(const fs::path& name, const fs::path& listing) {
  if (is_trn(name)) {
    std::ofstream(name, std::ios::binary) << text_from_listing(read_text(listing));
    return;
  }
  make_from_listing(*declared(name), read_text(listing));
}

std::string listing_of_file(const fs::path& name) {
  if (is_trn(name)) return text_listing(read_text(name));
  return listing_of(*declared(name));
}

// Every entry a reader yields, written by a writer; the writer's counts as the outcome file
// states them.
std::string copy_entries(TranslationReader& reader, TranslationWriter& writer) {
  while (std::optional<TranslationEntry> entry = reader.next()) writer.add(*entry);
  EXPECT_FALSE(reader.failure()) << reader.failure().text;
  EXPECT_TRUE(writer.commit()) << writer.failure().text;
  return "written " + std::to_string(writer.written()) + "\nduplicates " +
         std::to_string(writer.duplicates()) + "\n";
}

std::vector<std::string> golden_cases() {
  std::vector<std::string> cases;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(LORVANE_TEST_DATA) / "translation_files"))
    if (entry.is_directory()) cases.push_back(entry.path().filename().string());
  std::sort(cases.begin(), cases.end());
  return cases;
}

class GoldenTranslationFileTest : public test::TranslationTest,
                                  public testing::WithParamInterface<std::string> {};

TEST_P(GoldenTranslationFileTest, WrittenFileEqualsTheExpectedOne) {
  const fs::path folder = fs::path(LORVANE_TEST_DATA) / "translation_files" / GetParam();
  const fs::path input = file_named(folder, "input");
  const fs::path expected = file_named(folder, "expected");
  ASSERT_FALSE(input.empty() || expected.empty()) << folder << " needs an input and an expected file";
  const fs::path source = "input" + input.extension().string();
  const fs::path target = "output" + expected.extension().string();
  make_file(source, input);
  if (const fs::path earlier = file_named(folder, "earlier"); !earlier.empty()) make_file(target, earlier);

  const TrnSettings trn = fs::exists(folder / "trn") ? trn_settings(folder) : TrnSettings{};
  const std::unique_ptr<TranslationReader> reader = reader_for(source, trn);
  const std::unique_ptr<TranslationWriter> writer = writer_for(target, trn);
  EXPECT_EQ(copy_entries(*reader, *writer), read_text(folder / "outcome"));
  EXPECT_EQ(listing_of_file(target), read_text(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTranslationFileTest, testing::ValuesIn(golden_cases()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

using TranslationFilesTest = test::TranslationTest;

// Every record's bytes, in record order.
std::vector<std::string> record_bytes(rt::RecordFile& file) {
  std::vector<std::string> records;
  rt::OPEN(file, rt::ReadOnly | rt::DenyNone);
  rt::SET(file);
  for (rt::NEXT(file); rt::ERRORCODE() == 0; rt::NEXT(file)) records.emplace_back(file.record_text());
  rt::CLOSE(file);
  return records;
}

TEST_F(TranslationFilesTest, AFileReadAndWrittenBackComesBackByteForByte) {
  LangFile earlier(lang_file_layout(), rt::fixed_name("earlier.typ"));
  rt::CREATE(earlier);
  rt::OPEN(earlier);
  const std::string odd_bytes("Zero\0byte and blanks  inside\xff", 30);
  earlier.clear();
  earlier->LOOKUP = odd_bytes;
  earlier->ENTRYTYPE = "ToolTip\x01";
  earlier->LUHOTKEY = "\xe9";
  rt::ADD(earlier);
  earlier->LOOKUP = std::string(255, 'x');
  earlier->REPLACEMENT = std::string(255, 'y');
  rt::ADD(earlier);
  rt::CLOSE(earlier);

  const std::vector<std::string> before = record_bytes(earlier);
  ASSERT_EQ(before.size(), 2u);
  // Read, then written over the file read, as a program saves the file it opened.
  std::vector<TranslationEntry> entries;
  {
    LangFileReader reader("earlier.typ");
    while (std::optional<TranslationEntry> entry = reader.next()) entries.push_back(*entry);
  }
  LangFileWriter writer("earlier.typ");
  for (const TranslationEntry& entry : entries) writer.add(entry);
  ASSERT_TRUE(writer.commit()) << writer.failure().text;
  EXPECT_EQ(record_bytes(earlier), before);
}

TEST(FileKinds, CodesNameTheKindsAsTheConvertersAndTheFileSelectionGiveThem) {
  for (const FileKind kind : {FileKind::Typ, FileKind::Str, FileKind::Trn}) {
    EXPECT_EQ(file_kind_of(file_kind_code(kind)), kind);
    EXPECT_EQ(file_kind_of(static_cast<int>(kind)), kind);
  }
  EXPECT_EQ(file_kind_code(FileKind::Typ), "1");
  EXPECT_EQ(file_kind_code(FileKind::Trn), "3");
  EXPECT_EQ(file_kind_of(" 2 "), FileKind::Str);
  for (const char* other : {"", "0", "4", "12", "x"}) EXPECT_FALSE(file_kind_of(other)) << other;
  EXPECT_FALSE(file_kind_of(4));
}

TEST_F(TranslationFilesTest, AFileThatCannotBeReadGivesTheRuntimesError) {
  test::write_translation_file("lang.typ", {{"Open", "", "Ouvrir", "", "String"}});
  make_from_listing(*declared("strings.str"), "SOURCE\tREPLACEMENT\nOpen\tOuvrir\n");
  std::ofstream("text.typ") << "not a translation file";
  struct Case {
    const char* name;
    bool str;
    int code;
  };
  for (const Case& c : {Case{"missing.typ", false, rt::err::NoFile}, Case{"strings.str", false, rt::err::InvalidFile},
                        Case{"lang.typ", true, rt::err::InvalidFile}, Case{"text.typ", false, rt::err::BadFile},
                        Case{"", false, rt::err::BadName}}) {
    const std::unique_ptr<TranslationReader> reader =
        c.str ? std::unique_ptr<TranslationReader>(std::make_unique<StrFileReader>(c.name))
              : std::make_unique<LangFileReader>(c.name);
    EXPECT_EQ(reader->failure().code, c.code) << c.name;
    EXPECT_EQ(reader->failure().text, rt::error_text(c.code)) << c.name;
    EXPECT_EQ(reader->records(), 0) << c.name;
    EXPECT_FALSE(reader->next()) << c.name;
  }
}

// A file of `count` translated entries ("entry 1" ...), as the programs write it.
void write_entries(const std::string& name, int count) {
  std::vector<test::Row> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({"entry " + std::to_string(i), "", "translated", "", "String"});
  test::write_translation_file(name, rows);
}

// A read that meets fewer records than the file holds, or whose count fails, is a damaged file:
// no reader passes it off as the whole file.
TEST_F(TranslationFilesTest, ADamagedFileIsNeverReadShortInSilence) {
  for (const test::DamagedPage page : {test::DamagedPage::Records, test::DamagedPage::Key}) {
    write_entries("lang.typ", 30);
    test::damage_page("lang.typ", page, page == test::DamagedPage::Records ? 5 : 30);
    LangFileReader reader("lang.typ");
    int read = 0;
    while (reader.next()) ++read;
    EXPECT_EQ(reader.failure().code, rt::err::BadFile) << read << " entries read";
    EXPECT_EQ(reader.failure().text, rt::error_text(rt::err::BadFile));
  }
}

class FailedWriteTest : public test::TranslationTest {
 protected:
  void SetUp() override {
    test::TranslationTest::SetUp();
    test::write_translation_file("lang.typ", {{"Kept", "", "Garde", "", "String"}});
  }
  // The earlier file is unchanged and no other file is left (journals of the earlier file aside).
  void expect_earlier_file_whole() {
    EXPECT_EQ(test::read_translation_file("lang.typ"), (std::vector<test::Row>{{"Kept", "", "Garde", "", "String"}}));
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
      EXPECT_TRUE(entry.path().filename().string().starts_with("lang.typ")) << entry.path();
  }
  static TranslationEntry entry(const std::string& lookup) {
    TranslationEntry e;
    e.lookup = lookup;
    e.replacement = "translated " + lookup;
    e.entry_type = "String";
    return e;
  }
};

TEST_F(FailedWriteTest, AWriterGoneWithoutCommitLeavesNothing) {
  {
    LangFileWriter writer("lang.typ");
    EXPECT_EQ(writer.add(entry("never")), AddResult::Added);
  }
  expect_earlier_file_whole();
}

TEST_F(FailedWriteTest, ATargetInUseIsNotReplaced) {
  {
    LangFileReader reader("lang.typ");
    LangFileWriter writer("lang.typ");
    EXPECT_EQ(writer.add(entry("new")), AddResult::Added);
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.failure().code, rt::err::IsLocked);
    EXPECT_EQ(writer.add(entry("after")), AddResult::Failed);
  }
  expect_earlier_file_whole();
}

// A full disk, made by a limit on the size of the files the process writes: the write fails
// at an add or at the commit, and the earlier file stays.
TEST_F(FailedWriteTest, AFullDiskFailsTheWriteAndKeepsTheEarlierFile) {
  EXPECT_TRUE(test::holds_under_file_size_limit(256 * 1024, [] {
    LangFileWriter writer("lang.typ");
    int i = 0;
    while (i < 5000 && writer.add(entry("entry " + std::to_string(i++))) == AddResult::Added) {
    }
    const bool committed = writer.add(entry("last")) == AddResult::Added && writer.commit();
    return !committed && writer.failure().code == rt::err::FileSystem;
  }));
  expect_earlier_file_whole();
}

// The append mode in place: the target keeps its entries and gains the new ones; a key it
// holds is refused and counted; a missing target is made.
TEST_F(FailedWriteTest, AnAppenderAddsToTheTargetInPlace) {
  {
    LangFileAppender appender("lang.typ");
    EXPECT_EQ(appender.add(entry("new")), AddResult::Added);
    TranslationEntry kept;
    kept.lookup = "Kept";
    kept.entry_type = "String";
    EXPECT_EQ(appender.add(kept), AddResult::Duplicate);
    EXPECT_TRUE(appender.commit());
    EXPECT_EQ(appender.written(), 1);
    EXPECT_EQ(appender.duplicates(), 1);
  }
  EXPECT_EQ(test::read_translation_file("lang.typ"),
            (std::vector<test::Row>{{"Kept", "", "Garde", "", "String"}, {"new", "", "translated new", "", "String"}}));
  {
    StrFileAppender appender("made.str");
    EXPECT_EQ(appender.add(entry("first")), AddResult::Added);
  }  // gone without commit(): committed as the file closes
  StrFileReader made("made.str");
  ASSERT_TRUE(made.next());
  EXPECT_EQ(made.next(), std::nullopt);
  StrFileAppender other_layout("lang.typ");
  EXPECT_EQ(other_layout.failure().code, rt::err::InvalidFile);
  EXPECT_EQ(other_layout.add(entry("refused")), AddResult::Failed);
  EXPECT_FALSE(other_layout.commit());
}

// A full disk: the write fails at an add or at the commit. The target then holds its earlier
// entries and exactly the ones written() counts, the first of those added.
TEST_F(FailedWriteTest, AFullDiskEndsAnAppendWithWhatCouldBeCommitted) {
  ASSERT_TRUE(test::holds_under_file_size_limit(256 * 1024, [] {
    LangFileAppender appender("lang.typ");
    int i = 0;
    while (i < 5000 && appender.add(entry("entry " + std::to_string(i++))) == AddResult::Added) {
    }
    const bool committed = appender.commit();
    std::ofstream("written") << appender.written();
    return committed || appender.failure().code == rt::err::FileSystem;
  }));
  int written = -1;
  std::ifstream("written") >> written;
  std::vector<test::Row> expected{{"Kept", "", "Garde", "", "String"}};
  for (int i = 0; i < written; ++i) {
    const std::string lookup = "entry " + std::to_string(i);
    expected.push_back({lookup, "", "translated " + lookup, "", "String"});
  }
  EXPECT_LT(written, 5000);
  EXPECT_EQ(test::read_translation_file("lang.typ"), expected);
}

// An appender killed in its transaction before its first sync leaves a journal whose header it
// never wrote, the file untouched. Nothing of it stands in the way of later work: an open by a
// reader finds the earlier entries with nothing beside the file, and a whole-file save goes
// through.
TEST_F(FailedWriteTest, AnAppenderKilledInItsTransactionLeavesNothingInTheWay) {
  for (const bool save_first : {false, true}) {
    SCOPED_TRACE(save_first ? "saved first" : "read first");
    test::write_translation_file("lang.typ", {{"Kept", "", "Garde", "", "String"}});
    const pid_t pid = fork();
    if (pid == 0) {
      LangFileAppender appender("lang.typ");
      for (int i = 0; i < 500; ++i) appender.add(entry("lost " + std::to_string(i)));
      kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_EQ(read_text("lang.typ-journal").substr(0, 1), std::string(1, '\0'));
    if (save_first) {
      LangFileWriter writer("lang.typ");
      writer.add(entry("saved"));
      EXPECT_TRUE(writer.commit()) << writer.failure().text;
      EXPECT_EQ(test::read_translation_file("lang.typ"),
                (std::vector<test::Row>{{"saved", "", "translated saved", "", "String"}}));
    } else {
      LangFileReader reader("lang.typ");
      EXPECT_EQ(reader.records(), 1);
      EXPECT_TRUE(reader.next());
      EXPECT_FALSE(reader.next());
      EXPECT_FALSE(reader.failure()) << reader.failure().text;
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& file : fs::directory_iterator(".")) names.push_back(file.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"lang.typ"});
  }
}

}  // namespace
}  // namespace lx
