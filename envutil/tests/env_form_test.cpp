// The environment record form, used through the browse as a person would: a new record filled
// from the system's locale, the collating options, the case tables, the month names, and the
// environment file written from the form.
#include "lxev/env_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "env_records.h"
#include "lx/environment_settings.h"
#include "lxev/env_browse.h"
#include "lxev/env_writer.h"
#include "lxev/frame.h"
#include "lxev/globals.h"
#include "program_run.h"
#include "rt/codepage.h"
#include "rt/ini.h"
#include "rt/list_control.h"
#include "rt/record_file.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;
using namespace env_form;

// The stored records of Env in key order (by language code).
std::vector<EnvRecord> stored_records() {
  std::vector<EnvRecord> records;
  EnvFile& env = Env();
  rt::OPEN(env, rt::ReadOnly | rt::DenyNone);
  const rt::Key by_code = env.key("KLANGUAGECODE");
  rt::SET(by_code);
  for (rt::NEXT(env); rt::ERRORCODE() == 0; rt::NEXT(env)) records.push_back(env.record());
  rt::CLOSE(env);
  return records;
}

class EnvForm : public test::ProgramRun {
 protected:
  void TearDown() override {
    unsetenv("LORVANE_LCID");
    rt::set_ansi_code_page(1252);
    test::ProgramRun::TearDown();
  }
  // Runs LXEV, opens the environment browse and gives the script the browse; the browse is closed
  // and the program ended after it.
  void with_browse(std::function<void(rt::Robot&, rt::Window& browse)> script) {
    const int code = run([&](rt::Robot& robot) {
      rt::Window& frame = test::started_frame(robot);
      robot.press(frame, frame::ENVIRONMENTFILES);
      rt::Window& browse = test::window(robot, "EnvB");
      script(robot, browse);
      robot.press(browse, env_browse::CLOSE);
      robot.wait_closed(browse);
      robot.press(frame, frame::EXIT);
    });
    ASSERT_EQ(code, 0) << transcript.str();
  }
  // The form for a new record.
  static rt::Window& new_record(rt::Robot& robot, rt::Window& browse) {
    robot.press(browse, env_browse::INSERT);
    return test::window(robot, "EnvF");
  }
  std::string data_file(std::string_view name) const { return home.string() + "\\" + std::string(name); }
};

TEST_F(EnvForm, ANewRecordIsFilledFromTheSystemsLocale) {
  struct Case {
    const char* lcid;
    const char* code;
    const char* country;
    const char* language;
    const char* january;
    const char* december;
    const char* am;
  };
  const Case cases[] = {{"1033", "ENU", "United States", "English", "January", "Dec", "AM"},
                        {"1031", "DEU", "Germany", "Deutsch", "Januar", "Dez", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lcid);
    setenv("LORVANE_LCID", c.lcid, 1);
    with_browse([&](rt::Robot& robot, rt::Window& browse) {
      rt::Window& form = new_record(robot, browse);
      EXPECT_EQ(robot.shown(form, ENV_LANGUAGECODE), c.code);
      EXPECT_EQ(robot.value(form, ENV_COUNTRY), c.country);
      EXPECT_EQ(robot.value(form, ENV_ENVIRONMENTFILE), data_file(std::string(c.code) + ".env"));
      EXPECT_EQ(robot.value(form, ENV_COLLATINGDROP), "None");
      EXPECT_FALSE(form.enabled(ENV_COLLATINGSEQUENCE));
      EXPECT_EQ(robot.value(form, BUTTONCK), "1");
      EXPECT_EQ(robot.value(form, ACTIONMESSAGE), "");
      robot.press(form, OK);
      robot.wait_closed(form);
    });
    const std::vector<EnvRecord> stored = stored_records();
    ASSERT_EQ(stored.size(), 1u);
    const EnvRecord& r = stored[0];
    EXPECT_EQ(r.LCID.view(), c.lcid);
    EXPECT_EQ(r.LANGUAGECODE, c.code);
    EXPECT_EQ(r.COUNTRY, c.country);
    EXPECT_EQ(r.LANGUAGE, c.language);
    EXPECT_EQ(r.FULLMONTHNAME[0], c.january);
    EXPECT_EQ(r.SHORTMONTHNAME[11], c.december);
    EXPECT_EQ(r.AM, c.am);
    EXPECT_EQ(r.COLLATINGDROP, "None");
    EXPECT_TRUE(r.COLLATINGSEQUENCE.blank());
    fs::remove(home / "Env.tps");
  }
}

// Each collating option, and the question of "Auto" for a language other than the system's:
// Cancel leaves the option and the sequence as they were.
TEST_F(EnvForm, TheCollatingOptionsSetTheSequenceAndAutoCanBeCancelled) {
  const std::string built = lx::LXENVCT().BUILDCOLLATINGSEQUENCE();
  constexpr int None = 1, Windows = 2, Auto = 3, Other = 4;
  with_browse([&](rt::Robot& robot, rt::Window& browse) {
    rt::Window& form = new_record(robot, browse);
    const auto sequence = [&] { return robot.value(form, ENV_COLLATINGSEQUENCE); };
    robot.pick_row(form, ENV_COLLATINGDROP, Windows);
    EXPECT_EQ(sequence(), "WINDOWS");
    robot.pick_row(form, ENV_COLLATINGDROP, None);
    EXPECT_EQ(sequence(), "");
    robot.pick_row(form, ENV_COLLATINGDROP, Windows);
    EXPECT_EQ(sequence(), "WINDOWS");
    EXPECT_FALSE(form.enabled(ENV_COLLATINGSEQUENCE));
    robot.pick_row(form, ENV_COLLATINGDROP, Other);
    EXPECT_TRUE(form.enabled(ENV_COLLATINGSEQUENCE)) << "open for typing";
    EXPECT_EQ(sequence(), "WINDOWS") << "unchanged";
    robot.type(form, ENV_COLLATINGSEQUENCE, " ABCabc");

    robot.pick_row(form, ENV_COLLATINGDROP, Auto);
    const std::string asked = test::answer(robot, "Language Mismatch: ENU", "Cancel");
    EXPECT_EQ(asked,
              "[system] The selected langauge does not match the system language: None The resulting sequency "
              "may not be appropriate.");
    EXPECT_EQ(robot.value(form, ENV_COLLATINGDROP), "Other");
    EXPECT_EQ(sequence(), " ABCabc");
    EXPECT_TRUE(form.enabled(ENV_COLLATINGSEQUENCE));

    robot.pick_row(form, ENV_COLLATINGDROP, Auto);
    test::answer(robot, "Language Mismatch: ENU", "OK");
    EXPECT_EQ(robot.value(form, ENV_COLLATINGDROP), "Auto");
    EXPECT_EQ(sequence(), built);
    EXPECT_FALSE(form.enabled(ENV_COLLATINGSEQUENCE));
    robot.press(form, OK);
    robot.wait_closed(form);

    // The system's own language asks nothing.
    rt::PUTINI("Intl", "sLanguage", "enu", "");
    robot.pick_row(browse, env_browse::LIST, 1);
    robot.press(browse, env_browse::CHANGE);
    rt::Window& again = test::window(robot, "EnvF");
    robot.pick_row(again, ENV_COLLATINGDROP, None);
    robot.pick_row(again, ENV_COLLATINGDROP, Auto);
    EXPECT_EQ(robot.value(again, ENV_COLLATINGSEQUENCE), built);
    robot.press(again, CANCEL);
    robot.wait_closed(again);
  });
  EXPECT_FALSE(transcript.str().find("caption=\"Language Mismatch: ENU\"") == std::string::npos);
  const std::vector<EnvRecord> stored = stored_records();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].COLLATINGDROP, "Auto");
  EXPECT_EQ(stored[0].COLLATINGSEQUENCE.str(), built);
}

// The case tables from the system's letters, asked first; a code page with more lower-case
// letters than the tables hold is told so and the tables keep the first 65.
TEST_F(EnvForm, CaseTablesHoldTheSystemsLettersUpTo65) {
  struct Case {
    int code_page;
    std::string told;  // the message after the question, if any
  };
  const Case cases[] = {{1252, ""},
                        {1251, "Subscript exceeds size of variable. J=66 Cstr1=" + rt::ansi_char(U'\u0447', 1251)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    ASSERT_TRUE(rt::set_ansi_code_page(c.code_page));
    with_browse([&](rt::Robot& robot, rt::Window& browse) {
      rt::Window& form = new_record(robot, browse);
      robot.press(form, FILLCASE);
      test::answer(robot, "CLACASE", "Cancel");
      EXPECT_EQ(robot.value(form, ENV_LOWERCASE), "");
      robot.press(form, FILLCASE);
      test::answer(robot, "CLACASE", "Yes");
      if (!c.told.empty()) {
        EXPECT_EQ(test::answer(robot, "Subscript Error", "OK"), "[information] " + c.told);
      }
      const std::string lower = robot.value(form, ENV_LOWERCASE);
      const std::string upper = robot.value(form, ENV_UPPERCASE);
      EXPECT_TRUE(lower.starts_with("abcdefghijklmnopqrstuvwxyz")) << lower;
      EXPECT_EQ(upper, rt::CharUpperA(lower));
      if (c.told.empty()) {
        EXPECT_LE(lower.size(), 65u);
        EXPECT_NE(lower.find(rt::ansi_char(U'\u00E9', 1252)), std::string::npos) << "accented letters count";
      } else {
        EXPECT_EQ(lower.size(), 65u);
      }
      for (char letter : lower) EXPECT_TRUE(rt::IsCharLowerA(letter)) << static_cast<int>(letter);
      robot.press(form, CANCEL);
      robot.wait_closed(form);
    });
    EXPECT_EQ(transcript.str().find("Subscript Error") == std::string::npos, c.told.empty());
  }
}

TEST_F(EnvForm, MonthNamesAreUpperOrProperCased) {
  with_browse([&](rt::Robot& robot, rt::Window& browse) {
    rt::Window& form = new_record(robot, browse);
    robot.pick_tab(form, MONTHTAB);
    robot.type(form, full_month_entry(0), "jANUARY");
    robot.type(form, short_month_entry(11), "dEC");
    const struct {
      int button;
      int entry;
      const char* shown;
    } cases[] = {{MONTHUPPER, full_month_entry(0), "JANUARY"},
                 {MONTHPROPER, full_month_entry(0), "January"},
                 {MONUPPER, short_month_entry(11), "DEC"},
                 {MONPROPER, short_month_entry(11), "Dec"}};
    for (const auto& c : cases) {
      robot.press(form, c.button);
      EXPECT_EQ(robot.value(form, c.entry), c.shown);
    }
    EXPECT_EQ(robot.value(form, full_month_entry(4)), "May");
    robot.press(form, CANCEL);
    robot.wait_closed(form);
  });
}

// The lines of a stored record's environment file, as the writer writes them.
std::string file_of(const EnvRecord& record) {
  std::string bytes;
  for (const std::string& line : environment_lines(record)) bytes += line + "\r\n";
  return bytes;
}

// The form writes the stored record of its language code: the button asks first, the menu command
// does not, a blank name writes nothing, and the form's unsaved edits survive the writing and are
// saved over the record the form changes.
TEST_F(EnvForm, TheEnvironmentFileIsWrittenFromTheFormAndTheFormKeepsItsEdits) {
  FileName::Env = (home / "Env.tps").string();
  FileName::Errors = (home / "Errors.tps").string();
  const fs::path target = base / "written.env";
  std::vector<test::EnvCase> records{
      test::parse_env_case("LANGUAGECODE=deu\nAM=vorm.\nPM=nachm.\nFULLMONTHNAME[1]=Januar\nENVIRONMENTFILE=" +
                           (base / "deu.env").string() + "\n"),
      test::parse_env_case(
          "LANGUAGECODE=fra\nOKBUTTON=OK\nNOFILEERR=Fichier introuvable.\nENVIRONMENTFILE=" + target.string() + "\n")};
  test::store_env_cases(records);
  const EnvRecord& deu = records[0].env;
  const EnvRecord& fra = records[1].env;
  with_browse([&](rt::Robot& robot, rt::Window& browse) {
    robot.pick_row(browse, env_browse::LIST, 2);
    robot.press(browse, env_browse::CHANGE);
    rt::Window& form = test::window(robot, "EnvF");
    robot.type(form, ENV_DIGRAPHS, "Oeo");
    robot.press(form, ENVFORMBUTTON);
    EXPECT_EQ(test::answer(robot, "Create File", "Cancel"), "Create Environment File: " + target.string());
    EXPECT_FALSE(fs::exists(target));
    robot.press(form, ENVFORMBUTTON);
    test::answer(robot, "Create File", "OK");
    test::window(robot, "EnvF");  // once the writer's progress window has closed
    EXPECT_EQ(test::read_bytes(target), file_of(fra)) << "the stored record, without the edit";
    EXPECT_EQ(robot.value(form, ENV_DIGRAPHS), "Oeo") << "the edit survives";

    // Another stored record's code typed: the menu command writes that record at once.
    robot.type(form, ENV_LANGUAGECODE, "deu");
    robot.press(form, CREATEENVFILE);
    test::window(robot, "EnvF");
    EXPECT_EQ(test::read_bytes(target), file_of(deu));
    robot.type(form, ENV_LANGUAGECODE, "fra");
    robot.type(form, ENV_ENVIRONMENTFILE, "");
    robot.press(form, ENVFORMBUTTON);
    robot.press(form, CREATEENVFILE);
    robot.press(form, OK);
    robot.wait_closed(form);
  });
  EXPECT_EQ(transcript.str().find("MESSAGE caption=\"Create File\"", transcript.str().rfind("answer=\"OK\"")),
            std::string::npos)
      << "a blank name asks nothing";
  const std::vector<EnvRecord> stored = stored_records();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&stored[0]), sizeof(EnvRecord)),
            std::string_view(reinterpret_cast<const char*>(&deu), sizeof(EnvRecord)))
      << "the other record is untouched";
  EXPECT_EQ(stored[1].LANGUAGECODE, "fra");
  EXPECT_EQ(stored[1].DIGRAPHS, "Oeo");
  EXPECT_TRUE(stored[1].ENVIRONMENTFILE.blank());
  EXPECT_EQ(stored[1].ERRORGROUP.NOFILEERR, "Fichier introuvable.");
}

}  // namespace
}  // namespace lxev
