// The environment file: golden cases written through the writer and compared byte for byte, the
// conditions of each line, and writes that fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "damaged_file.h"
#include "env_records.h"
#include "lxev/env_writer.h"
#include "lxev/globals.h"
#include "rt/record_file.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;
using test::parse_env_case;

// Points the global Env and Errors file names into the test's current folder. store and write
// remake those files on each call, so every write sees one stored case.
class EnvironmentFile : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::current_path();  // each test process runs in a folder of its own
    FileName::Env = (folder / "Env.tps").string();
    FileName::Errors = (folder / "Errors.tps").string();
  }

  // Stores the case as the only record of Env and Errors made anew; the record as stored.
  static EnvRecord store(test::EnvCase c) {
    // Removing both files makes each store start from empty files, so Errors holds only this
    // case's further texts.
    fs::remove(FileName::Env.str());
    fs::remove(FileName::Errors.str());
    std::vector<test::EnvCase> cases{std::move(c)};
    test::store_env_cases(cases);
    return cases[0].env;
  }
  // Writes the stored record to `target` as EnvP does.
  static EnvironmentFileFailure write_stored(const EnvRecord& env, const std::string& target) {
    // The writer takes its target from FileName::SourceFile, so the name must be set before the
    // call.
    FileName::SourceFile = target;
    // Errors is opened around the call, and closed whatever the result, because the writer reads
    // the further texts from it.
    rt::OPEN(Errors(), rt::ReadWrite | rt::DenyNone);
    const EnvironmentFileFailure failure = WriteEnvironmentFile(env);
    rt::CLOSE(Errors());
    return failure;
  }
  // Stores the case, then writes its record to `target`.
  static EnvironmentFileFailure write(test::EnvCase c, const std::string& target) {
    // store returns the record with the ENVID given on adding, which links it to its further
    // texts.
    return write_stored(store(std::move(c)), target);
  }

  fs::path folder;
};

TEST_F(EnvironmentFile, GoldenCases) {
  // Each subfolder holds record.txt and expected.env, and plain files are skipped. The comparison
  // is byte for byte, so line endings count.
  for (const auto& each : fs::directory_iterator(fs::path(LORVANE_TEST_DATA) / "environment_files")) {
    if (!each.is_directory()) continue;
    const std::string name = each.path().filename().string();
    const fs::path written = folder / (name + ".env");
    const lx::FileFailure failure = write(test::read_env_case(each.path() / "record.txt"), written.string());
    EXPECT_EQ(failure.code, 0) << name << ": " << failure.text;
    EXPECT_EQ(test::read_bytes(written), test::read_bytes(each.path() / "expected.env")) << name;
  }
}

// The lines of one record listing.
std::vector<std::string> lines_of(std::string_view listing) { return environment_lines(parse_env_case(listing).env); }

TEST(EnvironmentLines, EachSettingIsWrittenOnlyWhenItsConditionHolds) {
  const std::string months = "FULLMONTHNAME[1]=one\nFULLMONTHNAME[2]=two\n";
  // Each listing leaves the collating sequence blank, so CLACOLSEQ="" is always the first line. A
  // setting is written only when its condition holds. AM of "windows" in any case gives
  // CLAAMPM=WINDOWS. AM or PM alone gives nothing. A blank first month drops CLAMONTH even when
  // later months are set. CLABUTTON needs the OK caption. Error texts come out in number order.
  const struct {
    const char* name;
    std::string listing;
    std::vector<std::string> lines;
  } cases[] = {
      {"AM windows in any case, whatever PM holds", "AM=windows\nPM=x\n", {"CLACOLSEQ=\"\"", "CLAAMPM=WINDOWS"}},
      {"AM without PM", "AM=AM\n", {"CLACOLSEQ=\"\""}},
      {"PM without AM", "PM=PM\n", {"CLACOLSEQ=\"\""}},
      {"sequence windows in any case", "COLLATINGSEQUENCE=Windows\n", {"CLACOLSEQ=WINDOWS"}},
      {"blank first month",
       "FULLMONTHNAME[2]=two\nFULLMONTHNAME[12]=twelve\nSHORTMONTHNAME[2]=tw\n",
       {"CLACOLSEQ=\"\""}},
      {"blank later months",
       months,
       {"CLACOLSEQ=\"\"", "CLAMONTH=\"one\",\"two\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""}},
      {"upper-case list windows", "UPPERCASE=windows\nLOWERCASE=abc\n", {"CLACOLSEQ=\"\"", "CLACASE=WINDOWS"}},
      {"lower-case list alone", "LOWERCASE=abc\n", {"CLACOLSEQ=\"\""}},
      {"blank OK caption", "YESBUTTON=&Yes\nHELPBUTTON=&Help\n", {"CLACOLSEQ=\"\""}},
      {"OK caption alone", "OKBUTTON=OK\n", {"CLACOLSEQ=\"\"", "CLABUTTON=OK,,,,,,,"}},
      {"error 36 between 35 and 37, 38 between 37 and 40",
       "DUPKEYERR=forty\nINVKEYERROR=thirty-eight\nNOTOPENERR=thirty-seven\n"
       "BADFILEERR=thirty-six\nNORECERR=thirty-five\n",
       {"CLACOLSEQ=\"\"", "ClaMsg35=thirty-five", "ClaMsg36=thirty-six", "ClaMsg37=thirty-seven",
        "ClaMsg38=thirty-eight", "ClaMsg40=forty"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.listing), c.lines) << c.name;
}

TEST(EnvironmentLines, ASequenceOfAllTheCharactersDoublesItsDoubleQuoteAndEndsAfterTheLast) {
  EnvRecord env;
  std::string all;
  // Byte values 32 to 255. The third character, code 34, is the double quote, so the expected line
  // is " !" then the doubled quote, then everything from index 3, closed by a quote.
  for (int c = 32; c <= 255; ++c) all += static_cast<char>(c);
  env.COLLATINGSEQUENCE = all;
  std::string expected = "CLACOLSEQ=\" !\"\"";
  expected += all.substr(3) + "\"";
  EXPECT_EQ(environment_lines(env).front(), expected);
}

TEST(EnvironmentLines, AFurtherTextLosesItsLeadingBlanksAndABlankOneGivesNoLine) {
  ErrorsRecord e;
  e.ERRORNUMBER = 5;
  e.TRANSLATION = "  Access  refused";
  // Only leading blanks go; the inner double blank stays. An all-blank text gives an empty string,
  // which means no line.
  EXPECT_EQ(further_error_line(e), "ClaMsg5=Access  refused");
  e.TRANSLATION = "   ";
  EXPECT_EQ(further_error_line(e), "");
}

TEST_F(EnvironmentFile, WritingTwiceLeavesOneCopy) {
  const std::string target = (folder / "twice.env").string();
  const test::EnvCase c = parse_env_case("LANGUAGECODE=enu\nCOLLATINGSEQUENCE=WINDOWS\nNOFILEERR=gone\n");
  // A failure converts to false when the write succeeded.
  ASSERT_FALSE(write(c, target));
  ASSERT_FALSE(write(c, target));
  // The second write replaces the first instead of appending to it.
  EXPECT_EQ(test::read_bytes(target), "CLACOLSEQ=WINDOWS\r\nClaMsg2=gone\r\n");
}

// Further error texts that cannot all be read (a damaged page of Errors) write no file: the
// earlier environment file stays as it was, and the failure names Errors.
TEST_F(EnvironmentFile, FurtherTextsThatCannotBeReadWholeWriteNothing) {
  const std::string target = (folder / "enu.env").string();
  std::string listing = "LANGUAGECODE=enu\n";
  // Ten further texts numbered 101 to 110, all tied to this record's ENVID.
  for (int number = 1; number <= 10; ++number)
    listing += "Errors " + std::to_string(100 + number) + "=further text " + std::to_string(number) + "\n";
  // A good file is written first, and its bytes must survive the failed write.
  ASSERT_FALSE(write(parse_env_case("LANGUAGECODE=enu\nNOFILEERR=earlier\n"), target));
  const std::string earlier = test::read_bytes(target);
  const EnvRecord stored = store(parse_env_case(listing));
  // The damage comes after storing, so storing succeeds and only the writer's read of Errors
  // fails.
  lx::test::damage_page(FileName::Errors.str(), lx::test::DamagedPage::Records, 7);
  const EnvironmentFileFailure failure = write_stored(stored, target);
  EXPECT_EQ(failure.code, rt::err::BadFile) << failure.text;
  EXPECT_EQ(failure.file, FileName::Errors.str());
  EXPECT_EQ(test::read_bytes(target), earlier);
}

TEST_F(EnvironmentFile, AFileThatCannotBeMadeLeavesNothingAndSaysWhy) {
  const test::EnvCase c = parse_env_case("LANGUAGECODE=enu\n");
  fs::create_directory(folder / "a folder");
  // An empty name, a path through a missing folder, and a name that is an existing folder, each
  // with the code it must give.
  const struct {
    std::string target;
    int code;
  } cases[] = {{"", rt::err::BadName},
               {(folder / "no folder" / "enu.env").string(), rt::err::NoPath},
               {(folder / "a folder").string(), rt::err::NoAccess}};
  for (const auto& each : cases) {
    const lx::FileFailure failure = write(c, each.target);
    EXPECT_EQ(failure.code, each.code) << each.target;
    EXPECT_FALSE(failure.text.empty()) << each.target;
    // No leftover whose name holds ".~" may remain after a failed write.
    for (const auto& left : fs::directory_iterator(folder))
      EXPECT_EQ(left.path().string().find(".~"), std::string::npos) << left.path();
  }
  EXPECT_TRUE(fs::is_directory(folder / "a folder"));
}

}  // namespace
}  // namespace lxev
