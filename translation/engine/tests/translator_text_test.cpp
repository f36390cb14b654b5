// Translation of texts through a translation file loaded by INIT: entry types, hot keys,
// parameters, marked texts, filter lists, pictures and the texts not found.
#include <gtest/gtest.h>

#include "lx/environment_settings.h"
#include "lx/locale_record.h"
#include "lx/translator.h"
#include "rt/paths.h"
#include "translation_fixture.h"

namespace lx {
namespace {

using test::Row;

// Passed as both language arguments of each picture object's INIT; with it, "@d2" translates to
// "@D6." in these tests.
constexpr std::uint32_t german = 1031;

class TextTranslation : public test::TranslationTest {
 protected:
  // Writes the default translation file of the current folder and runs body after INIT(7).
  void with_translator(const std::vector<Row>& rows, const std::function<void()>& body) {
    // Written as KQLX_.typ, the default file that INIT(7) opens in the current folder.
    test::write_translation_file("KQLX_.typ", rows);
    ASSERT_EQ(test::run([&] {
                t.INIT(7);
                body();
                t.KILL();
              }),
              0);
  }
  LXTYPPICCT t;
};

TEST_F(TextTranslation, HotKeyIsTakenOutAndPutBackOnceIntoTheCachedTranslation) {
  with_translator({{"Open", "O", "Ouvrir", "O", "Text"}, {"Close", "C", "Fermer", "r", "Text"}},
                  [&] {
                    // "&Open" is found under its bare text "Open". The hot key is put back before
                    // the first matching letter of the replacement: "r" goes into "Fermer" as
                    // "Fe&rmer".
                    EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("&Open", ENTRYTYPE::Text)), "&Ouvrir");
                    // A second call gives the same result, so the ampersand is added to each
                    // returned text and never built up in the cached one.
                    EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("&Open", ENTRYTYPE::Text)), "&Ouvrir");
                    // Without an ampersand in the source, the hot key still comes from the entry.
                    EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("Open", ENTRYTYPE::Text)), "&Ouvrir");
                    EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("&Close", ENTRYTYPE::Text)), "Fe&rmer");
                  });
}

TEST_F(TextTranslation, SameTextAsStringAndAsTextFindsTwoEntries) {
  with_translator({{"Open", "O", "Ouvrir", "O", "Text"}, {"Open", "", "Ouvert", "", "String"}},
                  [&] {
                    // TRANSLATE looks up the String entry. The Text entry of the same lookup is a
                    // separate entry, reached only through TRANSLATETYPE.
                    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Open")), "Ouvert");
                    EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("&Open", ENTRYTYPE::Text)), "&Ouvrir");
                    // A String text keeps its ampersand in the key, so it is not the same text.
                    EXPECT_EQ(t.TRANSLATE("&Open"), "&Open");
                  });
}

TEST_F(TextTranslation, WithoutHotKeyOptionTheAmpersandStaysInTheKey) {
  test::write_translation_file("KQLX_.typ", {{"Open", "O", "Ouvrir", "O", "Text"}});
  ASSERT_EQ(test::run([&] {
              // These options leave out the one that takes hot keys out of a lookup. "&Open" is
              // then searched as it stands and not found, while "Open" still finds the Text entry.
              t.INIT(OPTION::Load | OPTION::Export);
              EXPECT_EQ(t.TRANSLATETYPE("&Open", ENTRYTYPE::Text), "&Open");
              EXPECT_EQ(rt::CLIP(t.TRANSLATETYPE("Open", ENTRYTYPE::Text)), "Ouvrir");
              t.KILL();
            }),
            0);
}

TEST_F(TextTranslation, BlankTextComesBackEmptyAndIsNeverRecorded) {
  with_translator({}, [&] {
    EXPECT_EQ(t.TRANSLATE("   "), "");
    EXPECT_EQ(t.TRANSLATETYPE("", ENTRYTYPE::Text), "");
    // Blank texts, however padded, are never added to the not-found queue NFQ.
    EXPECT_EQ(t.NFQ.size(), 0u);
  });
}

struct ParameterCase {
  const char* name;
  const char* text;
  std::vector<std::string> parameters;
  const char* expected;
};

class Parameters : public TextTranslation, public testing::WithParamInterface<ParameterCase> {};

TEST_P(Parameters, MarkersAreReplacedInTurn) {
  const ParameterCase& c = GetParam();
  std::vector<std::string> p = c.parameters;
  p.resize(4);
  // The text is translated first and the markers are replaced afterward, so the replacement's %1
  // and %2 are the ones filled in.
  with_translator({{"Copy %1 to %2", "", "Copier %1 vers %2", "", "String"}}, [&] {
    // In the last case, %1 becomes "p%3" and %2 is absent. The first %3 is now the one just
    // inserted, so "q" goes there, giving "pq and %3".
    EXPECT_EQ(t.TRANSLATEWITHPARAMETERS(c.text, p[0], p[1], p[2], p[3]), c.expected);
  });
}

INSTANTIATE_TEST_SUITE_P(
    TextTranslation, Parameters,
    testing::Values(ParameterCase{"translated_first", "Copy %1 to %2", {"a.txt", "b.txt"},
                                  "Copier a.txt vers b.txt"},
                    ParameterCase{"missing_parameter_is_empty", "Copy %1 to %2", {"a.txt"},
                                  "Copier a.txt vers"},
                    ParameterCase{"parameters_clipped", "%2-%1", {"x  ", "y "}, "y-x"},
                    ParameterCase{"only_first_occurrence", "%1 %1", {"z"}, "z %1"},
                    ParameterCase{"later_marker_inside_parameter", "%1 and %3", {"p%3", "", "q"},
                                  "pq and %3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTranslation, MarkedTextTranslatesHeadersAndPicturesButNotStringPictures) {
  LXPICCT pictures;
  ASSERT_EQ(pictures.INIT(german, 0, german), 1);
  with_translator({{"Name", "", "Nom", "", "LBoxFmt"}}, [&] {
    t.SETPICTURECLASS(&pictures);
    // The header between tildes is looked up as LBoxFmt, and "Date" has no entry. The string
    // picture @s20 is left alone, while @d2 goes to the picture object and becomes @D6..
    EXPECT_EQ(t.TRANSLATEMARKEDTEXT("80L(2)|M~Name~@s20@#1#60R(2)|M~Date~@d2@#2#"),
              "80L(2)|M~Nom~@s20@#1#60R(2)|M~Date~@D6.@#2#");
  });
}

TEST_F(TextTranslation, PicturesGoToThePictureObjectOnlyWhenOneIsBound) {
  LXPICCT pictures;
  ASSERT_EQ(pictures.INIT(german, 0, german), 1);
  with_translator({}, [&] {
    // With no picture object bound, nothing is taken as a picture, and @d2 is looked up like any
    // text.
    EXPECT_EQ(t.ISPICTURE("@d2"), 0);
    EXPECT_EQ(t.TRANSLATE("@d2"), "@d2");
    t.SETPICTURECLASS(&pictures);
    EXPECT_EQ(t.ISPICTURE("@d2"), 1);
    EXPECT_EQ(t.ISPICTURE("@T3"), 1);
    EXPECT_EQ(t.ISPICTURE("@n10.2"), 1);
    // Date, time and number pictures are recognised; string pictures are not.
    EXPECT_EQ(t.ISPICTURE("@s20"), 0);
    EXPECT_EQ(t.TRANSLATEASPICTURE("@d2"), "@D6.");
    // Once an object is bound, TRANSLATE sends pictures to it as well.
    EXPECT_EQ(t.TRANSLATE("@T3"), "@T1");
  });
}

TEST_F(TextTranslation, FilterListTranslatesDescriptionsOnly) {
  with_translator({{"Text files", "", "Fichiers texte", "", "String"}}, [&] {
    // Parts of the list alternate description and pattern, and only descriptions are translated.
    // "All files" has no entry and stays.
    EXPECT_EQ(t.TRANSLATELIST("Text files|*.txt|All files|*.*"),
              "Fichiers texte|*.txt|All files|*.*");
    EXPECT_EQ(t.TRANSLATELIST("Text files"), "Fichiers texte");
    EXPECT_EQ(t.TRANSLATELIST(""), "");
  });
}

TEST_F(TextTranslation, TranslationsThatWouldBreakTheirTextAreNotUsed) {
  with_translator({{"Text files", "", "Texte|fichiers", "", "String"},
                   {"Name", "", "Na~me", "", "LBoxFmt"},
                   {"@n9", "", "n9", "", "Picture"}},
                  [&] {
                    // Each rejected translation carries a character that would break its context:
                    // a bar inside a filter list, a tilde in a header, or a picture without its
                    // "@".
                    EXPECT_EQ(t.TRANSLATELIST("Text files|*.txt"), "Text files|*.txt");
                    EXPECT_EQ(t.TRANSLATEMARKEDTEXT("80L~Name~@n9@"), "80L~Name~@n9@");
                    // Alone, the translation is still the file's.
                    EXPECT_EQ(rt::CLIP(t.TRANSLATE("Text files")), "Texte|fichiers");
                  });
}

TEST_F(TextTranslation, OptionsZeroOpenNothingAndRecordNothingButStillTranslatePictures) {
  LXPICCT pictures;
  ASSERT_EQ(pictures.INIT(german, 0, german), 1);
  ASSERT_EQ(test::run([&] {
              // With options 0, INIT opens no file, so neither the default file nor the error log
              // exists afterward.
              t.INIT(0);
              t.SETPICTURECLASS(&pictures);
              EXPECT_EQ(t.TRANSLATE("Open"), "Open");
              EXPECT_EQ(t.TRANSLATETYPE("&Open", ENTRYTYPE::Text), "&Open");
              // Pictures are still translated through the bound object.
              EXPECT_EQ(t.TRANSLATE("@d2"), "@D6.");
              EXPECT_EQ(t.NFQ.size(), 0u);
              t.KILL();
            }),
            0);
  EXPECT_FALSE(rt::EXISTS("KQLX_.typ"));
  EXPECT_FALSE(rt::EXISTS("KQLXErr.LOG"));
}

TEST_F(TextTranslation, TranslationOffGivesEveryTextUnchanged) {
  with_translator({{"Open", "", "Ouvrir", "", "String"}}, [&] {
    t.SETOPTIONS(OPTION::Off);
    // Under OPTION::Off, TRANSLATE keeps the trailing blanks, while TRANSLATETYPE and
    // TRANSLATEMARKEDTEXT return the text clipped.
    EXPECT_EQ(t.TRANSLATE("Open  "), "Open  ");
    EXPECT_EQ(t.TRANSLATETYPE("Open  ", ENTRYTYPE::String), "Open");
    EXPECT_EQ(t.TRANSLATEMARKEDTEXT("~Open~ "), "~Open~");
    t.SETOPTIONS(7);
  });
}

TEST_F(TextTranslation, EnvironmentSettingsTakeTheirValuesFromTheTranslationFile) {
  LXPICCT pictures;
  ASSERT_EQ(pictures.INIT(german, 0, german), 1);
  const std::string buttons = "&Ja|&Nein|&Abbrechen|&Wiederholen|&Ignorieren|OK|Hilfe";
  with_translator({{"CLABUTTON", "", buttons, "", "String"}}, [&] {
    LXENVCT environment;
    // LXENVCT reads its button captions from the CLABUTTON entry through the translator passed in.
    environment.INIT(t, 0, pictures);
    EXPECT_EQ(environment.BUTTONS.str(), buttons);
  });
}

}  // namespace
}  // namespace lx
