// lxev run from outside, as its users script it: headless, with a robot file and an answers file,
// in a folder of its own (short enough for the control record's data path).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "damaged_file.h"
#include "dictionary_entries.h"
#include "env_records.h"
#include "program_run.h"
#include "lx/lcid_text.h"
#include "lx/locale_record.h"
#include "lx/locale_tools.h"
#include "lx/program_start.h"
#include "lx/shared_layouts.h"
#include "lxev/globals.h"
#include "rt/codepage.h"
#include "rt/ini.h"
#include "rt/locale.h"
#include "rt/record_file.h"

namespace lxev {
namespace {

namespace fs = std::filesystem;

// The folder of ProgramRun (program_run.h); lxev runs in a process of its own.
class LxevRun : public test::ProgramRun {
 protected:
  // Runs lxev in `where` (its data folder by default) with the script and the answers; returns its
  // exit status, with what it wrote to standard error in `transcript_text`.
  int run(const std::string& script, const std::string& answers = {}, fs::path where = {}) {
    return run_program(LXEV_PROGRAM, where.empty() ? home : where, script, answers);
  }
  int run_program(std::string_view program, const fs::path& where, const std::string& script,
                  const std::string& answers) {
    std::ofstream(base / "script.txt") << script;
    std::ofstream(base / "answers.txt") << answers;
    const std::string command = "cd '" + where.string() + "' && LORVANE_ROBOT='" + (base / "script.txt").string() +
                                "' LORVANE_ANSWERS='" + (base / "answers.txt").string() + "' '" + std::string(program) +
                                "' >'" + (base / "out.txt").string() + "' 2>'" + (base / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    transcript_text = test::read_bytes(base / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs lxev in its data folder as `run` does, under a limit on the size of the files it may
  // write (ulimit -f, in KiB). What it writes to standard error passes through a pipe, which the
  // limit does not hold.
  int run_with_file_size_limit(const std::string& script, int kib) {
    std::ofstream(base / "script.txt") << script;
    const std::string command = "cd '" + home.string() + "' && { (ulimit -f " + std::to_string(kib) + "; LORVANE_ROBOT='" +
                                (base / "script.txt").string() + "' exec '" + LXEV_PROGRAM + "' >/dev/null) 2>&1; echo $? >'" +
                                (base / "status.txt").string() + "'; } | cat >'" + (base / "err.txt").string() + "'";
    std::system(command.c_str());
    transcript_text = test::read_bytes(base / "err.txt");
    return std::stoi("0" + test::read_bytes(base / "status.txt"));
  }

  // The data path the control record in `where` holds (its only record).
  std::string data_path(const fs::path& where) {
    lx::CTLFile ctl(lx::ctl_layout(), rt::fixed_name((where / "CTL").string()));
    rt::OPEN(ctl, rt::ReadOnly | rt::DenyNone);
    rt::SET(ctl);
    rt::NEXT(ctl);
    std::string path = rt::ERRORCODE() == 0 ? ctl.record().PATHTOFILES.str() : "<no record>";
    rt::NEXT(ctl);
    if (rt::ERRORCODE() == 0) path += " <and another record>";
    rt::CLOSE(ctl);
    return path;
  }

  void write_data_path(const fs::path& where, std::string_view path) {
    lx::CTLFile ctl(lx::ctl_layout(), rt::fixed_name((where / "CTL").string()));
    rt::CREATE(ctl);
    rt::OPEN(ctl);
    ctl.record().PATHTOFILES = path;
    rt::ADD(ctl);
    rt::CLOSE(ctl);
  }

  // The record of Env in the working directory (its only one).
  EnvRecord stored_record() const {
    FileName::Env = (home / "Env.tps").string();
    EnvFile& env = Env();
    rt::OPEN(env, rt::ReadOnly | rt::DenyNone);
    rt::SET(env);
    rt::NEXT(env);
    EnvRecord record = env.record();
    rt::CLOSE(env);
    return record;
  }

  bool shown(std::string_view text) const { return transcript_text.find(text) != std::string::npos; }

  std::string transcript_text;
};

// Closes the splash window and waits for the frame.
constexpr std::string_view started = "window \"Splash\"\nclose\nwindow \"Main\"\n";
constexpr std::string_view exit_program = "window \"Main\"\nmenu \"File|Exit\"\n";
// From the frame to the form of a new environment record.
constexpr std::string_view new_record = "menu \"International Files|Environment Files\"\n"
                                        "window \"Browse Records\"\n"
                                        "press \"Insert\"\n"
                                        "window \"Environment Record\"\n";

TEST_F(LxevRun, AFirstStartRecordsItsFolderAndWritesTheControlRecord) {
  ASSERT_EQ(run(std::string(started) + "expect \"Dictionary: DictFile.ldf\"\n" + std::string(exit_program)), 0)
      << transcript_text;
  EXPECT_EQ(rt::GETINI("KQ Lorvane V5", "LXEV5"), home.string());
  EXPECT_EQ(data_path(home), home.string());
  EXPECT_FALSE(shown("MESSAGE")) << transcript_text;
  EXPECT_TRUE(fs::exists(home / "en_LXSM.ltf")) << "the user-interface translation file";
}

// A start killed while it made its files leaves them at 0 bytes, with or without a journal: the
// next start makes each again where it makes a missing one, with no message and nothing left
// beside them.
TEST_F(LxevRun, FilesLeftEmptyByAKilledStartAreMadeAgain) {
  const std::string browses = "menu \"International Files|Environment Files\"\nwindow \"Browse Records\"\nclose\n"
                              "window \"Main\"\nmenu \"Dictionary|Edit Dictionary File\"\n"
                              "window \"Browse the DictFile File\"\nclose\n";
  const std::vector<std::string> files{"Errors.tps", "Env.tps", "DictFile.ldf"};
  for (const bool journal : {false, true}) {
    for (const std::string& file : files) {
      std::ofstream(home / file).flush();
      if (journal) std::ofstream(home / (file + "-journal")) << std::string(512, '\xd9');
    }
    ASSERT_EQ(run(std::string(started) + browses + std::string(exit_program)), 0) << transcript_text;
    EXPECT_FALSE(shown("MESSAGE")) << transcript_text;
    FileName::Env = (home / "Env.tps").string();
    FileName::Errors = (home / "Errors.tps").string();
    G::DICTFILE = (home / "DictFile.ldf").string();
    for (rt::RecordFile* made : std::initializer_list<rt::RecordFile*>{&Errors(), &Env(), &DictFile()}) {
      rt::OPEN(*made, rt::ReadOnly | rt::DenyNone);
      EXPECT_EQ(rt::ERRORCODE(), 0) << made->name() << ": " << rt::ERROR();
      rt::CLOSE(*made);
    }
    for (const auto& entry : fs::directory_iterator(home))
      EXPECT_EQ(entry.path().string().find("-journal"), std::string::npos) << entry.path();
  }
}

// What writes of the INI files killed before their rename left beside them goes at the start,
// also when the start writes nothing there.
TEST_F(LxevRun, TheStartRemovesWhatKilledWritesOfItsIniFilesLeft) {
  ASSERT_EQ(run(std::string(started) + std::string(exit_program)), 0) << transcript_text;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string writer = ".~" + std::to_string(gone) + "-2";
  for (const char* ini : {"lxev.INI", "win.ini"}) std::ofstream(base / (ini + writer)) << "[Setup]\n";
  ASSERT_EQ(run(std::string(started) + std::string(exit_program)), 0) << transcript_text;
  EXPECT_FALSE(fs::exists(base / ("lxev.INI" + writer)));
  EXPECT_FALSE(fs::exists(base / ("win.ini" + writer)));
}

// The program's own translation file with a damaged page: the read failure is logged with the
// file's name, the error code and its text, and the texts not found are not added to it.
TEST_F(LxevRun, ADamagedTranslationFileIsLoggedAndLeftAsItWas) {
  const std::string own = (home / "KQLX_.typ").string();
  ASSERT_TRUE(rt::PUTINI("Setup", "LxsmLF", own, "lxev.INI"));
  const std::string browse = "menu \"International Files|Environment Files\"\nwindow \"Browse Records\"\nclose\n";
  ASSERT_EQ(run(std::string(started) + std::string(exit_program)), 0) << transcript_text;
  lx::test::damage_page(own, lx::test::DamagedPage::Key, 5);
  const std::string damaged = test::read_bytes(own);
  ASSERT_EQ(run(std::string(started) + browse + std::string(exit_program)), 0) << transcript_text;
  EXPECT_EQ(rt::GETINI("File Error", "File Read Error", "", (home / "KQLXErr.LOG").string()),
            own + ": Error 36: Bad file error.");
  EXPECT_TRUE(test::read_bytes(own) == damaged) << "texts not found were added to the damaged file";
  EXPECT_FALSE(shown("MESSAGE")) << transcript_text;
}

TEST_F(LxevRun, TheDataPathIsRepairedAndNamesTheEnvironmentRecords) {
  const fs::path data = base / "shared";
  fs::create_directories(data);
  FileName::Env = (data / "Env.tps").string();
  FileName::Errors = (data / "Errors.tps").string();
  std::vector<test::EnvCase> records{test::parse_env_case("LANGUAGECODE=fra\nLANGUAGE=Francais\n")};
  test::store_env_cases(records);
  const std::string browse = "menu \"International Files|Environment Files\"\nwindow \"Browse Records\"\n"
                             "expect \"Francais\"\nclose\n";
  for (const std::string& stored : {data.string() + "\\", data.string() + "/"}) {
    write_data_path(home, stored);
    ASSERT_EQ(run(std::string(started) + browse + std::string(exit_program)), 0) << stored << transcript_text;
    EXPECT_EQ(data_path(home), data.string()) << stored;
  }
  write_data_path(home, "");
  ASSERT_EQ(run(std::string(started) + std::string(exit_program)), 0) << transcript_text;
  EXPECT_EQ(data_path(home), home.string());
}

TEST_F(LxevRun, StartedElsewhereWithoutARecordedFolderItSaysSoAndWorksWhereItIs) {
  const fs::path elsewhere = base / "elsewhere";
  fs::create_directories(elsewhere);
  ASSERT_EQ(run(std::string(started) + std::string(exit_program), {}, elsewhere), 0) << transcript_text;
  EXPECT_TRUE(shown("MESSAGE caption=\"Invalid Working Directory\" text=\"[information] LXEV working directory could "
                    "not be found."))
      << transcript_text;
  EXPECT_EQ(data_path(elsewhere), elsewhere.string());
  EXPECT_FALSE(fs::exists(home / "CTL.tps"));
}

TEST_F(LxevRun, AWorkingDirectoryTooLongForTheControlRecordIsKeptBlankThere) {
  const fs::path deep = base / std::string(60, 'd');
  fs::create_directories(deep);
  setenv("XDG_DATA_HOME", deep.c_str(), 1);
  home = lx::data_folder("lxev");
  fs::create_directories(home);
  ASSERT_EQ(run(std::string(started) + "menu \"International Files|Environment Files\"\nwindow \"Browse Records\"\n"
                "close\n" + std::string(exit_program)),
            0)
      << transcript_text;
  EXPECT_EQ(data_path(home), "");
  EXPECT_TRUE(fs::exists(home / "Env.tps")) << "the records live in the working directory";
}

// The records of the golden cases "full" and "example" and one without a file name, each written
// from the browse; the run-time then reads the files with every value the writer put in.
TEST_F(LxevRun, CreateFileWritesTheSelectedRecordsEnvironmentFile) {
  const fs::path golden = fs::path(LORVANE_TEST_DATA) / "environment_files";
  FileName::Env = (home / "Env.tps").string();
  FileName::Errors = (home / "Errors.tps").string();
  std::vector<test::EnvCase> records{test::read_env_case(golden / "full" / "record.txt"),
                                     test::read_env_case(golden / "example" / "record.txt"),
                                     test::parse_env_case("LANGUAGECODE=bad\n")};
  records[0].env.ENVIRONMENTFILE = (base / "full.env").string();
  records[1].env.ENVIRONMENTFILE = (base / "example.env").string();
  test::store_env_cases(records);
  // In the order of the language codes: bad, enu, tst.
  ASSERT_EQ(run(std::string(started) +
                    "menu \"International Files|Environment Files\"\n"
                    "window \"Browse Records\"\n"
                    "select \"#1\" 3\n"
                    "press \"Create File\"\n"
                    "window \"Browse Records\"\n"
                    "select \"#1\" 2\n"
                    "menu \"Actions|Create Environment File\"\n"
                    "window \"Browse Records\"\n"
                    "select \"#1\" 1\n"
                    "press \"Create File\"\n"
                    "window \"Browse Records\"\n"
                    "close\n" +
                    std::string(exit_program)),
            0)
      << transcript_text;
  EXPECT_EQ(test::read_bytes(base / "full.env"), test::read_bytes(golden / "full" / "expected.env"));
  EXPECT_EQ(test::read_bytes(base / "example.env"), test::read_bytes(golden / "example" / "expected.env"));
  EXPECT_TRUE(shown("MESSAGE caption=\"File Error\" text=\"[exclamation] The environment file could not be written.||"
                    "|45 "))
      << transcript_text;

  const rt::LocaleResult read = rt::LOCALE((base / "full.env").string());
  ASSERT_TRUE(read) << read.error;
  const EnvRecord& full = records[0].env;
  EXPECT_EQ(rt::collating_sequence(), full.COLLATINGSEQUENCE.clipped());
  EXPECT_EQ(rt::am_text(), "morn");
  EXPECT_EQ(rt::pm_text(), "eve");
  EXPECT_EQ(rt::month_names()[1], "Feb-full");
  EXPECT_EQ(rt::month_names()[2], "");
  EXPECT_EQ(rt::short_month_names()[11], "dec");
  EXPECT_EQ(rt::digraphs(), "Aae,Oeo");
  EXPECT_EQ(rt::case_setting(), "ABC,abc");
  EXPECT_EQ(rt::button_list(), "D'accord,&Oui,&Non,,&Reessayer,&Ignorer,Annuler,&Aide");
  EXPECT_EQ(rt::runtime_message(36), "Bad file");
  EXPECT_EQ(rt::runtime_message(2), "second two") << "the further text comes after the group's";
  EXPECT_EQ(rt::runtime_message(5), "five with blanks");
  EXPECT_FALSE(rt::runtime_message(7));
}

// A write beyond the limit on the size of the files the process may write (ulimit -f) fails as on
// a full disk: the message, the earlier file whole and nothing beside it, and the program goes on.
TEST_F(LxevRun, AnEnvironmentFileBeyondTheFileSizeLimitFailsAsOnAFullDisk) {
  const fs::path golden = fs::path(LORVANE_TEST_DATA) / "environment_files";
  FileName::Env = (home / "Env.tps").string();
  FileName::Errors = (home / "Errors.tps").string();
  std::vector<test::EnvCase> records{test::read_env_case(golden / "full" / "record.txt")};
  records[0].env.ENVIRONMENTFILE = (base / "full.env").string();
  test::store_env_cases(records);
  const std::string create_file = std::string(started) +
                                  "menu \"International Files|Environment Files\"\n"
                                  "window \"Browse Records\"\n"
                                  "press \"Create File\"\n"
                                  "window \"Browse Records\"\n"
                                  "close\n" +
                                  std::string(exit_program);
  ASSERT_EQ(run(create_file), 0) << transcript_text;
  std::ofstream(base / "full.env") << "earlier\r\n";
  ASSERT_EQ(run_with_file_size_limit(create_file, 0), 0) << transcript_text;
  EXPECT_TRUE(shown("MESSAGE caption=\"File Error\" text=\"[exclamation] The environment file could not be written.||" +
                    (base / "full.env").string() + "|90 File System Error"))
      << transcript_text;
  EXPECT_EQ(test::read_bytes(base / "full.env"), "earlier\r\n");
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(base))
    if (entry.path().filename().string().starts_with("full.env")) beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"full.env"});
}

// The row of a locale in the window's lists, as the program fills them.
int locale_row(std::string_view hex) {
  rt::Queue<lx::LocaleEntry> locales;
  lx::GetLocales(locales, 1);
  for (std::size_t row = 0; row < locales.RECORDS(); ++row)
    if (locales.rows()[row].LOCALEID == hex) return static_cast<int>(row + 1);
  return 0;
}

std::vector<std::string> lines_of(const fs::path& file) {
  std::istringstream in(test::read_bytes(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// German with the currency that follows it, then another file twice with the currency of the
// United States, then a file inside a file, which cannot be made.
TEST_F(LxevRun, NlsFilesCarryTheLocaleWithTheCurrencyChosen) {
  const int germany = locale_row("0407");
  const int united_states = locale_row("0409");
  ASSERT_GT(germany, 0);
  ASSERT_GT(united_states, 0);
  const fs::path own = base / "own.nls";
  const fs::path file = base / "deu.nls";
  ASSERT_EQ(run(std::string(started) +
                    "menu \"International Files|NLS Files\"\n"
                    "window \"Create NLS File\"\n"
                    "select \"#2\" " + std::to_string(germany) + "\n"
                    "press \"Create File\"\n"
                    "select \"#4\" " + std::to_string(united_states) + "\n"
                    "press \"Create File\"\n"
                    "press \"Create File\"\n"
                    "press \"Create File\"\n"
                    "press \"Close\"\n" + std::string(exit_program),
                own.string() + "\n" + file.string() + "\n" + file.string() + "\n" + (file / "deu.nls").string() + "\n"),
            0)
      << transcript_text;
  lx::LXPICCT picture;
  lx::LocaleGroup german;
  german.CURRLCID = 0x0409;
  picture.READLOCALEINFO(german, 0x0407);
  EXPECT_TRUE(shown("FILEDIALOG caption=\"NLS File\" text=\"" + german.SLANGUAGE.str() + ".nls\"")) << transcript_text;

  const std::vector<std::string> keys = {
      "iLanguage", "sAbbrevLangName", "sEngLanguage", "sLanguage", "sNativeLangName", "iCountry", "sEngCountry",
      "sCountry", "sNativeCtryName", "sList", "iMeasure", "sDecimal", "sThousand", "iDigits", "ilZero",
      "iNegNumber", "sCurrency", "iCurrDigits", "iCurrency", "iNegCurrency", "sDate", "sTime", "sShortDate",
      "sLongDate", "iDate", "iTime", "iTLZero", "s1159", "s2359", "MonthStr", "MonStr", "DayStr", "AbbrevDayStr",
      "EntryFlags", "DisplayFlags", "CurrLCID"};
  const std::vector<std::string> lines = lines_of(file);
  ASSERT_EQ(lines.size(), keys.size() + 1) << test::read_bytes(file);
  EXPECT_EQ(lines[0].substr(0, 6), "[Intl]");
  for (std::size_t k = 0; k < keys.size(); ++k)
    EXPECT_EQ(lines[k + 1].substr(0, keys[k].size() + 1), keys[k] + "=") << "key " << k + 1;
  EXPECT_EQ(rt::GETINI("Intl", "iLanguage", "", file.string()), "0407");
  EXPECT_EQ(rt::GETINI("Intl", "sShortDate", "", file.string()), german.SSHORTDATE.str());
  EXPECT_EQ(rt::GETINI("Intl", "sCurrency", "", file.string()), german.SCURRENCY.str());
  EXPECT_EQ(german.SCURRENCY.str(), "$");
  EXPECT_EQ(rt::GETINI("Intl", "CurrLCID", "", file.string()), "1033");
  EXPECT_EQ(rt::GETINI("Intl", "CurrLCID", "", own.string()), "1031");
  EXPECT_EQ(rt::GETINI("Intl", "iLanguage", "", own.string()), "0407");
  EXPECT_TRUE(shown("MESSAGE caption=\"File Error\" text=\"[exclamation] The NLS file could not be written: " +
                    (file / "deu.nls").string()))
      << transcript_text;
}

// A French record made in its form from a robot file, saved, and its environment file written
// from the form after the question.
TEST_F(LxevRun, ARecordMadeInItsFormWritesItsEnvironmentFile) {
  setenv("LORVANE_LCID", "1036", 1);
  const fs::path file = base / "french.env";
  const int code = run(std::string(started) + std::string(new_record) +
                           "expect \"FRA\"\n"
                           "select \"Collating Options\" 2\n"
                           "type \"Environment File\" \"" + file.string() + "\"\n"
                           "press \"OK\"\n"
                           "window \"Browse Records\"\n"
                           "press \"Change\"\n"
                           "window \"Environment Record\"\n"
                           "press \"Create Environment File\"\n"
                           "window \"Environment Record\"\n"
                           "press \"Cancel\"\n"
                           "window \"Browse Records\"\n"
                           "close\n" + std::string(exit_program),
                       "OK\n");
  unsetenv("LORVANE_LCID");
  ASSERT_EQ(code, 0) << transcript_text;
  EXPECT_TRUE(shown("MESSAGE caption=\"Create File\" text=\"Create Environment File: " + file.string() + "\""))
      << transcript_text;
  const std::vector<std::string> lines = lines_of(file);
  ASSERT_GE(lines.size(), 3u) << test::read_bytes(file);
  EXPECT_EQ(lines[0], "CLACOLSEQ=WINDOWS\r");
  EXPECT_TRUE(lines[1].starts_with("CLAMONTH=\"janvier\",\"f")) << lines[1];
}


// Text of code page 1251 from code points (sources hold no UTF-8 bytes).
std::string cyrillic(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += rt::ansi_char(c, 1251);
  return out;
}

// On a Russian system (code page 1251) a new record takes the Russian month names and writes them
// in that code page. France, whose names 1251 cannot hold, is refused with a message and the
// record keeps its locale: nothing is stored as "?".
TEST_F(LxevRun, ARussianSystemWritesItsMonthNamesInCodePage1251) {
  setenv("LORVANE_LCID", "1049", 1);
  const fs::path file = base / "russian.env";
  const int code = run(std::string(started) + std::string(new_record) +
                           "expect \"RUS\"\n"
                           "select \"Locale\" " + std::to_string(locale_row("040C")) + "\n"
                           "window \"Environment Record\"\n"
                           "type \"Environment File\" \"" + file.string() + "\"\n"
                           "press \"OK\"\n"
                           "window \"Browse Records\"\n"
                           "press \"Create File\"\n"
                           "window \"Browse Records\"\n"
                           "close\n" + std::string(exit_program));
  unsetenv("LORVANE_LCID");
  ASSERT_EQ(code, 0) << transcript_text;
  EXPECT_TRUE(shown("MESSAGE caption=\"Code Page\" text=\"[exclamation] The native language name, the month names and "
                    "the abbreviated month names of France (040C) hold characters that code page 1251 cannot hold. "
                    "Its code page is 1252: start the program with LORVANE_LCID=1036 to use it. The locale was not "
                    "taken.\""))
      << transcript_text;
  const EnvRecord record = stored_record();
  EXPECT_EQ(record.LCID.view(), "1049");
  EXPECT_EQ(record.COUNTRY, "Russia");
  const std::vector<std::string> lines = lines_of(file);
  ASSERT_GE(lines.size(), 3u) << test::read_bytes(file);
  const std::string months = "CLAMONTH=\"" + cyrillic(U"\u044F\u043D\u0432\u0430\u0440\u044C") + "\",\"" +
                             cyrillic(U"\u0444\u0435\u0432\u0440\u0430\u043B\u044C") + "\",\"" +
                             cyrillic(U"\u043C\u0430\u0440\u0442") + "\",";
  const auto month_line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("CLAMONTH="); });
  ASSERT_NE(month_line, lines.end()) << test::read_bytes(file);
  EXPECT_TRUE(month_line->starts_with(months)) << rt::to_utf8(*month_line, 1251);
  EXPECT_EQ(test::read_bytes(file).find('?'), std::string::npos) << rt::to_utf8(test::read_bytes(file), 1251);
}

// Russia's currency sign is no character of 1251: the user is asked first, and a file written
// after Yes holds the sign blank and every other value, the names in code page 1251.
TEST_F(LxevRun, AnNlsFileWithAValueTheCodePageCannotHoldIsWrittenOnlyWhenTheUserAgrees) {
  setenv("LORVANE_LCID", "1049", 1);
  const fs::path file = base / "rus.nls";
  const int code = run(std::string(started) +
                           "menu \"International Files|NLS Files\"\n"
                           "window \"Create NLS File\"\n"
                           "select \"#2\" " + std::to_string(locale_row("0419")) + "\n"
                           "press \"Create File\"\n"
                           "press \"Create File\"\n"
                           "press \"Close\"\n" + std::string(exit_program),
                       "No\nYes\n" + file.string() + "\n");
  unsetenv("LORVANE_LCID");
  ASSERT_EQ(code, 0) << transcript_text;
  const std::string question = "MESSAGE caption=\"Code Page\" text=\"[question] The currency symbol of Russia (0419) "
                               "holds characters that code page 1251 cannot hold. Write the NLS file with what it "
                               "cannot hold left blank?\"";
  EXPECT_TRUE(shown(question + " choices=\"Yes,No\" answer=\"No\"")) << transcript_text;
  EXPECT_TRUE(shown(question + " choices=\"Yes,No\" answer=\"Yes\"")) << transcript_text;
  EXPECT_EQ(transcript_text.find("FILEDIALOG"), transcript_text.rfind("FILEDIALOG")) << "one file asked for";
  EXPECT_EQ(rt::GETINI("Intl", "sCurrency", "<none>", file.string()), "");
  EXPECT_EQ(rt::GETINI("Intl", "MonthStr", "", file.string()).substr(0, 6),
            cyrillic(U"\u044F\u043D\u0432\u0430\u0440\u044C"));
  EXPECT_EQ(test::read_bytes(file).find('?'), std::string::npos);
}

// The programs record their folder: one whose name the code page cannot hold is refused at start.
TEST_F(LxevRun, AWorkingDirectoryTheCodePageCannotNameIsRefused) {
  const fs::path elsewhere = base / rt::to_utf8(cyrillic(U"\u0416"), 1251);
  fs::create_directories(elsewhere);
  EXPECT_EQ(run(std::string(started) + std::string(exit_program), {}, elsewhere), 2);
  EXPECT_TRUE(shown("lxev: the working directory " + elsewhere.string() +
                    ": CYRILLIC CAPITAL LETTER ZHE (U+0416) is not a character of code page 1252"))
      << transcript_text;
}

// A user-interface translation file made of (lookup, hot key, replacement, hot key, entry type).
void write_translation_file(const fs::path& file, const std::vector<std::array<std::string, 5>>& entries) {
  lx::LangFile ltf(lx::lang_file_layout(), rt::fixed_name(file.string()));
  rt::CREATE(ltf);
  rt::OPEN(ltf);
  for (const auto& [lookup, lookup_key, replacement, replacement_key, type] : entries) {
    ltf.record() = {};
    ltf.record().LOOKUP = lookup;
    ltf.record().LUHOTKEY = lookup_key;
    ltf.record().REPLACEMENT = replacement;
    ltf.record().REPHOTKEY = replacement_key;
    ltf.record().ENTRYTYPE = type;
    rt::ADD(ltf);
  }
  rt::CLOSE(ltf);
}

// Exit while browses are open, one with a record's form over it: they all close with the frame,
// and the program ends, with their places and list settings in lxev.INI, none in WIN.INI.
TEST_F(LxevRun, WindowsOpenAtExitCloseAndKeepTheirSettingsInTheProgramsIniFile) {
  ASSERT_EQ(run(std::string(started) +
                "menu \"Dictionary|Edit Dictionary File\"\n"
                "window \"Browse the DictFile File\"\n"
                "window \"Main\"\n"
                "menu \"International Files|Environment Files\"\n"
                "window \"Browse Records\"\n"
                "press \"Insert\"\n"
                "window \"Environment Record\"\n" +
                std::string(exit_program)),
            0)
      << transcript_text;
  for (const auto& [procedure, width] : {std::pair{"BrowseDictionary", "415"}, {"EnvB", "417"}, {"EnvF", "400"}}) {
    EXPECT_EQ(rt::GETINI(procedure, "Width", "", "lxev.INI"), width) << procedure;
    EXPECT_EQ(rt::GETINI(procedure, "Width"), "") << procedure << " in WIN.INI";
  }
}

// German chosen in the preferences with the change applied: the frame closes and opens again,
// splash window first, with its menus, windows and messages from the German translation file.
TEST_F(LxevRun, ANewUserLanguageAppliedReopensTheFrameInIt) {
  write_translation_file(home / "de_LXSM.LTF",
                         {{"International Files", "I", "Internationale Dateien", "I", "Menu"},
                          {"Environment Files", "E", "Umgebungsdateien", "U", "MenuItem"},
                          {"File", "F", "Datei", "D", "Menu"},
                          {"Exit", "x", "Beenden", "B", "MenuItem"},
                          {"Browse Records", "", "Umgebungen", "", "WinTitle"},
                          {"Language code must be specified.", "", "Ohne Sprachcode geht es nicht.", "", "String"},
                          {"Language Code Error", "", "Sprachcode fehlt", "", "String"}});
  ASSERT_EQ(run(std::string(started) +
                    "menu \"File|Preferences...\"\n"
                    "window \"KQ Environment Utility Setup\"\n"
                    "select \"#1\" 2\n"
                    "press \"German\"\n"
                    "press \"Apply Language Change\"\n"
                    "press \"OK\"\n" +
                    std::string(started) +
                    "menu \"Internationale Dateien|Umgebungsdateien\"\n"
                    "window \"Umgebungen\"\n"
                    "press \"Insert\"\n"
                    "window \"Environment Record\"\n"
                    "type \"Language Code\" \"\"\n"
                    "tab \"Button Text\"\n"
                    "press \"Translate Buttons\"\n"
                    "press \"Cancel\"\n"
                    "window \"Umgebungen\"\n"
                    "close\n"
                    "window \"Main\"\n"
                    "menu \"Datei|Beenden\"\n"),
            0)
      << transcript_text;
  EXPECT_EQ(rt::GETINI("Setup", "UserLanguage", "", "lxev.INI"), "deu");
  EXPECT_TRUE(shown("MESSAGE caption=\"Sprachcode fehlt\" text=\"[information] Ohne Sprachcode geht es nicht.\""))
      << transcript_text;
}


#ifdef LXTA_PROGRAM
// The assistant fills the shared dictionary from a French translation file whose language code
// the user typed in upper case; a French record of LXEV, whose code the locale list gives in upper
// case ("FRA"), then takes its captions and error texts from those entries.
TEST_F(LxevRun, CaptionsAndErrorTextsComeFromADictionaryTheAssistantFilled) {
  const fs::path dictionary = base / "shared.ldf";
  test::write_dictionary(dictionary, {});
  rt::PUTINI("Setup", "Dict File", dictionary.string(), "lxta.INI");
  rt::PUTINI("Setup", "DictFile", dictionary.string(), "lxev.INI");
  const fs::path french = base / "french.typ";
  write_translation_file(french, {{"Yes", "Y", "Oui", "O", "Text"},
                                  {"OK", "", "D'accord", "", "Text"},
                                  {"File not found.", "", "Fichier introuvable.", "", "String"}});
  const fs::path lxta_home = lx::data_folder("lxta");
  fs::create_directories(lxta_home);
  ASSERT_EQ(run_program(LXTA_PROGRAM, lxta_home,
                        "window \"About KQ Translation Assistant\"\n"
                        "press \"Continue\"\n"
                        "window \"StartUp\"\n"
                        "menu \"Language|Set Language Code\"\n"
                        "window \"Set Language Code\"\n"
                        "type \"Language Code\" \"FRA\"\n"
                        "press \"OK\"\n"
                        "window \"StartUp\"\n"
                        "menu \"Language|Open Language File\"\n"
                        "window \"Browse Language File\"\n"
                        "press \"Auto Dictionary\"\n"
                        "window \"Browse Language File\"\n"
                        "press \"Exit\"\n"
                        "window \"StartUp\"\n"
                        "menu \"File|Exit\"\n",
                        french.string() + "\nOK\n"),
            0)
      << transcript_text;
  const std::vector<test::Entry> filled = test::read_dictionary(dictionary);
  ASSERT_EQ(filled.size(), 3u) << transcript_text;
  EXPECT_EQ(filled[0].language, "fra");

  setenv("LORVANE_LCID", "1036", 1);
  const int code = run(std::string(started) + std::string(new_record) +
                       "expect \"FRA\"\n"
                       "tab \"Button Text\"\n"
                       "press \"Translate Buttons\"\n"
                       "tab \"Errors\"\n"
                       "press \"Translate Errors\"\n"
                       "press \"OK\"\n"
                       "window \"Browse Records\"\n"
                       "close\n" + std::string(exit_program));
  unsetenv("LORVANE_LCID");
  ASSERT_EQ(code, 0) << transcript_text;
  const EnvRecord record = stored_record();
  EXPECT_EQ(record.LANGUAGECODE, "FRA");
  EXPECT_EQ(record.BUTTONGROUP.YESBUTTON, "&Oui");
  EXPECT_EQ(record.BUTTONGROUP.OKBUTTON, "D'accord");
  EXPECT_EQ(record.BUTTONGROUP.NOBUTTON, "");
  EXPECT_EQ(record.ERRORGROUP.NOFILEERR, "Fichier introuvable.");
  EXPECT_EQ(record.ENVIRONMENTFILE, home.string() + "\\FRA.env") << "the record's own values keep its code";
}
#endif

// Started without a desktop (no DISPLAY, or one that does not open), and neither with a robot
// script nor LORVANE_DISPLAY, each program of the suite says so and how to run it headless, and
// ends with status 2 without a window.
TEST_F(LxevRun, WithoutADesktopEachProgramSaysSoAndEndsWithStatus2) {
  std::vector<std::pair<std::string, std::string>> programs = {{"lxev", LXEV_PROGRAM}};
#ifdef LXTA_PROGRAM
  programs.emplace_back("lxta", LXTA_PROGRAM);
#endif
#ifdef LXSM_PROGRAM
  programs.emplace_back("lxsm", LXSM_PROGRAM);
#endif
  for (const auto& [name, program] : programs) {
    for (const std::string display : {"-u DISPLAY", "DISPLAY=:65000"}) {
      const std::string command = "cd '" + home.string() + "' && env -u LORVANE_DISPLAY -u LORVANE_ROBOT " + display +
                                  " '" + program + "' >/dev/null 2>'" + (base / "err.txt").string() + "'";
      const int status = std::system(command.c_str());
      const std::string said = test::read_bytes(base / "err.txt");
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << name << " " << display << ": " << said;
      EXPECT_EQ(said.rfind(name + ": there is no display to show its windows on (DISPLAY ", 0), 0u) << said;
      EXPECT_NE(said.find("LORVANE_ROBOT=script.txt LORVANE_ANSWERS=answers.txt ./run.sh " + name + "\n"),
                std::string::npos)
          << said;
    }
  }
}

}  // namespace
}  // namespace lxev
