/*
 * Tests LXENVCT, which takes settings from a locale record and from a translator and pushes them
 * into the runtime. INIT receives the translator, a flag word and the LXPICCT record. APPLY then
 * writes each setting whose flag is set, and the tests read the results back through the rt
 * getters. A map-backed translator supplies the translation entries. The fixture resets the
 * runtime locale before and after each test so that settings do not carry over between tests.
 */
#include "lx/environment_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "locale_fixtures.h"
#include "rt/codepage.h"
#include "rt/locale.h"
#include "rt/text.h"

namespace {

using namespace lx::envflag;

// A translation table of String entries: source text -> replacement.
class TableTranslator : public lx::SettingTranslator {
 public:
  TableTranslator() = default;
  TableTranslator(std::initializer_list<std::pair<const std::string, std::string>> entries)
      : entries_(entries) {}
  // Text with no entry is returned unchanged, so a setting whose key is missing keeps the text the
  // translator was given.
  std::string translate_string(std::string_view text) override {
    const auto it = entries_.find(text);
    return it == entries_.end() ? std::string(text) : it->second;
  }

 private:
  // std::less<> lets find take the string_view directly, without building a std::string key.
  std::map<std::string, std::string, std::less<>> entries_;
};

class EnvironmentSettings : public testing::Test {
 protected:
  void SetUp() override {
    rt::reset_locale();
    // Each test starts from the U.S. locale group, so month names and AM text come from it unless
    // a test loads another group.
    pic_.PUTLOCALE(lx::testing::us_group());
  }
  void TearDown() override { rt::reset_locale(); }

  lx::LXPICCT pic_;
};

const std::array<std::string, 12> english_months = {"January", "February", "March",     "April",
                                                    "May",     "June",     "July",      "August",
                                                    "September", "October", "November", "December"};

// The translator is empty, so every setting covered by programs keeps what the runtime already
// had, including the OEM character set set just before.
TEST_F(EnvironmentSettings, ProgramFlagsLeaveSettingsWithoutEntriesAsTheyAre) {
  rt::LOCALE("CLACHARSET", "OEM");
  TableTranslator translator;
  lx::LXENVCT env;
  env.INIT(translator, programs, pic_);
  env.APPLY();
  EXPECT_EQ(rt::character_set(), "OEM");
  EXPECT_EQ(rt::collation(), rt::Collation::byte_order);
  EXPECT_EQ(rt::case_setting(), "WINDOWS");
  EXPECT_EQ(rt::am_text(), "AM");
  EXPECT_EQ(rt::month_names(), english_months);
  EXPECT_EQ(rt::button_list(), lx::LXENVCT::default_buttons);
  EXPECT_FALSE(rt::runtime_message(1).has_value());
}

// Month names and AM/PM texts come from the group loaded with PUTLOCALE. The character set,
// digraphs, one message and the button list come from the translator, with the button list keyed
// by the default list's own text.
TEST_F(EnvironmentSettings, SettingsComeFromTheLocaleRecordAndTheTranslationFile) {
  lx::LocaleGroup g = lx::testing::german_group();
  const std::string maerz = "M" + rt::ansi_char(U'\u00e4') + "rz";
  const std::array<std::string, 12> german_months = {"Januar", "Februar", maerz,   "April",
                                                     "Mai",    "Juni",    "Juli",      "August",
                                                     "September", "Oktober", "November", "Dezember"};
  for (std::size_t i = 0; i < 12; ++i) {
    g.MONTHARRAY[i] = german_months[i];
    g.MONARRAY[i] = german_months[i].substr(0, 3);
  }
  g.S1159 = "vm";
  g.S2359 = "nm";
  pic_.PUTLOCALE(g);
  const std::string digraphs = rt::ansi_char(U'\u00c4') + "Ae," + rt::ansi_char(U'\u00d6') + "Oe";
  TableTranslator translator({{"CLACHARSET", "OEM"},
                              {"CLADIGRAPH", digraphs},
                              {"CLAMSG5", "Datei nicht gefunden"},
                              {lx::LXENVCT::default_buttons.data(), "OK,&Ja,&Nein,&Abbrechen,&Wiederholen,&Ignorieren,Abbrechen,&Hilfe"}});
  lx::LXENVCT env;
  env.INIT(translator, programs, pic_);
  env.APPLY();
  EXPECT_EQ(rt::character_set(), "OEM");
  EXPECT_EQ(rt::digraphs(), digraphs);
  EXPECT_EQ(rt::am_text(), "vm");
  EXPECT_EQ(rt::pm_text(), "nm");
  EXPECT_EQ(rt::month_names()[2], maerz);
  EXPECT_EQ(rt::short_month_names()[11], "Dez");
  // Button 2 is the second caption of the list.
  EXPECT_EQ(rt::button_caption(2), "&Ja");
  // Only message 5 has an entry, so only message 5 changes.
  for (int n = 1; n <= 100; ++n) EXPECT_EQ(rt::runtime_message(n).has_value(), n == 5) << n;
  EXPECT_EQ(*rt::runtime_message(5), "Datei nicht gefunden");
}

// The charset_windows flag gives the WINDOWS character set even though OEM was set before. The
// colseq flag installs the sequence built by BUILDCOLLATINGSEQUENCE rather than the table's
// CLACOLSEQ text. Adding colseq_windows and calling APPLYCOLSEQ then switches to Windows
// collation.
TEST_F(EnvironmentSettings, WindowsCharacterSetComputesTheCollatingSequence) {
  rt::LOCALE("CLACHARSET", "OEM");
  TableTranslator translator({{"CLACOLSEQ", "ignored"}});
  lx::LXENVCT env;
  env.INIT(translator, charset | colseq | charset_windows, pic_);
  env.APPLY();
  EXPECT_EQ(rt::character_set(), "WINDOWS");
  EXPECT_EQ(rt::collation(), rt::Collation::sequence);
  EXPECT_EQ(rt::collating_sequence(), env.BUILDCOLLATINGSEQUENCE());
  env.FLAGS |= colseq_windows;
  env.APPLYCOLSEQ();
  EXPECT_EQ(rt::collation(), rt::Collation::windows);
}

TEST_F(EnvironmentSettings, OnlyTheSettingsInFlagsChange) {
  TableTranslator translator({{"CLAMSG1", "changed"}, {"CLADIGRAPH", rt::ansi_char(U'\u00c4') + "Ae"}});
  lx::LXENVCT env;
  // S1159 is changed after INIT and the test expects APPLY to show the change. The message and
  // digraph entries stay unused because their flags are absent.
  env.INIT(translator, ampm | case_computed | casing, pic_);
  pic_.IG.S1159 = "am";
  env.APPLY();
  EXPECT_EQ(rt::am_text(), "am");
  EXPECT_EQ(rt::case_setting(), env.BUILDCASETABLES());
  EXPECT_EQ(rt::digraphs(), "");
  EXPECT_FALSE(rt::runtime_message(1).has_value());
}

// Even with no flags, BUILDCOLLATINGSEQUENCE returns a space followed by each of the 223 codes
// from 33 to 255 once, 224 characters in all. Digits come before letters, 'A' before 'b', and é
// falls between 'e' and 'f'.
TEST_F(EnvironmentSettings, CollatingSequenceHoldsEachCharacterOnceSpaceFirst) {
  TableTranslator translator;
  lx::LXENVCT env;
  env.INIT(translator, 0, pic_);
  const std::string sequence = env.BUILDCOLLATINGSEQUENCE();
  ASSERT_EQ(sequence.size(), 224u);
  EXPECT_EQ(sequence[0], ' ');
  const std::set<unsigned char> chars(sequence.begin() + 1, sequence.end());
  EXPECT_EQ(chars.size(), 223u);
  EXPECT_EQ(*chars.begin(), 33);
  auto at = [&](char c) { return sequence.find(c); };
  EXPECT_LT(at('1'), at('a'));
  EXPECT_LT(at('a'), at('b'));
  EXPECT_LT(at('A'), at('b'));
  EXPECT_LT(at('e'), at(rt::ansi_char(U'\u00e9')[0]));
  EXPECT_LT(at(rt::ansi_char(U'\u00e9')[0]), at('f'));
}

// The case tables form one text: the uppercase letters, a comma, then their lowercase partners at
// the same positions. The ASCII letters come first, and é sits at the index where É sits in the
// upper half.
TEST_F(EnvironmentSettings, CaseTablesPairTheLettersOfTheCodePage) {
  TableTranslator translator;
  lx::LXENVCT env;
  env.INIT(translator, 0, pic_);
  const std::string tables = env.BUILDCASETABLES();
  const auto comma = tables.find(',');
  ASSERT_NE(comma, std::string::npos);
  const std::string upper = tables.substr(0, comma);
  const std::string lower = tables.substr(comma + 1);
  EXPECT_EQ(upper.size(), lower.size());
  EXPECT_LE(lower.size(), 65u);
  EXPECT_EQ(upper.substr(0, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(lower.substr(0, 26), "abcdefghijklmnopqrstuvwxyz");
  const auto e_acute = lower.find(rt::ansi_char(U'\u00e9'));
  ASSERT_NE(e_acute, std::string::npos);
  EXPECT_EQ(upper[e_acute], rt::ansi_char(U'\u00c9')[0]);
}

// Captions are addressed by single-bit values: 1 is the first, 2 the second and so on up to 128
// for the eighth, so 64 replaces the seventh. A value that is not one bit, such as 3, leaves the
// list unchanged. So does a caption containing a comma, or a position past the end of the list.
TEST_F(EnvironmentSettings, ButtonCaptions) {
  TableTranslator translator;
  lx::LXENVCT env;
  env.INIT(translator, 0, pic_);
  EXPECT_EQ(env.BUTTONS, lx::LXENVCT::default_buttons);
  env.SETBUTTONCAPTION(64, "Annuler");
  EXPECT_EQ(env.BUTTONS, "OK,&Yes,&No,&Abort,&Retry,&Ignore,Annuler,&Help");
  EXPECT_EQ(rt::button_caption(64), "Annuler");
  env.SETBUTTONCAPTION(1, "Oui");
  env.SETBUTTONCAPTION(128, "Aide");
  EXPECT_EQ(env.BUTTONS, "Oui,&Yes,&No,&Abort,&Retry,&Ignore,Annuler,Aide");
  const std::string before = env.BUTTONS.str();
  env.SETBUTTONCAPTION(3, "Trois");
  env.SETBUTTONCAPTION(2, "O,ui");
  EXPECT_EQ(env.BUTTONS, before);
  env.BUTTONS = "OK,&Yes";
  env.SETBUTTONCAPTION(4, "Non");  // the list has no third caption
  EXPECT_EQ(env.BUTTONS, "OK,&Yes");
}

// The buttons flag makes INIT read CLABUTTON into BUTTONS, and APPLY hands that list to the
// runtime. SETBUTTONS changes the runtime captions but not BUTTONS.
TEST_F(EnvironmentSettings, ButtonListFromTheTranslationFile) {
  TableTranslator translator({{"CLABUTTON", "OK,&Oui,&Non,&Abandonner,&Recommencer,&Ignorer,Annuler,&Aide"}});
  lx::LXENVCT env;
  env.INIT(translator, buttons, pic_);
  EXPECT_EQ(env.BUTTONS, "OK,&Oui,&Non,&Abandonner,&Recommencer,&Ignorer,Annuler,&Aide");
  env.APPLY();
  EXPECT_EQ(rt::button_caption(4), "&Non");
  env.SETBUTTONS("A,B,C,D,E,F,G,H");
  EXPECT_EQ(rt::button_caption(128), "H");
  EXPECT_EQ(env.BUTTONS, "OK,&Oui,&Non,&Abandonner,&Recommencer,&Ignorer,Annuler,&Aide");
}

TEST_F(EnvironmentSettings, BlankMonthNamesFallBackToTheTranslationFile) {
  // The month names are emptied so that APPLY has to take them from the CLAMONTH entry.
  pic_.IG.MONTHARRAY = {};
  TableTranslator translator({{"CLAMONTH", "Jan1,Feb2,Mar3,Apr4,May5,Jun6,Jul7,Aug8,Sep9,Oct10,Nov11,Dec12"}});
  lx::LXENVCT env;
  env.INIT(translator, month, pic_);
  env.APPLY();
  EXPECT_EQ(rt::month_names()[11], "Dec12");
}

// The file holds one CLAMSG7 line. With 2 as the last argument SETLOCALE leaves message 7 unset;
// with 1 it loads the message from the file.
TEST_F(EnvironmentSettings, SetLocaleLoadsAnEnvironmentFile) {
  const auto file = std::filesystem::current_path() / "settings.env";
  std::ofstream(file) << "CLAMSG7=Seven\r\n";
  TableTranslator translator;
  lx::LXENVCT env;
  env.INIT(translator, 0, pic_);
  env.SETLOCALE("ignored", file.string(), 2);
  EXPECT_FALSE(rt::runtime_message(7).has_value());
  env.SETLOCALE("", file.string(), 1);
  EXPECT_EQ(rt::runtime_message(7), "Seven");
}

}  // namespace
