// Environment files for records filled from the locales of four languages, one of them in a
// Cyrillic code page, read back by the run-time's reader with every value the writer put in.
#include <gtest/gtest.h>

#include <filesystem>

#include "env_records.h"
#include "lx/environment_settings.h"
#include "lx/locale_record.h"
#include "lxev/env_writer.h"
#include "lxev/globals.h"
#include "rt/codepage.h"
#include "rt/locale.h"
#include "rt/record_file.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;

struct Language {
  std::uint32_t lcid;
  int code_page;
  const char* buttons;   // eight captions, UTF-8
  const char* digraphs;  // UTF-8
  const char* error;     // the text of error 2, UTF-8
  const char* am_pm;     // typed by the user where the locale has none: "AM,PM", or empty
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.lcid; }

const Language languages[] = {
    {1033, 1252, "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", "", "File not found.", ""},
    {1036, 1252, "OK,&Oui,&Non,&Abandonner,&Réessayer,&Ignorer,Annuler,&Aide", "ŒOE,œoe", "Fichier non trouvé.",
     ""},
    {1031, 1252, "OK,&Ja,&Nein,&Abbrechen,&Wiederholen,&Ignorieren,Abbrechen,&Hilfe", "ÄAE,äae,ÖOE,öoe,ÜUE,üue,ßss",
     "Datei nicht gefunden.", "vorm.,nachm."},
    {1049, 1251, "ОК,&Да,&Нет,&Прервать,&Повтор,&Пропустить,Отмена,&Справка", "", "Файл не найден.",
     ""},
};

// A record as the record form fills it from the locale: months and AM/PM from the locale, the
// sequence and case tables built for the code page, and the language's captions and texts.
test::EnvCase record_of(const Language& language) {
  lx::LXPICCT picture;
  lx::LocaleGroup locale;
  picture.READLOCALEINFO(locale, language.lcid);
  EXPECT_EQ(picture.LASTERRORCODE, 0) << language.lcid;
  lx::LXENVCT settings;
  test::EnvCase c;
  EnvRecord& env = c.env;
  env.LCID = std::to_string(language.lcid);
  env.LANGUAGECODE = locale.SABBREVLANGNAME;
  env.COLLATINGDROP = "Auto";
  env.COLLATINGSEQUENCE = settings.BUILDCOLLATINGSEQUENCE();
  for (int m = 0; m < 12; ++m) {
    env.FULLMONTHNAME[m] = locale.MONTHARRAY[m];
    env.SHORTMONTHNAME[m] = locale.MONARRAY[m];
  }
  env.AM = locale.S1159;
  env.PM = locale.S2359;
  if (const std::string_view typed = language.am_pm; !typed.empty()) {
    env.AM = typed.substr(0, typed.find(','));
    env.PM = typed.substr(typed.find(',') + 1);
  }
  env.DIGRAPHS = rt::from_utf8(language.digraphs);
  const std::string cases = settings.BUILDCASETABLES();
  env.UPPERCASE = cases.substr(0, cases.find(','));
  env.LOWERCASE = cases.substr(cases.find(',') + 1);
  const std::string captions = rt::from_utf8(language.buttons);
  rt::text<20>* fields[] = {&env.BUTTONGROUP.OKBUTTON,    &env.BUTTONGROUP.YESBUTTON,   &env.BUTTONGROUP.NOBUTTON,
                            &env.BUTTONGROUP.ABORTBUTTON, &env.BUTTONGROUP.RETRYBUTTON, &env.BUTTONGROUP.IGNOREBUTTON,
                            &env.BUTTONGROUP.CANCELBUTTON, &env.BUTTONGROUP.HELPBUTTON};
  std::size_t start = 0;
  for (rt::text<20>* field : fields) {
    const std::size_t comma = captions.find(',', start);
    *field = captions.substr(start, comma - start);
    start = comma + 1;
  }
  env.ERRORGROUP.NOFILEERR = rt::from_utf8(language.error);
  env.ERRORGROUP.NOACCESSERR = "Access denied.";
  env.ERRORGROUP.NOLOGOUTERR = "No Logout Active";
  ErrorsRecord& again = c.errors.emplace_back();  // a number the group holds: the later line counts
  again.ERRORNUMBER = 5;
  again.TRANSLATION = "  " + rt::from_utf8(language.error);
  ErrorsRecord& further = c.errors.emplace_back();
  further.ERRORNUMBER = 999;
  further.TRANSLATION = env.FULLMONTHNAME[8];
  return c;
}

class RoundTrip : public testing::TestWithParam<Language> {
 protected:
  void TearDown() override {
    rt::reset_locale();
    rt::set_ansi_code_page(1252);
  }
};

TEST_P(RoundTrip, TheRunTimeReadsBackEveryValueTheWriterPutIn) {
  const Language& language = GetParam();
  ASSERT_TRUE(rt::set_ansi_code_page(language.code_page));
  const fs::path folder = fs::current_path() / std::to_string(language.lcid);
  fs::create_directories(folder);
  FileName::Env = (folder / "Env.tps").string();
  FileName::Errors = (folder / "Errors.tps").string();
  FileName::SourceFile = (folder / "language.env").string();
  std::vector<test::EnvCase> cases{record_of(language)};
  test::store_env_cases(cases);
  const EnvRecord& env = cases[0].env;
  // Without designators the file has no AM/PM line and the run-time keeps its own.
  const std::string am = env.AM.blank() ? std::string(rt::am_text()) : env.AM.str();
  const std::string pm = env.AM.blank() ? std::string(rt::pm_text()) : env.PM.str();
  ASSERT_NE(env.COLLATINGSEQUENCE.padded().find('"'), std::string_view::npos);

  rt::OPEN(Errors(), rt::ReadOnly | rt::DenyNone);
  const lx::FileFailure failure = WriteEnvironmentFile(env);
  rt::CLOSE(Errors());
  ASSERT_FALSE(failure) << failure.text;
  const rt::LocaleResult read = rt::LOCALE(FileName::SourceFile.str());
  ASSERT_TRUE(read) << read.error;

  EXPECT_EQ(rt::collation(), rt::Collation::sequence);
  EXPECT_EQ(rt::collating_sequence(), env.COLLATINGSEQUENCE.clipped());
  EXPECT_EQ(rt::am_text(), am);
  EXPECT_EQ(rt::pm_text(), pm);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(rt::month_names()[m], env.FULLMONTHNAME[m].clipped()) << m;
    EXPECT_EQ(rt::short_month_names()[m], env.SHORTMONTHNAME[m].clipped()) << m;
  }
  EXPECT_EQ(rt::digraphs(), env.DIGRAPHS.clipped());
  EXPECT_EQ(rt::case_setting(), env.UPPERCASE.str() + "," + env.LOWERCASE.str());
  EXPECT_EQ(rt::button_list(), rt::from_utf8(language.buttons));
  EXPECT_EQ(rt::runtime_message(2), env.ERRORGROUP.NOFILEERR.clipped());
  EXPECT_EQ(rt::runtime_message(5), rt::from_utf8(language.error)) << "the further text after the group's";
  EXPECT_EQ(rt::runtime_message(91), "No Logout Active");
  EXPECT_EQ(rt::runtime_message(999), env.FULLMONTHNAME[8].clipped());
  EXPECT_FALSE(rt::runtime_message(3));
}

INSTANTIATE_TEST_SUITE_P(Languages, RoundTrip, testing::ValuesIn(languages),
                         [](const testing::TestParamInfo<Language>& info) { return std::to_string(info.param.lcid); });

}  // namespace
}  // namespace lxev
