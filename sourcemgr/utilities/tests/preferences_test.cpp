// The preferences in section "Setup" of LXSM.INI: defaults at a first start, the user-language
// mapping of a save, and a save that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "lxsm_test.h"
#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/ini.h"
#include "rt/paths.h"

namespace lxsm {
namespace {

// Each test writes and reads a fresh LXSM.INI through the preference functions.
class Preferences : public test::SourceManagerTest {
 protected:
  // A fixed PROGRAMPATH makes the translation-file names that come from it predictable, such as
  // "/opt/lxsm/en_LXSM.ltf".
  void SetUp() override {
    SourceManagerTest::SetUp();
    G::PROGRAMPATH = "/opt/lxsm";
  }
  // It reads section "Setup", and "(none)" marks a key that was never written.
  static std::string stored(std::string_view key) { return rt::GETINI("Setup", key, "(none)", "LXSM.INI"); }
};

// With no INI at all, every global gets its default, the dictionary defaults to DictFile.ldf in
// the current directory, and LOCALE is 0.
TEST_F(Preferences, AFirstStartGivesTheDefaults) {
  UT::GetPreferences();
  EXPECT_EQ(G::USERLANGUAGE, "enu");
  EXPECT_EQ(G::LOCALE, 0u);
  EXPECT_EQ(G::SLANGUAGE, "enu");
  EXPECT_EQ(G::LXSMLF, "/opt/lxsm/en_LXSM.ltf");
  EXPECT_EQ(G::COMPANY, "");
  EXPECT_EQ(G::EXTRACTHOTKEYS, 1);
  EXPECT_EQ(G::LTFEXT, "ltf");
  EXPECT_EQ(G::DCT, rt::PATH() + "/DictFile.ldf");
}

// A save picks the locale and the translation file in PROGRAMPATH from the user language, as "fra"
// gives 1036 and fr_LXSM.LTF. "OTH" keeps the LOCALE and LXSMLF the test set (4105 and
// /home/me/my.ltf), and the save changes G::LXSMLF as well as the INI.
TEST_F(Preferences, ASaveMapsTheUserLanguageToItsLocaleAndTranslationFile) {
  const struct {
    const char* language;
    const char* locale;
    const char* file;
  } cases[] = {{"enu", "1033", "/opt/lxsm/en_LXSM.LTF"},
               {"fra", "1036", "/opt/lxsm/fr_LXSM.LTF"},
               {"eng", "2057", "/opt/lxsm/en_LXSM.LTF"},
               {"deu", "1031", "/opt/lxsm/de_LXSM.LTF"},
               {"OTH", "4105", "/home/me/my.ltf"}};
  // A preset "ita" lets the test show that the saves below leave sLanguage alone.
  rt::PUTINI("Setup", "sLanguage", "ita", "LXSM.INI");
  for (const auto& c : cases) {
    G::USERLANGUAGE = c.language;
    G::LOCALE = 4105;
    G::LXSMLF = "/home/me/my.ltf";
    G::EXTRACTHOTKEYS = 0;
    G::LTFEXT = "typ";
    UT::SetPreferences();
    EXPECT_EQ(stored("UserLanguage"), c.language);
    EXPECT_EQ(stored("Locale"), c.locale) << c.language;
    EXPECT_EQ(stored("LxsmLF"), c.file) << c.language;
    EXPECT_EQ(G::LXSMLF, c.file);
  }
  EXPECT_EQ(stored("Hot Keys"), "0");
  EXPECT_EQ(stored("LtfExt"), "typ");
  EXPECT_EQ(stored("sLanguage"), "ita");  // read, never written
  // Reading back gives the values of the last case, "OTH", so LOCALE is 4105.
  UT::GetPreferences();
  EXPECT_EQ(G::SLANGUAGE, "ita");
  EXPECT_EQ(G::LOCALE, 4105u);
}

TEST_F(Preferences, ASaveThatCannotBeWrittenIsReported) {
  // A directory standing where the INI should be makes the write fail, and the failure has to be
  // reported in a message captioned "Preferences".
  std::filesystem::create_directories(rt::ini_path("LXSM.INI"));  // a folder where the file should be
  std::vector<test::Shown> shown;
  ASSERT_EQ(run([] { UT::SetPreferences(); }, test::answer_in_turn(shown, {"OK"})), 0) << transcript.str();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Preferences");
  EXPECT_NE(shown[0].text.find("The preferences could not be saved in"), std::string::npos);
}

}  // namespace
}  // namespace lxsm
