/*
 * Tests rt::LOCALE given a file name. The file is read as NAME=value lines, every setting is
 * applied, and a failure reports the line and the file. SetUp gives each test an empty env-case
 * directory. write() replaces FRA.ENV with the given lines, and TearDown calls reset_locale so
 * that the applied settings do not reach other tests. The cases cover output from a writer,
 * collating sequences with a doubled quote, line-ending variants, the rule that one bad line
 * changes nothing, case-insensitive file lookup and a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rt/codepage.h"
#include "rt/date_time.h"
#include "rt/format.h"
#include "rt/locale.h"
#include "rt/windows_locale.h"

namespace fs = std::filesystem;

namespace {

class EnvironmentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removing first means no file from an earlier run or test can be found, which matters for the
    // lookup that ignores case.
    fs::remove_all("env-case");
    fs::create_directories("env-case");
  }
  void TearDown() override { rt::reset_locale(); }

  void write(const std::vector<std::string>& lines, const char* line_end = "\r\n") {
    // Binary mode writes line_end unchanged, so "\r\n" and "\n" reach the reader exactly as
    // chosen.
    std::ofstream out(file, std::ios::binary);
    for (const auto& line : lines) out << line << line_end;
  }
  const std::string file = "env-case/FRA.ENV";
};

const char* const french_months =
    "\"janvier\",\"fevrier\",\"mars\",\"avril\",\"mai\",\"juin\",\"juillet\",\"aout\","
    "\"septembre\",\"octobre\",\"novembre\",\"decembre\"";

// The lines the environment file writer produces for a record with the
// Windows options, French names and captions and one error text.
TEST_F(EnvironmentFile, WriterOutputIsReadBack) {
  // Setting names are matched in any case, as "ClaMsg2" shows.
  write({"CLACOLSEQ=WINDOWS", "CLAAMPM=WINDOWS", std::string("CLAMONTH=") + french_months,
         "CLAMON=\"janv\",\"fevr\",\"mars\",\"avr\",\"mai\",\"juin\",\"juil\",\"aout\",\"sept\","
         "\"oct\",\"nov\",\"dec\"",
         "CLACASE=WINDOWS", "CLABUTTON=OK,&Oui,&Non,&Abandonner,&Recommencer,&Ignorer,Annuler,&Aide",
         "ClaMsg2=Fichier introuvable", "ClaMsg400=Erreur inconnue"});
  const rt::LocaleResult r = rt::LOCALE(file);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(rt::collation(), rt::Collation::windows);
  // With CLAAMPM=WINDOWS the AM text comes from the installed Windows locale.
  EXPECT_EQ(rt::am_text(), rt::windows_locale().am);
  EXPECT_EQ(rt::month_names()[9], "octobre");
  EXPECT_EQ(rt::short_month_names()[6], "juil");
  EXPECT_EQ(rt::case_setting(), "WINDOWS");
  // Buttons are addressed by bit value: 64 is the seventh item of the list and 1 the first.
  EXPECT_EQ(rt::button_caption(64), "Annuler");
  EXPECT_EQ(rt::button_caption(1), "OK");
  EXPECT_EQ(rt::runtime_message(2), "Fichier introuvable");
  EXPECT_EQ(rt::runtime_message(400), "Erreur inconnue");
  EXPECT_EQ(rt::runtime_message(3), std::nullopt);
  EXPECT_EQ(rt::FORMAT(rt::DATE(10, 31, 1995), "@D4"), "octobre 31, 1995");
}

// All characters 32 to 255, space first, the rest from 255 down: the double
// quote inside is written twice and the sequence closed by a double quote.
TEST_F(EnvironmentFile, CollatingSequenceWithItsDoubleQuote) {
  std::string sequence = " ";
  // A space followed by the codes 255 down to 33 gives 1 + 223 = 224 characters.
  for (int c = 255; c > 32; --c) sequence += static_cast<char>(c);
  ASSERT_EQ(sequence.size(), 224u);
  const auto quote = sequence.find('"');
  // The first part ends with the double quote and the second part starts with it, so the quote is
  // written twice inside the quoted value.
  write({"CLACOLSEQ=\"" + sequence.substr(0, quote + 1) + sequence.substr(quote) + "\""});
  const rt::LocaleResult r = rt::LOCALE(file);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(rt::collation(), rt::Collation::sequence);
  EXPECT_EQ(rt::collating_sequence(), sequence);
  // In this sequence higher codes come first, so "b" sorts before "a", and the leading space sorts
  // before every letter.
  EXPECT_LT(rt::compare_text("b", "a"), 0);
  EXPECT_LT(rt::compare_text(" z", "a"), 0);

  const std::string short_sequence = " zyx\"wvu";  // written to the field's full width
  // The value is padded with blanks to 224 characters, and those trailing blanks are dropped on
  // reading.
  write({"CLACOLSEQ=\"" + short_sequence.substr(0, 5) + short_sequence.substr(4) +
         std::string(224 - short_sequence.size(), ' ') + "\""});
  ASSERT_TRUE(rt::LOCALE(file));
  EXPECT_EQ(rt::collating_sequence(), short_sequence);
  EXPECT_LT(rt::compare_text("z", "x"), 0);

  // An empty quoted value selects plain byte order.
  write({"CLACOLSEQ=\"\""});  // collating option "None"
  ASSERT_TRUE(rt::LOCALE(file));
  EXPECT_EQ(rt::collation(), rt::Collation::byte_order);
  EXPECT_LT(rt::compare_text("a", "b"), 0);
}

TEST_F(EnvironmentFile, LineFeedsBlankLinesAndTrailingBlanks) {
  // Lines end with "\n" only, empty and all-blank lines are skipped, and trailing blanks are cut
  // from values.
  write({"CLAAMPM=vorm.,nachm.   ", "", "   ", "CLAMSG5=Zugriff verweigert", "CLACASE=ABC,abc"}, "\n");
  const rt::LocaleResult r = rt::LOCALE(file);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(rt::am_text(), "vorm.");
  EXPECT_EQ(rt::pm_text(), "nachm.");
  EXPECT_EQ(rt::runtime_message(5), "Zugriff verweigert");
  EXPECT_EQ(rt::case_setting(), "ABC,abc");
}

TEST_F(EnvironmentFile, ABadLineChangesNothing) {
  // Each case pairs a bad file with the line its error must name: a button list too short, a line
  // without '=', an unknown setting, and non-text bytes.
  const struct {
    std::vector<std::string> lines;
    const char* where;
  } cases[] = {
      {{std::string("CLAMONTH=") + french_months, "CLABUTTON=OK,&Oui", "CLAMSG2=x"}, "line 2"},
      {{std::string("CLAMONTH=") + french_months, "", "just some text"}, "line 3"},
      {{"CLAMSG2=x", "CLAFONT=Arial"}, "line 2"},
      {{std::string("\x01\x02\xff\xfe garbage"), "CLAMSG2=x"}, "line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    write(c.lines);
    const rt::LocaleResult r = rt::LOCALE(file);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.where), std::string::npos) << r.error;
    // Lines before the bad one are not applied either: the month names stay English and message 2
    // stays unset.
    EXPECT_EQ(rt::month_names()[0], "January");
    EXPECT_EQ(rt::runtime_message(2), std::nullopt);
  }
}

TEST_F(EnvironmentFile, NamesAreAnsiAndFoundWhateverTheirCase) {
  std::ofstream("env-case/Français.env", std::ios::binary) << "CLAMSG5=Accès refusé\r\n";
  // The name differs from the created file in case, separators and encoding, since ansi_char gives
  // the single-byte form of the letter; the file must still be found.
  const rt::LocaleResult r = rt::LOCALE(".\\ENV-CASE\\FRAN" + rt::ansi_char(U'Ç') + "AIS.ENV");
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(rt::runtime_message(5).has_value());
}

TEST_F(EnvironmentFile, AMissingFileIsAnError) {
  const rt::LocaleResult r = rt::LOCALE("env-case/NONE.ENV");
  EXPECT_FALSE(r);
  // The error text names the file that was not found.
  EXPECT_NE(r.error.find("NONE.ENV"), std::string::npos);
}

}  // namespace
