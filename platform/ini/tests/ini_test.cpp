/*
 * Exercises GETINI, PUTINI, put_ini_entries, put_ini_log and ini_value_place against files under
 * ini-case in the current directory, which the fixture empties before each test. Tests compare
 * exact bytes after writes, read values back, and probe inode, permissions and leftover files
 * through POSIX calls. The fixture's file uses a ./ prefix so ini_path takes it relative to the
 * current directory rather than beside WIN.INI.
 */
#include "rt/ini.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rt/codepage.h"
#include "rt/rename_over.h"

namespace fs = std::filesystem;

namespace {

// Binary reading keeps CR LF and NUL bytes for exact comparison; a missing file gives an empty
// string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes one byte past each match, so overlapping matches count too; used to show a
// comment was neither lost nor doubled.
int occurrences(const std::string& text, std::string_view part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Ini : public ::testing::Test {
 protected:
  // Removing and recreating the folder gives every test an empty ini-case, so no file from an
  // earlier test leaks in.
  void SetUp() override {
    fs::remove_all("ini-case");
    fs::create_directories("ini-case");
  }
  const std::string file = "./ini-case/test.ini";
};

TEST_F(Ini, NewFileAndSectionAreCreated) {
  ASSERT_TRUE(rt::PUTINI("Setup", "UserLanguage", "deu", file));
  EXPECT_EQ(rt::GETINI("Setup", "UserLanguage", "", file), "deu");
  EXPECT_TRUE(fs::exists("ini-case/test.ini"));
}

TEST_F(Ini, ReplacingAKeyKeepsTheOthersAndTheirOrder) {
  std::ofstream("ini-case/test.ini") << "; kept\n[A]\none=1\ntwo=2\nthree=3\n[B]\nx=y\n";
  ASSERT_TRUE(rt::PUTINI("A", "two", "II", file));
  ASSERT_TRUE(rt::PUTINI("A", "four", "4", file));
  const std::string text = read_file("ini-case/test.ini");
  EXPECT_LT(text.find("one=1"), text.find("two=II"));
  EXPECT_LT(text.find("two=II"), text.find("three=3"));
  // four=4 lands at the end of [A], before [B], not at the end of the file.
  EXPECT_LT(text.find("three=3"), text.find("four=4"));
  EXPECT_LT(text.find("four=4"), text.find("[B]"));
  EXPECT_NE(text.find("; kept"), std::string::npos);
  EXPECT_EQ(rt::GETINI("B", "x", "", file), "y");
}

TEST_F(Ini, CommentsAfterTheLastKeyAreKept) {
  std::ofstream("ini-case/test.ini") << "; about the file\n\n; more\n[A]\none=1\n; about A\n\n; the end\n";
  // Blank lines and comments after one=1 are not counted as the end of [A], so two=2 goes right
  // after one=1 and the trailing comments stay below it; [B] is appended after "; the end".
  ASSERT_TRUE(rt::PUTINI("A", "two", "2", file));
  ASSERT_TRUE(rt::PUTINI("B", "x", "y", file));
  const std::string text = read_file("ini-case/test.ini");
  for (const char* comment : {"; about the file", "; more", "; about A", "; the end"})
    EXPECT_EQ(occurrences(text, comment), 1) << comment << " in\n" << text;
  EXPECT_EQ(rt::GETINI("A", "two", "", file), "2");
  EXPECT_EQ(rt::GETINI("B", "x", "", file), "y");
}

// A file that holds the value already is left as it is: not replaced by a new file.
TEST_F(Ini, AValueWrittenAgainLeavesTheFileAsItIs) {
  ASSERT_TRUE(rt::PUTINI("Window", "XPos", "12", file));
  const auto inode = [] {
    struct stat status {};
    ::stat("ini-case/test.ini", &status);
    return status.st_ino;
  };
  // An unchanged value skips the write, so the inode stays; a changed one goes through a new file
  // renamed over, which has a new inode.
  const ino_t first = inode();
  ASSERT_TRUE(rt::PUTINI("Window", "XPos", "12", file));
  EXPECT_EQ(inode(), first);
  ASSERT_TRUE(rt::PUTINI("Window", "XPos", "13", file));
  EXPECT_NE(inode(), first);
  EXPECT_EQ(rt::GETINI("Window", "XPos", "", file), "13");
}

// A log's writes leave the bytes PUTINI's would, also when a value grows and shrinks again, and
// refuse what PUTINI refuses.
TEST_F(Ini, ALogIsWrittenAsPutIniWritesIt) {
  const std::string log = "./ini-case/log.ini";
  for (const char* path : {"ini-case/test.ini", "ini-case/log.ini"})
    std::ofstream(path) << "; kept\r\n[KQSM]\r\nLine=9\r\n[Other]\r\nx=y\r\n";
  // Both files start identical with CR LF ends; growing the value to six digits and shrinking it
  // to one checks that the in-place write cuts the file to its new length.
  for (const char* value : {"10", "100000", "7"}) {
    ASSERT_TRUE(rt::PUTINI("KQSM", "Line", value, file));
    ASSERT_TRUE(rt::put_ini_log("KQSM", "Line", value, log));
    EXPECT_EQ(read_file("ini-case/log.ini"), read_file("ini-case/test.ini")) << value;
  }
  // A file that does not exist yet is created by the log writer; the section holds a blank and the
  // key blanks and colons.
  ASSERT_TRUE(rt::put_ini_log("Files Processed", "20240101 9:15:02AM", "a.clw", "./ini-case/new.ini"));
  EXPECT_EQ(rt::GETINI("Files Processed", "20240101 9:15:02AM", "", "./ini-case/new.ini"), "a.clw");
  // A line break in the value is refused and the earlier value 7 stays.
  EXPECT_FALSE(rt::put_ini_log("KQSM", "Line", "1\n2", log));
  EXPECT_EQ(rt::GETINI("KQSM", "Line", "", log), "7");
}

// A line break cannot slip in other entries, and nothing is written that GETINI could not find.
TEST_F(Ini, EntriesGetIniCouldNotReadBackAreRefused) {
  std::ofstream("ini-case/test.ini") << "[A]\nkey=old\n[B]\nx=1\n";
  const std::string before = read_file("ini-case/test.ini");
  // Each case breaks a rule of can_be_written: a line break in any part, ']' in the section, an
  // empty or all-blank key after trimming, '=' in the key, or a key starting with ';', '#' or '['.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {{"A", "key", "new\n[B]\nx=2"}, {"A", "key", "new\r\nx=2"},
               {"A", "k\nx", "2"},            {"B]\n[A", "key", "2"},
               {"A", "k=x", "v"},             {"A", "", "v"},
               {"A", "  ", "v"},              {"A", ";key", "v"},
               {"A", "#key", "v"},            {"A", "[key", "v"},
               {"A]B", "key", "v"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
    EXPECT_FALSE(rt::PUTINI(c.section, c.key, c.value, file));
    // A refusal leaves the file byte for byte as before.
    EXPECT_EQ(read_file("ini-case/test.ini"), before);
  }
}

TEST_F(Ini, SeveralEntriesAreWrittenAllOrNone) {
  std::ofstream("ini-case/test.ini") << "[Intl]\nsList=;\n[Other]\nkept=yes\n";
  const rt::IniEntry entries[] = {{"iLanguage", "0409"}, {"sList", ","}, {"sTime", ":"}};
  ASSERT_TRUE(rt::put_ini_entries("Intl", entries, file));
  // sList is replaced in place; the two new keys follow it in the order given, before [Other].
  EXPECT_EQ(read_file("ini-case/test.ini"), "[Intl]\nsList=,\niLanguage=0409\nsTime=:\n[Other]\nkept=yes\n");
  const rt::IniEntry one_bad[] = {{"iLanguage", "0407"}, {"bad=key", "x"}};
  // Every key is checked before any change, so iLanguage keeps 0409 although the bad entry comes
  // after it.
  EXPECT_FALSE(rt::put_ini_entries("Intl", one_bad, file));
  EXPECT_EQ(rt::GETINI("Intl", "iLanguage", "", file), "0409");
}

TEST_F(Ini, SectionsAndKeysIgnoreLetterCase) {
  ASSERT_TRUE(rt::PUTINI("Setup", "LxsmLF", "ui.typ", file));
  EXPECT_EQ(rt::GETINI("SETUP", "LxsmlF", "", file), "ui.typ");
  ASSERT_TRUE(rt::PUTINI("setup", "LXSMLF", "other.typ", file));
  EXPECT_EQ(rt::GETINI("Setup", "LxsmLF", "", file), "other.typ");
  // The second PUTINI matched the key whatever its case and replaced only the value, so the key
  // keeps its first spelling.
  EXPECT_EQ(read_file("ini-case/test.ini").find("LXSMLF"), std::string::npos);
  const std::string e = rt::ansi_char(U'é'), E = rt::ansi_char(U'É');
  ASSERT_TRUE(rt::PUTINI("Donn" + e + "es", "Cl" + e, "1", file));
  // The accented letters must match across case as well.
  EXPECT_EQ(rt::GETINI("DONN" + E + "ES", "CL" + E, "", file), "1");
}

TEST_F(Ini, FileNamesAreAnsiAndFoundWhateverTheirCase) {
  std::ofstream("ini-case/Café.ini") << "[Setup]\nLanguage=fra\n";
  // The file was made under a lower-case UTF-8 name and is reached through an upper-case ANSI one.
  const std::string name = "./INI-CASE/CAF" + rt::ansi_char(U'É') + ".INI";
  EXPECT_EQ(rt::GETINI("Setup", "Language", "", name), "fra");
  ASSERT_TRUE(rt::PUTINI("Setup", "Language", "deu", name));
  EXPECT_EQ(read_file("ini-case/Café.ini"), "[Setup]\nLanguage=deu\n");
}

// PUTINI changes one line or adds one, and leaves every other byte of the file as it was.
TEST_F(Ini, PutIniEditsTheFileInPlace) {
  using namespace std::string_literals;
  // Junk lines, a NUL byte and a line without '=' stay untouched, and z=3 lands after "no equals",
  // since that line is not blank or a comment and so counts as the end of [B].
  const std::string damaged = "[A]\nkey=old\njunk\n[B]\nx=1\0y\nno equals\n"s;
  // Cases trace with_entry: an empty file gets a header with no blank line before it; CR LF is
  // copied from the first line; a missing final line end is added first; a new section follows a
  // blank line; a value is replaced from its first byte to the line end, dropping trailing blanks
  // but keeping CR; new keys go before blanks and comments ahead of the next header; the part
  // before any header is section ""; of [A] and [a] only the first counts.
  const struct {
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"", "A", "k", "v", "[A]\nk=v\n"},
      {"[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
      {"[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
      {"[A]\nk=1\n", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
      {"[A]\n  Key = old  \r\n", "a", "KEY", "new", "[A]\n  Key = new\r\n"},
      {"[A]\nk=\n", "A", "k", "v", "[A]\nk=v\n"},
      {"[A]\nk=1\n\n; about B\n[B]\n", "A", "j", "2", "[A]\nk=1\nj=2\n\n; about B\n[B]\n"},
      {"k=1\n[A]\n", "", "j", "2", "k=1\nj=2\n[A]\n"},
      {"[A]\nk=1\n[a]\nk=2\n", "A", "k", "9", "[A]\nk=9\n[a]\nk=2\n"},
      {damaged, "A", "key", "new", "[A]\nkey=new\njunk\n[B]\nx=1\0y\nno equals\n"s},
      {damaged, "B", "z", "3", "[A]\nkey=old\njunk\n[B]\nx=1\0y\nno equals\nz=3\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // Binary mode with trunc puts the NUL and CR bytes in the file exactly.
    std::ofstream("ini-case/test.ini", std::ios::binary | std::ios::trunc) << c.before;
    ASSERT_TRUE(rt::PUTINI(c.section, c.key, c.value, file));
    EXPECT_EQ(read_file("ini-case/test.ini"), c.after);
    // The default "-" differs from every value written, so a missed key would show.
    EXPECT_EQ(rt::GETINI(c.section, c.key, "-", file), c.value);
  }
}

TEST_F(Ini, WhatPutIniWritesReadsBack) {
  // Values GETINI would trim or unquote go in double quotes; trailing blanks alone stay bare,
  // since reading drops them anyway. A lone quote is not a pair, so it stays bare.
  const struct {
    const char* value;
    const char* line;
    const char* read;
  } cases[] = {
      {"  leading", "key=\"  leading\"", "  leading"},
      {"\tboth\t", "key=\"\tboth\t\"", "\tboth\t"},
      {"\"quoted\"", "key=\"\"quoted\"\"", "\"quoted\""},
      {"'single' ", "key=\"'single' \"", "'single' "},
      {"\"", "key=\"", "\""},
      {"a=b; c", "key=a=b; c", "a=b; c"},
      // Trailing blanks are kept in the file and mean nothing on reading, as in texts of the suite.
      {"trailing  ", "key=trailing  ", "trailing"},
      {"   ", "key=   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(rt::PUTINI("A", "key", c.value, file));
    EXPECT_EQ(read_file("ini-case/test.ini"), std::string("[A]\n") + c.line + "\n");
    EXPECT_EQ(rt::GETINI("A", "key", "-", file), c.read);
  }
  // Blanks around section and key are trimmed before writing and before lookup, so both spellings
  // find the entry.
  ASSERT_TRUE(rt::PUTINI(" A ", " spaced key ", "v", file));
  EXPECT_EQ(rt::GETINI("A", "spaced key", "-", file), "v");
  EXPECT_EQ(rt::GETINI(" A ", " spaced key ", "-", file), "v");
}

TEST_F(Ini, AbsentKeyGivesDefaultPresentEmptyKeyGivesEmpty) {
  std::ofstream("ini-case/test.ini") << "[Setup]\nCompany=\n";
  EXPECT_EQ(rt::GETINI("Setup", "Company", "None", file), "");
  EXPECT_EQ(rt::GETINI("Setup", "Missing", "None", file), "None");
  // The key under another section does not count.
  EXPECT_EQ(rt::GETINI("Other", "Company", "None", file), "None");
  EXPECT_EQ(rt::GETINI("Setup", "Company", "None", "./ini-case/absent.ini"), "None");
}

TEST_F(Ini, BareNamesLiveBesideWinIni) {
  ::setenv("LORVANE_WININI", (fs::current_path() / "ini-case/win/WIN.INI").c_str(), 1);
  // An empty file name is WIN.INI itself, at the path from LORVANE_WININI; the write creates its
  // folder.
  ASSERT_TRUE(rt::PUTINI("KQ Lorvane V5", "LXTA5", "/data", ""));
  ASSERT_TRUE(rt::PUTINI("Setup", "DictFile", "dict.ldf", "lxta.INI"));
  EXPECT_TRUE(fs::exists("ini-case/win/WIN.INI"));
  EXPECT_TRUE(fs::exists("ini-case/win/lxta.INI"));
  EXPECT_EQ(rt::GETINI("Setup", "DictFile", "", "LXTA.ini"), "dict.ldf");
  ::unsetenv("LORVANE_WININI");
}

TEST_F(Ini, PutIniKeepsTheFilesPermissions) {
  std::ofstream("ini-case/test.ini") << "[A]\nkey=old\n";
  const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  // An uncommon mode, so the check shows the earlier file's bits were carried onto the
  // replacement.
  fs::permissions("ini-case/test.ini", kept);
  ASSERT_TRUE(rt::PUTINI("A", "key", "new", file));
  EXPECT_EQ(fs::status("ini-case/test.ini").permissions(), kept);
  EXPECT_EQ(rt::GETINI("A", "key", "", file), "new");
}

TEST_F(Ini, AnUnwritableFileIsReportedAndLeftAlone) {
  std::ofstream("ini-case/test.ini") << "[A]\nkey=old\n";
  // Without write permission on the folder no new file can be made beside test.ini.
  fs::permissions("ini-case", fs::perms::owner_read | fs::perms::owner_exec);
  const bool written = rt::PUTINI("A", "key", "new", file);
  // Restored before any check so the next SetUp can remove the folder.
  fs::permissions("ini-case", fs::perms::owner_all);
  if (::geteuid() != 0) {
    EXPECT_FALSE(written);  // root may write anyway
  }
  EXPECT_EQ(rt::GETINI("A", "key", "", file), written ? "new" : "old");
}

// A writer killed before its rename leaves its new file beside the INI file; the next write of
// that file removes it once its writer is gone. Files of a writer at work, and of another
// file, stay.
TEST_F(Ini, AWriteRemovesWhatGoneWritersLeftBesideTheFile) {
  std::ofstream("ini-case/test.ini") << "[A]\nkey=old\n";
  // A child that exits at once gives a process id that is gone once waited for.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  // Leftovers are named after the file, a process id and a counter; pid 1 is a process that
  // exists, and name_beside gives this process's own name.
  const std::string of_gone = "test.ini.~" + std::to_string(gone) + "-1";
  const std::string at_work = "test.ini.~1-1";
  const std::string own = fs::path(rt::name_beside(file)).filename().string();
  const std::string other_file = "other.ini.~" + std::to_string(gone) + "-1";
  for (const std::string& name : {of_gone, at_work, own, other_file}) std::ofstream("ini-case/" + name) << "[A]\nkey=h";
  // The value is unchanged, so nothing is written and the leftover cleanup does not run.
  ASSERT_TRUE(rt::PUTINI("A", "key", "old", file));
  EXPECT_TRUE(fs::exists("ini-case/" + of_gone)) << "a file that holds the value is not written";
  ASSERT_TRUE(rt::PUTINI("A", "key", "new", file));
  // Only the gone writer's file for test.ini is removed.
  EXPECT_FALSE(fs::exists("ini-case/" + of_gone));
  for (const std::string& name : {at_work, own, other_file}) EXPECT_TRUE(fs::exists("ini-case/" + name)) << name;
  EXPECT_EQ(rt::GETINI("A", "key", "", file), "new");
}

}  // namespace

TEST(IniValuePlace, IsWherePutIniWritesTheValue) {
  // Only [kqsm] matches, so [Other]'s Line is passed over; the place starts at 42, after '=' and
  // the blanks, and ends before CR, keeping the trailing blanks.
  const std::string file = "; log\r\n[Other]\r\nLine=1\r\n[kqsm]\r\nFile = a.clw\r\nline =  42  \r\n";
  const auto place = rt::ini_value_place(file, "KQSM", "Line");
  ASSERT_TRUE(place);
  EXPECT_EQ(file.substr(place->begin, place->end - place->begin), "42  ");
  // A missing key and a missing section both give no place.
  EXPECT_FALSE(rt::ini_value_place(file, "KQSM", "Missing"));
  EXPECT_FALSE(rt::ini_value_place(file, "None", "Line"));
}
