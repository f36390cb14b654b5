// The languages of the dictionary added to the language-code file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lxsm_test.h"
#include "lxsmf/files.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/paths.h"
#include "rt/record_file.h"

namespace lxsm {
namespace {

// Each test gets a dictionary and a code file of its own, and the file order of the codes is
// compared as a whole list.
class GetDictCodes : public test::SourceManagerTest {
 protected:
  // DCT and COD point into the test's current directory, and both files are created empty, so each
  // test sees only the rows it adds itself.
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::DCT = rt::PATH() + "/DictFile.ldf";
    G::COD = rt::PATH() + "/Codes.tps";
    rt::CREATE(DICTFILE);
    rt::CREATE(CODES);
  }
  // Every row gets a distinct LOOKUP text, so a language with several entries still has to come
  // out as one code.
  static void add_entries(const char* language, int count) {
    rt::OPEN(DICTFILE);
    for (int i = 0; i < count; ++i) {
      DICTFILE.clear();
      DICTFILE->LANGUAGE = language;
      DICTFILE->LOOKUP = "Text " + std::to_string(i);
      rt::ADD(DICTFILE);
    }
    rt::CLOSE(DICTFILE);
  }
  static void add_code(const char* code) {
    rt::OPEN(CODES);
    CODES.clear();
    CODES->CODEX = code;
    rt::ADD(CODES);
    rt::CLOSE(CODES);
  }
  // "code description" of every code, in file order.
  static std::vector<std::string> codes() {
    std::vector<std::string> found;
    rt::OPEN(CODES);
    rt::SET(CODES);
    for (rt::NEXT(CODES); rt::ERRORCODE() == 0; rt::NEXT(CODES))
      found.push_back(rt::CLIP(CODES->CODEX.str() + " " + CODES->DESCRIPTIONS.str()));
    rt::CLOSE(CODES);
    return found;
  }
};

// Three "deu" entries meet the stored "DEU" and add nothing, so the test expects the match to
// ignore case; "fra" and "it" are appended after it with the description "(From Dictionary)".
TEST_F(GetDictCodes, OnlyTheLanguagesTheCodeFileLacksAreAdded) {
  add_entries("deu", 3);
  add_entries("fra", 2);
  add_entries("it", 1);
  add_code("DEU");
  ASSERT_EQ(run(&UT::GetDictCodes), 0) << transcript.str();
  EXPECT_EQ(codes(), (std::vector<std::string>{"DEU", "fra (From Dictionary)", "it (From Dictionary)"}));
}

// No dictionary rows means no new codes: the one stored code comes back alone.
TEST_F(GetDictCodes, AnEmptyDictionaryAddsNothing) {
  add_code("enu");
  ASSERT_EQ(run(&UT::GetDictCodes), 0) << transcript.str();
  EXPECT_EQ(codes(), std::vector<std::string>{"enu"});
}

}  // namespace
}  // namespace lxsm
