// PRO:SouP beyond the golden folder: hot keys left in the text when the preference is off, and
// a file without any entry line.
#include <filesystem>
#include <fstream>
#include <string>

#include "file_permissions.h"
#include "fw/constants.h"
#include "lxsm/files.h"
#include "lxsm/globals.h"
#include "lxsm/processes.h"
#include "lxsm_test.h"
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
    std::vector<std::string> entries;
    EXPECT_EQ(run([&] {
                PRO::SouP();
                response = fw::GLOBALRESPONSE();
              }),
              0)
        << transcript.str();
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

// A language file in a folder the user cannot write: the first entry that cannot be added is
// reported, and the scan ends there rather than failing again for each entry.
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
      EXPECT_EQ(shown[0].caption, "Record Insert Error");
      EXPECT_NE(shown[0].text.find("Access denied."), std::string::npos) << shown[0].text;
    }
    return testing::Test::HasFailure() ? 1 : 0;
  });
  fs::permissions("ro", fs::perms::owner_all);
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace lxsm
