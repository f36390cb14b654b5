// The captions and error texts of a record filled from the dictionary (under the record's code or
// the code made of its first two letters and "_") or from English, a missing dictionary or code
// told once per fill, and the further error texts entered with a translation from the dictionary.
#include "lxev/error_texts.h"

#include <gtest/gtest.h>

#include "dictionary_entries.h"
#include "env_records.h"
#include "lxev/env_browse.h"
#include "lxev/env_form.h"
#include "lxev/frame.h"
#include "lxev/globals.h"
#include "program_run.h"
#include "rt/ini.h"
#include "rt/record_file.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;
using namespace env_form;

// Each test stores one environment record in the data folder `home` and drives its form through
// the robot while LXEV runs inside the test process; messages land in `transcript`, which
// `times_shown` counts afterwards.
class ErrorTexts : public test::ProgramRun {
 protected:
  // Stores a record of the language code (no locale, so the form keeps the code as stored) and
  // runs LXEV with its form open for change.
  void with_form(std::string_view record, std::function<void(rt::Robot&, rt::Window& form)> script) {
    // Both file names point into `home` before storing, so `store_env_cases` writes the record and
    // its further texts there.
    FileName::Env = (home / "Env.tps").string();
    FileName::Errors = (home / "Errors.tps").string();
    // `store_env_cases` takes the vector by reference, so the number the stored record got is read
    // back from `records[0]` on the next line.
    std::vector<test::EnvCase> records{test::parse_env_case(record)};
    test::store_env_cases(records);
    envid = records[0].env.ENVID;
    // The path through the windows runs frame, then Environment Files, then Change on the browse's
    // only record, then the form. Each window is waited for in turn, and each close completes
    // before the next press.
    const int code = run([&](rt::Robot& robot) {
      rt::Window& frame = test::started_frame(robot);
      robot.press(frame, frame::ENVIRONMENTFILES);
      rt::Window& browse = test::window(robot, "EnvB");
      robot.press(browse, env_browse::CHANGE);
      rt::Window& form = test::window(robot, "EnvF");
      script(robot, form);
      // OK saves whatever the script changed; the tests read those values back from the files
      // after the run.
      robot.press(form, OK);
      robot.wait_closed(form);
      robot.press(browse, env_browse::CLOSE);
      robot.wait_closed(browse);
      robot.press(frame, frame::EXIT);
    });
    // An ASSERT in a void helper only leaves `with_form`, so the calling test goes on after a
    // failed run.
    ASSERT_EQ(code, 0) << transcript.str();
  }
  // The count is taken on the exact `MESSAGE caption="..."` prefix, searching on from one byte
  // past each hit. For example, two File Error messages in the transcript give 2, and a caption
  // that only begins the same way does not count, because of the closing quote.
  std::size_t times_shown(std::string_view caption) const {
    const std::string text = transcript.str();
    const std::string line = "MESSAGE caption=\"" + std::string(caption) + "\"";
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
  }

  // The value stays 0 until `with_form` has stored its record.
  std::int32_t envid = 0;
};

std::string caption(rt::Robot& robot, rt::Window& form, int index) { return robot.value(form, caption_entry(index)); }
std::string error_text(rt::Robot& robot, rt::Window& form, int index) { return robot.value(form, error_entry(index)); }

// These are the indexes of the form's caption entries, passed to `caption_entry`.
constexpr int OkCaption = 0, YesCaption = 1, NoCaption = 2, CancelCaption = 6;
// These are the indexes of the form's error entries, passed to `error_entry`; the test also uses
// index 35 directly.
constexpr int NoFile = 0, NoPath = 1, NoAccess = 3, InvalidKey = 33, TooMany = 2;

// A record's code is looked up in lower case, as the suite keeps the dictionary's codes: the code
// typed in lower case and the one the locale list gives in upper case find the same entries.
TEST_F(ErrorTexts, CaptionsAndErrorTextsComeFromTheDictionaryThenFromEnglish) {
  // The upper-case "FRA" entry is one that must not be found (Cancel stays blank), and the "fr_"
  // entries are reached only through the code made of the first two letters and "_".
  test::write_dictionary(home / "DictFile.ldf", {{"fra", "Yes", "Y", "Oui", "O"},
                                                 {"fr_", "No", "N", "Non", ""},
                                                 {"fra", "OK", "", "D'accord", "D"},
                                                 {"FRA", "Cancel", "", "Annuler", ""},
                                                 {"fra", "File not found.", "", "Fichier introuvable.", ""},
                                                 {"fra", "Path not found.", "", "Chemin introuvable.", ""},
                                                 {"fr_", "Access denied.", "", "Acces refuse.", ""},
                                                 {"fra", "Invalid Key File", "", "Cle invalide", ""}});
  // The same checks run for the code in lower and in upper case, with identical results expected.
  for (const std::string code : {"fra", "FRA"}) {
    SCOPED_TRACE(code);
    // One record per language code whatever its case: without removing the file, the second pass's
    // "FRA" record would be refused as a duplicate of "fra".
    fs::remove(home / "Env.tps");
    // NOPATHERR starts filled, to show that the translate fill leaves filled texts alone.
    with_form("LANGUAGECODE=" + code + "\nNOPATHERR=Chemin absent\n", [&](rt::Robot& robot, rt::Window& form) {
      robot.pick_tab(form, BUTTONTAB);
      robot.press(form, BUTTON11);
      EXPECT_EQ(caption(robot, form, YesCaption), "&Oui") << "the translation's hot key put back";
      EXPECT_EQ(caption(robot, form, NoCaption), "Non") << "under fr_, without a hot key of its own";
      EXPECT_EQ(caption(robot, form, OkCaption), "D'accord") << "a text without a hot key gets none";
      EXPECT_EQ(caption(robot, form, CancelCaption), "") << "not under a code in upper case";
      robot.pick_tab(form, ERRORSTAB);
      // This fill looks up only some error texts: InvalidKey stays blank even though the
      // dictionary holds an entry for it.
      robot.press(form, TRANSLATEERRORSBUTTON);
      EXPECT_EQ(error_text(robot, form, NoFile), "Fichier introuvable.");
      EXPECT_EQ(error_text(robot, form, NoPath), "Chemin absent") << "a filled text stays";
      EXPECT_EQ(error_text(robot, form, NoAccess), "Acces refuse.");
      EXPECT_EQ(error_text(robot, form, InvalidKey), "") << "not one of the texts looked up";
      // The defaults fill the blanks still left with English, while the French texts already in
      // place stay.
      robot.press(form, ERRORDEFAULTSBUTTON);
      EXPECT_EQ(error_text(robot, form, NoFile), "Fichier introuvable.");
      EXPECT_EQ(error_text(robot, form, TooMany), "Too many files open.");
      EXPECT_EQ(error_text(robot, form, InvalidKey), "Invalid Key File");
      EXPECT_EQ(error_text(robot, form, 35), "No Logout Active");
    });
    // Neither message may appear, since a dictionary and a code were both present for every fill.
    EXPECT_EQ(times_shown("File Error") + times_shown("Language Code Error"), 0u) << transcript.str();
    FileName::Env = (home / "Env.tps").string();
    EnvFile& env = Env();
    rt::OPEN(env, rt::ReadOnly | rt::DenyNone);
    rt::SET(env);
    rt::NEXT(env);
    EXPECT_EQ(env->LANGUAGECODE, code) << "the record keeps its own code";
    EXPECT_EQ(env->BUTTONGROUP.YESBUTTON, "&Oui");
    EXPECT_EQ(env->ERRORGROUP.BADMEMOERR, "invalid memo file.");
    rt::CLOSE(env);
  }
}

// Without a dictionary name, or without a language code, each fill says so once, whatever the
// number of blank fields, and fills nothing.
TEST_F(ErrorTexts, AMissingDictionaryOrLanguageCodeIsToldOncePerFill) {
  // A blank DictFile in lxev.INI makes the run start with no dictionary name.
  rt::PUTINI("Setup", "DictFile", "", "lxev.INI");
  with_form("LANGUAGECODE=fra\n", [&](rt::Robot& robot, rt::Window& form) {
    robot.pick_tab(form, BUTTONTAB);
    robot.press(form, BUTTON11);
    EXPECT_EQ(test::answer(robot, "File Error", "OK"),
              "[information] No dictionary file has been specified.  Please select Setup from the File menu");
    robot.pick_tab(form, ERRORSTAB);
    robot.press(form, TRANSLATEERRORSBUTTON);
    // The second fill tells the missing dictionary again: once per fill, not once per run.
    test::answer(robot, "File Error", "OK");
    robot.press(form, ERRORDEFAULTSBUTTON);
    EXPECT_EQ(error_text(robot, form, NoFile), "File not found.") << "English needs no dictionary";

    // Setting the global during the run gives the next fill a dictionary, which leaves only the
    // blank language code to be reported.
    G::DICTFILE = (home / "DictFile.ldf").string();
    robot.pick_tab(form, GENERALTAB);
    robot.type(form, ENV_LANGUAGECODE, "");
    robot.pick_tab(form, BUTTONTAB);
    robot.press(form, BUTTON11);
    EXPECT_EQ(test::answer(robot, "Language Code Error", "OK"), "[information] Language code must be specified.");
    // With no code, nothing is filled, so the Yes caption stays blank.
    EXPECT_EQ(caption(robot, form, YesCaption), "");
    robot.pick_tab(form, GENERALTAB);
    robot.type(form, ENV_LANGUAGECODE, "fra");
  });
  // Two File Error messages, one for the caption fill and one for the error fill, however many
  // fields were blank.
  EXPECT_EQ(times_shown("File Error"), 2u);
  EXPECT_EQ(times_shown("Language Code Error"), 1u);
  EXPECT_TRUE(fs::exists(home / "DictFile.ldf")) << "a missing dictionary is made empty";
}

// A further error text entered in its form, its translation taken from the dictionary; a number
// below 0 becomes 0.
TEST_F(ErrorTexts, FurtherErrorTextsAreEnteredWithTheirTranslation) {
  test::write_dictionary(home / "DictFile.ldf", {{"fra", "Disk full", "", "Disque plein", ""}});
  with_form("LANGUAGECODE=fra\n", [&](rt::Robot& robot, rt::Window& form) {
    robot.pick_tab(form, ERRORS3TAB);
    robot.press(form, BUTTON13);
    rt::Window& browse = test::window(robot, "BrowseErrors");
    // Insert opens the entry window for a new further text.
    robot.press(browse, browse_errors::INSERT_2);
    rt::Window& entry = test::window(robot, "UpdateErrors");
    EXPECT_EQ(entry.get(rt::PROP::Text), "Adding a Errors Record");
    robot.press(entry, update_errors::BUTTON4);
    test::answer(robot, "", "OK");
    // A negative number typed in is shown as 0.
    robot.type(entry, update_errors::ERR_ERRORNUMBER, "-7");
    EXPECT_EQ(robot.value(entry, update_errors::ERR_ERRORNUMBER), "0");
    robot.type(entry, update_errors::ERR_ERRORNUMBER, "999");
    robot.type(entry, update_errors::ERR_SOURCE, "Disk full");
    // The lookup uses the source text and the record's code "fra", giving the dictionary's one
    // entry.
    robot.press(entry, update_errors::BUTTON4);
    EXPECT_EQ(robot.value(entry, update_errors::ERR_TRANSLATION), "Disque plein");
    robot.press(entry, update_errors::OK);
    robot.wait_closed(entry);
    EXPECT_EQ(robot.list(browse, browse_errors::BROWSE_1).rows(), 1);
    robot.press(browse, browse_errors::CLOSE);
    robot.wait_closed(browse);
  });
  EXPECT_NE(transcript.str().find("text=\"Please enter the source string text\""), std::string::npos);
  FileName::Errors = (home / "Errors.tps").string();
  ErrorsFile& errors = Errors();
  rt::OPEN(errors, rt::ReadOnly | rt::DenyNone);
  rt::SET(errors);
  rt::NEXT(errors);
  // A code of 0 means the first NEXT read a record.
  ASSERT_EQ(rt::ERRORCODE(), 0);
  // The further text is filed under the number the record got when `with_form` stored it.
  EXPECT_EQ(errors->ENVID, envid);
  EXPECT_EQ(errors->ERRORNUMBER, 999);
  EXPECT_EQ(errors->TRANSLATION, "Disque plein");
  rt::NEXT(errors);
  EXPECT_NE(rt::ERRORCODE(), 0) << "one text";
  rt::CLOSE(errors);
}

}  // namespace
}  // namespace lxev
