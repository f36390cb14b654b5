// PRO:SouP beyond the golden folder: hot keys left in the text when the preference is off, and
// a file without any entry line.
#include <filesystem>
#include <fstream>
#include <string>

#include "file_permissions.h"
#include "file_size_limit.h"
#include "fw/constants.h"
#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmp/processes.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

namespace fs = std::filesystem;

class TextFileScanTest : public test::SourceManagerTest {
 protected:
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::LANGFILE = fs::absolute("lang.typ").string();
    G::COD = fs::absolute("Codes.tps").string();
    G::SOU = fs::absolute("texts.tlf").string();
    fs::remove("lang.typ");
  }

  // Scans a TLF file of that text; the response, and the entries as lookup/hot key/type.
  std::vector<std::string> scan(const std::string& text) {
    std::ofstream(G::SOU.str(), std::ios::binary) << text;
    EXPECT_EQ(run([&] {
                PRO::SouP();
                response = fw::GLOBALRESPONSE();
              }),
              0)
        << transcript.str();
    return scan_file_entries();
  }

  // The language file's entries as lookup/hot key/type.
  static std::vector<std::string> scan_file_entries() {
    std::vector<std::string> entries;
    rt::OPEN(LANGFILE, rt::ReadOnly | rt::DenyNone);
    rt::SET(LANGFILE);
    for (rt::NEXT(LANGFILE); rt::ERRORCODE() == 0; rt::NEXT(LANGFILE))
      entries.push_back(LANGFILE->LOOKUP.str() + "/" + LANGFILE->LUHOTKEY.str() + "/" + LANGFILE->ENTRYTYPE.str());
    rt::CLOSE(LANGFILE);
    return entries;
  }

  int response = 0;
};

TEST_F(TextFileScanTest, WithHotKeysOffTheAmpersandStays) {
  G::EXTRACTHOTKEYS = 0;
  EXPECT_EQ(scan("Text=&Open\nMenu=&File\n"), (std::vector<std::string>{"&Open//Text", "&File//Menu"}));
  EXPECT_EQ(response, fw::Response::Completed);
}

TEST_F(TextFileScanTest, AFileWithoutEntryLinesEndsCancelledWithoutAMessage) {
  G::EXTRACTHOTKEYS = 1;
  EXPECT_TRUE(scan("; nothing here\nno equals sign\n").empty());
  EXPECT_EQ(response, fw::Response::Cancelled);
  EXPECT_EQ(transcript.str().find("MESSAGE"), std::string::npos) << transcript.str();
}

// A language file in a folder the user cannot write: one message tells why the entries could not
// be stored, not one for each entry.
TEST_F(TextFileScanTest, ALanguageFileTheUserCannotWriteGivesOneMessage) {
  fs::create_directory("ro");
  G::LANGFILE = fs::absolute("ro/lang.typ").string();
  rt::CREATE(LANGFILE);
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  std::ofstream(G::SOU.str(), std::ios::binary) << "Text=&Open\nMenu=&File\nText=Save\n";
  const int code = lorvane_test::as_ordinary_user([&] {
    std::vector<test::Shown> shown;
    run(PRO::SouP, test::answer_in_turn(shown, {"OK", "OK"}));  // the second box must not come
    EXPECT_EQ(shown.size(), 1u) << transcript.str();
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].caption, "File Error");
      EXPECT_NE(shown[0].text.find("Access denied."), std::string::npos) << shown[0].text;
    }
    return testing::Test::HasFailure() ? 1 : 0;
  });
  fs::permissions("ro", fs::perms::owner_all);
  EXPECT_EQ(code, 0);
}

// A full disk, made by a limit on the size of the files the process writes: one message says
// how many entries were lost (not one per entry), and the language file keeps what it held.
TEST_F(TextFileScanTest, EntriesThatCannotBeStoredAreReportedOnceWithTheirCount) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "Text=Text number " + std::to_string(i) + std::string(100, 'x') + "\n";
  std::ofstream(G::SOU.str(), std::ios::binary) << lines;
  EXPECT_TRUE(lx::test::holds_under_file_size_limit(64 * 1024, [this] {
    std::vector<test::Shown> shown;
    run([] { PRO::SouP(); }, test::answer_in_turn(shown, {"OK"}));
    return shown.size() == 1 && shown[0].caption == "File Error" &&
           shown[0].text.find("2000 entries could not be stored in ") != std::string::npos &&
           transcript.str().find("MESSAGE", transcript.str().find("MESSAGE") + 1) == std::string::npos;
  }));
  EXPECT_TRUE(scan_file_entries().empty());
}

}  // namespace
}  // namespace lxsm
